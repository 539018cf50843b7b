/*
 * Drives the Recordings tab as a user would, with taps on its real buttons, and reads the result
 * back from the rows and outlets. The fixture's fake service supplies the recordings and answers
 * the delete and enable calls, so a tap runs through cell, controller, list logic and manager and
 * returns as a changed list. Most checks compare titles(), which joins the row titles with "|" and
 * puts "-" before a recording inside an open group. Recordings have to be added before
 * showTheTab() for the first display to hold them; anything added later needs a refresh of the
 * manager.
 */
#include <gtest/gtest.h>

#include "screens/recordings/RecordingsScreenTestSupport.h"
#include "ui/ActivityIndicatorView.h"

using namespace rectest;

namespace {

// Also stands for "every group closed": an open group would add entries with a leading "-", so
// comparing with this text checks order and collapse state together.
const char* const kByTitle = "Cooking Together|Deep Sea Documentary|Evening News|Formula 1: Grand Prix|Quiz Night";

}  // namespace

// The list starts sorted by title, which is why the first tap on the title header already reverses
// it. A tap on another header moves the selected look there, and a second tap on that header gives
// the exact reverse of its first order.
TEST_F(RecordingsScreen, ShowsTheGroupsSortedByTitleAndAHeaderTapSortsAgain)
{
    addTheRecordings();
    showTheTab();
    EXPECT_EQ(titles(), kByTitle);
    EXPECT_TRUE(tableShown());
    EXPECT_TRUE(controller->noRecordingsMsgLabel()->isHidden());
    EXPECT_FALSE(controller->activityView()->isAnimating());
    EXPECT_EQ(controller->titleBtn()->currentTitle(), "Title");
    EXPECT_EQ(controller->dateBtn()->currentTitle(), "Date");
    EXPECT_EQ(controller->channelBtn()->currentTitle(), "Channel");
    EXPECT_EQ(controller->deviceBtn()->currentTitle(), "Recorder");
    EXPECT_TRUE(controller->titleBtn()->isSelected());
    EXPECT_FALSE(controller->dateBtn()->isSelected());

    tap(*controller->titleBtn());
    EXPECT_EQ(titles(), "Quiz Night|Formula 1: Grand Prix|Evening News|Deep Sea Documentary|Cooking Together");
    EXPECT_TRUE(controller->titleBtn()->isSelected());

    // By the start nearest to now: the news group by the recording running now.
    tap(*controller->dateBtn());
    EXPECT_EQ(titles(), "Formula 1: Grand Prix|Deep Sea Documentary|Evening News|Quiz Night|Cooking Together");
    EXPECT_TRUE(controller->dateBtn()->isSelected());
    EXPECT_FALSE(controller->titleBtn()->isSelected());
    tap(*controller->dateBtn());
    EXPECT_EQ(titles(), "Cooking Together|Quiz Night|Evening News|Deep Sea Documentary|Formula 1: Grand Prix");

    // A group of recordings on two recorders names none, so by recorder it sorts first.
    tap(*controller->deviceBtn());
    // Compares the 16 characters of "Cooking Together", the first row; the order of the rows after
    // it is left open.
    EXPECT_EQ(titles().substr(0, 16), "Cooking Together");
    EXPECT_TRUE(controller->deviceBtn()->isSelected());
    EXPECT_FALSE(controller->dateBtn()->isSelected());
}

