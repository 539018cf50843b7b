#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "client/net/QVRESTRequest.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "platform/NotificationCenter.h"
#include "testing/TestCertificates.h"
#include "testing/TestHttpServer.h"

namespace fs = std::filesystem;
using qvtest::TestHttpServer;
using qvtest::TestReply;

namespace {

// A loopback port nobody listens on.
int closedLoopbackPort()
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

// The notifications of the request layer, as an observer sees them.
struct Notifications {
    Notifications()
    {
        for (auto name : { kQVNetworkActivityBegin, kQVNetworkActivityEnd, kQVSessionExpired })
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const platform::Notification& n) {
                    std::lock_guard guard(lock);
                    seen.push_back(n);
                }));
    }
    std::vector<std::string> names()
    {
        std::lock_guard guard(lock);
        std::vector<std::string> out;
        for (auto& n : seen)
            out.push_back(n.name);
        return out;
    }
    std::mutex lock;
    std::vector<platform::Notification> seen;
    std::vector<platform::ObserverToken> tokens;
};

// The back office on loopback, serving a certificate for "Orbline5.0" that chains to the test
// anchor, which the client finds as its shipped certificate "svca.cer".
class RESTRequestIntegrationTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const auto& certificates = qvtest::TestCertificates::shared();
        resources() = certificates.folder + "/resources";
        fs::create_directories(resources());
        fs::copy_file(certificates.anchor.derPath, resources() + "/svca.cer", fs::copy_options::overwrite_existing);
        setenv("QV_RESOURCES_DIR", resources().c_str(), 1);
    }
    static std::string& resources()
    {
        static std::string folder;
        return folder;
    }

    void SetUp() override
    {
        const auto& certificates = qvtest::TestCertificates::shared();
        trust = QVURLConnection::defaultServerTrust();
        QVURLConnection::setServerTrust({ trust.expectedSubject, trust.anchorPath, certificates.systemBundle });
        server = TestHttpServer::https(certificates.expected.certPath, certificates.expected.keyPath);
    }
    void TearDown() override { QVURLConnection::setServerTrust(trust); }

    std::shared_ptr<QVNetworkRequestTask> task(
        const std::string& method, const std::string& call, std::optional<std::string> cookie = std::nullopt)
    {
        auto t = QVNetworkRequestTask::qvNetworkRequestTaskToServer(
            "https://127.0.0.1", std::to_string(server->port()), method, cookie);
        t->setRequestValue("call", call);
        return t;
    }

    platform::ServerTrust trust;
    std::unique_ptr<TestHttpServer> server;
};

TEST_F(RESTRequestIntegrationTest, TheShippedCertificateIsTheResourceSvcaAndTheSubjectDefaultsToOrbline)
{
    EXPECT_EQ(trust.anchorPath, resources() + "/svca.cer");
    EXPECT_EQ(trust.expectedSubject, "Orbline5.0");
}

TEST_F(RESTRequestIntegrationTest, TheServerReceivesTheFixedHeadersWithTheSessionCookie)
{
    server->route("GET", "/orb-ws-client/api/content/list", { 200, {}, "<list/>" });
    Notifications notifications;
    auto t = task("GET", "/orb-ws-client/api/content/list", "JSESSIONID=abc");
    EXPECT_FALSE(QVRESTRequest::qvRestProcessTask(*t));
    EXPECT_EQ(t->statusCode(), 200);
    EXPECT_EQ(t->responseString(), "<list/>");
    EXPECT_EQ(notifications.names(), (std::vector<std::string> { kQVNetworkActivityBegin, kQVNetworkActivityEnd }));

    ASSERT_EQ(server->requests().size(), 1u);
    const auto received = server->requests()[0];
    EXPECT_EQ(received.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(received.header("Accept-Charset"), "ISO-8859-1,utf-8;");
    EXPECT_EQ(received.header("Cookie"), "JSESSIONID=abc");
    EXPECT_EQ(received.header("Connection"), "keep-alive");
    EXPECT_EQ(received.header("Accept-Encoding"), "gzip,deflate");
    EXPECT_FALSE(received.hasHeader("Content-Type"));
}

TEST_F(RESTRequestIntegrationTest, XMLAndFormBodiesAreTypedAndNoCookieMeansNoCookieHeader)
{
    server->route("POST", "/orb-ws-client/api/login/follow", { 200, {}, "<ok/>" });
    server->route("POST", "/orb-ws-client/api/login/auth", { 200, {}, "<ok/>" });
    auto xml = task("POST", "/orb-ws-client/api/login/follow", "JSESSIONID=abc");
    xml->setRequestValue("parameters", platform::Value::Dictionary { { "QVpostBodyContent", "<device/>" } });
    EXPECT_FALSE(QVRESTRequest::qvRestProcessTask(*xml));
    auto login = task("POST", "/orb-ws-client/api/login/auth");
    login->setRequestValue(
        "parameters", platform::Value::Dictionary { { "accountId", "a1" }, { "password", "p&s+w%r=d" } });
    EXPECT_FALSE(QVRESTRequest::qvRestProcessTask(*login));

    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "<device/>");
    EXPECT_EQ(requests[0].header("Content-Type"), "text/xml");
    EXPECT_EQ(requests[1].body, "accountId=a1&password=p%26s%2Bw%25r%3Dd");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(requests[1].hasHeader("Cookie"));
}

