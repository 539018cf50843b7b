/*
 * Runs a device list of its own through adds, removals and companion choices and checks the shown
 * devices, the companion and the notifications. The fixture's observers turn each notification
 * into a short word in `posted`; take() hands those words over and empties the record, so a check
 * covers just the calls since the last take(). The words can be read straight after a call because
 * the list waits for its posts to be delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiscreen/MSCSDevice.h"
#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEV2Device.h"
#include "platform/NotificationCenter.h"
#include "platform/Thread.h"
#include "testing/MainLoopPump.h"

namespace {

using Device = MSEDeviceList::Device;

Device v1(const std::string& ip)
{
    // The empty weak pointer means no connector: such a device can be listed and compared but has
    // nothing to send through.
    return std::make_shared<MSEDevice>(ip, "v1 " + ip, 1, 0, std::weak_ptr<MSEConnector>());
}

Device v2(const std::string& ip, const std::string& id)
{
    return std::make_shared<MSEV2Device>(ip, "v2 " + id, 1, id, 0, std::weak_ptr<MSEConnector>());
}

Device cs(const std::string& id)
{
    return std::make_shared<MSCSDevice>("cs " + id, id, "STB", std::weak_ptr<MSCSConnector>(), "TAB", "C1");
}

class DeviceListTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (auto* name : { &MSEDeviceList::kAvailableMSEDevicesUpdated, &MSEDeviceList::kCompanionDeviceSelected,
                 &MSEDeviceList::kCompanionDeviceDisappeared }) {
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                *name, nullptr, [this](const platform::Notification& n) {
                    posted.push_back(n.name == MSEDeviceList::kAvailableMSEDevicesUpdated ? "updated"
                            : n.name == MSEDeviceList::kCompanionDeviceSelected           ? "selected"
                                                                                          : "disappeared");
                }));
        }
    }
    std::vector<std::string> take()
    {
        auto out = posted;
        posted.clear();
        return out;
    }

    std::shared_ptr<MSEDeviceList> list = MSEDeviceList::create();
    std::vector<platform::ObserverToken> tokens;
    std::vector<std::string> posted;
};

using Posts = std::vector<std::string>;

TEST_F(DeviceListTest, BetterDeviceReplacesInPlaceAndWorseIsOnlyFiled)
{
    auto a1 = v1("127.0.0.2");
    auto b1 = v1("127.0.0.3");
    list->addDevice(a1);
    list->addDevice(b1);
    // Equal by address and of the same priority, so it changes nothing shown and posts nothing:
    // three adds give two posts.
    list->addDevice(v1("127.0.0.2"));  // the same screen again
    EXPECT_EQ(take(), (Posts { "updated", "updated" }));

    testing::internal::CaptureStderr();
    auto a2 = v2("127.0.0.2", "box-a");
    list->addDevice(a2);
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("Current device prio - 1, new device prio - 3"), std::string::npos);
    // a2 takes index 0 from a1 instead of going to the end, so b1 keeps index 1.
    EXPECT_EQ(list->getDeviceList(), (MSEDeviceList::Devices { a2, b1 }));
    EXPECT_EQ(take(), (Posts { "updated" }));

    testing::internal::CaptureStderr();
    // Matches a2 by device id, but its priority 2 is below the shown 3, so the shown list stays as
    // it is.
    list->addDevice(cs("box-a"));
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("Current device prio - 3, new device prio - 2"), std::string::npos);
    EXPECT_EQ(list->getDeviceList(), (MSEDeviceList::Devices { a2, b1 }));
    EXPECT_EQ(take(), Posts {});
}

TEST_F(DeviceListTest, RemovalPromotesAnEqualDeviceAndCarriesTheCompanion)
{
    auto a2 = v2("127.0.0.2", "box-a");
    auto acs = cs("box-a");
    auto b2 = v2("127.0.0.3", "box-b");
    list->addDevice(a2);
    list->addDevice(b2);
    list->addDevice(acs);
    ASSERT_TRUE(list->setAsCompanionDevice(a2));
    take();

    list->removeDevice(v2("127.0.0.2", "box-a"));  // heard again later: removes the listed one
    // acs was added last, yet it inherits index 0 from a2, the device it equals.
    EXPECT_EQ(list->getDeviceList(), (MSEDeviceList::Devices { acs, b2 }));
    // The companion follows the promotion, so no disappearance is posted.
    EXPECT_EQ(list->getCompanionDevice(), acs);
    EXPECT_EQ(take(), (Posts { "updated" }));

    // No equal device is left to promote, so the screen goes and the companion with it. A single
    // removal posts "updated" first.
    list->removeDevice(acs);
    EXPECT_EQ(list->getDeviceList(), (MSEDeviceList::Devices { b2 }));
    EXPECT_EQ(list->getCompanionDevice(), nullptr);
    EXPECT_EQ(take(), (Posts { "updated", "disappeared" }));

    list->removeDevice(cs("box-z"));  // not filed
    EXPECT_EQ(take(), Posts {});
}

TEST_F(DeviceListTest, ReplacedCompanionStaysUntilCleared)
{
    auto a1 = v1("127.0.0.2");
    list->addDevice(a1);
    ASSERT_TRUE(list->setAsCompanionDeviceAtIndex(0));
    auto a2 = v2("127.0.0.2", "box-a");
    // Takes a1's place in the list, but the companion stays the a1 object.
    list->addDevice(a2);
    EXPECT_EQ(list->getCompanionDevice(), a1);
    take();
    list->removeDevice(a1);  // no longer shown: nothing changes
    EXPECT_EQ(list->getCompanionDevice(), a1);
    EXPECT_EQ(list->getDeviceList(), (MSEDeviceList::Devices { a2 }));
    EXPECT_EQ(take(), Posts {});
}

TEST_F(DeviceListTest, CompanionChoice)
{
    auto a = v2("127.0.0.2", "a");
    list->addDevice(a);
    take();
    // With one device shown only index 0 is valid; -1 and 1 are the nearest values on either side.
    EXPECT_FALSE(list->setAsCompanionDeviceAtIndex(-1));
    EXPECT_FALSE(list->setAsCompanionDeviceAtIndex(1));
    EXPECT_FALSE(list->setAsCompanionDevice(v2("127.0.0.2", "a")));  // by identity, not by equality
    EXPECT_EQ(take(), Posts {});
    EXPECT_TRUE(list->setAsCompanionDevice(a));
    list->clearCompanionDevice();
    list->clearCompanionDevice();
    // One post for the choice and one for each clear, even the second, which finds no companion.
    EXPECT_EQ(take(), (Posts { "selected", "selected", "selected" }));
    EXPECT_EQ(list->getCompanionDevice(), nullptr);
}

TEST_F(DeviceListTest, BatchesNotifyOnceAndDisappearanceAsItHappens)
{
    auto a = v2("127.0.0.2", "a");
    auto b = cs("b");
    auto c = v1("127.0.0.4");
    list->addDeviceList({ a, b, c });
    EXPECT_EQ(take(), (Posts { "updated" }));
    // An empty batch modifies nothing, so even the closing notification is left out.
    list->addDeviceList({});
    list->removeDeviceList({});
    EXPECT_EQ(take(), Posts {});
    ASSERT_TRUE(list->setAsCompanionDevice(b));
    take();
    list->removeDeviceList({ a, b });
    // In a batch the disappearance is posted as b is removed, before the closing "updated"; a
    // single removal posts them the other way round.
    EXPECT_EQ(take(), (Posts { "disappeared", "updated" }));
    EXPECT_EQ(list->getDeviceList(), (MSEDeviceList::Devices { c }));
}

TEST_F(DeviceListTest, NotificationsFromAnotherThreadArriveOnTheMainThread)
{
    std::vector<bool> onMain;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(MSEDeviceList::kAvailableMSEDevicesUpdated,
        nullptr, [&](const platform::Notification&) { onMain.push_back(platform::Thread::currentName() == "main"); });
    std::atomic<bool> done { false };
    platform::Thread::detach("feeder", [&] {
        list->addDevice(v1("127.0.0.2"));
        done = true;
    });
    // The main loop must run here: addDevice on the feeder thread waits until the main thread has
    // delivered the post, so blocking this thread would leave both waiting. Since `done` is set
    // after addDevice returns, onMain is filled by then.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return done.load(); }));
    EXPECT_EQ(onMain, std::vector<bool> { true });
    EXPECT_EQ(list->getDeviceList().size(), 1u);
}

}  // namespace
