/*
 * Tests the device list and its action screen without a network, in a navigation controller that
 * stands in for the popover. Each test has its own device list, and a presenter that counts the
 * requests to close. Devices come in two kinds: a recording one that accepts commands, and real
 * device classes without a connector, which can be listed and selected but cannot send. The
 * helpers open the list, slide in an action screen and choose an action, moving a manual clock
 * where the transition needs time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browsing/viewmodels/AccessInfo.h"
#include "multiscreen/MSCSDevice.h"
#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEV2Device.h"
#include "platform/Clock.h"
#include "platform/DeviceFacts.h"
#include "platform/NotificationCenter.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/multiscreen/MSEDeviceActionsViewController.h"
#include "screens/multiscreen/MSEDevicesViewController.h"
#include "screens/multiscreen/MultiscreenScreenTestSupport.h"
#include "screens/multiscreen/UITableViewCellForMSEDevice.h"
#include "screens/multiscreen/UITableViewCellForMSEDeviceAction.h"
#include "shell/Localized.h"
#include "shell/ScreenText.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "testing/MainLoopPump.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"  // once per program

namespace {

// The tab screen's part: it is asked to close the popover.
class Presenter : public PresentingControllerProtocol {
public:
    // Counts the request without closing anything, so the screens stay in place and a test can go
    // on choosing rows in the same list.
    void requestDissmisOfViewController(ui::ViewController&) override { ++closeRequests; }
    int closeRequests = 0;
};

// A screen that keeps what it is asked to do; it has no transport of its own to be down.
class RecordingDevice : public MSEGenericDevice {
public:
    // It does not implement MSECommandReadiness, so MSECommandDelivery hands it commands without
    // asking whether it can send.
    explicit RecordingDevice(std::string name)
        : name_(std::move(name))
    {
    }
    std::string deviceName() const override { return name_; }
    int32_t deviceType() const override { return 1; }
    std::string deviceTypeAsString() const override { return "STB"; }
    int32_t priority() const override { return 2; }
    bool deviceSupportsSoftRemoteControll() const override { return true; }
    // Keeps the URI and position together, so a test can compare what was pushed as one value.
    void pushContentWithURI(const std::string& uri, double position) override { pushes.push_back({ uri, position }); }
    void popContent() override { ++pulls; }
    void replayToMSECommand(const MSEGenericCommand&, const std::string&) override { }
    void keyPressed(int32_t) override { }

    std::vector<std::pair<std::string, double>> pushes;
    int pulls = 0;

private:
    std::string name_;
};

std::shared_ptr<MSEV2Device> v2(const std::string& ip, const std::string& id, const std::string& name, int32_t type = 1)
{
    // The empty connector reference leaves the device without a transport: good enough for listing
    // and selecting, and the means by which the push test gets a screen that cannot send.
    return std::make_shared<MSEV2Device>(ip, name, type, id, 0, std::weak_ptr<MSEConnector>());
}

// The device list as the tab screen shows it: the root of a navigation controller in a window.
class DevicePopoversTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Counts companion announcements, which tells a choice that changed nothing from one that
        // announced a companion again. The token is kept in the fixture so that observing lasts as
        // long as the test.
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            MSEDeviceList::kCompanionDeviceSelected, nullptr, [this](const platform::Notification&) { ++selected; }));
    }
    void TearDown() override
    {
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        // Lets pending transitions run out under the manual clock before the fixture is taken
        // apart.
        qvtest::advanceMainLoop(clock.clock(), 1);
    }
    std::shared_ptr<MSEDevicesViewController> open()
    {
        auto devices = MSEDevicesViewController::mseDevicesViewController(presenter, list);
        // The navigation controller and the window are stored in the fixture, as nothing else here
        // would keep them alive after this function returns.
        navigation = std::make_shared<ui::NavigationController>(devices);
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 364));
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return devices;
    }
    std::shared_ptr<UITableViewCellForMSEDevice> row(MSEDevicesViewController& devices, int r)
    {
        // Asks the data source directly instead of the table, so rows that are scrolled out of
        // view, or do not exist at all, can be checked as well.
        return std::dynamic_pointer_cast<UITableViewCellForMSEDevice>(
            devices.tableViewCellForRowAtIndexPath(*devices.devicesTable(), ui::IndexPath::forRow(r, 0)));
    }
    // Chooses the row of the list; answers the action screen it slides in (none: nothing slid in).
    std::shared_ptr<MSEDeviceActionsViewController> choose(MSEDevicesViewController& devices, int r)
    {
        // Since the presenter does not close anything, earlier action screens may still be on the
        // stack; growth of the stack, not a fixed depth, shows that a new one slid in.
        const auto before = navigation->viewControllers().size();
        devices.devicesTable()->selectRowByUser(ui::IndexPath::forRow(r, 0));
        qvtest::advanceMainLoop(clock.clock(), 1);
        if (navigation->viewControllers().size() == before) return nullptr;
        return std::dynamic_pointer_cast<MSEDeviceActionsViewController>(navigation->topViewController());
    }
    void act(MSEDeviceActionsViewController& actions, int action)
    {
        // The table is laid out first, so that the row exists by the time it is selected.
        window->layoutIfNeeded();
        actions.actionsTable()->selectRowByUser(ui::IndexPath::forRow(action, 0));
    }

    platform::ScopedManualClock clock;
    // A list of its own, not the singleton, so devices and companion do not carry over between
    // tests.
    std::shared_ptr<MSEDeviceList> list = MSEDeviceList::create();
    std::shared_ptr<qvtest::CompanionAppDelegate> app = qvtest::CompanionAppDelegate::make(list);
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::vector<platform::ObserverToken> tokens;
    int selected = 0;
};

// Checks the content of the rows in three states: no companion, the first screen as companion, and
// that companion gone from the list.
TEST_F(DevicePopoversTest, TheTabletComesFirstThenEveryScreenWithItsIconAndTheCompanionMarked)
{
    // Types 1 to 6 have an icon; 0 and 7 lie just outside that range and must give an empty name
    // and no picture.
    const std::pair<int32_t, const char*> types[] = { { 1, "mse_stb" }, { 2, "mse_pc" }, { 3, "mse_ipad" },
        { 4, "mse_iphone" }, { 5, "mse_androidtablet" }, { 6, "mse_androidphone" }, { 0, "" }, { 7, "" } };
    for (size_t i = 0; i < std::size(types); ++i) {
        const auto n = std::to_string(i);
        // The names carry an escape character and a line break on purpose. "Screen\x1b 0\n" must
        // be shown as "Screen 0 ": the escape is dropped and the line break becomes a space.
        list->addDevice(v2("127.0.0." + std::to_string(10 + i), "id-" + n, "Screen\x1b " + n + "\n", types[i].first));
    }
    auto devices = open();
    EXPECT_EQ(navigation->shownTitle(), "Devices");
    EXPECT_EQ(devices->contentSizeForViewInPopover(), (ui::Size { 320, 320 }));
    // Eight screens and the tablet's own row make nine.
    ASSERT_EQ(devices->tableViewNumberOfRowsInSection(*devices->devicesTable(), 0), int(std::size(types)) + 1);

    auto own = row(*devices, 0);
    EXPECT_EQ(own->thisDeviceNameLine1().text(), "This tablet");
    EXPECT_EQ(own->thisDeviceNameLine2().text(), screenText(platform::DeviceFacts::name()));
    EXPECT_EQ(own->deviceName().text(), "");
    EXPECT_EQ(own->deviceImageName(), "mse_ipad_selected") << "no companion: the tablet is the selected row";
    EXPECT_EQ(own->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
    for (size_t i = 0; i < std::size(types); ++i) {
        auto cell = row(*devices, int(i) + 1);
        EXPECT_EQ(cell->deviceName().text(), "Screen " + std::to_string(i) + " ") << "a peer's name, cleaned";
        EXPECT_EQ(cell->thisDeviceNameLine1().text(), "");
        EXPECT_EQ(cell->deviceImageName(), types[i].second) << types[i].first;
        EXPECT_EQ(cell->deviceType().image().isNull(), !*types[i].second) << types[i].first;
        // A screen's index counts from its place in the list, one less than its row, because the
        // tablet takes row 0.
        EXPECT_EQ(cell->deviceIndex(), int(i));
    }

    // The companion's row takes the selected look from the tablet's.
    ASSERT_TRUE(list->setAsCompanionDeviceAtIndex(0));
    EXPECT_EQ(row(*devices, 0)->deviceImageName(), "mse_ipad");
    // List index 0 is row 1, so the set-top box gets the selected icon while its neighbour keeps
    // the plain one.
    EXPECT_EQ(row(*devices, 1)->deviceImageName(), "mse_stb_selected");
    EXPECT_EQ(row(*devices, 2)->deviceImageName(), "mse_pc");

    // The companion leaves the list: the rows follow and the tablet is selected again.
    list->removeDevice(devices->mseDevices().front());
    // Seven screens remain, and with the tablet that makes eight rows. The former row 2, the PC,
    // moves up to row 1.
    ASSERT_EQ(devices->tableViewNumberOfRowsInSection(*devices->devicesTable(), 0), int(std::size(types)));
    EXPECT_EQ(row(*devices, 0)->deviceImageName(), "mse_ipad_selected");
    EXPECT_EQ(row(*devices, 1)->deviceImageName(), "mse_pc");
    // A row beyond the copy stays blank.
    auto blank = row(*devices, 40);
    EXPECT_EQ(blank->deviceIndex(), UITableViewCellForMSEDevice::kMissingDeviceIndex);
    EXPECT_EQ(blank->deviceName().text(), "");
    EXPECT_TRUE(blank->deviceType().image().isNull());
}

// Changes the list between opening the action screen and choosing, in ways that would mislead a
// choice made by index. The counters are cumulative: announcements go 1, 1, 2, 3 and close
// requests 1, 2, 3, 4.
TEST_F(DevicePopoversTest, TheCompanionIsTheDeviceTheRowShowedWhateverMovedMeanwhile)
{
    auto hall = v2("127.0.0.10", "hall", "Hall");
    auto kitchen = v2("127.0.0.11", "kitchen", "Kitchen");
    auto attic = v2("127.0.0.12", "attic", "Attic");
    list->addDeviceList({ hall, kitchen, attic });
    auto devices = open();

    // Kitchen was row 2; the hall leaves before the choice, so the kitchen's index is now 0.
    auto actions = choose(*devices, 2);
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->assignedDevice(), kitchen);
    EXPECT_EQ(navigation->shownTitle(), "Actions");
    // Removing the hall moves the kitchen from index 1 to 0. Selecting by the stored index 1 would
    // now pick the attic.
    list->removeDevice(hall);
    act(*actions, UITableViewCellForMSEDeviceAction::kActionSelect);
    EXPECT_EQ(list->getCompanionDevice(), kitchen);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(presenter->closeRequests, 1);

    // A screen that has left the list meanwhile selects nothing.
    actions = choose(*devices, 2);
    // With the hall gone, the kitchen is row 1 and the attic row 2.
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->assignedDevice(), attic);
    list->removeDevice(attic);
    act(*actions, UITableViewCellForMSEDeviceAction::kActionSelect);
    // The failed choice leaves the earlier companion in place and announces nothing, yet the
    // popover is still asked to close.
    EXPECT_EQ(list->getCompanionDevice(), kitchen);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(presenter->closeRequests, 2);

    // A screen the list now shows through another transport is the same screen.
    auto study = std::make_shared<MSEDevice>("127.0.0.13", "Study", 1, 0, std::weak_ptr<MSEConnector>());
    list->addDevice(study);
    actions = choose(*devices, 2);
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->assignedDevice(), study);
    auto studyV2 = v2("127.0.0.13", "study", "Study");
    // Both devices have the address 127.0.0.13. The assigned one can no longer be selected, so the
    // choice has to find its successor in the list by equality.
    list->addDevice(studyV2);
    act(*actions, UITableViewCellForMSEDeviceAction::kActionSelect);
    EXPECT_EQ(list->getCompanionDevice(), studyV2);
    EXPECT_EQ(selected, 2);

    // The tablet's own row leaves the tablet without a companion.
    actions = choose(*devices, 0);
    ASSERT_TRUE(actions);
    EXPECT_FALSE(actions->assignedDevice());
    act(*actions, UITableViewCellForMSEDeviceAction::kActionSelect);
    EXPECT_FALSE(list->getCompanionDevice());
    // Clearing the companion is announced with the same notification as selecting one.
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(presenter->closeRequests, 4);
}

// Covers the number of rows and their content: one row for the tablet, three for a screen with
// playback on, one again with it off.
TEST_F(DevicePopoversTest, ADeviceOffersPullAndPushOnlyWithPlayback)
{
    list->addDevice(v2("127.0.0.10", "hall", "Hall", 4));
    list->addDevice(v2("127.0.0.11", "odd", "Odd", 0));
    auto devices = open();
    auto own = choose(*devices, 0);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->tableViewNumberOfRowsInSection(*own->actionsTable(), 0), 1) << "the tablet can only be chosen";
    // Going back without animation uncovers the list at once, ready for the next choice.
    navigation->popViewController(false);

    auto actions = choose(*devices, 1);
    ASSERT_TRUE(actions);
    ASSERT_EQ(actions->tableViewNumberOfRowsInSection(*actions->actionsTable(), 0), 3);
    // The device has type 4, so its pull and push icons are the phone's, whereas the companion
    // icon carries no device type in its name.
    const std::pair<const char*, const char*> rows[] = { { "Use as companion device", "mse_companion_screen" },
        { "Bring its programme here", "mse_iphone_pul" }, { "Send this programme to it", "mse_iphone_push" } };
    for (int r = 0; r < 3; ++r) {
        auto cell = std::dynamic_pointer_cast<UITableViewCellForMSEDeviceAction>(
            actions->tableViewCellForRowAtIndexPath(*actions->actionsTable(), ui::IndexPath::forRow(r, 0)));
        // The row number and the action code must agree, because the screen uses the row directly
        // as the action.
        EXPECT_EQ(cell->actionType(), r);
        EXPECT_EQ(cell->actionName().text(), rows[r].first);
        EXPECT_EQ(cell->actionImageName(), rows[r].second);
        EXPECT_FALSE(cell->actionTypeImg().image().isNull());
    }
    navigation->popViewController(false);

    // A device of no known type shows no pull or push icon.
    actions = choose(*devices, 2);
    ASSERT_TRUE(actions);
    auto push = std::dynamic_pointer_cast<UITableViewCellForMSEDeviceAction>(
        actions->tableViewCellForRowAtIndexPath(*actions->actionsTable(), ui::IndexPath::forRow(2, 0)));
    EXPECT_EQ(push->actionImageName(), "");
    EXPECT_TRUE(push->actionTypeImg().image().isNull());
    navigation->popViewController(false);

    // The feature is switched off after the list was opened; the action screen asks the
    // application delegate whenever rows are counted, so it takes effect at once.
    app->playbackOn = false;
    actions = choose(*devices, 1);
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->tableViewNumberOfRowsInSection(*actions->actionsTable(), 0), 1);
}

// Compares a device that takes commands with one that cannot, and ends with nothing playing.
// Failures must raise the alert, successes must not.
TEST_F(DevicePopoversTest, APushSendsWhatPlaysWithItsPositionAndWhatCannotGoOutIsToldNotShownAsDone)
{
    auto box = std::make_shared<RecordingDevice>("Box");
    auto unreachable = v2("127.0.0.10", "gone", "Unreachable");
    // The recording box becomes row 1 and the unreachable screen row 2.
    list->addDeviceList({ box, unreachable });
    auto devices = open();

    // A trailer plays: it is pushed like anything else, from where it is.
    auto trailer = qvtest::playable(3, "trailer-7", "http://127.0.0.1/trailer.m3u8", 125.9);
    trailer->setAccessInfo(AccessInfo::accessInfoWithContentID("7", {}, "/trailer/7", {}, {}));
    app->player->attachToPlayableContent(trailer);
    auto actions = choose(*devices, 1);
    ASSERT_TRUE(actions);
    act(*actions, UITableViewCellForMSEDeviceAction::kActionPush);
    ASSERT_EQ(box->pushes.size(), 1u);
    // What goes out is the URI of the access info, not the stream address, with the position
    // passed on unrounded.
    EXPECT_EQ(box->pushes[0], (std::pair<std::string, double> { "/trailer/7", 125.9 }));
    EXPECT_FALSE(ui::AlertView::visibleAlert());
    EXPECT_EQ(presenter->closeRequests, 1);

    actions = choose(*devices, 1);
    act(*actions, UITableViewCellForMSEDeviceAction::kActionPull);
    EXPECT_EQ(box->pulls, 1);
    EXPECT_FALSE(ui::AlertView::visibleAlert());

    // A screen whose transport is down: the user is told, nothing pretends to have gone out.
    for (int action :
        { UITableViewCellForMSEDeviceAction::kActionPush, UITableViewCellForMSEDeviceAction::kActionPull }) {
        actions = choose(*devices, 2);
        ASSERT_TRUE(actions);
        act(*actions, action);
        auto alert = ui::AlertView::visibleAlert();
        ASSERT_TRUE(alert) << action;
        EXPECT_EQ(alert->title(), "Multiscreen");
        EXPECT_EQ(alert->message(), localized("MSE_PLAY_STATUS_CannotExecute"));
        EXPECT_FALSE(alert->message().empty());
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
        // The alert has to go before the next round, or it would satisfy that round's check even
        // if the pull raised none.
        alert->dismissWithClickedButtonIndex(0, false);
        qvtest::advanceMainLoop(clock.clock(), 1);
    }

    // Nothing plays: nothing to push, and the user is told so.
    app->player->detachFromPlayableContent();
    actions = choose(*devices, 1);
    act(*actions, UITableViewCellForMSEDeviceAction::kActionPush);
    // Still the single push from the trailer: with no content the device is not asked at all.
    EXPECT_EQ(box->pushes.size(), 1u);
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    // The five requests are the push and the pull to the box, the two failed commands to the
    // unreachable screen, and this last push.
    EXPECT_EQ(presenter->closeRequests, 5) << "every action closes the popover";
}

}  // namespace
