/*
 * Checks the row contents as plain values first, then the cell that applies them, with presses
 * sent through a window. The helpers build recordings and groups around a fixed midnight, with
 * fixed date formats, so expected texts can be written out in full. A table test covers the image
 * names by state, two tests cover lone rows and an expanded group, and the last reuses one cell
 * for header, branch and lone rows in turn. A recording delegate collects the requests as short
 * strings, in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "scheduler/RSRecordTask.h"
#include "scheduler/RSRecordTasksGroup.h"
#include "screens/recordings/ContentViewForRemoteScheduleRecordingsCell.h"
#include "screens/recordings/RecordingsArtwork.h"
#include "screens/recordings/RecordingsCellContent.h"
#include "screens/recordings/RecordingsGroup.h"
#include "screens/recordings/RemoteScheduleRecordingsDelegate.h"
#include "screens/recordings/UITableViewCellForRemoteScheduleRecordings.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"  // once per program

namespace {

using Content = RecordingsCellContent;
using Column = RecordingsCellContent::StatusColumn;

const double kNow = 1767225600;  // 2026-01-01 00:00 UTC

// By default the recording starts one hour after the fixed time, at 1:00 in the morning UTC; the
// expected date text relies on that.
std::shared_ptr<RSRecordTask> recording(const std::string& id, const std::string& status, bool asset = false,
    int32_t deviceType = 1, double start = kNow + 3600)
{
    auto t = std::make_shared<RSRecordTask>();
    t->taskId = id;
    t->title = "Evening News";
    t->taskStatus = status;
    t->isFromAssetsList = asset;
    t->isValid = true;
    t->channelName = "One";
    // Type 3 also gets the set-top box's name, so the name says nothing about the recorder type;
    // tests that care look at the icon.
    t->deviceName = deviceType == 2 ? "Network DVR" : "Living room";
    t->deviceType = deviceType;
    t->startDate = platform::Date { start };
    t->startTimeInterval = start;
    return t;
}

// Groups start collapsed; a test that needs the other form sets the flag itself. Other attributes
// can be passed to leave out the title, without touching the tasks.
std::shared_ptr<RecordingsGroup> groupOf(std::vector<std::shared_ptr<RSRecordTask>> tasks,
    std::optional<platform::Value::Dictionary> attributes
    = platform::Value::Dictionary { { "title", std::string("Evening News") }, { "channelName", std::string("One") } })
{
    auto g = std::make_shared<RSRecordTasksGroup>();
    g->groupAttributes = std::move(attributes);
    g->relatedRSRecordTasks = std::move(tasks);
    return RecordingsGroup::recordingsGroup(g, false, platform::Date { kNow });
}

const platform::DateFormat& dateFormat()
{
    // Made on the first call and kept, so the returned reference stays valid while the tests run.
    static auto f = platform::DateFormat::withTemplate("EEEEMMMMd", "en_US", "UTC");
    return f;
}
const platform::DateFormat& timeFormat()
{
    static auto f = platform::DateFormat::shortTime("en_US", "UTC");
    return f;
}

Content contentOf(const std::shared_ptr<RSRecordTask>& task, const RecordingsGroup& group)
{
    // A null pointer passes through as a null task and so asks for the header row.
    return Content::forRow(task.get(), group, dateFormat(), timeFormat());
}

// One line of the state table: the image name expected in each column, with "" for no image.
struct ImageCase {
    int status;
    const char* single;
    const char* lastChild;
    const char* otherChild;
};

class RecordingsStatusImages : public testing::TestWithParam<ImageCase> { };

// Records what the cells ask for.
struct Presses : RemoteScheduleRecordingsDelegate {
    void requestExpandGroup(const std::shared_ptr<RecordingsGroup>&) override { calls.push_back("expand"); }
    void requestShrinkGroup(const std::shared_ptr<RecordingsGroup>&) override { calls.push_back("shrink"); }
    void requestDeleteOfSingleTask(
        const std::shared_ptr<RSRecordTask>& t, const std::shared_ptr<RecordingsGroup>&) override
    {
        // The verb is followed by the task id, so one comparison checks both which request came
        // and for which recording. The group is not noted.
        calls.push_back("delete " + t->taskId);
    }
    void requestEnableRecordingTask(
        const std::shared_ptr<RSRecordTask>& t, const std::shared_ptr<RecordingsGroup>&) override
    {
        calls.push_back("enable " + t->taskId);
    }
    // Kept in order of arrival; a test that starts a new sequence clears it first.
    std::vector<std::string> calls;
};

// A tap as a finger makes it, at the centre of the view, through the window's hit testing.
void tap(ui::Window& window, ui::View& target)
{
    // The target has to be inside the window, since its centre is converted to window coordinates.
    // Going through hit testing instead of calling the handler lets a disabled button refuse the
    // tap.
    window.tap(target.convertPointTo(target.bounds().center(), &window));
}

}  // namespace

TEST_P(RecordingsStatusImages, EachStateHasItsImageInEachColumn)
{
    const auto& c = GetParam();
    EXPECT_EQ(Content::statusImage(c.status, Column::Single), c.single);
    EXPECT_EQ(Content::statusImage(c.status, Column::LastChild), c.lastChild);
    EXPECT_EQ(Content::statusImage(c.status, Column::OtherChild), c.otherChild);
    // Names are also looked up in the artwork, so a name that no drawing exists for fails here
    // rather than showing as a gap on screen. Empty names mean no image and are skipped.
    for (const char* name : { c.single, c.lastChild, c.otherChild })
        if (*name) {
            EXPECT_FALSE(RecordingsArtwork::imageNamed(name).isNull()) << name << " is drawn";
        }
}

// State 0 has a blank image for a lone row and none for branches. The last argument names the
// cases "status1" and so on; test names must be unique and may hold just letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, RecordingsStatusImages,
    testing::Values(ImageCase { 1, "Cell_Done", "Cell_End_Tree_Done", "Cell_Tree_Done" },
        ImageCase { 2, "Cell_Recording", "Cell_End_Tree_Recording", "Cell_Tree_Recording" },
        ImageCase { 3, "Cell_Scheduled", "Cell_End_Tree_Scheduled", "Cell_Tree_Scheduled" },
        ImageCase { 4, "Cell_Disabled", "Cell_End_Tree_Disabled", "Cell_Tree_Disabled" },
        ImageCase { 5, "Cell_Warning", "Cell_End_Tree_Warning", "Cell_Tree_Warning" },
        ImageCase { 0, "Cell_Empty", "", "" }),
    [](const auto& info) { return "status" + std::to_string(info.param.status); });

TEST(RecordingsCellContent, RecordingRowsShowStateActionAndRecorder)
{
    // A recorded asset alone in its group: its state, delete, and the set-top box icon.
    auto done = recording("a1", "DONE_FULL", true);
    // The temporary group lives until the end of this statement, which is enough because the
    // content holds its own strings.
    auto c = contentOf(done, *groupOf({ done }));
    EXPECT_EQ(c.kind, Content::Kind::Single);
    EXPECT_EQ(c.background, "Row_Background_Master");
    EXPECT_EQ(c.groupButtonImage, "Cell_Done");
    EXPECT_FALSE(c.groupButtonEnabled);
    EXPECT_EQ(c.actionButtonImage, "Cell_Delete");
    EXPECT_TRUE(c.actionButtonEnabled);
    EXPECT_EQ(c.action, Content::Action::Delete);
    EXPECT_EQ(c.title, "Evening News");
    // The start is 3600 seconds after midnight. Before "AM" stands a narrow no-break space, so an
    // ordinary space in the expected text would not match.
    EXPECT_EQ(c.date, "Thursday, January 1 at 1:00\u202fAM");
    EXPECT_EQ(c.channel, "One");
    EXPECT_EQ(c.device, "Living room");
    EXPECT_EQ(c.deviceImage, "Device_Icon_Scheduled");
    EXPECT_EQ(c.titleStyle, Content::Style::Bold);

    // A disabled record task: enable instead of delete, on the network recorder.
    auto disabled = recording("t1", "IDLE.ATRISK", false, 2);
    c = contentOf(disabled, *groupOf({ disabled }));
    EXPECT_EQ(c.groupButtonImage, "Cell_Disabled");
    EXPECT_EQ(c.actionButtonImage, "Cell_Add");
    EXPECT_EQ(c.action, Content::Action::Enable);
    EXPECT_EQ(c.deviceImage, "Device_Icon_NDVR");

    // The whole-home recorder has no icon; a recording without a title is untitled.
    auto home = recording("w1", "IDLE.READY", false, 3);
    // The group still has "Evening News" as its title, so the placeholder below also shows that a
    // recording row uses its own title and not the group's.
    home->title.clear();
    c = contentOf(home, *groupOf({ home }));
    EXPECT_EQ(c.deviceImage, "");
    EXPECT_EQ(c.title, "Untitled");
    EXPECT_EQ(c.groupButtonImage, "Cell_Scheduled");

    // Texts of the recorder are cleaned for the screen.
    auto odd = recording("o1", "IDLE.READY");
    // The line break becomes a space and the escape character disappears; the tab in the
    // recorder's name becomes a space too.
    odd->title = "Line\none\x1b";
    odd->deviceName = "Box\t2";
    c = contentOf(odd, *groupOf({ odd }));
    EXPECT_EQ(c.title, "Line one");
    EXPECT_EQ(c.device, "Box 2");
}

TEST(RecordingsCellContent, AnExpandedGroupOfThreeIsAHeaderAndABranchPerRecording)
{
    // The starts lie 7200 and 600 seconds before the fixed time and 86400 after it. The second is
    // therefore nearest and supplies the header's state word and date, 23:50 on the evening
    // before.
    auto first = recording("1", "DONE_FULL", true, 1, kNow - 7200);
    auto second = recording("2", "ACTIVE.RECORDING.FROMSTART.OK", false, 1, kNow - 600);
    auto third = recording("3", "IDLE.ATRISK", false, 2, kNow + 86400);
    auto group = groupOf({ first, second, third });
    group->setGroupIsExpanded(true);

    auto header = contentOf(nullptr, *group);
    EXPECT_EQ(header.kind, Content::Kind::Header);
    EXPECT_EQ(header.groupButtonImage, "Cell_Group_Expanded");
    EXPECT_TRUE(header.groupButtonEnabled);
    EXPECT_EQ(header.actionButtonImage, "Cell_Empty");
    EXPECT_TRUE(header.actionImageDisabledToo);
    EXPECT_FALSE(header.actionButtonEnabled);
    EXPECT_EQ(header.title, "Evening News");
    EXPECT_EQ(header.channel, "One");
    EXPECT_EQ(header.groupDate1, "Recording now") << "the recording nearest to now gives the date";
    EXPECT_EQ(header.groupDate2, "Wednesday, December 31 at 11:50\u202fPM");
    EXPECT_EQ(header.device, "");
    EXPECT_EQ(header.deviceImage, "");

    std::vector<std::string> images;
    for (const auto& t : { first, second, third }) {
        auto row = contentOf(t, *group);
        EXPECT_EQ(row.kind, Content::Kind::Child);
        EXPECT_EQ(row.background, "Row_Background_Child");
        EXPECT_EQ(row.channel, "") << "the header names the channel";
        EXPECT_EQ(row.titleStyle, Content::Style::Regular);
        images.push_back(row.groupButtonImage);
    }
    // The state picks the end of each name and the position picks the prefix: just the third
    // recording, last in the group, gets the end piece of the branch.
    EXPECT_EQ(images, (std::vector<std::string> { "Cell_Tree_Done", "Cell_Tree_Recording", "Cell_End_Tree_Disabled" }));

    // The last branch is the very last object, not one that only looks the same.
    auto lookalike = third->copy();
    // The copy has the same state but another address, so it gets the ordinary branch image.
    EXPECT_EQ(contentOf(lookalike, *group).groupButtonImage, "Cell_Tree_Disabled");

    group->setGroupIsExpanded(false);
    EXPECT_EQ(contentOf(nullptr, *group).groupButtonImage, "Cell_Group_Collapsed");
    // Both recordings have a title, yet the header is untitled, because it reads the group's
    // attributes alone.
    auto untitled = groupOf({ first, second }, platform::Value::Dictionary { { "channelName", std::string("One") } });
    EXPECT_EQ(contentOf(nullptr, *untitled).title, "Untitled");
}

TEST(RecordingsCell, PressesGoToTheDelegateAndASetUpForgetsTheRowBefore)
{
    platform::ScopedManualClock clock;
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
    window->makeKeyAndVisible();
    // Shared by all the set-ups below, so the calls of several rows can be compared as one
    // sequence.
    auto presses = std::make_shared<Presses>();
    auto cell
        = UITableViewCellForRemoteScheduleRecordings::uiTableViewCellForRemoteScheduleRecordingsWithDelegate(presses);
    window->addSubview(cell);
    // The identifier has no final "s", unlike the class name.
    EXPECT_EQ(cell->reuseIdentifier(), "UITableViewCellForRemoteScheduleRecording");
    const auto& o = *cell->outlets();

    auto disabled = recording("t1", "IDLE.ATRISK");
    auto asset = recording("a1", "DONE_FULL", true);
    // The disabled task comes second, which makes it the last branch and explains the end-piece
    // image expected further down.
    auto pair = groupOf({ asset, disabled });

    // The header of a collapsed group: the group button expands; the action button does nothing.
    cell->setupWithRemoteScheduleTask(nullptr, pair, dateFormat(), timeFormat());
    // A disabled action button and an enabled group button are what tell a header from a recording
    // row when it comes to presses.
    EXPECT_TRUE(o.scheduleGroupBtn()->isEnabled());
    EXPECT_FALSE(o.scheduleActionBtn()->isEnabled());
    EXPECT_FALSE(o.recordingGroupDate2()->text().empty());
    tap(*window, *o.scheduleGroupBtn());
    tap(*window, *o.scheduleActionBtn());
    cell->actionButtonIsPressed();  // no recording in a header row, whatever calls it
    // The delegate here just notes the request and changes nothing, so the test expands the group
    // itself. The cell is then set up again to take on the new state.
    pair->setGroupIsExpanded(true);
    cell->setupWithRemoteScheduleTask(nullptr, pair, dateFormat(), timeFormat());
    tap(*window, *o.scheduleGroupBtn());
    // Four presses or calls were made but two requests arrived: the tap on the action button and
    // the direct call must leave no trace.
    EXPECT_EQ(presses->calls, (std::vector<std::string> { "expand", "shrink" }));

    // The same cell reused for a child row: the header's texts are gone, the group button shows
    // the state and takes no press; the action enables the disabled task.
    presses->calls.clear();
    // No new cell is made, so a text left over from the header would show up in the checks that
    // follow.
    cell->setupWithRemoteScheduleTask(disabled, pair, dateFormat(), timeFormat());
    EXPECT_EQ(o.recordingGroupDate1()->text(), "");
    EXPECT_EQ(o.recordingGroupDate2()->text(), "");
    // Empty although the recording has a channel, because a branch leaves it to the header.
    EXPECT_EQ(o.channelName()->text(), "");
    EXPECT_EQ(o.deviceName()->text(), "Living room");
    EXPECT_FALSE(o.scheduleGroupBtn()->isEnabled());
    EXPECT_EQ(cell->content().groupButtonImage, "Cell_End_Tree_Disabled");
    // This tap must not appear in the list compared below; the state image is no button in a
    // recording row.
    tap(*window, *o.scheduleGroupBtn());
    tap(*window, *o.scheduleActionBtn());
    // Then a single recorded asset: delete.
    auto alone = groupOf({ asset });
    // The same recording that was a branch in the pair is now alone in its group, so its channel
    // name appears.
    cell->setupWithRemoteScheduleTask(asset, alone, dateFormat(), timeFormat());
    EXPECT_EQ(o.channelName()->text(), "One");
    tap(*window, *o.scheduleActionBtn());
    // One list covers both rows: the branch row asked to enable and the lone row to delete, each
    // with its own id. A stale task in the reused cell would show here as a wrong id.
    EXPECT_EQ(presses->calls, (std::vector<std::string> { "enable t1", "delete a1" }));

    // Back to a header: nothing of the recording row is left.
    cell->setupWithRemoteScheduleTask(nullptr, pair, dateFormat(), timeFormat());
    EXPECT_EQ(o.recordingDate()->text(), "");
    EXPECT_EQ(o.deviceName()->text(), "");
    // The recorder's icon must be cleared as well as the texts, since a header has no recorder.
    EXPECT_TRUE(o.deviceWithStatusImg()->image().isNull());
    // With no task kept, a press in the header can't reach the recording shown before.
    EXPECT_FALSE(cell->assignedTask());
}