TEST_F(RESTRequestIntegrationTest, A403PostsSessionExpiredWithTheRequestsCookie)
{
    server->route("GET", "/orb-ws-client/api/content/list", { 403, {}, "<error/>" });
    Notifications notifications;
    auto t = task("GET", "/orb-ws-client/api/content/list", "JSESSIONID=old");
    auto error = QVRESTRequest::qvRestProcessTask(*t);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, platform::Error("QVRESTCommonErrorDomain", 403));
    EXPECT_EQ(t->statusCode(), 403);
    EXPECT_EQ(t->responseString(), "<error/>");
    std::lock_guard guard(notifications.lock);
    auto expired = std::find_if(
        notifications.seen.begin(), notifications.seen.end(), [](auto& n) { return n.name == kQVSessionExpired; });
    ASSERT_NE(expired, notifications.seen.end());
    EXPECT_EQ(expired->userInfo["qvSessionExpiredCookie"].stringOr("-"), "JSESSIONID=old");
}

TEST_F(RESTRequestIntegrationTest, ANewCookieIsTheFirstPartOfSetCookie)
{
    server->route("POST", "/orb-ws-client/api/login/auth",
        { 200, { { "Set-Cookie", "JSESSIONID=new1; Path=/orb-ws-client; HttpOnly" } }, "<login/>" });
    server->route("GET", "/empty", { 200, { { "Set-Cookie", "" } }, "x" });
    auto login = task("POST", "/orb-ws-client/api/login/auth");
    EXPECT_FALSE(QVRESTRequest::qvRestProcessTask(*login));
    EXPECT_EQ(login->userDataValue("cookie").stringOr(), "JSESSIONID=new1");

    auto empty = task("GET", "/empty");
    EXPECT_FALSE(QVRESTRequest::qvRestProcessTask(*empty));
    EXPECT_FALSE(empty->userData());
}

TEST_F(RESTRequestIntegrationTest, ARedirectIsReportedAsItsStatus)
{
    server->route("GET", "/moved", { 302, { { "Location", server->url("/elsewhere") } }, "moved" });
    server->route("GET", "/elsewhere", { 200, {}, "no" });
    auto t = task("GET", "/moved");
    auto error = QVRESTRequest::qvRestProcessTask(*t);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, platform::Error("QVRESTCommonErrorDomain", 302));
    EXPECT_EQ(t->statusCode(), 302);
    EXPECT_EQ(server->requests().size(), 1u);
}

