/*
 * Opens the guide through the shared fixture, acts on it as a user, a paired device, the scheduler
 * or the clock would, and reads back cells, offsets and playing state. Rows are built over several
 * turns of the run loop, so the tests wait with waitForGuide or drain the loop before they judge
 * what a row holds. A rebuild replaces cells, so a cell is looked up by row and time again
 * afterwards instead of being kept. Time comes from the fixture's manual clock, which stands at
 * 20:45 until advanceMainLoop moves it. Notifications are handled within the post itself, so their
 * effects are checked without waiting.
 */
#include <gtest/gtest.h>

#include "browsing/composites/TVChannelLineupWithEPGBrowser.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "screens/details/ProgramDetailedInfoViewController.h"
#include "screens/livetv/LiveTVGuideTestSupport.h"
#include "shell/SharedDetailInfoController.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"
#include "ui/Label.h"
#include "ui/PopoverController.h"

using namespace livetvtest;

namespace {

// Vertical offsets below are written in rows: an offset of 3 * kRow puts row 3 at the top edge.
constexpr double kRow = LiveTVGuideGeometry::kRowHeight;

class LiveTVControllerIntegrationTest : public LiveTVGuideFixture { };

// Finds the cell whose span holds the time, counting the start but not the end: at exactly 22:00
// the programme beginning then is returned, not the one ending. Null means the row holds no such
// cell, which is also how a test sees that a cell was let go. The pointer does not keep the cell
// alive.
UIControlForEPGProgram* programmeAt(const LiveTVController& controller, int channel, double time)
{
    for (auto* cell : programmeCells(controller, channel))
        if (cell->startTime() <= time && time < cell->endTime()) return cell;
    return nullptr;
}

}  // namespace

TEST_F(LiveTVControllerIntegrationTest, TheVisibleRowsFillFromTheBottomUpWithTheProgrammesOfTheVisibleWindow)
{
    open();
    const auto& g = controller->geometry();
    EXPECT_EQ(g.visibleChannelsRange(), (GuideRowRange { 0, 6 }));
    EXPECT_EQ(controller->guideOutlets().epgSV->contentOffset().x, LiveTVGuideGeometry::kInitialXoffset);
    // The fixture's line-up has twelve channels, rows 0 to 11, so row 11 checked below is the last
    // one.
    EXPECT_EQ(controller->guideOutlets().channelsSV->contentSize().height, 12 * kRow);
    for (int row = 0; row < 6; ++row) {
        EXPECT_TRUE(findControlForChannelIndex(*controller->guideOutlets().channelsSV, row)) << row;
        for (auto* cell : programmeCells(*controller, row)) {
            // A cell has to overlap the window, not lie inside it: a programme that began before
            // the left edge still belongs to the row.
            EXPECT_LE(cell->startTime(), g.visibleEPGEndDate().secondsSince1970) << "only the visible window";
            EXPECT_GE(cell->endTime(), g.visibleEPGStartDate().secondsSince1970);
        }
        EXPECT_EQ(programmeCells(*controller, row).size(), 2u) << "20:00-22:00 and 22:00-24:00";
    }
    EXPECT_FALSE(findControlForChannelIndex(*controller->guideOutlets().channelsSV, 11)) << "far rows hold no cells";

    // A pass at the same place has nothing to build: every row was made for this window.
    controller->refreshUIForNewSVPositions(true);
    EXPECT_TRUE(controller->epgForChannelsToRefresh().empty());
    // Half an hour later in the guide, a pass builds the bottom row first, then one row per turn of
    // the run loop.
    controller->guideOutlets().epgSV->setContentOffset({ LiveTVGuideGeometry::kInitialXoffset + 180, 0 });
    controller->refreshUIForNewSVPositions(true);
    // Row 5 was built inside the call, so it is missing here; the queue holds the five rows still
    // waiting for their turn.
    EXPECT_EQ(controller->epgForChannelsToRefresh(), (std::vector<int32_t> { 0, 1, 2, 3, 4 }));
    qvtest::drainMainLoop();
    EXPECT_TRUE(controller->epgForChannelsToRefresh().empty());
    // Half an hour further on the window still touches the same two programmes, so a count above
    // two would mean that the second build had kept the old cells beside the new ones.
    EXPECT_EQ(programmeCells(*controller, 5).size(), 2u) << "building again adds no cells";
    auto* row = findViewForAllEPGProgramsForChannelWithIndex(*controller->guideOutlets().epgSV, 5);
    int lines = 0;
    // Counts by tag among the direct subviews. The row has been built twice by now, so a build
    // that added its line without checking for an earlier one would give 2.
    for (const auto& sub : row->subviews())
        lines += sub->tag() == 2101;
    EXPECT_EQ(lines, 1) << "one foot line per row, however often the row is built";

    // Back at the first place: the rows still hold its cells, so nothing is built again.
    controller->guideOutlets().epgSV->setContentOffset({ LiveTVGuideGeometry::kInitialXoffset, 0 });
    controller->refreshUIForNewSVPositions(true);
    EXPECT_TRUE(controller->epgForChannelsToRefresh().empty());
}

