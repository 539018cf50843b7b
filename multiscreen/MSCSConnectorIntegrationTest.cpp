/*
 * Drives MSCSConnector through whole conversations with a fake control server and a fake token
 * provider. The connector works on background threads, so the tests pump the main loop until a
 * condition holds instead of expecting results at once. Time comes from a manual clock, which
 * makes back-offs and read intervals exact. The fixture gives each test its own server, device
 * list and connector, and collects the commands that arrive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "multiscreen/MSCSConnector.h"
#include "multiscreen/MSCSDevice.h"
#include "multiscreen/MSCSTokenProvider.h"
#include "multiscreen/MSCSTokenRequest.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericCommand.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "testing/FakeControlServer.h"
#include "testing/MainLoopPump.h"

using qvtest::FakeControlServer;
using qvtest::runMainLoopUntil;

namespace {

// Hands out the fake server's address with a token of its own per call ("T-1", "T-2", ...).
class FakeTokenProvider : public MSCSTokenProvider {
public:
    explicit FakeTokenProvider(std::string server)
        : server_(std::move(server))
    {
    }
    platform::Result<MSCSAccessInfo> controlServerToken(const MSCSLoginInfo& info) override
    {
        // Counted before the failure test, so refused calls use up a number too. Tests read the
        // count as the number of times the chain was begun or begun again.
        const int n = ++calls;
        cookie = info.sessionCookie();
        if (fail.load()) return platform::Error("QVRESTCommonErrorDomain", 401);
        return MSCSAccessInfo { "T-" + std::to_string(n), server_ };
    }
    std::atomic<int> calls { 0 };
    std::atomic<bool> fail { false };
    std::string cookie;

private:
    const std::string server_;
};

// Exceptions are switched off: a body that is not JSON gives a discarded value, so the comparison
// fails instead of the test throwing.
nlohmann::json body(const FakeControlServer::Request& request)
{
    return nlohmann::json::parse(request.body, nullptr, false);
}

// The three fixed keys are written last and replace any of the same name in `more`.
std::string payload(const char* command, const std::string& from, nlohmann::json more = nlohmann::json::object())
{
    more["Command"] = command;
    more["DeviceID"] = from;
    more["ProtocolVersion"] = "2.0";
    return more.dump();
}

// Pairs a connector with one fake server, one token provider and one private device list. TearDown
// waits for the background steps, so a test may end with a read still open.
class ControlServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // TAB-1 is also the device id in login(), so a list reply with these three leaves two
        // devices to show.
        server.setDevices(
            { { "TAB-1", "This tablet", "IPAD" }, { "STB-1", "Living room", "STB" }, { "PC-1", "Study", "PC" } });
        MSCSConnector::Options options;
        options.tokenProvider = tokens;
        // A list of its own keeps the tests away from the process-wide one that the connector
        // would use by default.
        options.deviceList = list;
        options.deviceName = "Tab";
        connector = MSCSConnector::mscsConnector(options);
        // Commands are posted on the main thread, which is also the one that runs the test body,
        // so `arrived` needs no lock.
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            MSCSConnector::kCommandArrivedNotification, nullptr, [this](const platform::Notification& n) {
                if (auto ref = n.userInfo[MSCSConnector::kCommandKey].object())
                    arrived.push_back(ref->get<MSEGenericCommand>());
            });
    }
    void TearDown() override
    {
        // No step of the client may outlive the test's clock and server.
        connector->stop();
        // stop() does not cut off a read in flight, so the server is stopped before the wait for
        // the last step.
        server.stopAll();
        EXPECT_TRUE(runMainLoopUntil([&] { return connector->runningSteps() == 0; }));
    }
    MSCSLoginInfo login() const
    {
        return MSCSLoginInfo("https://bo.invalid", "8443", "TAB-1", "C1", "JSESSIONID=secret-cookie");
    }
    bool until(const std::function<bool()>& done) { return runMainLoopUntil(done); }

    // Members are destroyed in reverse order, so the clock outlives the connector and the server.
    // The server also has to come before tokens, whose initialiser asks it for its address.
    platform::ScopedManualClock clock;
    FakeControlServer server;
    std::shared_ptr<FakeTokenProvider> tokens = std::make_shared<FakeTokenProvider>(server.baseAddress());
    std::shared_ptr<MSEDeviceList> list = MSEDeviceList::create();
    std::shared_ptr<MSCSConnector> connector;
    platform::ObserverToken observer;
    std::vector<std::shared_ptr<MSEGenericCommand>> arrived;
};

// Follows one run from the first token to answered commands, and then checks that neither the
// cookie nor the token reached the log.
TEST_F(ControlServerTest, TokenThenRegisterThenListAndLongPoll)
{
    testing::internal::CaptureStderr();
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    EXPECT_EQ(connector->backofficeBaseUrl(), "https://bo.invalid:8443/orb-ws-client");
    // Both conditions are needed: the list and the read run in parallel, and either may finish
    // first.
    ASSERT_TRUE(until([&] { return server.waitingReads() == 1 && list->getDeviceList().size() == 2; }));
    EXPECT_EQ(tokens->cookie, "JSESSIONID=secret-cookie");

    auto registered = body(server.requests("register").at(0));
    EXPECT_EQ(registered["token"], "T-1");
    EXPECT_EQ(registered["customerID"], "C1");
    EXPECT_EQ(registered["deviceID"], "TAB-1");
    EXPECT_EQ(registered["deviceName"], "Tab");
    EXPECT_EQ(registered["deviceType"], "IPAD");
    EXPECT_EQ(body(server.requests("list").at(0)),
        (nlohmann::json { { "token", "T-1" }, { "customerID", "C1" }, { "deviceID", "TAB-1" } }));
    EXPECT_EQ(body(server.requests("read").at(0)), (nlohmann::json { { "token", "T-1" }, { "deviceID", "TAB-1" } }));
    auto shown = list->getDeviceList();
    EXPECT_EQ(shown[0]->deviceName(), "Living room");  // the tablet itself is left out
    EXPECT_TRUE(shown[0]->deviceSupportsSoftRemoteControll());
    EXPECT_EQ(shown[1]->deviceType(), 2);

    // Of these eight entries the first five are dropped without an answer, the sixth is refused
    // with a write to its sender, and the last two arrive as commands.
    server.answerRead({
        { 200, payload("PushContent", "STB-9", { { "URI", "/vod/1" } }) },  // not listed
        { 200, payload("PushContent", "STB-1", { { "URI", "/vod/1" }, { "CustomerID", "C2" } }) },  // other household
        { 200, payload("RemoteKey", "STB-1") },
        { 200, "not json" },
        { 999, "" },
        { 200, payload("PushContent", "STB-1", { { "URI", "/vod/../x" }, { "RandomNum", "31" } }) },
        { 200,
            payload("PushContent", "STB-1",
                { { "URI", "/vod/asset/5" }, { "Position", "-1" }, { "RandomNum", "32" }, { "CustomerID", "C1" } }) },
        { 200, payload("Notification", "PC-1", { { "PlayStatus", 3 } }) },
    });
    // The open read in the condition shows that the loop went on after a batch with bad entries.
    ASSERT_TRUE(until([&] { return arrived.size() == 2 && server.count("write") == 1 && server.waitingReads() == 1; }));
    auto refused = body(server.requests("write").at(0));
    EXPECT_EQ(refused["receiverDeviceID"], "STB-1");
    auto answer = nlohmann::json::parse(refused["payload"].get<std::string>());
    EXPECT_EQ(answer["Command"], "Notification");
    // The refusal carries MSEPlayStatus::CannotExecute, sent as "6", and quotes the random number
    // of the push it answers.
    EXPECT_EQ(answer["PlayStatus"], "6");
    EXPECT_EQ(answer["RandomNum"], "31");
    EXPECT_EQ(arrived[0]->cmdType(), 3);
    EXPECT_EQ(arrived[0]->getUri(), "/vod/asset/5");
    EXPECT_EQ(arrived[0]->getPosition(), "-1");
    // There has been a single list reply so far, so the connector and the shared list hold the
    // same device object.
    EXPECT_EQ(arrived[0]->device(), shown[0]);
    // The status was sent as the number 3 and is read back as text.
    EXPECT_EQ(arrived[1]->getPlayStatus(), "3");

    arrived[0]->device()->replayToMSECommand(*arrived[0], "0");
    shown[1]->pushContentWithURI("/vod/asset/6", 125.9);
    // Three writes in all: the earlier refusal, this reply and this push.
    ASSERT_TRUE(until([&] { return server.answered("write") == 3; }));
    auto writes = server.requests("write");
    std::vector<nlohmann::json> payloads;
    for (auto& w : writes) {
        EXPECT_EQ(body(w)["token"], "T-1");
        EXPECT_EQ(body(w)["deviceID"], "TAB-1");
        payloads.push_back(nlohmann::json::parse(body(w)["payload"].get<std::string>()));
    }
    // The reply and the push are written from separate threads, so they are found by content and
    // not by position.
    auto reply = std::find_if(payloads.begin(), payloads.end(),
        [](auto& p) { return p["Command"] == "Notification" && p["PlayStatus"] == "0"; });
    ASSERT_NE(reply, payloads.end());
    EXPECT_EQ((*reply)["RandomNum"], "32");
    EXPECT_EQ((*reply)["CustomerID"], "C1");
    auto push = std::find_if(payloads.begin(), payloads.end(), [](auto& p) { return p["Command"] == "PushContent"; });
    ASSERT_NE(push, payloads.end());
    // The position of 125.9 seconds goes out as text with six decimals.
    EXPECT_EQ((*push)["Position"], "125.900000");
    EXPECT_EQ((*push)["URI"], "/vod/asset/6");

    connector->stop();
    std::string log = testing::internal::GetCapturedStderr();
    // Device ids such as "STB-1" may be logged; they do not contain "T-1", so the search below
    // finds just the token.
    EXPECT_EQ(log.find("secret-cookie"), std::string::npos);
    EXPECT_EQ(log.find("T-1"), std::string::npos);
    EXPECT_NE(log.find("Command received from unknown device. Ignoring"), std::string::npos);
    EXPECT_NE(log.find("Command type unknown received. Ignoring"), std::string::npos);
    EXPECT_NE(log.find("Unknown response code"), std::string::npos);
}

// A read entry with code 350 must bring a second list request, and the shared list must change by
// the difference alone.
TEST_F(ControlServerTest, EntryThreeFiftyListsAgain)
{
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(until([&] { return server.waitingReads() == 1 && list->getDeviceList().size() == 2; }));
    // Kept to compare the object itself later, not just its name.
    auto livingRoom = list->getDeviceList()[0];
    server.setDevices({ { "STB-1", "Living room", "STB" }, { "IPH-1", "Phone", "IPHONE" } });
    server.answerRead({ { 350, "" } });
    ASSERT_TRUE(until([&] {
        auto shown = list->getDeviceList();
        // The size is 2 both before and after the change, so the wait also looks for the new name.
        return server.count("list") == 2 && shown.size() == 2 && shown[1]->deviceName() == "Phone";
    }));
    EXPECT_EQ(list->getDeviceList()[0], livingRoom);  // still listed: neither removed nor added again
    EXPECT_EQ(connector->devices().size(), 2u);
}

// Runs through the whole back-off table to the failure that ends the loop.
TEST_F(ControlServerTest, GivesUpAfterMoreThanFourFailedReads)
{
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(until([&] { return server.waitingReads() == 1; }));
    server.failReads(5);
    // This empty reply is a good read, so the failure count starts from 0. The next read opens
    // after the minimum interval of one second.
    server.answerRead({});  // ends the open read; the next five fail
    // Each failure clears the list and asks for a new token after 1, 2, 4 and 8 s on the clock.
    ASSERT_TRUE(until([&] {
        // The clock moves by half a second at each check and stops at the fifth failure, so no
        // extra time is added once the client has given up.
        if (connector->numberOfReadFailures() < 5) clock->advance(0.5);
        return connector->numberOfReadFailures() == 5;
    }));
    // One token from the start and one after each of failures 1 to 4; the fifth failure asks for
    // none.
    EXPECT_EQ(tokens->calls.load(), 5);
    // The one good read and the five failed ones.
    EXPECT_EQ(server.count("read"), 6u);
    // The count goes up before the list is cleared, so the empty list has to be waited for.
    ASSERT_TRUE(until([&] { return list->getDeviceList().empty(); }));
    // Well past the longest back-off of 8 seconds, so a reconnect still pending would have become
    // due.
    clock->advance(60);
    EXPECT_EQ(tokens->calls.load(), 5);
}

// Giving up ends the generation, so list replies that come later must be dropped although nobody
// called stop().
TEST_F(ControlServerTest, AListReplyHeldUntilAfterGivingUpPutsNoDeviceBack)
{
    server.holdList(true);
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    // Waits until a list request has reached the server, so that a held reply really exists before
    // the failures begin.
    ASSERT_TRUE(until([&] { return server.waitingReads() == 1 && server.count("list") == 1; }));
    server.failReads(5);
    server.answerRead({});  // the next five reads fail; every new registration lists again (held)
    ASSERT_TRUE(until([&] {
        if (connector->numberOfReadFailures() < 5) clock->advance(0.5);
        return connector->numberOfReadFailures() == 5;
    }));
    // Each held list request keeps one step running. When the two numbers agree, the other steps
    // have finished and just the held ones remain.
    ASSERT_TRUE(until([&] { return connector->runningSteps() == int(server.count("list")); }));
    EXPECT_EQ(server.answered("list"), 0u);

    // The steps wake up with good replies but an old generation, and end without touching either
    // list.
    server.releaseList();  // the replies come after the client has given up
    ASSERT_TRUE(until([&] { return connector->runningSteps() == 0; }));
    EXPECT_EQ(server.answered("list"), server.count("list"));
    EXPECT_TRUE(list->getDeviceList().empty());
    EXPECT_TRUE(connector->devices().empty());
    clock->advance(60);
    EXPECT_EQ(tokens->calls.load(), 5);  // and nothing starts again
}

// The first back-off is one second: half a second must not bring a new token, and the second half
// must.
TEST_F(ControlServerTest, NewTokenWaitsForItsBackoff)
{
    server.failReads(1);
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(until([&] { return connector->numberOfReadFailures() == 1; }));
    EXPECT_EQ(tokens->calls.load(), 1);
    clock->advance(0.5);
    EXPECT_EQ(tokens->calls.load(), 1);
    clock->advance(0.5);
    ASSERT_TRUE(until([&] { return tokens->calls.load() == 2 && server.waitingReads() == 1; }));
    // The count has to survive a reconnect, or a server that registers well but fails its reads
    // would be tried without end.
    EXPECT_EQ(connector->numberOfReadFailures(), 1);  // a new registration does not clear the count
    server.answerRead({});
    ASSERT_TRUE(until([&] { return connector->numberOfReadFailures() == 0; }));  // a good read does
}

// The second start replaces the first run, so however their steps interleave just one read loop
// may remain.
TEST_F(ControlServerTest, TwoStartsMakeOneLoop)
{
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(until([&] { return server.waitingReads() == 1 && connector->devices().size() == 2; }));
    for (int i = 0; i < 3; ++i) {
        server.answerRead({ { 200, payload("Notification", "STB-1", { { "PlayStatus", "1" } }) } });
        // With a second loop left over, there would be more than one read waiting.
        ASSERT_TRUE(until([&] { return arrived.size() == size_t(i + 1) && server.waitingReads() == 1; }));
    }
    // Looks at the whole run, so an overlap that has already ended would show as well.
    EXPECT_EQ(server.mostReadsAtOnce(), 1u);
    EXPECT_EQ(arrived.size(), 3u);
}

// The stop falls while the registration is waiting for its reply. That reply must not lead to a
// list request or a read.
TEST_F(ControlServerTest, StopDuringRegisterStartsNoLoop)
{
    server.holdRegister(true);
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(until([&] { return server.count("register") == 1; }));
    connector->stop();
    server.releaseRegister();
    // The held reply is let through before the second start, so the old run gets its chance to go
    // on wrongly.
    ASSERT_TRUE(until([&] { return server.answered("register") == 1; }));

    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());  // a later start works with its own token
    ASSERT_TRUE(until([&] { return server.waitingReads() == 1 && server.count("list") >= 1; }));
    for (auto& request : server.requests()) {
        // The held registration was sent with "T-1" by design. A list or read with that token
        // would come from the stopped run.
        if (request.call == "register") continue;
        EXPECT_EQ(body(request)["token"], "T-2") << request.call;
    }
}

// A server that answers empty at once would make the loop spin without the minimum interval.
TEST_F(ControlServerTest, EmptyReadsAreAtLeastOneSecondApart)
{
    server.setReadsAnswerAtOnce(true);
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(until([&] { return server.answered("read") == 1; }));
    for (size_t n = 2; n <= 4; ++n) {
        // Each second on the clock allows one more read: the first needs none, and the fourth
        // comes after three seconds.
        clock->advance(1);
        ASSERT_TRUE(until([&] { return server.answered("read") >= n; }));
        EXPECT_EQ(server.count("read"), n);
    }
}

// A start without a usable address must fail at once with code 1 and ask for no token.
TEST_F(ControlServerTest, AddressIsRequired)
{
    auto missing = connector->startWithLoginInfo(std::nullopt);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, 1);
    EXPECT_TRUE(missing.error().domain.ends_with(".mscsErrorDomain"));
    auto noAddress = connector->startWithLoginInfo(MSCSLoginInfo(std::nullopt, "80", "TAB-1", "C1", "c"));
    ASSERT_FALSE(noAddress.ok());
    EXPECT_EQ(noAddress.error().code, 1);
    EXPECT_EQ(connector->backofficeBaseUrl(), std::nullopt);
    // Without a port the address is taken as it stands, with no colon added.
    EXPECT_EQ(MSCSLoginInfo("http://bo", std::nullopt, "", "", "").backofficeUrl().value(), "http://bo");
    EXPECT_EQ(tokens->calls.load(), 0);
}

// Contrasts two endings: stop() leaves the devices in the shared list, while a failed token clears
// them.
TEST_F(ControlServerTest, TokenFailureClearsTheListAndEndsTheChain)
{
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(until([&] { return list->getDeviceList().size() == 2; }));
    connector->stop();  // the devices stay
    EXPECT_EQ(list->getDeviceList().size(), 2u);
    tokens->fail = true;
    ASSERT_TRUE(connector->startWithLoginInfo(login()).ok());
    ASSERT_TRUE(until([&] { return list->getDeviceList().empty(); }));
    // The one registration belongs to the first start; the second ended at its token.
    EXPECT_EQ(server.count("register"), 1u);
}

// Checks the shape of the token request and how strictly its reply is read, without a server.
TEST(MSCSTokenRequestTest, BodyAndReply)
{
    auto text = MSCSTokenRequest::body("urn:bo", "A1B2C3D4E5F6", "md5hex");
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(nlohmann::json::parse(*text),
        (nlohmann::json {
            { "device", { { "xmlns", "urn:bo" }, { "MACAddress", "A1B2C3D4E5F6" }, { "uuid", "md5hex" } } } }));
    auto info = MSCSTokenRequest::accessInfoFromReply(
        R"({"followUp":{"multiscreenData":{"token":"tk","multiScreenAddress":"http://cs/"}}})");
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->token, "tk");
    EXPECT_EQ(info->serverAddress, "http://cs/");
    // A token of the wrong type and a missing address are not errors: the reply is accepted and
    // the token stays empty. A reply that is not an object, as in the last line, is refused.
    auto partial = MSCSTokenRequest::accessInfoFromReply(R"({"followUp":{"multiscreenData":{"token":5}}})");
    ASSERT_TRUE(partial.ok());
    EXPECT_EQ(partial->token, "");
    EXPECT_FALSE(MSCSTokenRequest::accessInfoFromReply("[]").ok());
}

}  // namespace
