/*
 * Drives a real MSEConnector against fake set-top boxes over loopback UDP and checks both the
 * datagrams the boxes get and the notifications and device list the application sees. The
 * connector works on its own thread, so a test sends datagrams and then pumps the main loop until
 * an expected effect shows. A dropped datagram leaves nothing to wait for, so several tests send
 * an acceptable one after it and take its effect as the sign that the earlier one was handled;
 * this relies on datagrams being handled in sending order. The hello and sweep timers follow a
 * manual clock that the tests advance by hand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEConnector.h"
#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericCommand.h"
#include "multiscreen/MSEV2Device.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "testing/FakeSetTopBox.h"
#include "testing/MainLoopPump.h"

using qvtest::FakeSetTopBox;
using qvtest::runMainLoopUntil;

namespace {

const std::string kOwn = "127.0.0.1";
const std::string kCustomer = "C1";

// The connector on 127.0.0.1 and two set-top boxes on 127.0.0.2 and 127.0.0.3, all at one port;
// the first box's address stands in for the broadcast address, so nothing leaves the loopback.
class ConnectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which therefore has to cope with a null connector.
        ASSERT_NE(box.port(), 0);
        // The connector has one port number for listening and for reaching screens, so both boxes
        // must sit on the same port and differ by address.
        ASSERT_EQ(box2.port(), box.port());
        // The connector may ask for the address on its own thread while the test changes the
        // setting, hence the atomics. Answering nullopt plays a tablet without Wi-Fi.
        options.unicastAddress = [this]() -> std::optional<std::string> {
            ++addressLookups;
            if (!haveWiFi.load()) return std::nullopt;
            return kOwn;
        };
        options.broadcastAddress = [this]() -> std::optional<std::string> { return box.address(); };
        options.bindAddress = kOwn;
        options.deviceName = "Tab";
        // A list of the fixture's own, instead of the shared one, keeps the screens of one test
        // out of the next.
        options.deviceList = list;
        // Notifications are delivered on the main thread while its loop is pumped, so arrived and
        // updates need no lock.
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            MSEConnector::kCommandArrivedNotification, nullptr, [this](const platform::Notification& n) {
                auto ref = n.userInfo[MSEConnector::kCommandKey].object();
                if (ref) arrived.push_back(ref->get<MSEGenericCommand>());
            }));
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            MSEDeviceList::kAvailableMSEDevicesUpdated, nullptr, [this](const platform::Notification&) { ++updates; }));
    }
    void TearDown() override
    {
        // The thread has to end while the fixture's members are alive, because the address
        // providers in the options hold a pointer to the fixture.
        if (connector) connector->stop();
    }
    void start()
    {
        // The options are passed by value, so a test that wants other settings has to change them
        // before calling start.
        connector = MSEConnector::mseConnectorForListenerPort(box.port(), options);
        ASSERT_TRUE(connector->startWithCustomerId(kCustomer, "TAB-1"));
        // The hello reaches box because box's address is given as the broadcast address. Waiting
        // for it means the opening announcements are out before the test body goes on.
        ASSERT_TRUE(runMainLoopUntil([&] { return box.count({ "\"Hello\"" }) > 0; }));
    }
    bool listed(size_t n)
    {
        // Looks at the device list given in the options, not at the connector's own devices; the
        // two can differ, for example after a stop.
        return runMainLoopUntil([&] { return list->getDeviceList().size() == n; });
    }
    std::shared_ptr<MSEGenericDevice> shown(size_t i) { return list->getDeviceList().at(i); }
    uint16_t port() const { return box.port(); }

    // Declared first, so the manual clock is in place before the connector exists and outlives the
    // other members on destruction.
    platform::ScopedManualClock clock;
    FakeSetTopBox box { "127.0.0.2" };
    // Takes its port from box, so it has to stay declared after it: members are initialised in
    // declaration order.
    FakeSetTopBox box2 { "127.0.0.3", box.port() };
    std::shared_ptr<MSEDeviceList> list = MSEDeviceList::create();
    std::atomic<bool> haveWiFi { true };
    std::atomic<int> addressLookups { 0 };
    MSEConnector::Options options;
    std::shared_ptr<MSEConnector> connector;
    std::vector<platform::ObserverToken> tokens;
    std::vector<std::shared_ptr<MSEGenericCommand>> arrived;
    int updates = 0;
};

TEST_F(ConnectorTest, AnnouncesItselfInVersionTwoAndSaysHelloEverySixtySeconds)
{
    start();
    auto first = box.received();
    ASSERT_GE(first.size(), 2u);
    EXPECT_NE(first[0].data.find("\"Command\":\"Discover\""), std::string::npos);
    EXPECT_NE(first[1].data.find("\"Command\":\"Hello\""), std::string::npos);
    EXPECT_NE(first[1].data.find("\"DeviceName\":\"Tab\""), std::string::npos);
    EXPECT_NE(first[1].data.find("\"ProtocolVersion\":\"2.0\""), std::string::npos);
    // The source address is the one in bindAddress; a socket bound to every local address would
    // leave the choice to the system.
    EXPECT_EQ(first[1].fromHost, kOwn);
    EXPECT_EQ(box.count({ "MSE_cmd_" }), 0u);  // no version-1 broadcast

    // Together the two steps reach the default helloInterval of 60 s, so one hello joins the one
    // sent at the start and makes 2.
    clock->advance(59);
    clock->advance(1);
    ASSERT_TRUE(runMainLoopUntil([&] { return box.count({ "\"Hello\"" }) == 2; }));
}

TEST_F(ConnectorTest, ListensOnlyToItsHouseholdAndNotToItself)
{
    start();
    FakeSetTopBox self { kOwn };
    // Right household, but the sender's address equals the tablet's own unicast address, so these
    // two hellos must count as its own echo.
    self.send(FakeSetTopBox::v2Hello(kCustomer, "me", "Me"), kOwn, port());
    self.send(FakeSetTopBox::v1Hello(kCustomer, "Me"), kOwn, port());
    box.send(FakeSetTopBox::v1Hello("OTHER", "Neighbour"), kOwn, port());
    box.send(FakeSetTopBox::v2Hello("OTHER", "n-1", "Neighbour"), kOwn, port());
    // The name alone has 9000 bytes, which puts the datagram above the default maximumDatagram of
    // 8192.
    box.send(FakeSetTopBox::v2Hello(kCustomer, "big", std::string(9000, 'x')), kOwn, port());
    // The customer id is a JSON number here instead of a string, and the hello must be ignored
    // without upsetting the connector.
    box.send(R"({"Command":"Hello","CustomerID":1,"DeviceID":"n-2"})", kOwn, port());
    // The one acceptable hello goes last: once Bedroom is listed, a count of exactly one shows
    // that the hellos before it were dropped.
    box2.send(FakeSetTopBox::v1Hello(kCustomer, "Bedroom"), kOwn, port());
    ASSERT_TRUE(listed(1));
    EXPECT_EQ(shown(0)->deviceName(), "Bedroom");
    EXPECT_EQ(connector->mseDevices().size(), 1u);
}

TEST_F(ConnectorTest, VersionTwoHelloReplacesTheVersionOneDeviceAtItsAddress)
{
    start();
    box.send(FakeSetTopBox::v1Hello(kCustomer, "Living room"), kOwn, port());
    ASSERT_TRUE(listed(1));
    auto v1 = shown(0);
    EXPECT_EQ(v1->priority(), 1);
    box.send(FakeSetTopBox::v2Hello(kCustomer, "box-a", "Living room 2"), kOwn, port());
    // The list holds one device before and after the replacement, so its size cannot show when the
    // change is done; the number of updates can.
    ASSERT_TRUE(runMainLoopUntil([&] { return updates == 3; }));  // listed, lost, replaced
    EXPECT_EQ(list->getDeviceList().size(), 1u);
    EXPECT_EQ(shown(0)->deviceName(), "Living room 2");
    ASSERT_EQ(connector->mseDevices().size(), 1u);
    EXPECT_EQ(connector->mseDevices()[0]->priority(), 3);

    // The second hello from box-a changes nothing visible. The new screen at box2 gives the test
    // something to wait for, after which the old name and type can be checked.
    box.send(FakeSetTopBox::v2Hello(kCustomer, "box-a", "Renamed", "PC"), kOwn, port());
    box2.send(FakeSetTopBox::v2Hello(kCustomer, "box-b", "Bedroom"), kOwn, port());
    ASSERT_TRUE(listed(2));
    EXPECT_EQ(shown(0)->deviceName(), "Living room 2");  // a hello never renames a known screen
    EXPECT_EQ(shown(0)->deviceType(), 1);
}

TEST_F(ConnectorTest, VersionOnePushIsAcknowledgedToItsSourcePortThenAnnounced)
{
    start();
    box.send(FakeSetTopBox::v1Hello(kCustomer, "Living room"), kOwn, port());
    ASSERT_TRUE(listed(1));
    // The customer id is right, but box2 has sent no hello, so the connector knows no screen at
    // that address and must neither acknowledge nor announce the push.
    box2.sendFromNewPort(FakeSetTopBox::v1Push(kCustomer, "/vod/1", "5", "11"), kOwn, port());  // never heard
    box.sendFromNewPort(FakeSetTopBox::v1Push("OTHER", "/vod/1", "5", "13"), kOwn, port());
    const uint16_t from
        = box.sendFromNewPort(FakeSetTopBox::v1Push(kCustomer, "/vod/asset/7", "125", "4242"), kOwn, port());
    ASSERT_NE(from, 0);
    // The acknowledgement travels by socket and the announcement through the main loop, so the
    // test waits for both before it looks at either.
    ASSERT_TRUE(runMainLoopUntil([&] { return arrived.size() == 1 && box.find({ "MSE_cmd_Notification" }); }));
    auto ack = box.find({ "MSE_cmd_Notification" });
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->data, "MSE_cmd_Notification|C1|4242|true");
    // A version-1 sender waits on the port it sent from, not on the common port, so the
    // acknowledgement has to go back there.
    EXPECT_EQ(ack->toPort, from);
    EXPECT_NE(ack->toPort, port());
    EXPECT_EQ(box.count({ "MSE_cmd_Notification" }), 1u);
    EXPECT_EQ(box2.count({ "MSE_cmd_Notification" }), 0u);
    EXPECT_EQ(arrived[0]->cmdType(), 3);
    EXPECT_EQ(arrived[0]->getUri(), "/vod/asset/7");
    EXPECT_EQ(arrived[0]->getPosition(), "125");
    // The command carries the very device object that is in the list, so an answer given through
    // it goes to the listed screen.
    EXPECT_EQ(arrived[0]->device(), shown(0));

    box.sendFromNewPort(FakeSetTopBox::v1Pull(kCustomer, "77"), kOwn, port());
    ASSERT_TRUE(runMainLoopUntil([&] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived[1]->cmdType(), 4);
    EXPECT_TRUE(runMainLoopUntil([&] { return box.find({ "MSE_cmd_Notification|C1|77|true" }).has_value(); }));
}

TEST_F(ConnectorTest, VersionOneRequestsAreAcknowledgedWithTheCheckedRandomNumberBeforeARefusal)
{
    start();
    box.send(FakeSetTopBox::v1Hello(kCustomer, "Living room"), kOwn, port());
    ASSERT_TRUE(listed(1));
    struct Case {
        const char* name;
        std::string datagram;
        std::string acknowledgement;
        bool announced;
    };
    // A random number that is not made of digits, or is too long (11 digits here), is left out:
    // the field between the bars stays empty, the request is still acknowledged, and the announced
    // command carries no number.
    const Case cases[] = {
        { "a refused get URI is still acknowledged", FakeSetTopBox::v1Push(kCustomer, "/vod/../admin", "5", "12"),
            "MSE_cmd_Notification|C1|12|true", false },
        { "line breaks in the random number are not echoed",
            FakeSetTopBox::v1Push(kCustomer, "/vod/1", "5", "31\r\nMSE_cmd_PushContent"),
            "MSE_cmd_Notification|C1||true", true },
        { "letters in the random number", FakeSetTopBox::v1Pull(kCustomer, "4a2"), "MSE_cmd_Notification|C1||true",
            true },
        { "an over-long random number", FakeSetTopBox::v1Pull(kCustomer, std::string(11, '7')),
            "MSE_cmd_Notification|C1||true", true },
    };
    for (const auto& c : cases) {
        const size_t before = arrived.size();
        const uint16_t from = box.sendFromNewPort(c.datagram, kOwn, port());
        ASSERT_NE(from, 0) << c.name;
        // Earlier acknowledgements stay recorded in box, so the search is narrowed to the port
        // this case sent from.
        ASSERT_TRUE(runMainLoopUntil([&] { return box.find({ "MSE_cmd_Notification" }, from).has_value(); })) << c.name;
        EXPECT_EQ(box.find({ "MSE_cmd_Notification" }, from)->data, c.acknowledgement) << c.name;
        if (c.announced) {
            ASSERT_TRUE(runMainLoopUntil([&] { return arrived.size() == before + 1; })) << c.name;
            EXPECT_EQ(arrived.back()->getCmdRandomNumber(), std::nullopt) << c.name;
        }
        // A later request from the same screen is announced next, so the refused one never was.
        EXPECT_TRUE(runMainLoopUntil([&] { return arrived.size() == before + (c.announced ? 1 : 0); })) << c.name;
    }
    box.sendFromNewPort(FakeSetTopBox::v1Pull(kCustomer, "8"), kOwn, port());
    // Three of the four cases were announced and this pull is the fourth. Had the refused push
    // been announced too, the count would have passed 4.
    ASSERT_TRUE(runMainLoopUntil([&] { return arrived.size() == 4; }));
    EXPECT_EQ(arrived.back()->getCmdRandomNumber(), "8");

    // From a version-2 screen the refusal follows the acknowledgement as a version-2 answer.
    box2.send(FakeSetTopBox::v2Hello(kCustomer, "box-b", "Bedroom"), kOwn, port());
    ASSERT_TRUE(listed(2));
    // The dots are percent-encoded here, so the refusal shows that the path is checked in its
    // decoded form as well.
    const uint16_t from
        = box2.sendFromNewPort(FakeSetTopBox::v1Push(kCustomer, "/vod/%2e%2e/admin", "5", "66"), kOwn, port());
    ASSERT_TRUE(runMainLoopUntil([&] { return box2.find({ "\"PlayStatus\":\"6\"" }).has_value(); }));
    const auto seen = box2.received();
    // The size of the list stands for "not found". The two checks after the loop rule that out
    // first, since otherwise a missing acknowledgement could not be told from a late one.
    size_t acknowledged = seen.size();
    size_t refused = seen.size();
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].data == "MSE_cmd_Notification|C1|66|true" && seen[i].toPort == from) acknowledged = i;
        if (seen[i].data.find("\"PlayStatus\":\"6\"") != std::string::npos
            && seen[i].data.find("\"RandomNum\":\"66\"") != std::string::npos)
            refused = i;
    }
    ASSERT_LT(acknowledged, seen.size());
    ASSERT_LT(refused, seen.size());
    EXPECT_LT(acknowledged, refused);
    EXPECT_EQ(arrived.size(), 4u);
}

TEST_F(ConnectorTest, VersionTwoPushIsAnsweredThroughItsDevice)
{
    start();
    box2.send(FakeSetTopBox::v1Hello(kCustomer, "Old box"), kOwn, port());
    box.send(FakeSetTopBox::v2Hello(kCustomer, "box-a", "Living room"), kOwn, port());
    ASSERT_TRUE(listed(2));
    box2.send(
        FakeSetTopBox::v2Push(kCustomer, "old", "/vod/1", "1", "1"), kOwn, port());  // only a version-1 device there
    box.send(FakeSetTopBox::v2Push(kCustomer, "box-a", "/vod/%2e%2e/admin", "1", "20"), kOwn, port());
    ASSERT_TRUE(runMainLoopUntil([&] { return box.find({ "\"PlayStatus\":\"6\"" }).has_value(); }));
    EXPECT_TRUE(box.find({ "\"Notification\"", "\"RandomNum\":\"20\"" }));
    // Covers both pushes so far: the one from the address with only a version-1 device and the
    // refused one.
    EXPECT_TRUE(arrived.empty());

    box.send(FakeSetTopBox::v2Push(kCustomer, "box-a", "/vod/asset/9", "-1.000000", "21"), kOwn, port());
    ASSERT_TRUE(runMainLoopUntil([&] { return arrived.size() == 1; }));
    auto push = arrived[0];
    // The position arrives as "-1.000000" and is handed on as a whole number, the form a version-1
    // push has from the start.
    EXPECT_EQ(push->getPosition(), "-1");
    // The answer takes its random number from the command, which lets the screen match it to push
    // 21, and names the tablet's device id, not the screen's.
    push->device()->replayToMSECommand(*push, "0");
    ASSERT_TRUE(runMainLoopUntil([&] { return box.find({ "\"PlayStatus\":\"0\"" }).has_value(); }));
    auto answer = box.find({ "\"PlayStatus\":\"0\"" });
    EXPECT_NE(answer->data.find("\"RandomNum\":\"21\""), std::string::npos);
    EXPECT_NE(answer->data.find("\"DeviceID\":\"TAB-1\""), std::string::npos);
    // Version-2 answers go to the common port, unlike version-1 acknowledgements, which go to the
    // source port.
    EXPECT_EQ(answer->toPort, port());

    // A version-1 push from a version-2 screen is acknowledged in version 1 and answered in version 2.
    const uint16_t from
        = box.sendFromNewPort(FakeSetTopBox::v1Push(kCustomer, "/vod/asset/4", "10", "55"), kOwn, port());
    ASSERT_TRUE(
        runMainLoopUntil([&] { return arrived.size() == 2 && box.find({ "MSE_cmd_Notification|C1|55|true" }, from); }));
    EXPECT_EQ(arrived[1]->device()->priority(), 3);
    arrived[1]->device()->replayToMSECommand(*arrived[1], "3");
    ASSERT_TRUE(runMainLoopUntil([&] {
        return box.find({ "\"PlayStatus\":\"3\"", "\"RandomNum\":\"55\"" }).has_value();
    }));

    // Version 2 sends the position with its fraction, 125.9 as "125.900000"; a version-1 command
    // carries just 125.
    shown(1)->pushContentWithURI("/vod/asset/3", 125.9);
    ASSERT_TRUE(runMainLoopUntil([&] { return box.find({ "\"PushContent\"" }).has_value(); }));
    EXPECT_NE(box.find({ "\"PushContent\"" })->data.find("\"Position\":\"125.900000\""), std::string::npos);
    shown(1)->keyPressed(42);
    ASSERT_TRUE(runMainLoopUntil([&] { return box.find({ "\"RemoteKey\"", "\"KeyCode\":\"42\"" }).has_value(); }));
}

TEST_F(ConnectorTest, VersionOneCommandsGoOutFromASocketOfTheirOwnOrArePostedAsFailed)
{
    // Held by a shared pointer that the observer also owns, because the observer outlives the test
    // body and stopping in TearDown can still post failed commands.
    auto failed = std::make_shared<std::vector<std::shared_ptr<MSEGenericCommand>>>();
    tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        MSEConnector::kFailedToSendCommandNotification, nullptr, [failed](const platform::Notification& n) {
            if (auto ref = n.userInfo[MSEConnector::kCommandKey].object())
                failed->push_back(ref->get<MSEGenericCommand>());
        }));
    connector = MSEConnector::mseConnectorForListenerPort(box.port(), options);
    auto early = connector->createPopContentCommand();
    // The failure is posted during the call itself, so the next line can count it without pumping
    // the main loop.
    EXPECT_FALSE(connector->sendCommand(early, box.address())) << "not started";
    ASSERT_EQ(failed->size(), 1u);
    EXPECT_EQ(failed->at(0), std::shared_ptr<MSEGenericCommand>(early));

    // Starts the existing connector directly; the fixture's start would replace it with a new one.
    ASSERT_TRUE(connector->startWithCustomerId(kCustomer, "TAB-1"));
    ASSERT_TRUE(runMainLoopUntil([&] { return box.count({ "\"Hello\"" }) > 0; }));
    box.send(FakeSetTopBox::v1Hello(kCustomer, "Living room"), kOwn, port());
    ASSERT_TRUE(listed(1));
    shown(0)->pushContentWithURI("/vod/asset/3", 125.9);
    shown(0)->keyPressed(42);
    ASSERT_TRUE(runMainLoopUntil([&] { return box.find({ "MSE_cmd_RemoteKey|C1|42" }).has_value(); }));
    // The fraction of 125.9 is cut off, not rounded up to 126. The text searched for stops before
    // the random number, which differs from command to command.
    auto push = box.find({ "MSE_cmd_PushContent|C1|/vod/asset/3|125|" });
    ASSERT_TRUE(push);
    EXPECT_EQ(push->toPort, port());
    EXPECT_NE(push->fromPort, port()) << "not from the listener";

    // A field holding the separator would make fields of its own at the screen.
    shown(0)->pushContentWithURI("/vod/asset/3|extra", 1);
    EXPECT_EQ(failed->size(), 2u);

    // A version-1 discovery is answered with a version-1 hello.
    box2.send(FakeSetTopBox::v1Discover(kCustomer), kOwn, port());
    EXPECT_TRUE(runMainLoopUntil([&] { return box2.find({ "MSE_cmd_Hello|C1|Tab|IPAD" }).has_value(); }));
    EXPECT_EQ(box.count({ "/vod/asset/3|extra" }), 0u);
}

TEST_F(ConnectorTest, ByeByeAndNotificationCountOnlyFromTheScreenTheyName)
{
    start();
    box.send(FakeSetTopBox::v2Hello(kCustomer, "box-a", "Living room"), kOwn, port());
    box2.send(FakeSetTopBox::v2Hello(kCustomer, "box-b", "Bedroom"), kOwn, port());
    ASSERT_TRUE(listed(2));
    // Both datagrams come from box2's address but name box-a, so neither may count. The third
    // names its own sender, and its play status 3, not 7, shows which one was let through.
    box2.send(FakeSetTopBox::v2ByeBye(kCustomer, "box-a"), kOwn, port());
    box2.send(FakeSetTopBox::v2Notification(kCustomer, "box-a", "7", "1"), kOwn, port());
    box2.send(FakeSetTopBox::v2Notification(kCustomer, "box-b", "3", "1"), kOwn, port());
    ASSERT_TRUE(runMainLoopUntil([&] { return arrived.size() == 1; }));
    EXPECT_EQ(arrived[0]->getPlayStatus(), "3");
    EXPECT_EQ(list->getDeviceList().size(), 2u);

    // The same goodbye now comes from the address box-a is known at, and takes it off the list.
    box.send(FakeSetTopBox::v2ByeBye(kCustomer, "box-a"), kOwn, port());
    ASSERT_TRUE(listed(1));
    EXPECT_EQ(shown(0)->deviceName(), "Bedroom");
}

TEST_F(ConnectorTest, SweepDropsScreensSilentForMoreThanHundredEightySeconds)
{
    start();
    clock->advance(89.5);
    // Waiting for the listing before the clock moves on matters: the device has to be stamped
    // 89.5, or the sums below no longer hold.
    box.send(FakeSetTopBox::v2Hello(kCustomer, "box-a", "Heard at 89.5"), kOwn, port());
    ASSERT_TRUE(listed(1));
    clock->advance(0.5);  // the sweep at 90 finds nobody stale
    box2.send(FakeSetTopBox::v2Hello(kCustomer, "box-b", "Heard at 90"), kOwn, port());
    ASSERT_TRUE(listed(2));
    // At 180 the screens have been silent for 90.5 s and 90 s, so both stay.
    clock->advance(90);  // sweep at 180
    clock->advance(90);  // sweep at 270: box-a was heard 180.5 s ago, box-b exactly 180 s ago
    // The limit is strict: 180.5 s is more than 180 and box-a goes, while exactly 180 s lets box-b
    // stay.
    ASSERT_TRUE(listed(1));
    EXPECT_EQ(shown(0)->deviceName(), "Heard at 90");
    // At 360 box-b has been silent for 270 s and goes as well.
    clock->advance(90);
    ASSERT_TRUE(listed(0));
}

TEST_F(ConnectorTest, DeviceListOfTheConnectorIsCapped)
{
    // Has to be set before start, which copies the options into the connector.
    options.maximumDevices = 1;
    start();
    box.send(FakeSetTopBox::v2Hello(kCustomer, "box-a", "First"), kOwn, port());
    box2.send(FakeSetTopBox::v2Hello(kCustomer, "box-b", "Second"), kOwn, port());
    // The hello from box-b is over the cap and leaves no sign. This later notification from the
    // known screen shows that it has been handled, and that the first screen was not pushed out
    // for it.
    box.send(FakeSetTopBox::v2Notification(kCustomer, "box-a", "1", "1"), kOwn, port());
    ASSERT_TRUE(runMainLoopUntil([&] { return arrived.size() == 1; }));
    EXPECT_EQ(list->getDeviceList().size(), 1u);
    EXPECT_EQ(shown(0)->deviceName(), "First");
}

TEST_F(ConnectorTest, StartsAgainAfterItsThreadEndedByItself)
{
    haveWiFi = false;
    connector = MSEConnector::mseConnectorForListenerPort(box.port(), options);
    // Starting succeeds even without an address, because the lookup happens afterwards on the
    // thread, which then ends by itself.
    ASSERT_TRUE(connector->startWithCustomerId(kCustomer, "TAB-1"));
    ASSERT_TRUE(runMainLoopUntil([&] { return addressLookups.load() > 0; }));
    haveWiFi = true;
    // Refused while the first thread still runs, accepted once it has ended by itself.
    ASSERT_TRUE(runMainLoopUntil([&] { return connector->startWithCustomerId(kCustomer, "TAB-1"); }));
    ASSERT_TRUE(runMainLoopUntil([&] { return box.count({ "\"Hello\"" }) > 0; }));
    EXPECT_TRUE(connector->isActive());
    EXPECT_FALSE(connector->startWithCustomerId(kCustomer, "TAB-1"));  // running
    // A pointer selects the overload where null means that there is no customer id.
    std::string* none = nullptr;
    // Stops first, so that the refusal on the next line comes from the missing customer id and not
    // from a running thread.
    EXPECT_TRUE(connector->stop());
    EXPECT_FALSE(connector->startWithCustomerId(none, "TAB-1"));
}

TEST_F(ConnectorTest, StopKeepsMainThreadDeliveriesFlowing)
{
    start();
    box.send(FakeSetTopBox::v2Hello(kCustomer, "box-a", "Living room"), kOwn, port());
    // Without pumping: wait until the list holds the screen, so the connector's thread is about to
    // wait for its notification to be delivered on this thread.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline uses the steady clock because the platform clock stands still here. The loop
    // must not pump, or the notification would be delivered before stop is called.
    while (list->getDeviceList().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_EQ(list->getDeviceList().size(), 1u);
    EXPECT_EQ(updates, 0);
    // The pending notification is delivered inside stop, which runs the main loop while it waits.
    // Were it to block instead, this thread and the connector's would wait for each other.
    EXPECT_TRUE(connector->stop());
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(connector->mseDevices().empty());
    EXPECT_EQ(list->getDeviceList().size(), 1u);  // the shared list is not told on stop

    // After a new start the same screen counts as the device already listed.
    box.clear();
    ASSERT_TRUE(connector->startWithCustomerId(kCustomer, "TAB-1"));
    ASSERT_TRUE(runMainLoopUntil([&] { return box.count({ "\"Hello\"" }) > 0; }));
    box.send(FakeSetTopBox::v2Hello(kCustomer, "box-a", "Living room"), kOwn, port());
    // The shared list still holds the screen, so its size would prove nothing; the connector's own
    // devices were emptied by stop and show when the hello has been taken in.
    ASSERT_TRUE(runMainLoopUntil([&] { return connector->mseDevices().size() == 1; }));
    EXPECT_EQ(updates, 1);
    // Unlike stop, this also takes the connector's devices out of the shared list.
    connector->resetList();
    EXPECT_TRUE(list->getDeviceList().empty());
}

}  // namespace
