#include "platform/URLConnection.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/RunLoop.h"
#include "testing/AllocationCounter.h"
#include "testing/CountedAllocations.h"  // once per program
#include "testing/Gzip.h"
#include "testing/TestCertificates.h"
#include "testing/TestHttpServer.h"

using platform::ServerTrust;
using platform::URLConnection;
using platform::URLRequest;
using qvtest::TestCertificate;
using qvtest::TestCertificates;
using qvtest::TestHttpServer;
using qvtest::TestReply;

namespace {

const TestCertificates& certs()
{
    return TestCertificates::shared();
}

URLRequest get(const std::string& url, double timeout = 5)
{
    URLRequest request;
    request.url = url;
    request.timeout = timeout;
    return request;
}

// ---- server trust ----

struct TrustCase {
    const char* name;
    const TestCertificate& (*served)();
    ServerTrust (*trust)();
    bool accepted;
};

ServerTrust shipped()
{
    return { "Orbline5.0", certs().anchor.derPath, certs().systemBundle };
}

class ServerTrustTest : public testing::TestWithParam<TrustCase> { };

TEST_P(ServerTrustTest, AcceptsOnlyTheSystemOrTheShippedAnchorForTheExpectedSubject)
{
    const auto& c = GetParam();
    const TestCertificate& served = c.served();
    auto server = TestHttpServer::https(served.certPath, served.keyPath);
    server->route("GET", "/ping", { .status = 200, .body = "pong" });

    auto reply = URLConnection::send(get(server->url("/ping")), c.trust());

    if (c.accepted) {
        ASSERT_TRUE(reply.ok()) << c.name << ": " << reply.error().description();
        EXPECT_EQ(reply->response.status, 200);
        EXPECT_EQ(reply->body, "pong");
    } else {
        ASSERT_FALSE(reply.ok()) << c.name;
        EXPECT_EQ(reply.error().domain, platform::kURLErrorDomain) << c.name;
        EXPECT_EQ(reply.error().code, platform::kURLErrorCancelled) << c.name;
        EXPECT_TRUE(server->requests().empty()) << c.name << ": nothing may reach a refused server";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ServerTrustTest,
    testing::Values(TrustCase { "a chain the system trusts, for the host",
                        []() -> const TestCertificate& { return certs().loopback; }, shipped, true },
        TrustCase { "another subject that the system does not trust",
            []() -> const TestCertificate& { return certs().otherSubject; }, shipped, false },
        TrustCase { "expected subject chaining to the anchor, host not matching",
            []() -> const TestCertificate& { return certs().expected; }, shipped, true },
        TrustCase { "expected subject, system trusts the chain but not for this host",
            []() -> const TestCertificate& { return certs().expected; },
            [] {
                return ServerTrust { "Orbline5.0", certs().anchor.derPath, certs().anchor.certPath };
            },
            true },
        TrustCase { "another subject, system trusts the chain but not for this host",
            []() -> const TestCertificate& { return certs().otherSubject; },
            [] {
                return ServerTrust { "Orbline5.0", certs().anchor.derPath, certs().anchor.certPath };
            },
            false },
        TrustCase {
            "expected subject, expired", []() -> const TestCertificate& { return certs().expired; }, shipped, false },
        TrustCase { "expected subject, not yet valid", []() -> const TestCertificate& { return certs().notYetValid; },
            shipped, false },
        TrustCase { "expected subject, self-signed", []() -> const TestCertificate& { return certs().selfSigned; },
            shipped, false },
        TrustCase { "expected subject, signature not made by the anchor",
            []() -> const TestCertificate& { return certs().forgedSignature; }, shipped, false },
        TrustCase { "a fatal failure gets no second evaluation (the anchor alone would accept it)",
            []() -> const TestCertificate& { return certs().clientOnly; },
            [] {
                return ServerTrust { "Orbline5.0", certs().anchor.derPath, certs().anchor.certPath };
            },
            false },
        TrustCase { "chain through an intermediate up to the anchor",
            []() -> const TestCertificate& { return certs().viaIntermediate; }, shipped, true },
        TrustCase { "a non-root shipped certificate anchors the chain",
            []() -> const TestCertificate& { return certs().viaIntermediate; },
            [] {
                return ServerTrust { "Orbline5.0", certs().intermediate.derPath, certs().systemBundle };
            },
            true },
        TrustCase { "the subject is compared exactly", []() -> const TestCertificate& { return certs().expected; },
            [] {
                return ServerTrust { "orbline5.0", certs().anchor.derPath, certs().systemBundle };
            },
            false },
        TrustCase { "no expected subject: no second evaluation",
            []() -> const TestCertificate& { return certs().expected; },
            [] {
                return ServerTrust { "", certs().anchor.derPath, certs().systemBundle };
            },
            false },
        TrustCase { "an unreadable shipped certificate refuses",
            []() -> const TestCertificate& { return certs().expected; },
            [] {
                return ServerTrust { "Orbline5.0", certs().folder + "/missing.cer", certs().systemBundle };
            },
            false }));

// ---- the exchange ----

class URLConnectionTest : public testing::Test {
protected:
    std::unique_ptr<TestHttpServer> server_ = TestHttpServer::http();
};

TEST_F(URLConnectionTest, RedirectIsNotFollowed)
{
    server_->route("GET", "/old", { .status = 302, .headers = { { "Location", "/new" } } });
    server_->route("GET", "/new", { .status = 200, .body = "moved" });

    auto reply = URLConnection::send(get(server_->url("/old")));

    ASSERT_TRUE(reply.ok()) << reply.error().description();
    EXPECT_EQ(reply->response.status, 302);
    EXPECT_EQ(reply->response.header("location"), "/new");
    EXPECT_EQ(server_->requests().size(), 1u);
}

TEST_F(URLConnectionTest, CompressedBodiesArriveDecoded)
{
    const std::string text(5000, 'x');
    server_->route("GET", "/gzip", { .body = text + "gz", .encoding = TestReply::Encoding::Gzip });
    server_->route("GET", "/deflate", { .body = text + "df", .encoding = TestReply::Encoding::Deflate });

    auto gzip = URLConnection::send(get(server_->url("/gzip")));
    auto deflate = URLConnection::send(get(server_->url("/deflate")));

    ASSERT_TRUE(gzip.ok()) << gzip.error().description();
    ASSERT_TRUE(deflate.ok()) << deflate.error().description();
    EXPECT_EQ(gzip->body, text + "gz");
    EXPECT_EQ(deflate->body, text + "df");
    EXPECT_EQ(server_->requests()[0].header("Accept-Encoding"), "gzip, deflate");
}

TEST_F(URLConnectionTest, EverySetCookieHeaderArrivesAndStatusesComeBackAsTheyAre)
{
    server_->route("GET", "/login",
        { .status = 401,
            .headers = { { "Set-Cookie", "JSESSIONID=abc; Path=/" }, { "Set-Cookie", "lang=en" },
                { "WWW-Authenticate", "Basic realm=\"x\"" } },
            .body = "denied" });

    auto reply = URLConnection::send(get(server_->url("/login")));

    ASSERT_TRUE(reply.ok()) << reply.error().description();
    EXPECT_EQ(reply->response.status, 401);
    EXPECT_EQ(
        reply->response.headerValues("set-cookie"), (std::vector<std::string> { "JSESSIONID=abc; Path=/", "lang=en" }));
    EXPECT_EQ(reply->body, "denied");
    EXPECT_EQ(server_->requests().size(), 1u) << "no authentication retry";
}

TEST_F(URLConnectionTest, SendsTheCallersHeadersAndNoDefaultsOfItsOwn)
{
    server_->route("POST", "/form", { .body = "ok" });
    server_->route("GET", "/plain", { .body = "ok" });
    URLRequest form = get(server_->url("/form?x=1"));
    form.method = "POST";
    form.body = std::string(2000, 'a') + "&b=%20c";  // large enough for curl to ask for 100-continue
    form.headers = { { "Content-Type", "application/x-www-form-urlencoded" }, { "Cookie", "JSESSIONID=abc" } };

    ASSERT_TRUE(URLConnection::send(form).ok());
    ASSERT_TRUE(URLConnection::send(get(server_->url("/plain"))).ok());

    auto requests = server_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/form");
    EXPECT_EQ(requests[0].query, "x=1");
    EXPECT_EQ(requests[0].body, form.body);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].header("Cookie"), "JSESSIONID=abc");
    EXPECT_FALSE(requests[0].hasHeader("Expect"));
    EXPECT_FALSE(requests[0].hasHeader("Accept"));
    EXPECT_FALSE(requests[1].hasHeader("Accept"));
    EXPECT_FALSE(requests[1].hasHeader("Content-Type"));
    EXPECT_FALSE(requests[1].hasHeader("User-Agent"));
}