TEST_F(LiveTVControllerIntegrationTest, OneScrollIsOnePassAndTheThreeScrollViewsMoveTogether)
{
    open();
    auto& grid = *controller->guideOutlets().epgSV;
    auto& ruler = *controller->guideOutlets().timelineSV;
    auto& column = *controller->guideOutlets().channelsSV;

    // The counter is a running total that opening the guide may already have raised, so it is read
    // just before each scroll and compared by difference.
    uint64_t passes = controller->scrollSynchronisationPasses();
    // Moves both ways at once: the ruler must take the 900 points across and the channel column
    // the two rows down. Setting those two offsets must not be taken for new scrolls, or the count
    // would rise by more than one.
    grid.setContentOffset({ 900, 2 * kRow });
    EXPECT_EQ(controller->scrollSynchronisationPasses(), passes + 1) << "the offsets it sets do not call back";
    EXPECT_EQ(ruler.contentOffset().x, 900);
    EXPECT_EQ(column.contentOffset().y, 2 * kRow);

    passes = controller->scrollSynchronisationPasses();
    column.setContentOffset({ 0, 4 * kRow });
    EXPECT_EQ(controller->scrollSynchronisationPasses(), passes + 1);
    // The column scrolls vertically, so the grid takes its y and has to keep the x of 900 from the
    // scroll before.
    EXPECT_EQ(grid.contentOffset(), (ui::Point { 900, 4 * kRow }));

    // Not before the earliest time that can be shown (the timeline start just after login).
    ruler.setContentOffset({ -300, 0 });
    // The view that was scrolled is corrected too, not just the one following it; otherwise ruler
    // and grid would stand at different times.
    EXPECT_EQ(ruler.contentOffset().x, controller->geometry().minimumXoffsetOfEPG());
    EXPECT_EQ(grid.contentOffset().x, controller->geometry().minimumXoffsetOfEPG());
    EXPECT_EQ(grid.contentOffset().y, 4 * kRow) << "the rows stay";

    // At rest the rows of the new place are built, and the far ones let go.
    column.setContentOffset({ 0, 6 * kRow });
    // Setting an offset is not a gesture and has no glide to end, so the test reports the end
    // itself to have the place treated as at rest.
    controller->scrollViewDidEndDecelerating(column);
    ASSERT_TRUE(waitForGuide());
    // Row 6 is now the first visible row. With five rows kept above it the kept cells begin at row
    // 1, so row 0 just falls out.
    EXPECT_FALSE(findControlForChannelIndex(column, 0)) << "row 0 is more than five rows above";
    EXPECT_TRUE(findControlForChannelIndex(column, 11));
}