// Opening a group inserts its recordings directly below its header row, and closing it has to
// restore exactly the list from before.
TEST_F(RecordingsScreen, AGroupOpensAndClosesByATapOnItsButton)
{
    addTheRecordings();
    showTheTab();
    auto news = row("Evening News");
    ASSERT_TRUE(news);
    EXPECT_EQ(news->content().groupButtonImage, "Cell_Group_Collapsed");
    tap(*news->outlets()->scheduleGroupBtn());
    // Three rows come in after the third one, and the expected text ends at the seventh row
    // without "Quiz Night", so titles() does not reach the end of a list this long.
    EXPECT_EQ(titles(),
        "Cooking Together|Deep Sea Documentary|Evening News|-Evening News|-Evening News|-Evening News|"
        "Formula 1: Grand Prix");
    auto shown = rows();
    // Indexes up to 5 are read below, so a shorter list has to stop the test here.
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(shown[2]->content().groupButtonImage, "Cell_Group_Expanded");
    EXPECT_EQ(shown[3]->content().groupButtonImage, "Cell_Tree_Done");
    EXPECT_EQ(shown[4]->content().groupButtonImage, "Cell_Tree_Recording");
    // The last recording of a group has an image of its own, which ends the tree line:
    // "Cell_End_Tree_" where the rows above it have "Cell_Tree_".
    EXPECT_EQ(shown[5]->content().groupButtonImage, "Cell_End_Tree_Scheduled");

    // A recording's status mark is no button.
    tap(*shown[4]->outlets()->scheduleGroupBtn());
    EXPECT_EQ(rows().size(), shown.size());

    tap(*rows()[2]->outlets()->scheduleGroupBtn());
    EXPECT_EQ(titles(), kByTitle);

    // Expand all, and the same button closes them all again.
    tap(*controller->expandBtn());
    EXPECT_TRUE(controller->expandBtn()->isSelected());
    // 52 characters are the header (16), a separator, and two child titles of 17 with a separator
    // between them: 16 + 1 + 17 + 1 + 17.
    EXPECT_EQ(titles().substr(0, 52), "Cooking Together|-Cooking Together|-Cooking Together");
    tap(*controller->expandBtn());
    EXPECT_FALSE(controller->expandBtn()->isSelected());
    EXPECT_EQ(titles(), kByTitle);
}

// One row of the parameter table. Both parameterized tests run with it: the first counts the
// requests to the path, the second makes that same path fail.
struct OperationCase {
    const char* name;
    const char* title;  // the single recording whose action button is tapped
    const char* path;  // the service call
    const char* faultyMessage;  // with that call failing: the alert's message
};

class RecordingsScreenOperation : public RecordingsScreen, public testing::WithParamInterface<OperationCase> { };

// Checks the state between tap and answer as well as the one after it, so the operation must still
// be pending when tap() returns.
TEST_P(RecordingsScreenOperation, HidesTheTableWhileItRunsAndShowsItAfter)
{
    const auto& c = GetParam();
    addTheRecordings();
    showTheTab();
    auto target = row(c.title);
    ASSERT_TRUE(target);
    tap(*target->outlets()->scheduleActionBtn());
    EXPECT_FALSE(tableShown()) << "while the scheduler carries it out";
    EXPECT_TRUE(controller->activityView()->isAnimating());
    EXPECT_FALSE(controller->activityView()->isHidden());
    ASSERT_TRUE(operationDone());
    EXPECT_EQ(fake.requestCount(c.path), 1u);
    EXPECT_TRUE(tableShown());
    EXPECT_FALSE(controller->activityView()->isAnimating());
    EXPECT_TRUE(controller->activityView()->isHidden());
    EXPECT_FALSE(ui::AlertView::visibleAlert()) << "no alert after a success";
    // Enabling keeps the row and changes its images, while deleting removes it, hence the two
    // branches. The std::string makes this a comparison of text; two const char* would compare
    // addresses.
    if (std::string(c.title) == "Quiz Night") {
        auto quiz = row("Quiz Night");
        ASSERT_TRUE(quiz);
        EXPECT_EQ(quiz->content().groupButtonImage, "Cell_Scheduled") << "enabled again: waiting to record";
        EXPECT_EQ(quiz->content().actionButtonImage, "Cell_Delete");
    } else {
        EXPECT_FALSE(row(c.title)) << "deleted";
    }
}