TEST_F(URLConnectionTest, BodyThatStallsAfterTheHeadersTimesOut)
{
    server_->route("GET", "/stall", { .body = std::string(100, 'b'), .stallAfterBytes = 10 });

    auto reply = URLConnection::send(get(server_->url("/stall"), 1));

    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().domain, platform::kURLConnectionErrorDomain);
    EXPECT_EQ(reply.error().code, -1001);
    server_->releaseHeld();
}

TEST_F(URLConnectionTest, BodyDataDoesNotRestartTheWatchdog)
{
    // Ten slices 0.25 s apart: each arrives well within the 1 s watchdog, the whole body does not.
    server_->route("GET", "/trickle", { .body = std::string(10, 't'), .sliceBytes = 1, .sliceDelay = 0.25 });

    auto reply = URLConnection::send(get(server_->url("/trickle"), 1));

    ASSERT_FALSE(reply.ok());
    EXPECT_TRUE(reply.error().is(platform::kURLConnectionErrorDomain, -1001)) << reply.error().description();
}

TEST_F(URLConnectionTest, ResponseRestartsTheWatchdog)
{
    // 0.6 s to the response, then 0.6 s to the end of the body: each within the 1 s watchdog.
    server_->route("GET", "/late", { .body = "ab", .delay = 0.6, .sliceBytes = 1, .sliceDelay = 0.6 });

    auto reply = URLConnection::send(get(server_->url("/late"), 1));

    ASSERT_TRUE(reply.ok()) << reply.error().description();
    EXPECT_EQ(reply->body, "ab");
}