// A quick drag across the grid and let go: the guide glides on later in the day with the ruler in
// step, and the place where it comes to rest is built.
TEST_F(LiveTVControllerIntegrationTest, AFlungGridGlidesOnWithTheRulerAndIsBuiltWhereItRests)
{
    open();
    auto& grid = *controller->guideOutlets().epgSV;
    auto& ruler = *controller->guideOutlets().timelineSV;
    // With no target view the rectangle comes out in window coordinates, which the window's mouse
    // calls below expect.
    const ui::Rect inWindow = grid.convertRectTo(grid.bounds(), nullptr);
    ui::Point at { inWindow.midX(), inWindow.midY() };
    window->mouseDown(at);
    // Four moves of 30 points, a sixtieth of a second apart, make 120 points in 4/60 s, about 1800
    // points a second at release. The clock has to advance between the moves, since a speed needs
    // time between positions. Dragging left brings later times into view.
    for (int i = 0; i < 4; ++i) {
        qvtest::advanceMainLoop(clock.clock(), 1.0 / 60);
        at.x -= 30;
        window->mouseMoved(at);
    }
    window->mouseUp(at);
    ASSERT_TRUE(grid.isDecelerating());
    const double released = grid.contentOffset().x;
    qvtest::advanceMainLoop(clock.clock(), 0.25);
    EXPECT_TRUE(grid.isDecelerating());
    // At 1800 points a second an unbraked quarter second would cover 450 points, so 200 leaves
    // room for the slowing down while still ruling out a grid that stopped at release.
    EXPECT_GT(grid.contentOffset().x, released + 200) << "the grid glides on";
    EXPECT_EQ(ruler.contentOffset().x, grid.contentOffset().x);
    qvtest::advanceMainLoop(clock.clock(), 5);
    EXPECT_FALSE(grid.isDecelerating());
    EXPECT_EQ(ruler.contentOffset().x, grid.contentOffset().x);

    ASSERT_TRUE(waitForGuide());
    // A minute inside the left edge, so that a programme change lying right at the edge does not
    // decide the lookup.
    const double shown = controller->geometry().visibleEPGStartDate().secondsSince1970 + 60;
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(programmeAt(*controller, row, shown)) << "row " << row << " has the programme at the left edge";
}

