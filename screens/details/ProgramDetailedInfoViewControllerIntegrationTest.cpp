/*
 * Drives the programme detail popover through its own controls while a real scheduler object talks
 * to a fake recorder, then checks state, alert, spinner and the requests that arrived. A test
 * stores tasks first, starts the scheduler, opens the popover, taps record and then picks a
 * recorder or presses a row button. Requests take effect in two stages: the popover holds its
 * current task at once, and the result comes later while the test waits. A table covers the plain
 * create, delete, enable and disable paths. The single tests cover overlapping tasks, a stopped
 * scheduler, closing early, bad channel ids, recorder choice, restrictions and a failed detail
 * load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scheduler/RSRecordTask.h"
#include "screens/details/ProgramDetailTestSupport.h"
#include "screens/details/UIDVRDeviceView.h"
#include "screens/details/UITableViewCellForRemoteScheduleTask.h"
#include "shell/EasyTableView.h"
#include "shell/Localized.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"

using namespace programdetailtest;

namespace {

class ProgramDetailPopover : public ProgramDetailFixture {
public:
    // Picks the recorder at `index` of the strip as a tap would.
    void pickRecorder(uint32_t index)
    {
        auto& strip = *popover->devicesEasyTableView();
        // The tap that brings up the strip and this selection run without a main loop turn between
        // them, so pending layout is carried out by hand first.
        window->layoutIfNeeded();
        strip.selectCellAtIndex(index, false);
    }
    // The first row's action button of the schedules list.
    void pressRowButton(int section = 0, int row = 0)
    {
        window->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<UITableViewCellForRemoteScheduleTask>(
            popover->tableViewWithRecordTasks()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, section)));
        // A failed ASSERT leaves this helper alone, not the calling test, which carries on with
        // its next line.
        ASSERT_TRUE(cell);
        cell->deleteScheduleBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    void tapRecord() { popover->recordNowButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside); }
};

// ---------------------------------------------------------------------------------------------
// The state machine against the demo remote scheduler

struct MachineCase {
    const char* name;
    // May be nullptr when the scheduler starts with nothing stored; the test checks for that
    // before calling it.
    std::function<void(ProgramDetailFixture&)> store;  // what the scheduler holds first
    std::function<void(ProgramDetailPopover&)> act;  // what the user does, from the details
    // 0 is the plain details, 1 the list of schedules with its row buttons, 2 the form with the
    // create buttons.
    int state;  // the state once the popover's task is reported
    bool marked;
    // Must never be nullptr, since the test reads its first character to tell whether an alert is
    // expected.
    const char* alertKey;  // empty: no alert
    const char* request;  // the request the scheduler got for it
};

// The popover fixture already brings in the gtest base class, so just the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ProgramDetailMachineTest : public ProgramDetailPopover, public testing::WithParamInterface<MachineCase> { };

TEST_P(ProgramDetailMachineTest, EndsInTheStateItsTaskCalls)
{
    const auto& c = GetParam();
    // Tasks and faults go in before the scheduler starts, so that the popover already finds them
    // when it opens.
    if (c.store) c.store(*this);
    startScheduler();
    open();
    c.act(*this);
    // No main loop turn has passed since the action, so this sees the popover while its request is
    // still pending. After the wait below the same two views must have swapped back.
    if (popover->currentRSTask()) {
        EXPECT_TRUE(popover->loadingDataView()->isAnimating()) << c.name << ": the spinner while it waits";
        EXPECT_TRUE(popover->detailsView()->isHidden()) << c.name;
    }
    ASSERT_TRUE(waitForTask()) << c.name;
    EXPECT_EQ(popover->dialogState(), c.state) << c.name;
    EXPECT_EQ(popover->programIsMarkedForRecording(), c.marked) << c.name;
    EXPECT_FALSE(popover->detailsView()->isHidden()) << c.name << ": the content again";
    EXPECT_FALSE(popover->loadingDataView()->isAnimating()) << c.name;
    EXPECT_FALSE(popover->userInputIsDisabled()) << c.name;
    // An empty key stands for an empty message, so a case without an alert also fails when an
    // unexpected one appears.
    EXPECT_EQ(alertMessage(), *c.alertKey ? localized(c.alertKey) : std::string()) << c.name;
    // Exactly one, so a request sent twice fails the case just as a missing one does.
    EXPECT_EQ(recorder.requestCount(c.request), 1u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramDetailMachineTest,
    testing::Values(MachineCase { "record once", nullptr,
                        [](ProgramDetailPopover& t) {
                            t.tapRecord();
                            EXPECT_EQ(t.popover->dialogState(), 2);
                            // The create buttons stay disabled until a running recorder is picked,
                            // so this has to come before the press.
                            t.pickRecorder(0);
                            t.popover->createSingleRecording()->sendActionsForControlEvents(
                                ui::ControlEventTouchUpInside);
                        },
                        1, true, "", "ScheduleManager/CreateRecordSchedule" },
        MachineCase { "record the series", nullptr,
            [](ProgramDetailPopover& t) {
                t.tapRecord();
                t.pickRecorder(0);
                EXPECT_TRUE(t.popover->createSeriesRecording()->isEnabled());
                t.popover->createSeriesRecording()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
            },
            1, true, "", "ScheduleManager/CreateRecordSchedule" },
        MachineCase { "a conflict reply is 1000: the conflicts text, back to create",
            [](ProgramDetailFixture& t) { t.recorder.setConflictOnCreate(true); },
            [](ProgramDetailPopover& t) {
                // The conflict comes back as a reply to the create request, so that request still
                // counts as one, while the programme stays unmarked and the form returns in state
                // 2.
                t.tapRecord();
                t.pickRecorder(0);
                t.popover->createSingleRecording()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
            },
            2, false, "RS_FAILED_TO_CREATE_SCHEDULE_CONFLICTS_MSG", "ScheduleManager/CreateRecordSchedule" },
        MachineCase { "delete the single recording", [](ProgramDetailFixture& t) { t.storeTask("71", false, false); },
            [](ProgramDetailPopover& t) {
                // The flags of storeTask are series, then disabled. With a task already stored,
                // the same tap leads to the list in state 1 instead of the form.
                t.tapRecord();
                EXPECT_EQ(t.popover->dialogState(), 1);
                // An enabled single recording gets the row action kDeleteSingle, which ends in
                // DeleteRecordTask. It was the one task stored, so the popover falls back to state
                // 0.
                t.pressRowButton();
            },
            0, false, "", "ScheduleManager/DeleteRecordTask" },
        MachineCase { "delete the series schedule", [](ProgramDetailFixture& t) { t.storeTask("72", true, false); },
            [](ProgramDetailPopover& t) {
                t.tapRecord();
                // The same button on a series master row carries kDeleteSeries, so
                // DeleteRecordSchedule is sent rather than DeleteRecordTask.
                t.pressRowButton();
            },
            0, false, "", "ScheduleManager/DeleteRecordSchedule" },
        MachineCase { "a refused delete: the alert, still marked",
            [](ProgramDetailFixture& t) {
                t.storeTask("73", false, false);
                // The 500 makes the delete fail after it was sent: the request is counted, but the
                // task remains, hence state 1 and still marked.
                t.recorder.injectFault("ScheduleManager/DeleteRecordTask", { 500, "" });
            },
            [](ProgramDetailPopover& t) {
                t.tapRecord();
                t.pressRowButton();
            },
            1, true, "RS_FAILED_TO_DELETE_SCHEDULE_ALERT_MSG", "ScheduleManager/DeleteRecordTask" },
        MachineCase { "enable a disabled recording", [](ProgramDetailFixture& t) { t.storeTask("74", false, true); },
            [](ProgramDetailPopover& t) {
                t.tapRecord();
                // For a disabled task the row's action is kEnable, so this press sends
                // EnableRecordTask and deletes nothing.
                t.pressRowButton();
            },
            1, true, "", "ScheduleManager/EnableRecordTask" },
        MachineCase { "disable a recording", [](ProgramDetailFixture& t) { t.storeTask("75", false, false); },
            [](ProgramDetailPopover& t) {
                t.tapRecord();
                // The row content never chooses kDisable, so no button press leads here and the
                // request is made directly. A disabled recording still counts as marked, and the
                // list stays open.
                t.popover->requestDisableRecordingTask(t.popover->allRSTasks()->front());
            },
            1, true, "", "ScheduleManager/DisableRecordTask" }));

TEST_F(ProgramDetailPopover, AForeignTaskInFlightLeavesThePopoverWaitingForItsOwn)
{
    storeTask("81", false, false);
    storeTask("82", false, true);
    startScheduler();
    open();
    tapRecord();
    ASSERT_EQ(popover->dialogState(), 1);
    ASSERT_EQ(popover->epgRecordingStatus(), 1);
    // The delay keeps the popover's delete pending long enough for the foreign enable below to end
    // first.
    recorder.setDelay("ScheduleManager/DeleteRecordTask", 0.3);
    pressRowButton(0);
    auto own = popover->currentRSTask();
    ASSERT_TRUE(own);
    // A second request while the first is pending is ignored, not queued.
    popover->requestEnableRecordingTask(popover->allRSTasks()->back());
    EXPECT_EQ(popover->currentRSTask(), own);

    // Another screen's task ends first: the popover still waits.
    auto foreign = app->scheduler->prepareEnableRecording(*popover->allRSTasks()->back());
    app->scheduler->executeSingleRSTask(foreign);
    ASSERT_TRUE(settle([&] { return finished >= 1; }));
    EXPECT_EQ(popover->currentRSTask(), own);
    EXPECT_TRUE(popover->loadingDataView()->isAnimating());
    EXPECT_TRUE(popover->userInputIsDisabled());

    ASSERT_TRUE(waitForTask());
    // The popover's ignored request would have made this 2.
    EXPECT_EQ(recorder.requestCount("ScheduleManager/EnableRecordTask"), 1u) << "only the foreign one";
    // Deleting the one stored task leads to state 0 in the table above; here task 82 remains, so
    // the list stays.
    EXPECT_EQ(popover->dialogState(), 1) << "the enabled task is still there";
    EXPECT_FALSE(popover->loadingDataView()->isAnimating());
}

// ---------------------------------------------------------------------------------------------
// Decided faults

TEST_F(ProgramDetailPopover, ASchedulerThatStopsWhileTheTaskRunsStillReportsItAndThePopoverComesBack)
{
    startScheduler();
    open();
    tapRecord();
    pickRecorder(0);
    recorder.setDelay("ScheduleManager/CreateRecordSchedule", 0.3);
    popover->createSingleRecording()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    // The task must already be under way when the scheduler stops, otherwise the stop would have
    // nothing to interrupt.
    ASSERT_TRUE(popover->currentRSTask());
    app->scheduler->stop();
    ASSERT_TRUE(waitForTask()) << "no endless spinner";
    EXPECT_FALSE(popover->loadingDataView()->isAnimating());
    EXPECT_FALSE(popover->detailsView()->isHidden());
    EXPECT_EQ(popover->dialogState(), 0) << "nothing is marked on a stopped scheduler";
    // And when the task fails on its way (the port is gone), the failure is shown.
    app->scheduler->loginRSUser("anna", "s3cret-pass", recorder.baseURL());
    // Waits for the device list after the new login, because a recorder can be picked only once
    // the list is there.
    ASSERT_TRUE(settle([&] { return app->scheduler->listOfDVRDevices().has_value() && updates > 1; }));
    popover->remoteScheduleContentIsUpdated();
    tapRecord();
    pickRecorder(0);
    // Closed only now, after login and device list have succeeded, so that the create request is
    // the step that fails.
    recorder.closePort();
    popover->createSingleRecording()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_TRUE(waitForTask());
    // This is the general failure text, not the conflicts text that a conflict reply brings.
    EXPECT_EQ(alertMessage(), localized("RS_FAILED_TO_CREATE_SCHEDULE_ALERT_MSG"));
    EXPECT_EQ(popover->dialogState(), 2);
    EXPECT_FALSE(popover->loadingDataView()->isAnimating());
}

TEST_F(ProgramDetailPopover, ClosingWhileATaskIsInFlightLeavesNothingListening)
{
    storeTask("91", false, false);
    startScheduler();
    open();
    tapRecord();
    recorder.setDelay("ScheduleManager/DeleteRecordTask", 0.3);
    pressRowButton();
    ASSERT_TRUE(popover->currentRSTask());
    ASSERT_TRUE(popover->isObserving());
    popover->viewWillDisappear(false);
    EXPECT_FALSE(popover->isObserving());
    // Waiting for the background steps as well as the finished task gives a late callback its
    // chance to arrive before the checks.
    ASSERT_TRUE(settle([&] { return finished >= 1 && app->scheduler->backgroundStepsInFlight() == 0; }));
    // A popover that still listened would have let go of its task at the end, so the task it still
    // holds shows that the report did not reach it.
    EXPECT_TRUE(popover->currentRSTask()) << "the end reached nobody here";
    EXPECT_EQ(alertMessage(), "");
}

TEST_F(ProgramDetailPopover, AChannelIdThatIsNotANumberBuildsNoTaskAndShowsTheFailure)
{
    startScheduler();
    open("cid-7");
    tapRecord();
    pickRecorder(0);
    popover->createSingleRecording()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    // Checked without waiting: the failure is known before anything is sent, so there is no task
    // whose end could be awaited.
    EXPECT_FALSE(popover->currentRSTask());
    EXPECT_FALSE(popover->loadingDataView()->isAnimating()) << "no spinner for a task that does not exist";
    EXPECT_FALSE(popover->detailsView()->isHidden());
    EXPECT_EQ(popover->dialogState(), 2);
    EXPECT_EQ(alertMessage(), localized("RS_FAILED_TO_CREATE_SCHEDULE_ALERT_MSG"));
    EXPECT_EQ(recorder.requestCount("ScheduleManager/CreateRecordSchedule"), 0u);
}

// ---------------------------------------------------------------------------------------------
// Devices, buttons and marks

TEST_F(ProgramDetailPopover, ARecorderThatIsNotRunningIsMarkedButNotTheTarget)
{
    startScheduler();
    open();
    tapRecord();
    ASSERT_EQ(popover->allRSDevices()->size(), 2u);
    EXPECT_FALSE(popover->createSingleRecording()->isEnabled());
    pickRecorder(1);  // the attic box is stopped
    auto* tile = dynamic_cast<UIDVRDeviceView*>(popover->devicesEasyTableView()->viewAtIndex(1).get());
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->isSelected());
    EXPECT_EQ(tile->iconName(), "DVR_Icon_Warning");
    // The tile shows as selected, yet no target is set, and the create buttons depend on the
    // target rather than on the tile.
    EXPECT_FALSE(popover->selectedDVRDevice());
    EXPECT_FALSE(popover->createSingleRecording()->isEnabled());
    EXPECT_FALSE(popover->createSeriesRecording()->isEnabled());
    pickRecorder(0);
    EXPECT_TRUE(popover->createSingleRecording()->isEnabled());
    // Picking a recorder only prepares a recording; the record button keeps its unmarked look and
    // title.
    EXPECT_EQ(popover->recordButtonImageName(), "Button_REC_Normal");
    EXPECT_EQ(popover->recordNowButton()->currentTitle(), localized("RECORD_NOW"));
}

TEST_F(ProgramDetailPopover, TheWholeHomeRecorderReplacesTheStrip)
{
    startScheduler(true);
    open();
    tapRecord();
    EXPECT_FALSE(popover->whDVRView()->isHidden());
    EXPECT_FALSE(popover->devicesEasyTableView()->superview()) << "no strip";
    // The target is set without any pick, so recording is possible straight after the tap, unlike
    // with the strip.
    ASSERT_TRUE(popover->selectedDVRDevice());
    EXPECT_EQ(popover->selectedDVRDevice()->deviceType, RSDevice::kWholeHomeRecorder);
    EXPECT_TRUE(popover->createSingleRecording()->isEnabled());
    EXPECT_EQ(popover->createRecordingDestination()->text(), localized("RS_CREATE_RECORD_WHDVR_ENABLED"));
}

TEST_F(ProgramDetailPopover, SeveralEnabledRecordingsListEveryTaskAloneWithTheWarning)
{
    storeTask("61", true, false);
    storeTask("62", false, false);
    startScheduler();
    open();
    // Two enabled recordings, one of them in a series, give status 5; one enabled and one disabled
    // give 1, as in the test with tasks 81 and 82.
    EXPECT_EQ(popover->epgRecordingStatus(), 5);
    EXPECT_EQ(popover->recordButtonImageName(), "Button_Sched-Warn_Normal");
    EXPECT_EQ(popover->recordNowButton()->currentTitle(), localized("MANAGE_SCHEDULES"));
    tapRecord();
    ASSERT_EQ(popover->allRSDetailsTasks()->size(), 2u);
    for (const auto& info : *popover->allRSDetailsTasks())
        EXPECT_FALSE(info.relatedRecordTasks) << "listed alone";
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<UITableViewCellForRemoteScheduleTask>(
        popover->tableViewWithRecordTasks()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    // Without the warning this series row would carry the mark REC_Ser and action 2, which deletes
    // the whole schedule.
    EXPECT_EQ(cell->content().mark, "REC") << "the series row deletes only its task under the warning";
    EXPECT_EQ(cell->executeAction(), 1);
}

TEST_F(ProgramDetailPopover, ARestrictedProgrammeIsMaskedAndCannotBeRecordedOrWatched)
{
    startScheduler();
    app->restrictedIds.insert(
        browsertest::accessInfoOf(office->catalogue().programme(1, 10))->contentID().value_or(""));
    open();
    EXPECT_EQ(popover->programTitle()->text(), localized("PARENTAL_RESTRICTION_TXT"));
    EXPECT_FALSE(popover->recordNowButton()->isEnabled());
    EXPECT_FALSE(popover->watchNowButton()->isEnabled());
    app->restrictedIds.clear();
    // Clearing the set does not notify the popover, so the status change is reported by hand to
    // make it evaluate the restriction again.
    popover->deviceParentalStatusChanged();
    EXPECT_TRUE(popover->recordNowButton()->isEnabled());
    EXPECT_TRUE(popover->watchNowButton()->isEnabled());
    popover->watchNowButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(app->watched, 1);
    EXPECT_EQ(presenter->dismissals, 1);
}

TEST_F(ProgramDetailPopover, AFailedDetailShowsTheErrorTextInPlaceOfTheContent)
{
    // The fault has to be in place before the view appears and the detail is requested.
    qvtest::FakeFault fault;
    fault.path = "/orb-ws-client/api/content/programme/1/10*";
    fault.status = 500;
    fault.body = "broken";
    office->addFault(fault);
    channel = std::make_shared<TVChannelLineupBrowserEntryInfo>();
    channel->setChannelId("2");
    popover = ProgramDetailedInfoViewController::programDetailedInfoViewController();
    popover->setupWithAccessInfo(
        browsertest::accessInfoOf(office->catalogue().programme(1, 10)), channel, nullptr, app, nullptr);
    // The view is loaded before viewWillAppear, and the wait below needs it too, as its condition
    // reads the error label on each pass.
    popover->view();
    popover->viewWillAppear(false);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !popover->errorMsgLabel()->isHidden(); }));
    EXPECT_EQ(popover->errorMsgLabel()->text(), localized("ERROR_LOADING_DATA_MSG"));
    EXPECT_TRUE(popover->detailsView()->isHidden());
    EXPECT_FALSE(popover->loadingDataView()->isAnimating());
}

}  // namespace