TEST_F(URLConnectionTest, NoResponseInTimeTimesOut)
{
    server_->route("GET", "/held", { .body = "late", .hold = true });

    auto reply = URLConnection::send(get(server_->url("/held"), 1));

    ASSERT_FALSE(reply.ok());
    EXPECT_TRUE(reply.error().is(platform::kURLConnectionErrorDomain, -1001)) << reply.error().description();
    server_->releaseHeld();
}

TEST_F(URLConnectionTest, TransportFailuresComeInTheURLErrorDomain)
{
    int closedPort = 0;
    {
        auto gone = TestHttpServer::http();
        gone->route("GET", "/", {});
        closedPort = gone->port();
    }
    struct Case {
        std::string url;
        int64_t code;
    };
    for (const auto& c : { Case { "http://127.0.0.1:" + std::to_string(closedPort) + "/", -1004 },
             Case { "ftp://127.0.0.1/file", -1002 }, Case { "not a url", -1000 } }) {
        auto reply = URLConnection::send(get(c.url));
        ASSERT_FALSE(reply.ok()) << c.url;
        EXPECT_EQ(reply.error().domain, platform::kURLErrorDomain) << c.url;
        EXPECT_EQ(reply.error().code, c.code) << c.url;
    }
}

TEST_F(URLConnectionTest, HeaderThatWouldSplitTheRequestIsRefusedBeforeSending)
{
    server_->route("GET", "/", {});
    URLRequest request = get(server_->url("/"));
    request.headers = { { "Cookie", "a=b\r\nX-Injected: 1" } };

    auto reply = URLConnection::send(request);

    ASSERT_FALSE(reply.ok());
    EXPECT_TRUE(reply.error().is(platform::kURLErrorDomain, platform::kURLErrorBadURL));
    EXPECT_TRUE(server_->requests().empty());
}

TEST_F(URLConnectionTest, TheCallingThreadsRunLoopDoesNotRunDuringTheExchange)
{
    server_->route("GET", "/slow", { .body = "done", .delay = 0.2 });
    bool ran = false;
    platform::RunLoop::current().perform([&ran] { ran = true; });

    auto reply = URLConnection::send(get(server_->url("/slow")));

    ASSERT_TRUE(reply.ok());
    EXPECT_FALSE(ran);
    platform::RunLoop::current().runMode(platform::kDefaultRunLoopMode, 0);
    EXPECT_TRUE(ran);
}

// ---- decoding and the body cap ----