TEST_F(LiveTVControllerIntegrationTest, ChannelZeroStartsByItselfOnceAndTheMarksFollowThePlayer)
{
    open();
    // The automatic start comes on a later turn of the run loop, not within open(), so the test
    // waits for the first play to be recorded.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !app->plays.empty(); }));
    ASSERT_EQ(app->plays.size(), 1u);
    EXPECT_EQ(app->plays[0].source, "PLAY_FROM_UI");
    EXPECT_EQ(controller->playingChannelIndex(), 0);
    // The flag drops with the first start. This is what keeps the later passes below from starting
    // channel 0 a second time.
    EXPECT_FALSE(controller->enableAutoPlaybackWithFirstPosibleChannel());
    auto* onAir = programmeAt(*controller, 0, kNow);
    ASSERT_TRUE(onAir);
    EXPECT_TRUE(onAir->nowPlaying());
    EXPECT_TRUE(findControlForChannelIndex(*controller->guideOutlets().channelsSV, 0)->nowPlaying());
    EXPECT_EQ(findViewForAllEPGProgramsForChannelWithIndex(*controller->guideOutlets().epgSV, 0)->backgroundColor(),
        ui::Color::blackColor().withAlpha(0.3));
    EXPECT_FALSE(controller->guideOutlets().currentChannelName->text().empty());
    // Kept to show further down that the guide was not already at row 3, without which the scroll
    // check there would prove nothing.
    const double before = controller->guideOutlets().epgSV->contentOffset().y;

    // More reports of channel 0 start nothing again.
    controller->refreshUIForNewSVPositions(true);
    ASSERT_TRUE(waitForGuide());
    EXPECT_EQ(app->plays.size(), 1u);

    // A paired device pushes channel 3: the marks move there and the guide scrolls to it and to the
    // start of its programme on air (20:00).
    auto third = controller->channelLineupWithEPGBrowser()->getTVChannelExtendedInfoForChannelAtIndex(3);
    ASSERT_TRUE(third);
    // The source given with the start decides what the guide does: this one moves the marks and
    // scrolls, while "PLAY_FROM_UI" further down moves the marks alone.
    GuideAppDelegate::postStart(third, "PLAY_FROM_MSE");
    EXPECT_EQ(controller->playingChannelIndex(), 3);
    EXPECT_FALSE(onAir->nowPlaying());
    EXPECT_EQ(controller->guideOutlets().channelsSV->contentOffset().y, 3 * kRow);
    // 20:00 lies 1800 seconds after the timeline start, and at 0.1 points a second that is an
    // offset of 180.
    EXPECT_EQ(controller->guideOutlets().epgSV->contentOffset().x, 1800 * 0.1);
    EXPECT_NE(before, 3 * kRow);
    ASSERT_TRUE(waitForGuide());
    auto* third20 = programmeAt(*controller, 3, kNow);
    ASSERT_TRUE(third20);
    EXPECT_TRUE(third20->nowPlaying());

    // Started on the tablet from elsewhere: the marks follow, the guide stays.
    auto second = controller->channelLineupWithEPGBrowser()->getTVChannelExtendedInfoForChannelAtIndex(4);
    GuideAppDelegate::postStart(second, "PLAY_FROM_UI");
    EXPECT_EQ(controller->playingChannelIndex(), 4);
    EXPECT_EQ(controller->guideOutlets().channelsSV->contentOffset().y, 3 * kRow);
    EXPECT_FALSE(third20->nowPlaying());

    // At 22:00 the next minute's refresh moves the mark to the following programme.
    qvtest::advanceMainLoop(clock.clock(), 76 * 60);
    ASSERT_TRUE(waitForGuide());
    // kGuideStart is midnight of the guide's day, so this asks for 22:01, the time the clock now
    // shows.
    auto* next = programmeAt(*controller, 4, kGuideStart + 22 * 3600 + 60);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->nowPlaying());
    EXPECT_EQ(controller->playingProgramIndex(), next->programIndex());
}

TEST_F(LiveTVControllerIntegrationTest, AStoredProgrammePressFindsItsCellAgainAfterTheUnlockOrDoesNothingWhenItIsGone)
{
    open();
    app->masterPass = true;
    auto* cell = programmeAt(*controller, 1, kNow + 2 * 3600);  // 22:00
    ASSERT_TRUE(cell);
    // Restricts this one programme by its content ID, so that pressing its cell asks for the PIN
    // and the press is stored instead of carried out.
    app->restrictedIds.insert(cell->epgProgram()->accessInfo()->contentID().value_or(""));
    // Read now because the cell is about to be replaced; the index is what still names the
    // programme after the rebuild.
    const int programIndex = cell->programIndex();

    cell->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_FALSE(controller->programDetailInfoPopover()) << "nothing opens before the PIN";
    ASSERT_TRUE(app->stored);
    // The cells are rebuilt meanwhile (a memory warning): the press finds the new cell by its indexes.
    controller->didReceiveMemoryWarning();
    ASSERT_TRUE(waitForGuide());
    app->unlock();
    ASSERT_TRUE(controller->programDetailInfoPopover());
    EXPECT_TRUE(controller->programDetailInfoPopover()->isPopoverVisible());
    EXPECT_EQ(controller->temporarySelectedChannelIndex(), 1);
    EXPECT_EQ(controller->temporarySelectedProgramIndex(), programIndex);
    // Looked up anew, since the memory warning had the cells rebuilt. The selection must show on
    // the cell the guide holds now.
    auto* again = programmeAt(*controller, 1, kNow + 2 * 3600);
    ASSERT_TRUE(again);
    EXPECT_NE(again, cell);
    EXPECT_TRUE(again->isSelected());

    // A tap outside closes it and unmarks the cell.
    controller->programDetailInfoPopover()->tapOutside();
    EXPECT_FALSE(controller->programDetailInfoPopover());
    EXPECT_FALSE(again->isSelected());

    // Stored again, and the cell is gone when the PIN comes (the guide moved two days on and the
    // minute's refresh let it go).
    app->unlocked = false;
    again->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_TRUE(app->stored);
    controller->quickDayJumpToOffset(2);
    qvtest::advanceMainLoop(clock.clock(), 60);
    // Makes sure that the cell is really gone. If it were still there, the unlock below would open
    // a popover and say nothing about a missing cell.
    ASSERT_FALSE(programmeAt(*controller, 1, kNow + 2 * 3600));
    app->unlock();
    EXPECT_FALSE(controller->programDetailInfoPopover()) << "no cell, no popover";
}

