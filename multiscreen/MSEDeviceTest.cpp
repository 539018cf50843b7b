/*
 * Checks how the three kinds of device name their types, recognise one another as the same screen,
 * answer commands and report whether they can send. Most devices here get an empty connector
 * pointer, so the rules show without anything being sent; the readiness test also makes real
 * connectors, to tell a missing connector from an idle one.
 */
#include <gtest/gtest.h>

#include "multiscreen/MSCSConnector.h"
#include "multiscreen/MSCSDevice.h"
#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEConnector.h"
#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEV2Device.h"

namespace {

std::shared_ptr<MSEDevice> v1(const std::string& ip, int32_t type = 1)
{
    return std::make_shared<MSEDevice>(ip, "Box " + ip, type, 0, std::weak_ptr<MSEConnector>());
}

std::shared_ptr<MSEV2Device> v2(const std::string& ip, const std::string& id)
{
    return std::make_shared<MSEV2Device>(ip, "Box " + id, 1, id, 0, std::weak_ptr<MSEConnector>());
}

std::shared_ptr<MSCSDevice> cs(const std::string& id, const std::string& type = "STB")
{
    return std::make_shared<MSCSDevice>("Box " + id, id, type, std::weak_ptr<MSCSConnector>(), "TAB", "C1");
}

TEST(DeviceTypeTest, WordsMapExactly)
{
    EXPECT_EQ(MSEDevice::deviceTypeFromString("STB"), 1);
    EXPECT_EQ(MSEDevice::deviceTypeFromString("PC"), 2);
    EXPECT_EQ(MSEDevice::deviceTypeFromString("IPAD"), 3);
    EXPECT_EQ(MSEDevice::deviceTypeFromString("IPHONE"), 4);
    EXPECT_EQ(MSEDevice::deviceTypeFromString("ANDROID_TABLET"), 5);
    EXPECT_EQ(MSEDevice::deviceTypeFromString("ANDROID_PHONE"), 6);
    // Matching is case-sensitive; an unmatched word, like a null pointer, gives 0, the unknown
    // type.
    EXPECT_EQ(MSEDevice::deviceTypeFromString("stb"), 0);
    EXPECT_EQ(MSEDevice::deviceTypeFromString(nullptr), 0);
    EXPECT_EQ(MSEDevice::deviceTypeStringForType(5), "ANDROID_TABLET");
    EXPECT_EQ(MSEDevice::deviceTypeStringForType(7), "DEVICE_UNKNOWN");
    EXPECT_EQ(MSEDevice::deviceTypeStringForType(-1), "DEVICE_UNKNOWN");

    EXPECT_EQ(cs("a", "STB")->deviceType(), 1);
    EXPECT_TRUE(cs("a", "STB")->deviceSupportsSoftRemoteControll());
    EXPECT_EQ(cs("a", "ANDROID_TABLET")->deviceType(), 5);
    EXPECT_EQ(cs("a", "Stb")->deviceType(), 0);
    EXPECT_FALSE(cs("a", "Stb")->deviceSupportsSoftRemoteControll());
    // The word itself survives even when it maps to type 0.
    EXPECT_EQ(cs("a", "Stb")->deviceTypeAsString(), "Stb");
    EXPECT_TRUE(v1("127.0.0.2", 1)->deviceSupportsSoftRemoteControll());
    EXPECT_FALSE(v1("127.0.0.2", 2)->deviceSupportsSoftRemoteControll());
}

TEST(DeviceEqualityTest, KindsMeetByAddressOrByDeviceId)
{
    EXPECT_EQ(v1("127.0.0.2")->priority(), 1);
    EXPECT_EQ(cs("a")->priority(), 2);
    EXPECT_EQ(v2("127.0.0.2", "a")->priority(), 3);

    // a1 and a2 share an address, a2 and b2 an id at different addresses, a2 and c2 an address
    // with different ids, and acs has the id of a2 but no address.
    auto a1 = v1("127.0.0.2");
    auto a2 = v2("127.0.0.2", "box-a");
    auto b2 = v2("127.0.0.3", "box-a");
    auto c2 = v2("127.0.0.2", "box-c");
    auto acs = cs("box-a");
    EXPECT_TRUE(a1->isEqualToDevice(*v1("127.0.0.2")));
    EXPECT_FALSE(a1->isEqualToDevice(*v1("127.0.0.4")));
    EXPECT_TRUE(a1->isEqualToDevice(*a2));
    EXPECT_TRUE(a2->isEqualToDevice(*a1));
    EXPECT_TRUE(a2->isEqualToDevice(*b2));  // version 2 by id, wherever it is
    EXPECT_FALSE(a2->isEqualToDevice(*c2));
    EXPECT_TRUE(a2->isEqualToDevice(*acs));
    EXPECT_TRUE(acs->isEqualToDevice(*a2));
    // Version 1 goes by address and the control server by id, so the two have nothing to compare.
    // Equality is therefore not transitive: a1 equals a2 and a2 equals acs, yet a1 does not equal
    // acs.
    EXPECT_FALSE(a1->isEqualToDevice(*acs));
    EXPECT_FALSE(acs->isEqualToDevice(*a1));
    EXPECT_FALSE(cs("")->isEqualToDevice(*cs("")));  // a missing id equals nothing

    EXPECT_TRUE(a1->isEqual(*a2));  // array membership is not symmetric
    EXPECT_FALSE(a2->isEqual(*a1));
    EXPECT_FALSE(a1->isEqual(*acs));
    EXPECT_TRUE(a1->isEqualTo(*v1("127.0.0.2")));
    // Address and name agree here; types 1 and 2 alone make the difference.
    EXPECT_FALSE(a1->isEqualTo(*v1("127.0.0.2", 2)));
}

TEST(DeviceReplyTest, OnlyPushAndPullAreAnswered)
{
    // Without a connector nothing can go out; the rule is visible in what the device refuses.
    testing::internal::CaptureStderr();
    auto note = MSECommand::mseCommandNotificationWithDictionary({});
    v2("127.0.0.2", "a")->replayToMSECommand(*note, "0");
    cs("a")->replayToMSECommand(*note, "0");
    // Version 1 refuses even a push, with a message of its own.
    v1("127.0.0.2")->replayToMSECommand(*MSECommand::mseCommandPushContent({}), "0");
    auto log = testing::internal::GetCapturedStderr();
    // Searched as one string, so the two refusals must stand on adjacent lines.
    EXPECT_NE(log.find("MSE Invalid Command type for replay to\nMSE Invalid Command type for replay to\n"),
        std::string::npos);
    EXPECT_NE(log.find("Notification command is unsuported for MSE pipe devices"), std::string::npos);
}

TEST(DeviceReadinessTest, ADeviceSendsOnlyThroughAConnectorThatIsThereAndRunning)
{
    // Devices whose connector has gone, or whose UDP connector has no running thread, would drop a
    // command unsent; the screens tell the user instead of pretending it went out.
    EXPECT_FALSE(v1("127.0.0.2")->canSendCommands());
    EXPECT_FALSE(v2("127.0.0.2", "a")->canSendCommands());
    EXPECT_FALSE(cs("a")->canSendCommands());

    auto udp = MSEConnector::mseConnectorForListenerPort(0);
    // `udp` keeps the connector alive, so the refusal comes from its thread not running.
    MSEV2Device idle("127.0.0.2", "Box", 1, "a", 0, udp);
    EXPECT_FALSE(idle.canSendCommands()) << "not started";

    auto server = MSCSConnector::mscsConnector({});
    MSCSDevice listed("Box", "a", "STB", server, "TAB", "C1");
    // For the control server an existing connector is enough; nothing is started here.
    EXPECT_TRUE(listed.canSendCommands());
    // Drops the test's reference; the device holds a weak pointer, which then finds no connector.
    server.reset();
    EXPECT_FALSE(listed.canSendCommands());
}

}  // namespace
