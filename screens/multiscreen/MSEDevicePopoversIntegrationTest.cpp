/*
 * Drives the device popovers from the tab screen's top bar down to the messages that fake set-top
 * boxes receive over loopback sockets. Taps go through the window as a user's would, and a manual
 * clock moves the interface on after them. The device list is the process-wide one, so set-up
 * checks that it has no companion and tear-down clears it again. Results that depend on arriving
 * messages are awaited by running the main loop until a condition holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browsing/viewmodels/AccessInfo.h"
#include "multiscreen/MSEDeviceList.h"
#include "platform/Clock.h"
#include "screens/multiscreen/MSEDeviceActionsViewController.h"
#include "screens/multiscreen/MSEDevicesViewController.h"
#include "screens/multiscreen/MultiscreenScreenTestSupport.h"
#include "screens/multiscreen/RemoteViewController.h"
#include "screens/multiscreen/UITableViewCellForMSEDevice.h"
#include "shell/Localized.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "testing/MainLoopPump.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/PopoverController.h"
#include "ui/TableView.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"  // once per program

using qvtest::LoopbackHousehold;

namespace {

// A tab screen in a window, the application's shared device list fed by the tablet's UDP connector,
// and a set-top box of the household on the loopback.
class TopBarPopoversTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The list is a singleton shared by the tests of this program; a companion left by an
        // earlier test would spoil the starting titles and button states.
        ASSERT_FALSE(list->getCompanionDevice());
        ASSERT_TRUE(household.start());
        box = household.hearBox("Living room");
        ASSERT_TRUE(box);
        household.box.clear();
        tab = qvtest::TopBarTab::make();
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 719));
        window->setRootViewController(tab);
        window->makeKeyAndVisible();
        settle();
    }
    void TearDown() override
    {
        // Alerts are dismissed in a loop because one may be showing on top of another, and a
        // leftover one would be seen by the next test.
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        list->clearCompanionDevice();
        tab->uninitializeController();
        settle();
    }
    void settle()
    {
        // One second of manual time passes here, then the window is laid out so that the next tap
        // finds the views at their final positions.
        qvtest::advanceMainLoop(clock.clock(), 1);
        window->layoutIfNeeded();
    }
    void tap(ui::View& view) { window->tap(view.convertPointTo(view.bounds().center(), nullptr)); }
    void tapRow(ui::TableView& table, int row)
    {
        // The row's centre is converted to window coordinates, because the tap is delivered
        // through the window and not to the table itself.
        window->tap(table.convertPointTo(table.rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).center(), nullptr));
        settle();
    }
    std::shared_ptr<ui::NavigationController> devicePopover() const
    {
        auto popover = tab->popoverController();
        return popover ? std::dynamic_pointer_cast<ui::NavigationController>(popover->contentViewController())
                       : nullptr;
    }
    // Opens the device list from the top bar and the actions of a screen's row (the box's first).
    std::shared_ptr<MSEDeviceActionsViewController> openBoxActions(int row = 1)
    {
        tap(*tab->outlets().mseBtn);
        settle();
        auto navigation = devicePopover();
        if (!navigation) return nullptr;
        auto devices = std::dynamic_pointer_cast<MSEDevicesViewController>(navigation->topViewController());
        if (!devices) return nullptr;
        // Row 0 is the tablet, so the box, first in the list, is row 1 and a second screen is row
        // 2.
        tapRow(*devices->devicesTable(), row);
        return std::dynamic_pointer_cast<MSEDeviceActionsViewController>(navigation->topViewController());
    }

    // Declared first, so the manual clock is in place before the other members are built and
    // outlives them on destruction.
    platform::ScopedManualClock clock;
    std::shared_ptr<MSEDeviceList> list = MSEDeviceList::singleton();
    std::shared_ptr<qvtest::CompanionAppDelegate> app = qvtest::CompanionAppDelegate::make(list);
    LoopbackHousehold household { nullptr };
    std::shared_ptr<MSEGenericDevice> box;
    std::shared_ptr<qvtest::TopBarTab> tab;
    std::shared_ptr<ui::Window> window;
};

// Follows one companion through its life: chosen in the popover, used by the remote control, then
// lost when the box says goodbye. The title and the remote button are checked at each stage.
TEST_F(TopBarPopoversTest, TheDeviceListMakesTheBoxTheCompanionAndTheTopBarFollows)
{
    const auto& o = tab->outlets();
    EXPECT_EQ(o.mseBtn->currentTitle(), "This tablet");
    EXPECT_FALSE(o.remoteBtn->isEnabled());

    tap(*o.mseBtn);
    settle();
    auto navigation = devicePopover();
    ASSERT_TRUE(navigation);
    auto popover = tab->popoverController();
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverArrowDirection(), ui::PopoverArrowDirectionUp);
    EXPECT_EQ(popover->popoverContentSize(), (ui::Size { 320, 320 + ui::NavigationController::kNavigationBarHeight }));
    auto devices = std::dynamic_pointer_cast<MSEDevicesViewController>(navigation->topViewController());
    ASSERT_TRUE(devices);
    auto boxRow = std::dynamic_pointer_cast<UITableViewCellForMSEDevice>(
        devices->devicesTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(boxRow);
    EXPECT_EQ(boxRow->deviceName().text(), "Living room");
    EXPECT_EQ(boxRow->deviceImageName(), "mse_stb");

    tapRow(*devices->devicesTable(), 1);
    auto actions = std::dynamic_pointer_cast<MSEDeviceActionsViewController>(navigation->topViewController());
    ASSERT_TRUE(actions);
    // Row 0 of the action screen is the companion choice.
    tapRow(*actions->actionsTable(), 0);
    EXPECT_EQ(list->getCompanionDevice(), box);
    EXPECT_FALSE(tab->popoverController()) << "the choice closes the popover";
    EXPECT_EQ(o.mseBtn->currentTitle(), "Living room") << "on \"CompanionDeviceSelected\"";
    EXPECT_TRUE(o.remoteBtn->isEnabled()) << "a set-top box takes remote keys";

    // The remote control reaches the companion; opening the device list closes it at once.
    tap(*o.remoteBtn);
    settle();
    auto remote = std::dynamic_pointer_cast<RemoteViewController>(tab->popoverController()->contentViewController());
    ASSERT_TRUE(remote);
    EXPECT_EQ(tab->popoverController()->popoverContentSize(), (ui::Size { 327, 500 }));
    // Pressing the button tagged 208 must reach the box as the key message built by remoteKey(2).
    tap(*remote->findButtonWithTag(208));
    EXPECT_TRUE(household.boxReceives({ "\"RemoteKey\"", LoopbackHousehold::remoteKey(2) }));
    auto remotePopover = tab->popoverController();
    // Called directly and checked without settle(), so no clock time passes: a popover that closed
    // with an animation would still count as visible here.
    tab->openMSEDevices();
    EXPECT_FALSE(remotePopover->isPopoverVisible()) << "closed without animation";
    EXPECT_TRUE(devicePopover());

    // The box leaves the household: the companion is gone, and the button says so.
    household.box.send(qvtest::FakeSetTopBox::v2ByeBye(LoopbackHousehold::kCustomer, "box-1"), LoopbackHousehold::kOwn,
        household.box.port());
    // The goodbye travels through a socket, so the title is awaited; the list and the button are
    // checked once it has changed.
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return o.mseBtn->currentTitle() == "This tablet"; }))
        << "on \"CompanionDeviceDisappeared\"";
    EXPECT_FALSE(list->getCompanionDevice());
    EXPECT_FALSE(o.remoteBtn->isEnabled());
}

// Covers both directions of playback transfer, then the same push once the connector is stopped.
// The last step shows that a listed device is not necessarily a reachable one.
TEST_F(TopBarPopoversTest, PullAndPushReachTheBoxAndAPushThatCannotGoOutIsAnAlert)
{
    auto actions = openBoxActions();
    ASSERT_TRUE(actions);
    tapRow(*actions->actionsTable(), 1);
    EXPECT_TRUE(household.boxReceives({ "\"Command\":\"PullContent\"", "\"CustomerID\":\"C1\"" }));
    EXPECT_FALSE(tab->popoverController());

    // The position 125.9 is expected on the wire as "125.900000", with six decimals, and the URI
    // comes from the access info, not from the stream address given here.
    auto asset = qvtest::playable(1, "asset-3", "http://127.0.0.1/asset.m3u8", 125.9);
    asset->setAccessInfo(AccessInfo::accessInfoWithContentID("3", {}, "/vod/asset/3", {}, {}));
    app->player->attachToPlayableContent(asset);
    actions = openBoxActions();
    ASSERT_TRUE(actions);
    tapRow(*actions->actionsTable(), 2);
    EXPECT_TRUE(household.boxReceives(
        { "\"Command\":\"PushContent\"", "\"URI\":\"/vod/asset/3\"", "\"Position\":\"125.900000\"" }));
    EXPECT_FALSE(ui::AlertView::visibleAlert());

    // The connector stops (the application went inactive); the box is still listed.
    household.connector->stop();
    // The action screen still opens and still offers the push, since the rows depend on the
    // playback feature and not on the connector's state.
    actions = openBoxActions();
    ASSERT_TRUE(actions);
    tapRow(*actions->actionsTable(), 2);
    EXPECT_FALSE(tab->popoverController());
    auto alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Multiscreen");
    EXPECT_EQ(alert->message(), localized("MSE_PLAY_STATUS_CannotExecute"));
    EXPECT_FALSE(alert->message().empty());
    // The count of one is the earlier successful push; the refused one must not have reached the
    // box.
    EXPECT_EQ(household.box.count({ "\"PushContent\"" }), 1u);
}

// Shows the two outcomes for a version-1 screen: a pull that arrives as text fields joined by "|",
// and a push that is refused while it is being handed over.
TEST_F(TopBarPopoversTest, AVersionOneScreenIsPulledFromAndAPushItsConnectorRefusesIsAnAlert)
{
    // The second box has its own loopback address but shares the port number, so the two are told
    // apart by address.
    qvtest::FakeSetTopBox bedroom { "127.0.0.3", household.box.port() };
    bedroom.send(qvtest::FakeSetTopBox::v1Hello(LoopbackHousehold::kCustomer, "Bedroom"), LoopbackHousehold::kOwn,
        household.box.port());
    // Two entries are expected: the box from set-up and this one. Opening the popover sooner could
    // miss row 2.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return list->getDeviceList().size() == 2; }));

    auto actions = openBoxActions(2);
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->assignedDevice()->priority(), 1);
    tapRow(*actions->actionsTable(), 1);
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return bedroom.find({ "MSE_cmd_PullContent|C1|" }).has_value(); }));
    EXPECT_FALSE(ui::AlertView::visibleAlert());

    // Version-1 fields are joined by "|": the connector refuses a field holding one, on the spot.
    auto asset = qvtest::playable(1, "asset-4", "http://127.0.0.1/asset.m3u8", 30);
    // The "|" inside the URI is what provokes the refusal; the position and the rest of the
    // content are ordinary.
    asset->setAccessInfo(AccessInfo::accessInfoWithContentID("4", {}, "/vod/asset/4|extra", {}, {}));
    app->player->attachToPlayableContent(asset);
    actions = openBoxActions(2);
    ASSERT_TRUE(actions);
    tapRow(*actions->actionsTable(), 2);
    auto alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), localized("MSE_PLAY_STATUS_CannotExecute"));
    // Together with the alert this proves that the refusal came before anything was sent, not
    // after a partial message.
    EXPECT_EQ(bedroom.count({ "MSE_cmd_PushContent" }), 0u);
}

}  // namespace