TEST_P(RecordingsScreenOperation, AFailureIsAnAlertAndTheTableComesBack)
{
    const auto& c = GetParam();
    addTheRecordings();
    showTheTab();
    // The fault goes in after the tab has loaded and covers the operation's path, so the list is
    // filled normally and the tap is what fails.
    fake.injectFault(c.path, { 500, "" });
    tap(*row(c.title)->outlets()->scheduleActionBtn());
    EXPECT_FALSE(tableShown());
    ASSERT_TRUE(operationDone());
    auto alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Recordings");
    EXPECT_EQ(alert->message(), c.faultyMessage);
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    EXPECT_TRUE(tableShown());
    EXPECT_TRUE(row(c.title)) << "still there";
    // visibleAlert() is asked without naming a screen, so an alert left open could still be found
    // by a later test that expects none.
    alert->dismissWithClickedButtonIndex(0, false);
}

// Two cases through two tests give four runs. They are named by index because GoogleTest allows no
// spaces in a parameter name.
INSTANTIATE_TEST_SUITE_P(Table, RecordingsScreenOperation,
    testing::Values(
        OperationCase { "delete a recorded asset", "Formula 1: Grand Prix", "ContentManager/DeleteRecordedAsset",
            "The recording could not be deleted. Please try again later." },
        OperationCase { "enable a disabled recording", "Quiz Night", "ScheduleManager/EnableRecordTask",
            "The recording could not be enabled. Please try again later." }),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(RecordingsScreen, WithoutRecordingsTheMessageShowsInTheTablesPlace)
{
    showTheTab();
    EXPECT_FALSE(tableShown());
    EXPECT_FALSE(controller->noRecordingsMsgLabel()->isHidden());
    EXPECT_EQ(controller->noRecordingsMsgLabel()->text(), "You have no recordings.");

    // The last one deleted: the message comes back, and no empty table over it.
    fake.addRecordedAsset(asset("race", 102, kNetwork, "Formula 1: Grand Prix", "2025-12-28T13:00:00Z"));
    // The new asset exists so far in the fake service alone; the refresh brings it into the
    // manager, and the test then waits for the row itself to appear.
    manager->refreshScheduledRecordings(nullptr);
    ASSERT_TRUE(settle([&] { return row("Formula 1: Grand Prix") != nullptr; }, 0));
    EXPECT_TRUE(controller->noRecordingsMsgLabel()->isHidden());
    tap(*row("Formula 1: Grand Prix")->outlets()->scheduleActionBtn());
    ASSERT_TRUE(operationDone());
    // The operation is over, yet the table stays hidden: an empty list hides it just as a running
    // operation does.
    EXPECT_FALSE(tableShown());
    EXPECT_FALSE(controller->noRecordingsMsgLabel()->isHidden());
}

// The header line keeps its height, so the table takes the content view's whole gain of 277, and
// the second tap has to give back exactly that.
TEST_F(RecordingsScreen, TheListTakesThePlayerAreaInFullScreenAndWithoutPlayback)
{
    addTheRecordings();
    showTheTab();
    const double before = controller->recordingsTable()->frame().size.height;
    tap(*controller->toggleFullscreenMode());
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_TRUE(controller->currentModeIsFullscreen());
    EXPECT_EQ(controller->recordingsTable()->frame().size.height, before + 277);
    EXPECT_EQ(controller->remoteSchedulesRootView()->frame().origin.y, 0);
    tap(*controller->toggleFullscreenMode());
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(controller->recordingsTable()->frame().size.height, before);
}

// Without playback the content view starts at the top with no tap, and the toggle is hidden.
TEST_F(RecordingsScreen, WithoutPlaybackTheListCoversThePlayerAreaFromTheStart)
{
    addTheRecordings();
    showTheTab(false);
    EXPECT_EQ(controller->remoteSchedulesRootView()->frame().origin.y, 0);
    EXPECT_TRUE(controller->toggleFullscreenMode()->isHidden());
    EXPECT_EQ(titles(), kByTitle);
}
