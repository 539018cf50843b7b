/*
 * Runs the token provider against a local HTTP server, covering a successful exchange, a 403 and a
 * login without a back-office address. The fixture fills the process-wide namespace and device
 * values that go into the request body, and starts the server whose port the login info carries.
 * Each test sets up its route, calls the provider on the test thread and then inspects the
 * returned result, the recorded requests and the posted notifications.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MSCSBackOfficeTokenProvider.h"
#include "client/net/QVRESTRequest.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "multiscreen/MSCSLoginInfo.h"
#include "platform/NotificationCenter.h"
#include "testing/TestHttpServer.h"

namespace {

// GoogleTest builds a new fixture for each test, so the recorded requests belong to that test
// alone.
class TokenProviderTest : public testing::Test {
protected:
    void SetUp() override
    {
        QVXMLReader::setBackOfficeNamespaceURI("http://ws.orbline.invalid/orb-ws-client");
        QVNetworkTaskCreator::setDeviceValuesSource([] {
            return QVNetworkTaskCreator::DeviceBodyValues { "127.0.0.1", "0A0B04050E0E", "uuid-of-the-tablet",
                "Test tablet", "tablet", "Apple", "Linux", "iPad", "6.1" };
        });
        server = qvtest::TestHttpServer::http();
    }
    void TearDown() override
    {
        // Both settings are static and outlive the fixture, so they are replaced here to keep the
        // test values from reaching later tests.
        QVNetworkTaskCreator::setDeviceValuesSource({});
        QVXMLReader::setBackOfficeNamespaceURI("");
    }
    MSCSLoginInfo loginInfo() const
    {
        // The port is read from the running server, so this may only be called after SetUp has
        // created it.
        return MSCSLoginInfo::mscsLoginInfoWithServer(
            std::string("http://127.0.0.1"), std::to_string(server->port()), "device-1", "cust-1", "JSESSIONID=abc");
    }

    std::unique_ptr<qvtest::TestHttpServer> server;
    MSCSBackOfficeTokenProvider provider;
};

TEST_F(TokenProviderTest, PostsTheDeviceWithTheSessionAndReadsTheToken)
{
    qvtest::TestReply reply;
    reply.body = R"({"followUp":{"multiscreenData":{"token":"tok-1","multiScreenAddress":"http://127.0.0.1:1"}}})";
    server->route("POST", "/orb-ws-client/api/login/token", reply);
    std::vector<std::string> activity;
    auto begin = platform::NotificationCenter::defaultCenter().addObserver(
        kQVNetworkActivityBegin, nullptr, [&](const platform::Notification& n) { activity.push_back(n.name); });
    auto end = platform::NotificationCenter::defaultCenter().addObserver(
        kQVNetworkActivityEnd, nullptr, [&](const platform::Notification& n) { activity.push_back(n.name); });

    auto token = provider.controlServerToken(loginInfo());
    ASSERT_TRUE(token) << token.error().domain << " " << token.error().code;
    EXPECT_EQ(token->token, "tok-1");
    EXPECT_EQ(token->serverAddress, "http://127.0.0.1:1");

    auto requests = server->requests();
    // ASSERT rather than EXPECT, because the lines below index the first request and must not run
    // on an empty list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Accept"), "text/plain,application/json");
    EXPECT_EQ(requests[0].header("Cookie"), "JSESSIONID=abc");
    auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["device"]["xmlns"].get<std::string>(), "http://ws.orbline.invalid/orb-ws-client");
    EXPECT_EQ(body["device"]["MACAddress"].get<std::string>(), "0A0B04050E0E");
    EXPECT_EQ(body["device"]["uuid"].get<std::string>(), QVNetworkTaskCreator::currentDeviceValues().uuid);
    // The vector comparison checks order and count at once: a swapped, missing or doubled
    // notification fails.
    EXPECT_EQ(activity, (std::vector<std::string> { kQVNetworkActivityBegin, kQVNetworkActivityEnd }));
}

TEST_F(TokenProviderTest, AForbiddenReplyFailsAndEndsTheSessionLikeAnyBackOfficeCall)
{
    qvtest::TestReply reply;
    reply.status = 403;
    server->route("POST", "/orb-ws-client/api/login/token", reply);
    std::vector<std::string> cookies;
    auto expired = platform::NotificationCenter::defaultCenter().addObserver(kQVSessionExpired, nullptr,
        [&](const platform::Notification& n) { cookies.push_back(n.userInfo[kQVSessionExpiredCookie].stringOr("?")); });
    auto token = provider.controlServerToken(loginInfo());
    ASSERT_FALSE(token);
    EXPECT_EQ(token.error().domain, kQVRESTCommonErrorDomain);
    EXPECT_EQ(token.error().code, 403);
    // Exactly one expiry is expected, carrying the cookie of the login that made the call.
    EXPECT_EQ(cookies, (std::vector<std::string> { "JSESSIONID=abc" }));
}

TEST_F(TokenProviderTest, WithoutABackOfficeAddressNothingIsSent)
{
    auto token = provider.controlServerToken(
        MSCSLoginInfo::mscsLoginInfoWithServer(std::nullopt, std::nullopt, "device-1", "cust-1", "JSESSIONID=abc"));
    EXPECT_FALSE(token);
    // The failure alone would not show where the call stopped; the empty request list shows it
    // ended before reaching the server.
    EXPECT_TRUE(server->requests().empty());
}

}  // namespace