TEST_F(RESTRequestIntegrationTest, TheWatchdogEndsAStalledBodyWithMinus1001)
{
    TestReply stalled { 200, {}, std::string(4096, 'b') };
    stalled.stallAfterBytes = 100;  // the response arrives, then the body stalls
    server->route("GET", "/stall", stalled);
    auto connection = QVURLConnection::qvURLConnection();
    connection->setConnectionTimeOut(0.3);  // the platform's watchdog runs on real time
    platform::URLRequest request;
    request.url = server->url("/stall");
    request.timeout = 120;
    std::optional<platform::URLResponse> response = platform::URLResponse {};
    std::optional<platform::Error> error;
    EXPECT_FALSE(connection->sendSynchronousRequest(request, &response, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "QVURLConnection");
    EXPECT_EQ(error->code, -1001);
    EXPECT_FALSE(response);
    EXPECT_TRUE(connection->connectionTimedOut());
    EXPECT_DOUBLE_EQ(connection->timeOut(), 0.3);
    server->releaseHeld();
}

TEST_F(RESTRequestIntegrationTest, TrustAcceptsTheExpectedSubjectThatChainsToTheShippedCertificate)
{
    // The certificate names "backoffice.invalid", not 127.0.0.1, and no system root signed it.
    server->route("GET", "/x", { 200, {}, "trusted" });
    auto t = task("GET", "/x");
    EXPECT_FALSE(QVRESTRequest::qvRestProcessTask(*t));
    EXPECT_EQ(t->responseString(), "trusted");
}

TEST_F(RESTRequestIntegrationTest, TrustIsRefusedForAnotherSubjectOrAnotherExpectedSummary)
{
    const auto& certificates = qvtest::TestCertificates::shared();
    auto other = TestHttpServer::https(certificates.otherSubject.certPath, certificates.otherSubject.keyPath);
    other->route("GET", "/x", { 200, {}, "x" });
    auto t = QVNetworkRequestTask::qvNetworkRequestTaskToServer(
        "https://127.0.0.1", std::to_string(other->port()), "GET", std::nullopt);
    auto error = QVRESTRequest::qvRestProcessTask(*t);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, platform::kURLErrorDomain);
    EXPECT_EQ(error->code, platform::kURLErrorCancelled);
    EXPECT_EQ(t->statusCode(), 0);
    EXPECT_FALSE(t->response());

    QVURLConnection::setServerTrust({ "Orbline5.1", trust.anchorPath, certificates.systemBundle });
    server->route("GET", "/x", { 200, {}, "x" });
    auto again = task("GET", "/x");
    error = QVRESTRequest::qvRestProcessTask(*again);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, platform::kURLErrorCancelled);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(RESTRequestIntegrationTest, ThePVQCallGoesFirstAndTheMainCallFollowsEvenWhenItFails)
{
    server->route("GET", "/dataservices/servlet/clientQuery", { 200, {}, "pvq" });
    server->route("POST", "/orb-ws-client/api/content/purchase", { 200, {}, "<purchase/>" });
    auto reachable = task("POST", "/orb-ws-client/api/content/purchase", "JSESSIONID=s");
    reachable->setRequestValue("PVQ", server->url("/dataservices/servlet/clientQuery?action=PurchaseVOD&AssetID=A 1"));
    EXPECT_FALSE(QVRESTRequest::qvRestProcessTask(*reachable));
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/dataservices/servlet/clientQuery");
    EXPECT_EQ(requests[0].query, "action=PurchaseVOD&AssetID=A%201");
    EXPECT_EQ(requests[1].path, "/orb-ws-client/api/content/purchase");

    auto unreachable = task("POST", "/orb-ws-client/api/content/purchase", "JSESSIONID=s");
    unreachable->setRequestValue(
        "PVQ", "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/dataservices/servlet/clientQuery?a=1");
    EXPECT_FALSE(QVRESTRequest::qvRestProcessTask(*unreachable));
    EXPECT_EQ(unreachable->responseString(), "<purchase/>");
    EXPECT_EQ(server->requests().size(), 3u);
}

TEST_F(RESTRequestIntegrationTest, ATransportErrorComesBackUnchangedWithNoStatus)
{
    Notifications notifications;
    auto t = QVNetworkRequestTask::qvNetworkRequestTaskToServer(
        "http://127.0.0.1", std::to_string(closedLoopbackPort()), "GET", std::nullopt);
    auto error = QVRESTRequest::qvRestProcessTask(*t);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, platform::kURLErrorDomain);
    EXPECT_EQ(error->code, platform::kURLErrorCannotConnectToHost);
    EXPECT_EQ(t->statusCode(), 0);
    EXPECT_FALSE(t->response());
    EXPECT_EQ(notifications.names(), (std::vector<std::string> { kQVNetworkActivityBegin, kQVNetworkActivityEnd }));
}

struct Waiter : QVHttpRequestCompleatedDelegate {
    void taskCompleated(QVNetworkRequestTask& t) override { done(t, std::nullopt); }
    void taskFailed(QVNetworkRequestTask& t, const platform::Error& e) override { done(t, e); }
    void done(QVNetworkRequestTask& t, std::optional<platform::Error> e)
    {
        std::lock_guard guard(lock);
        results.emplace_back(t.responseString(), e);
        changed.notify_all();
    }
    bool waitFor(size_t n)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return results.size() >= n; });
    }
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<std::string, std::optional<platform::Error>>> results;
};

TEST_F(RESTRequestIntegrationTest, ThePoolStoresA200AndAnswersTheSameGETFromTheCache)
{
    server->route("GET", "/orb-ws-client/poster", { 200, {}, "<poster/>" });
    auto pool = QVNetworkRequestsManager::qvNetworkRequestManager(2);
    pool->cleanupAllDBRecords();
    auto waiter = std::make_shared<Waiter>();
    for (int i = 0; i < 2; ++i) {
        auto t = task("GET", "/orb-ws-client/poster", "JSESSIONID=s");
        t->setRequestValue("useCache", 3);
        t->setDelegate(waiter);
        pool->addNewRequest(t);
        ASSERT_TRUE(waiter->waitFor(size_t(i + 1)));
    }
    EXPECT_EQ(waiter->results[0].first, "<poster/>");
    EXPECT_EQ(waiter->results[1].first, "<poster/>");
    EXPECT_FALSE(waiter->results[1].second);
    EXPECT_EQ(server->requests().size(), 1u);
}

}  // namespace