std::string caseName(std::string name)
{
    for (auto& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

struct DecodeCase {
    const char* name;
    std::string encoding;  // the "Content-Encoding" sent
    std::string sent;  // the body as sent (Content-Length matches it)
    std::optional<std::string> decoded;  // nothing: fails with the decoding error
};

const std::string kPage = [] {
    std::string text = "<contents>";
    for (int i = 0; i < 40; ++i)
        text += "<content><title>Item " + std::to_string(i) + "</title></content>";
    return text + "</contents>";
}();

std::string cut(const std::string& bytes, size_t keep)
{
    return bytes.substr(0, keep);
}

class DecodeTest : public URLConnectionTest, public testing::WithParamInterface<DecodeCase> { };

TEST_P(DecodeTest, ACompressedBodyIsWholeOnlyWhenItsStreamEnds)
{
    const auto& c = GetParam();
    qvtest::TestHeaders headers;
    if (!c.encoding.empty()) headers.emplace_back("Content-Encoding", c.encoding);
    server_->route("GET", "/page", { .headers = headers, .body = c.sent });

    auto reply = URLConnection::send(get(server_->url("/page")));

    if (c.decoded) {
        ASSERT_TRUE(reply.ok()) << c.name << ": " << reply.error().description();
        EXPECT_EQ(reply->body, *c.decoded) << c.name;
    } else {
        ASSERT_FALSE(reply.ok()) << c.name;
        EXPECT_TRUE(reply.error().is(platform::kURLErrorDomain, platform::kURLErrorCannotDecodeContentData))
            << c.name << ": " << reply.error().description();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DecodeTest,
    testing::Values(DecodeCase { "whole gzip", "gzip", qvtest::gzipped(kPage), kPage },
        DecodeCase { "gzip cut in the middle", "gzip", cut(qvtest::gzipped(kPage), qvtest::gzipped(kPage).size() / 3),
            std::nullopt },
        DecodeCase { "gzip without its trailer", "gzip", cut(qvtest::gzipped(kPage), qvtest::gzipped(kPage).size() - 8),
            std::nullopt },
        DecodeCase { "gzip header only", "gzip", cut(qvtest::gzipped(kPage), 10), std::nullopt },
        DecodeCase { "deflate cut in the middle", "deflate",
            cut(qvtest::deflated(kPage), qvtest::deflated(kPage).size() / 2), std::nullopt },
        DecodeCase { "raw deflate without the zlib wrapper", "deflate",
            qvtest::deflated(kPage).substr(2, qvtest::deflated(kPage).size() - 6), kPage },
        DecodeCase { "corrupt gzip", "gzip", "\x1f\x8b\x08\x00garbage that is no deflate stream", std::nullopt },
        DecodeCase {
            "bytes after the end of the stream are not body", "x-gzip", qvtest::gzipped(kPage) + "tail", kPage },
        DecodeCase { "an encoding it does not decode", "br", "whatever", std::nullopt },
        DecodeCase { "two codings undone in turn", "deflate, gzip", qvtest::gzipped(qvtest::deflated(kPage)), kPage },
        DecodeCase { "inner stream cut", "gzip, gzip",
            qvtest::gzipped(cut(qvtest::gzipped(kPage), qvtest::gzipped(kPage).size() / 2)), std::nullopt },
        DecodeCase { "identity named", "identity", kPage, kPage }, DecodeCase { "plain", "", kPage, kPage }),
    [](const auto& info) { return caseName(info.param.name); });

struct CapCase {
    const char* name;
    TestReply::Encoding encoding;
    size_t decodedBytes;
    size_t maxBodyBytes;  // of the request
    bool accepted;
};

class BodyCapTest : public URLConnectionTest, public testing::WithParamInterface<CapCase> { };

// The peak is counted over every thread (the server's included), which is why the server makes the
// body as it sends it.
TEST_P(BodyCapTest, ADecodedBodyPastTheCapFailsWithinBoundedMemory)
{
    const auto& c = GetParam();
    ASSERT_TRUE(qvtest::AllocationCounter::isCounting());
    server_->route("GET", "/big",
        { .body = "<content><title>x</title></content>", .encoding = c.encoding, .repeatedBodyBytes = c.decodedBytes });
    URLRequest request = get(server_->url("/big"), 60);
    request.maxBodyBytes = c.maxBodyBytes;
    const size_t cap = c.maxBodyBytes == 0 ? platform::kURLMaxBodyBytes : c.maxBodyBytes;

    const int64_t before = qvtest::AllocationCounter::markPeak();
    int64_t peak = 0;
    {
        auto reply = URLConnection::send(request);
        peak = qvtest::AllocationCounter::peakBytes() - before;
        if (c.accepted) {
            ASSERT_TRUE(reply.ok()) << c.name << ": " << reply.error().description();
            EXPECT_EQ(reply->body.size(), c.decodedBytes) << c.name;
        } else {
            ASSERT_FALSE(reply.ok()) << c.name;
            EXPECT_TRUE(reply.error().is(platform::kURLErrorDomain, platform::kURLErrorDataLengthExceedsMaximum))
                << c.name << ": " << reply.error().description();
            EXPECT_EQ(reply.error().userInfo.at(platform::kLocalizedDescriptionKey).stringOr(),
                "The resource exceeds the maximum size")
                << c.name;
        }
    }
    RecordProperty("peakAllocatedBytes", std::to_string(peak));
    // The body grows by doubling but never past the cap: at most the last two buffers at once.
    EXPECT_LT(peak, int64_t(2 * cap + (2u << 20))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, BodyCapTest,
    testing::Values(
        CapCase { "plain, past the cap", TestReply::Encoding::Identity, platform::kURLMaxBodyBytes + 65536, 0, false },
        CapCase { "small gzip body inflating past the cap", TestReply::Encoding::Gzip,
            platform::kURLMaxBodyBytes + 65536, 0, false },
        CapCase { "deflate inflating far past the cap", TestReply::Encoding::Deflate, 4 * platform::kURLMaxBodyBytes, 0,
            false },
        CapCase { "gzip of exactly the cap", TestReply::Encoding::Gzip, platform::kURLMaxBodyBytes, 0, true },
        CapCase { "a caller's lower cap", TestReply::Encoding::Gzip, 1u << 20, 1u << 19, false },
        CapCase { "a caller's higher cap is the cap", TestReply::Encoding::Gzip, platform::kURLMaxBodyBytes + 1,
            2 * platform::kURLMaxBodyBytes, false }),
    [](const auto& info) { return caseName(info.param.name); });

// ---- kept connections ----

std::set<int> connectionsOf(const TestHttpServer& server)
{
    std::set<int> ports;
    for (const auto& request : server.requests())
        ports.insert(request.remotePort);
    return ports;
}

TEST(KeptConnectionTest, ExchangesOfOneThreadShareOneConnectionUntilClosedOnDemand)
{
    URLConnection::closeIdleConnections();
    auto server = TestHttpServer::https(certs().expected.certPath, certs().expected.keyPath);
    server->route("GET", "/ping", { .status = 200, .body = "pong" });
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(URLConnection::send(get(server->url("/ping")), shipped()).ok()) << i;
    EXPECT_EQ(connectionsOf(*server).size(), 1u) << "five exchanges, one connection and one handshake";

    URLConnection::closeIdleConnections();
    ASSERT_TRUE(URLConnection::send(get(server->url("/ping")), shipped()).ok());
    EXPECT_EQ(connectionsOf(*server).size(), 2u);

    // Another thread has connections of its own.
    std::thread([&] { EXPECT_TRUE(URLConnection::send(get(server->url("/ping")), shipped()).ok()); }).join();
    EXPECT_EQ(connectionsOf(*server).size(), 3u);
}

TEST(KeptConnectionTest, AConnectionAcceptedUnderOneTrustIsNeverReusedUnderAnother)
{
    auto server = TestHttpServer::https(certs().expected.certPath, certs().expected.keyPath);
    server->route("GET", "/ping", { .status = 200, .body = "pong" });
    ASSERT_TRUE(URLConnection::send(get(server->url("/ping")), shipped()).ok());

    // The same server and host under another expected subject: a new handshake, which refuses.
    ServerTrust other = shipped();
    other.expectedSubject = "Other";
    auto refused = URLConnection::send(get(server->url("/ping")), other);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, platform::kURLErrorCancelled);
    EXPECT_EQ(server->requests().size(), 1u) << "nothing went out on the connection of the first trust";

    // Back under the first trust, a new connection is checked again and accepted.
    ASSERT_TRUE(URLConnection::send(get(server->url("/ping")), shipped()).ok());
    EXPECT_EQ(connectionsOf(*server).size(), 2u);
}

TEST(KeptConnectionTest, AServerClosingKeptConnectionsCostsNoFailedExchange)
{
    for (bool secure : { false, true }) {
        auto server = secure ? TestHttpServer::https(certs().expected.certPath, certs().expected.keyPath)
                             : TestHttpServer::http();
        server->closeConnectionsAfter(2);
        server->route("GET", "/ping", { .status = 200, .body = "pong" });
        for (int i = 0; i < 9; ++i) {
            auto reply = URLConnection::send(get(server->url("/ping")), shipped());
            ASSERT_TRUE(reply.ok()) << (secure ? "https " : "http ") << i << ": " << reply.error().description();
            EXPECT_EQ(reply->body, "pong");
        }
        EXPECT_EQ(server->requests().size(), 9u) << "no exchange was repeated";
        EXPECT_EQ(connectionsOf(*server).size(), 5u) << "a new connection after every second exchange";
    }
}

}  // namespace