TEST_F(LiveTVControllerIntegrationTest, APopoverWithoutItsCellPointsAtTheMiddleOfTheRowsVisiblePart)
{
    open();
    auto& grid = *controller->guideOutlets().epgSV;
    auto* cell = programmeAt(*controller, 2, kNow);
    ASSERT_TRUE(cell);
    // The anchor is a rectangle together with the view whose coordinates it is given in. For a
    // cell that is the cell's parent, where x counts along the guide's content just as the grid's
    // offset does.
    const auto [withCell, cellView] = controller->popoverAnchorForProgram(2, cell);
    EXPECT_EQ(cellView, cell->superview());
    EXPECT_EQ(withCell.minX(), grid.contentOffset().x) << "a programme begun before the edge: from the edge";
    EXPECT_EQ(withCell.height(), 1);

    const auto [without, gridView] = controller->popoverAnchorForProgram(2, nullptr);
    EXPECT_EQ(gridView, &grid);
    // Without a cell the grid itself carries the anchor: half the visible width past the offset,
    // and 2.5 rows down, which is the middle of row 2.
    EXPECT_EQ(without.origin, (ui::Point { grid.contentOffset().x + grid.bounds().width() / 2, 2.5 * kRow }));
}

TEST_F(LiveTVControllerIntegrationTest, RecordingMarksFollowTheRemoteScheduler)
{
    // The scheduler knows the first recording before the guide opens, so the cell must get its
    // mark while being made. The second recording comes after opening and tests marking a cell
    // that already exists.
    startScheduler();
    recordProgramme(2, kGuideStart + 20 * 3600, 120);  // channel number 2 is row 1, 20:00-22:00
    refreshScheduler();
    open();
    auto* recorded = programmeAt(*controller, 1, kNow);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->recordingStatus(), 1) << "marked when made";
    EXPECT_EQ(programmeAt(*controller, 2, kNow)->recordingStatus(), 0);

    // A new recording on row 3 (22:00): the refresh's "rsManagerContentIsUpdated" re-marks the cells.
    recordProgramme(4, kGuideStart + 22 * 3600, 120);
    refreshScheduler();
    auto* later = programmeAt(*controller, 3, kGuideStart + 22 * 3600 + 1);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->recordingStatus(), 1);
    EXPECT_EQ(programmeAt(*controller, 3, kNow)->recordingStatus(), 0);

    // Pressing the recorded programme opens its detail popover, told that it is marked.
    recorded = programmeAt(*controller, 1, kNow);
    ASSERT_TRUE(recorded);
    recorded->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_TRUE(controller->programDetailInfoPopover());
    auto detail = std::dynamic_pointer_cast<ProgramDetailedInfoViewController>(
        controller->programDetailInfoPopover()->contentViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->programIsMarkedForRecording());
    // The popover is given the channel's number as text, not its row: row 1 carries number 2.
    EXPECT_EQ(detail->channelId(), "2");
    controller->programDetailInfoPopover()->tapOutside();
    EXPECT_FALSE(detail->isObserving()) << "the closed popover listens to nothing";
}

