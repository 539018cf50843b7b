#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "multiscreen/MSEDeviceList.h"
#include "platform/Clock.h"
#include "screens/multiscreen/MultiscreenScreenTestSupport.h"
#include "screens/multiscreen/RemoteViewController.h"
#include "testing/MainLoopPump.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/View.h"
#include "ui/Window.h"

using qvtest::LoopbackHousehold;

namespace {

// The soft remote control in a window of its own size, with a set-top box of the household on the
// loopback as the companion device.
class RemoteControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(household.start());
        box = household.hearBox("Living room");
        ASSERT_TRUE(box);
        ASSERT_TRUE(list->setAsCompanionDevice(box));
        household.box.clear();

        remote = RemoteViewController::remoteViewController({});
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 327, 500));
        window->setRootViewController(remote);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    // Taps the key with the tag where it is on screen.
    void press(int64_t tag)
    {
        auto* key = remote->findButtonWithTag(tag);
        ASSERT_TRUE(key) << tag;
        ASSERT_FALSE(key->isHidden() || key->superview()->isHidden()) << tag;
        window->tap(key->convertPointTo(key->bounds().center(), nullptr));
    }
    // A point of the touch pad, in the gesture view's coordinates, in the window.
    ui::Point onPad(ui::Point point) const { return remote->outlets().gestureView->convertPointTo(point, nullptr); }
    // A single tap counts once the double tap it might have begun has failed.
    void tapPad(ui::Point point)
    {
        window->tap(onPad(point));
        qvtest::advanceMainLoop(clock.clock(), TapGestureWait);
    }
    // The key codes the box received, in order.
    std::vector<std::string> codesReceived() const
    {
        std::vector<std::string> codes;
        for (const auto& datagram : household.box.received()) {
            const auto at = datagram.data.find("\"KeyCode\":\"");
            if (at == std::string::npos) continue;
            const auto start = at + 11;
            codes.push_back(datagram.data.substr(start, datagram.data.find('"', start) - start));
        }
        return codes;
    }
    bool receivedCodes(size_t n)
    {
        return qvtest::runMainLoopUntil([&] { return codesReceived().size() >= n; });
    }

    static constexpr double TapGestureWait = 0.4;
    platform::ScopedManualClock clock;
    std::shared_ptr<MSEDeviceList> list = MSEDeviceList::create();
    std::shared_ptr<qvtest::CompanionAppDelegate> app = qvtest::CompanionAppDelegate::make(list);
    LoopbackHousehold household { list };
    std::shared_ptr<MSEGenericDevice> box;
    std::shared_ptr<RemoteViewController> remote;
    std::shared_ptr<ui::Window> window;
};

TEST_F(RemoteControlTest, EveryKeyOfTheTableSendsItsCodeToTheCompanion)
{
    const std::pair<int64_t, int> table[]
        = { { 200, 88 }, { 201, 89 }, { 202, 90 }, { 203, 91 }, { 204, 94 }, { 205, 9 }, { 206, 5 }, { 207, 24 },
              { 208, 2 }, { 209, 0 }, { 210, 3 }, { 211, 49 }, { 212, 50 }, { 213, 51 }, { 214, 52 }, { 215, 53 },
              { 216, 54 }, { 217, 55 }, { 218, 56 }, { 219, 57 }, { 220, 23 }, { 221, 48 }, { 222, 40 } };
    press(RemoteViewController::kPadSwitchTag);  // the digits are on the key pad
    std::vector<std::string> expected;
    for (const auto& [tag, code] : table) {
        press(tag);
        expected.push_back(std::to_string(code));
        // One at a time: each command goes out from a socket of its own.
        ASSERT_TRUE(receivedCodes(expected.size())) << tag;
    }
    EXPECT_EQ(codesReceived(), expected);
    EXPECT_EQ(household.box.count({ "\"Command\":\"RemoteKey\"", "\"CustomerID\":\"C1\"" }), std::size(table));
    // The keys pressed within the last half second of the clock still show their selected look.
    auto* del = remote->findButtonWithTag(222);
    EXPECT_TRUE(del->isSelected());
    qvtest::advanceMainLoop(clock.clock(), RemoteViewController::kKeySelectionDuration);
    EXPECT_FALSE(del->isSelected());
}

