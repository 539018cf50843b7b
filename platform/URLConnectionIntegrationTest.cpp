#include "platform/URLConnection.h"

#include <gtest/gtest.h>


#include "platform/RunLoop.h"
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

}  // namespace