TEST_F(LiveTVControllerIntegrationTest, LogoutClearsThePlayingStateAndArmsTheAutomaticStartAgain)
{
    open();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !app->plays.empty(); }));
    // Posted without an entry, "LoginCompleted" means a logout; the next test posts it with one
    // for a login.
    platform::NotificationCenter::defaultCenter().post("LoginCompleted");
    // An index of -1 stands for no channel or no programme, as 0 is a real row.
    EXPECT_EQ(controller->playingChannelIndex(), -1);
    EXPECT_EQ(controller->playingProgramIndex(), -1);
    EXPECT_FALSE(controller->currentChannelInAirAccessInfo());
    EXPECT_TRUE(controller->enableAutoPlaybackWithFirstPosibleChannel());
    EXPECT_FALSE(app->panel->detailInfoToShow());
    EXPECT_FALSE(controller->channelLineupWithEPGBrowser()->loginEntry());
}

TEST_F(LiveTVControllerIntegrationTest, ALoginAfterALogoutPointsTheSameScreenAtTheNewLineUpAndStartsChannelZeroAgain)
{
    open();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return app->plays.size() == 1; }));
    platform::NotificationCenter::defaultCenter().post("LoginCompleted");

    // The entry has to be filled before the post, because the controller takes root and login from
    // the object in the notification and does so during the post.
    auto login = LoginEntryInfo::loginEntryInfo();
    login->setAccessInfoObjectFor(kLoginRootLiveTV, liveRoot());
    // The local variable hides the fixture's member of the same name, hence the explicit this.
    login->setLoginEntry(this->login);
    platform::NotificationCenter::defaultCenter().post("LoginCompleted", nullptr,
        platform::Value(
            platform::Value::Dictionary { { "LOGIN_ENTRY_INFO_KEY", platform::Value(platform::ObjectRef(login)) } }));
    EXPECT_EQ(controller->channelLineupWithEPGBrowser()->loginEntry(), this->login);
    // The list still holds the start from before the logout, so the new login's start is the
    // second entry.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return app->plays.size() == 2; }));
    EXPECT_EQ(controller->playingChannelIndex(), 0);
    ASSERT_TRUE(waitForGuide());
    EXPECT_TRUE(programmeAt(*controller, 0, kNow)->nowPlaying());
}

TEST_F(LiveTVControllerIntegrationTest, AfterMidnightTheMinutesRefreshMovesTheDayButtons)
{
    open();
    // Reads a day button's text through its label. A missing button or label gives "(none)", so a
    // comparison fails with a readable value instead of following a null pointer.
    auto label = [&](uint32_t day) {
        auto view = controller->daysSlider()->viewAtIndex(day);
        auto* text = view ? view->viewWithTagAs<ui::Label>(2001) : nullptr;
        return text ? text->text() : std::string("(none)");
    };
    EXPECT_EQ(label(0), "Today");
    // The first two buttons carry fixed words that read the same on any day. The third is the
    // first to show a date, so it is the one that can prove the texts were made again.
    const std::string thirdBefore = label(2);
    qvtest::advanceMainLoop(clock.clock(), 3 * 3600 + 16 * 60);  // 00:01 on the next day
    EXPECT_EQ(controller->geometry().todayMidnight().secondsSince1970, kGuideStart + 86400);
    EXPECT_EQ(label(0), "Today");
    EXPECT_EQ(label(1), "Tomorrow");
    EXPECT_NE(label(2), thirdBefore) << "the third button names the day after tomorrow from the new day";
    EXPECT_EQ(label(2), controller->geometry().dayButtonText(2));
}
