/*
 * Opens the remote control and the device list from a tab's top bar, writes each state to a PNG
 * and checks that enough pixels were drawn inside the popover's panel. The checks are lower
 * bounds, not comparisons with stored pictures. The fixture fills the shared device list before
 * the window shows and empties it afterwards. Time comes from a manual clock, so key selections
 * and animations advance only when a test moves it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics/Image.h"
#include "multiscreen/MSEConnector.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEV2Device.h"
#include "platform/Clock.h"
#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/multiscreen/MSEDevicesViewController.h"
#include "screens/multiscreen/MultiscreenScreenTestSupport.h"
#include "screens/multiscreen/RemoteViewController.h"
#include "testing/MainLoopPump.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/PopoverController.h"
#include "ui/Renderer.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {

// A tab screen in a 1024 x 768 window (the tab bar's place left empty) with the household's screens
// in the shared device list; the top bar's popovers are opened on it and drawn.
class TopBarPopoverRender : public testing::Test {
protected:
    void SetUp() override
    {
        // The helper takes the id before the name, while the device's constructor wants name, type
        // and id in that order. The devices get an empty connector pointer.
        auto device = [](const char* ip, const char* id, const char* name, int32_t type) {
            return std::make_shared<MSEV2Device>(ip, name, type, id, 0, std::weak_ptr<MSEConnector>());
        };
        devices = { device("127.0.0.10", "stb", "Living room", 1), device("127.0.0.11", "pc", "Study PC", 2),
            device("127.0.0.12", "tab", "Kitchen tablet with a rather long name", 5),
            device("127.0.0.13", "phone", "Anna's phone", 4) };
        list->addDeviceList(devices);
        // With a companion set, the device list marks the row of this set-top box and not the
        // tablet's.
        list->setAsCompanionDevice(devices[0]);
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
        window->setRootViewController(tab);
        window->makeKeyAndVisible();
        settle();
    }
    void TearDown() override
    {
        tab->uninitializeController();
        // The list is a singleton that outlives the fixture, so a companion or device left behind
        // would show up in the next test.
        list->clearCompanionDevice();
        list->removeDeviceList(devices);
    }
    void settle()
    {
        qvtest::advanceMainLoop(clock.clock(), 1);
        window->layoutIfNeeded();
    }
    // After `seconds` on the clock (a pressed key stays selected for half a second).
    graphics::Image render(const std::string& fileName, double seconds = 1)
    {
        qvtest::advanceMainLoop(clock.clock(), seconds);
        window->layoutIfNeeded();
        return qvtest::writeScreenPNG(*window, fileName);
    }
    // The popover's panel, inside its border.
    ui::Rect panel() const
    {
        auto frame = tab->popoverController()->popoverFrame();
        const double b = ui::PopoverController::kBorder;
        return { frame.minX() + b, frame.minY() + b, frame.width() - 2 * b, frame.height() - 2 * b };
    }

    // Members are built in this order: the clock first, the list before the delegate that reads
    // it, and the delegate before the tab. The application is given the delegate as a weak
    // pointer, so this member keeps it alive.
    platform::ScopedManualClock clock;
    std::shared_ptr<MSEDeviceList> list = MSEDeviceList::singleton();
    std::shared_ptr<qvtest::CompanionAppDelegate> app = qvtest::CompanionAppDelegate::make(list);
    std::shared_ptr<qvtest::TopBarTab> tab = qvtest::TopBarTab::make();
    MSEDeviceList::Devices devices;
    std::shared_ptr<ui::Window> window;
};

TEST_F(TopBarPopoverRender, TheRemoteControlWithItsTouchPadAndItsKeyPad)
{
    tab->openRemoteControl();
    auto remote = std::dynamic_pointer_cast<RemoteViewController>(tab->popoverController()->contentViewController());
    ASSERT_TRUE(remote);
    auto touch = render("multiscreen-remote-touchpad.png");
    EXPECT_GT(qvtest::drawnPixels(touch, panel()), 20000) << "the pads and keys";

    remote->findButtonWithTag(RemoteViewController::kPadSwitchTag)
        ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    // The key stays selected for half a second, so the picture is taken 0.2 seconds after the
    // press; the default of one second would show it released.
    remote->findButtonWithTag(215)->sendActionsForControlEvents(ui::ControlEventTouchUpInside);  // 5, selected
    auto keys = render("multiscreen-remote-keypad.png", 0.2);
    EXPECT_GT(qvtest::drawnPixels(keys, panel()), 20000);
}

TEST_F(TopBarPopoverRender, TheDeviceListAndADevicesActions)
{
    tab->openMSEDevices();
    auto image = render("multiscreen-devices.png");
    EXPECT_GT(qvtest::drawnPixels(image, panel()), 2000);

    // The device list sits inside a navigation controller, unlike the remote control, which is the
    // popover's content itself.
    auto navigation
        = std::dynamic_pointer_cast<ui::NavigationController>(tab->popoverController()->contentViewController());
    ASSERT_TRUE(navigation);
    auto list = std::dynamic_pointer_cast<MSEDevicesViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    // Row 0 is the tablet, so row 1 opens the actions of the first listed device. The push is
    // animated, and the second that render() lets pass comes before the picture.
    list->devicesTable()->selectRowByUser(ui::IndexPath::forRow(1, 0));
    image = render("multiscreen-device-actions.png");
    EXPECT_GT(qvtest::drawnPixels(image, panel()), 2000);
}

}  // namespace
