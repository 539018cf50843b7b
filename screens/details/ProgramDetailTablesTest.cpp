/*
 * Checks the decisions behind the schedule row, the recorder tile and the popover's dialog states
 * against literal expected values. Three parameterised suites run one test body over a table of
 * cases, and plain tests beside them cover the row texts, cell reuse, tile layout and task
 * endings. Record tasks come from one small builder and dates from fixed UTC formatters, so the
 * expected texts do not depend on the machine's zone or locale. The tables write actions and
 * dialog states as bare numbers, so renumbering those constants makes cases here fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/DateFormat.h"
#include "scheduler/RSDevice.h"
#include "scheduler/RSRecordTask.h"
#include "scheduler/RSTask.h"
#include "screens/details/DVRDeviceTileContent.h"
#include "screens/details/ProgramDetailArtwork.h"
#include "screens/details/ProgramDetailDialog.h"
#include "screens/details/RemoteScheduleTaskCellContent.h"
#include "screens/details/RemoteScheduleTaskCellDelegate.h"
#include "screens/details/UIDVRDeviceView.h"
#include "screens/details/UITableViewCellForRemoteScheduleTask.h"
#include "shell/Localized.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace {

// 2026-01-01 20:00-21:00 UTC.
constexpr double kStart = 1767225600 + 20 * 3600;

// Builds a one-hour recording from 20:00 to 21:00 UTC. The series flag sets both the status info
// and the seriesId, so the two cannot disagree. The ids are the same on every call, which means
// two tasks made here cannot be told apart by taskId or scheduleId.
RSRecordTask task(bool series, bool disabled, std::string title = "Evening News")
{
    RSRecordTask t;
    t.taskId = "T1";
    t.scheduleId = "S1";
    t.title = std::move(title);
    t.startDate = platform::Date { kStart };
    t.endDate = platform::Date { kStart + 3600 };
    t.deviceName = "Living room";
    t.additionalStatusInfo = series ? "SERIES_PROGRAM" : "SINGLE_PROGRAM";
    if (series) t.seriesId = "se-1";
    // The state text alone carries the disabled flag; a row built from an IDLE.ATRISK task is
    // expected to offer enabling, action 4, unless it is the master of a series without a warning.
    t.taskStatus = disabled ? "IDLE.ATRISK" : "IDLE.READY";
    return t;
}

const platform::DateFormat& dates()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // for the tests that share it. The fixed locale and UTC zone turn kStart into 2026-01-01 on
    // any machine.
    static auto f = platform::DateFormat::withPattern("yyyy-MM-dd", "en_US_POSIX", "UTC");
    return f;
}
const platform::DateFormat& times()
{
    // Same lifetime as in dates(); kStart formats as 20:00 and the end 3600 seconds later as
    // 21:00.
    static auto f = platform::DateFormat::withPattern("HH:mm", "en_US_POSIX", "UTC");
    return f;
}

// ---------------------------------------------------------------------------------------------
// The schedule-task row

struct RowCase {
    const char* name;
    // The cases below are filled in by position, and six booleans in a row mean that swapping two
    // of them still compiles. Keep this order in step with the table.
    bool master, series, disabled, last, warning, current;
    // 1 deletes the one task, 2 deletes the whole series schedule and 4 enables a disabled
    // recording.
    int action;
    const char* button;
    const char* mark;
    // An empty text stands for a row without a border, as expected for sub rows that are not the
    // current recording.
    const char* border;
};

class ScheduleRowTable : public testing::TestWithParam<RowCase> { };

TEST_P(ScheduleRowTable, ChoosesTheButtonTheMarkAndTheBorder)
{
    const auto& c = GetParam();
    // Only master, last, warning and current are passed as flags. Series and disabled reach the
    // row through the task, the way a stored recording would bring them.
    const auto row = RemoteScheduleTaskCellContent::forRow(
        task(c.series, c.disabled), c.master, c.last, c.warning, c.current, dates(), times());
    EXPECT_EQ(row.executeAction, c.action) << c.name;
    EXPECT_EQ(row.buttonImage, c.button) << c.name;
    EXPECT_EQ(row.mark, c.mark) << c.name;
    EXPECT_EQ(row.border, c.border) << c.name;
    // Holds for each case in the table, whatever its flags, so a new case that expects disabling
    // fails here even if its own action matches.
    EXPECT_NE(row.executeAction, RemoteScheduleTaskCellContent::kDisable) << "no row disables";
}

// A series master without a warning gives 2 whether or not it is disabled; with the warning the
// enabled one drops to 1 and its mark from REC_Ser to REC. In the remaining cases the disabled
// flag decides between 4 with an Add image and 1 with a Remove image. Sub rows use the SubItem
// images, and the last one switches to the EndList marks.
INSTANTIATE_TEST_SUITE_P(Table, ScheduleRowTable,
    testing::Values(RowCase { "warning, enabled series master deletes only the task", true, true, false, false, true,
                        true, 1, "Remove_Item", "REC", "REC_Schedule_Row" },
        RowCase { "warning, disabled", true, false, true, false, true, true, 4, "Add_Item", "REC_Disabled",
            "REC_Schedule_Row" },
        RowCase { "series master deletes the schedule", true, true, false, false, false, true, 2, "Remove_Item",
            "REC_Ser", "REC_Schedule_Row" },
        RowCase { "disabled series master still deletes the schedule", true, true, true, false, false, true, 2,
            "Remove_Item", "REC_Ser", "REC_Schedule_Row" },
        RowCase { "single master, enabled", true, false, false, false, false, true, 1, "Remove_Item", "REC",
            "REC_Schedule_Row" },
        RowCase { "single master, disabled", true, false, true, false, false, true, 4, "Add_Item", "REC_Disabled",
            "REC_Schedule_Row" },
        RowCase { "sub row, current", false, true, false, false, false, true, 1, "Remove_SubItem", "REC_SubItem",
            "REC_Schedule_Selected" },
        RowCase { "sub row, disabled, not current", false, true, true, false, false, false, 4, "Add_SubItem",
            "REC_SubItem_Disabled", "" },
        RowCase {
            "last sub row", false, true, false, true, false, false, 1, "Remove_SubItem", "REC_SubItem_EndList", "" },
        RowCase { "last sub row, disabled", false, true, true, true, false, false, 4, "Add_SubItem",
            "REC_SubItem_EndList_Disabled", "" }));

TEST(ScheduleRowTexts, MasterAndSubLinesWithTheTimesOnlyUnderAWarning)
{
    const std::string on = localized("RS_ON_DEVICE");
    auto master = RemoteScheduleTaskCellContent::forRow(task(false, false), true, false, false, true, dates(), times());
    EXPECT_EQ(master.line1, "Evening News");
    EXPECT_EQ(master.line2, on + " Living room");
    // The warning flag adds the time window to the device line of a master row, and the unwarned
    // row above has to do without it.
    auto warned = RemoteScheduleTaskCellContent::forRow(task(true, false), true, false, true, true, dates(), times());
    EXPECT_EQ(warned.line2, on + " Living room, 20:00 - 21:00");
    // A sub row has neither title nor device: its first line carries the date and its second the
    // time window, with no warning needed.
    auto sub = RemoteScheduleTaskCellContent::forRow(task(true, false), false, true, false, false, dates(), times());
    EXPECT_EQ(sub.line1, localized("RS_EVENT_ON") + " 2026-01-01");
    EXPECT_EQ(sub.line2, localized("RS_DURATION") + " 20:00 - 21:00");
    auto untitled
        = RemoteScheduleTaskCellContent::forRow(task(false, false, ""), true, false, false, true, dates(), times());
    EXPECT_EQ(untitled.line1, localized("RS_SCHEDULE_NO_TITLE"));
    // The comparison above would also hold if both sides were empty, so this makes sure that a
    // visible text takes the place of the missing title.
    EXPECT_FALSE(untitled.line1.empty());
}

// Keeps the latest request as one word and does not clear it between presses, so consecutive
// presses in a test need different expected words to prove anything.
class RecordingDelegate : public RemoteScheduleTaskCellDelegate {
public:
    std::string asked;
    void requestDeleteOfSingleTask(const std::shared_ptr<RSRecordTask>&) override { asked = "delete"; }
    void requestDeleteOfSeriesTask(const std::shared_ptr<RSRecordTask>&) override { asked = "series"; }
    void requestEnableRecordingTask(const std::shared_ptr<RSRecordTask>&) override { asked = "enable"; }
    void requestDisableRecordingTask(const std::shared_ptr<RSRecordTask>&) override { asked = "disable"; }
};

TEST(ScheduleRowCell, AReusedCellShowsOnlyTheLinesOfItsNewKindAndItsButtonAsksTheDelegate)
{
    // The local shared_ptr keeps the delegate alive for the whole test, because the cell is given
    // it as a weak reference.
    auto delegate = std::make_shared<RecordingDelegate>();
    auto cell = UITableViewCellForRemoteScheduleTask::uiTableViewCellForRemoteScheduleTaskWithDelegate(delegate);
    EXPECT_EQ(cell->reuseIdentifier(), "UITableViewCellForRemoteScheduleTask");
    // First use: an enabled series master without a warning, the case for which the table expects
    // action 2.
    cell->setupWithRemoteScheduleTask(
        std::make_shared<RSRecordTask>(task(true, false)), true, false, false, true, dates(), times());
    EXPECT_FALSE(cell->scheduleInfoMainTask_1()->isHidden());
    EXPECT_TRUE(cell->scheduleInfoSubTask_1()->isHidden());
    // The press goes through the button's registered actions instead of calling the delegate, so
    // the wiring from button to request is tested as well.
    cell->deleteScheduleBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->asked, "series");

    // The same cell becomes the last, disabled sub row. This second setup has to undo what the
    // first one showed and also change what the button asks for.
    cell->setupWithRemoteScheduleTask(
        std::make_shared<RSRecordTask>(task(true, true)), false, true, false, false, dates(), times());
    EXPECT_TRUE(cell->scheduleInfoMainTask_1()->isHidden()) << "the master lines of the earlier use are hidden";
    EXPECT_TRUE(cell->scheduleInfoMainTask_2()->isHidden());
    EXPECT_FALSE(cell->scheduleInfoSubTask_2()->isHidden());
    EXPECT_FALSE(cell->deleteScheduleBtn()->imageForState(ui::ControlStateNormal).isNull()) << "Add_SubItem drawn";
    cell->deleteScheduleBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->asked, "enable");
}

// ---------------------------------------------------------------------------------------------
// The recorder tile

struct TileCase {
    const char* name;
    int type;  // 0: no device
    const char* state;
    bool selected;
    const char* icon;
    const char* nameKey;  // localised name, or empty: the device's own name ("Box")
};

class TileTable : public testing::TestWithParam<TileCase> { };

TEST_P(TileTable, ChoosesTheIconAndTheName)
{
    const auto& c = GetParam();
    std::optional<RSDevice> device;
    // Type 0 leaves the optional empty, so forDevice receives a null pointer and the missing
    // recorder is tested as such, not as a device with blank fields.
    if (c.type) {
        device.emplace();
        device->deviceType = c.type;
        device->deviceName = "Box";
        device->deviceState = std::string(c.state);
    }
    const auto tile = DVRDeviceTileContent::forDevice(device ? &*device : nullptr, c.selected);
    EXPECT_EQ(tile.icon, c.icon) << c.name;
    // Without a device the name must be empty, with a key it is the localised text, and otherwise
    // the device's own name. The running box has an empty key and expects \"Box\"; type 2 expects
    // the text of RS_NDVR.
    const std::string name = !c.type ? "" : (*c.nameKey ? localized(c.nameKey) : "Box");
    EXPECT_EQ(tile.name, name) << c.name;
    // A chosen name must also lead to an existing picture, which catches a misspelt icon that the
    // comparison above would accept on both sides. The case without a device has no icon to look
    // up.
    if (!tile.icon.empty()) {
        EXPECT_FALSE(ProgramDetailArtwork::imageNamed(tile.icon).isNull()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TileTable,
    testing::Values(TileCase { "no device", 0, "", true, "", "" },
        TileCase { "running box, selected", 1, "RUNNING", true, "DVR_Icon_Selected", "" },
        TileCase { "running box", 1, "RUNNING", false, "DVR_Icon_Normal", "" },
        TileCase { "stopped box keeps its warning when selected", 1, "STOPPED", true, "DVR_Icon_Warning", "" },
        TileCase { "stopped box", 1, "STOPPED", false, "DVR_Icon_Warning", "" },
        TileCase { "network recorder, selected", 2, "RUNNING", true, "NDVR_Icon_Selected", "RS_NDVR" },
        TileCase { "network recorder", 2, "RUNNING", false, "NDVR_Icon_Normal", "RS_NDVR" },
        TileCase { "whole-home recorder selected", 3, "RUNNING", true, "WHDVR_Icon_Selected", "RS_WHDVR" },
        TileCase {
            "whole-home recorder shows selected anyway", 3, "RUNNING", false, "WHDVR_Icon_Selected", "RS_WHDVR" }));

TEST(RecorderTile, LaysOutIconOverNameAndFollowsItsDeviceAndSelection)
{
    auto device = std::make_shared<RSDevice>();
    device->deviceType = RSDevice::kSetTopBox;
    device->deviceName = "Living room";
    device->deviceState = "RUNNING";
    // The tile starts without a device, so its name and icon must stay empty until updateDevice
    // brings one.
    UIDVRDeviceView tile(ui::Rect(0, 0, 100, 103), nullptr);
    // The label begins 60 points down and fills what is left of the tile's height: 103 - 60 = 43.
    EXPECT_EQ(tile.dvrName()->frame(), ui::Rect(0, 60, 100, 43));
    EXPECT_TRUE(tile.dvrName()->text().empty());
    EXPECT_TRUE(tile.iconName().empty());
    tile.updateDevice(device);
    EXPECT_EQ(tile.iconName(), "DVR_Icon_Normal");
    // Selection alone has to choose the icon again, using the device the tile already holds.
    tile.updateSelected(true);
    EXPECT_EQ(tile.iconName(), "DVR_Icon_Selected");
    EXPECT_EQ(tile.dvrName()->text(), "Living room");
}

// ---------------------------------------------------------------------------------------------
// The dialog states

struct TapCase {
    const char* name;
    int state;
    bool selected, marked;
    // Empty where the tap must change nothing, which differs from a Tap that repeats the current
    // state.
    std::optional<ProgramDetailDialog::Tap> expected;
};

class RecordButtonTable : public testing::TestWithParam<TapCase> { };

TEST_P(RecordButtonTable, SwitchesTheState)
{
    const auto& c = GetParam();
    auto tap = ProgramDetailDialog::recordButtonTapped(c.state, c.selected, c.marked);
    // An assertion rather than an expectation: a mismatch ends the case here, so c.expected is
    // known to hold a value wherever tap does and can be dereferenced below.
    ASSERT_EQ(tap.has_value(), c.expected.has_value()) << c.name;
    if (tap) {
        EXPECT_EQ(tap->state, c.expected->state) << c.name;
        EXPECT_EQ(tap->selected, c.expected->selected) << c.name;
    }
}

// States are 0 for the details, 1 for the schedules and 2 for creating. An unselected button on a
// marked programme moves between 0 and 1, while an unmarked one leads from 0 to 2.
INSTANTIATE_TEST_SUITE_P(Table, RecordButtonTable,
    testing::Values(
        TapCase { "selected goes back to the details", 1, true, true, ProgramDetailDialog::Tap { 0, false } },
        TapCase { "not marked: create", 0, false, false, ProgramDetailDialog::Tap { 2, true } },
        TapCase { "marked, details: schedules", 0, false, true, ProgramDetailDialog::Tap { 1, true } },
        TapCase { "marked, schedules: details", 1, false, true, ProgramDetailDialog::Tap { 0, false } },
        TapCase { "marked, create: nothing", 2, false, true, std::nullopt }));

TEST(DialogStates, StoreUpdatesAndTaskEnds)
{
    EXPECT_EQ(ProgramDetailDialog::storeUpdated(2, true), 1);
    EXPECT_EQ(ProgramDetailDialog::storeUpdated(1, false), 2);
    // The details state stays as it is whether or not the programme is marked; a store update
    // moves the popover only between its schedules and the create state.
    EXPECT_EQ(ProgramDetailDialog::storeUpdated(0, true), 0);
    EXPECT_EQ(ProgramDetailDialog::storeUpdated(0, false), 0);

    auto conflict = ProgramDetailDialog::taskFinished(RSTask::kCreateSeries, RSTask::kStatusConflict, false);
    ASSERT_TRUE(conflict);
    // The programme is still unmarked after the refusal, so the popover goes back to the create
    // state, where another try is possible.
    EXPECT_EQ(conflict->state, 2);
    EXPECT_EQ(conflict->alertMessageKey, std::optional<std::string>("RS_FAILED_TO_CREATE_SCHEDULE_CONFLICTS_MSG"));
    auto created = ProgramDetailDialog::taskFinished(RSTask::kCreateSingle, 200, true);
    EXPECT_EQ(created->state, 1);
    EXPECT_FALSE(created->alertMessageKey);
    auto refused = ProgramDetailDialog::taskFinished(RSTask::kCreateSingle, RSTask::kStatusTransportFailure, false);
    EXPECT_EQ(refused->alertMessageKey, std::optional<std::string>("RS_FAILED_TO_CREATE_SCHEDULE_ALERT_MSG"));
    // A failed delete leaves the recording in the store: marked is true, so the schedules come
    // back, with the button deselected and an alert.
    auto deleted = ProgramDetailDialog::taskFinished(RSTask::kDeleteRecordSchedule, 500, true);
    EXPECT_EQ(deleted->state, 1);
    EXPECT_TRUE(deleted->deselectRecordButton);
    EXPECT_EQ(deleted->alertMessageKey, std::optional<std::string>("RS_FAILED_TO_DELETE_SCHEDULE_ALERT_MSG"));
    // An enable that ends well but finds the programme unmarked falls back to the details and
    // leaves the button's selection alone.
    auto enabled = ProgramDetailDialog::taskFinished(RSTask::kEnableRecordTask, 200, false);
    EXPECT_EQ(enabled->state, 0);
    EXPECT_FALSE(enabled->deselectRecordButton);
    EXPECT_FALSE(ProgramDetailDialog::taskFinished(RSTask::kBrowseRecordTasks, 200, true)) << "not the popover's kind";
}

}  // namespace