TEST_F(RemoteControlTest, TouchPadZonesDoubleTapAndSwipesSendTheirCodes)
{
    const auto size = remote->outlets().gestureView->bounds().size;
    const double w = size.width / 3, h = size.height / 3;
    auto zone = [&](int column, int row) { return ui::Point { w * column + w / 2, h * row + h / 2 }; };
    struct Tap {
        ui::Point point;
        const char* code;
    };
    const Tap taps[] = {
        { zone(0, 0), "92" }, { zone(1, 0), "20" }, { zone(2, 0), "15" },  // volume up, up, EPG up
        { zone(0, 1), "19" }, { zone(1, 1), "23" }, { zone(2, 1), "21" },  // left, centre, right
        { zone(0, 2), "93" }, { zone(1, 2), "22" }, { zone(2, 2), "16" },  // volume down, down, EPG down
        { { w, h }, "23" },  // the centre's own top left corner
        { { size.width - w - 0.5, h }, "23" },  // just left of the right column
    };
    std::vector<std::string> expected;
    for (const auto& tap : taps) {
        tapPad(tap.point);
        expected.push_back(tap.code);
        ASSERT_TRUE(receivedCodes(expected.size())) << tap.code;
    }

    // A double tap in the centre sends 6 and no single tap; outside the centre it sends nothing.
    window->tap(onPad(zone(1, 1)));
    qvtest::advanceMainLoop(clock.clock(), 0.1);
    window->tap(onPad(zone(1, 1)));
    qvtest::advanceMainLoop(clock.clock(), TapGestureWait);
    expected.push_back("6");
    ASSERT_TRUE(receivedCodes(expected.size()));
    window->tap(onPad(zone(0, 0)));
    qvtest::advanceMainLoop(clock.clock(), 0.1);
    window->tap(onPad(zone(0, 0)));
    qvtest::advanceMainLoop(clock.clock(), TapGestureWait);

    // Swipes anywhere on the pad.
    auto step = [&] { qvtest::advanceMainLoop(clock.clock(), 0.02); };
    const ui::Point middle = zone(1, 1);
    window->drag(onPad({ middle.x + 80, middle.y }), onPad({ middle.x - 80, middle.y }), 8, step);
    window->drag(onPad({ middle.x - 80, middle.y }), onPad({ middle.x + 80, middle.y }), 8, step);
    window->drag(onPad({ middle.x, middle.y + 70 }), onPad({ middle.x, middle.y - 70 }), 8, step);
    window->drag(onPad({ middle.x, middle.y - 70 }), onPad({ middle.x, middle.y + 70 }), 8, step);
    qvtest::advanceMainLoop(clock.clock(), TapGestureWait);
    for (const char* code : { "7", "8", "10", "11" })
        expected.push_back(code);
    ASSERT_TRUE(receivedCodes(expected.size()));
    EXPECT_EQ(codesReceived(), expected) << "the double tap outside the centre sent nothing";
}

TEST_F(RemoteControlTest, WithoutAReachableCompanionKeysOnlyHighlight)
{
    auto* stop = remote->findButtonWithTag(206);
    ASSERT_TRUE(stop);

    // No companion: nothing is sent, nothing is logged.
    list->clearCompanionDevice();
    testing::internal::CaptureStderr();
    press(206);
    tapPad({ 5, 5 });
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("not sent"), std::string::npos);
    EXPECT_TRUE(stop->isSelected());
    qvtest::advanceMainLoop(clock.clock(), 0.5);
    EXPECT_FALSE(stop->isSelected());

    // A companion whose transport has stopped: one line for the key, and the key still highlights.
    ASSERT_TRUE(list->setAsCompanionDevice(box));
    household.connector->stop();
    testing::internal::CaptureStderr();
    press(206);
    const auto log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("key 5 not sent"), std::string::npos) << log;
    EXPECT_EQ(log.find("not sent"), log.rfind("not sent")) << "one line";
    EXPECT_TRUE(stop->isSelected());
    qvtest::advanceMainLoop(clock.clock(), 0.5);
    EXPECT_FALSE(stop->isSelected());
    EXPECT_TRUE(codesReceived().empty());
}

}  // namespace
