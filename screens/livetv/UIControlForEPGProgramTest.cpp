/*
 * Checks the programme cells of the guide grid and the rows that hold them, by the text, frames,
 * marks and subview order they end up with. The first half builds single cells and varies the time
 * at the grid's left edge, the recording status, the playing and selected marks and the title
 * manipulator. The second half hangs cells in a two-row Grid and runs the free functions that
 * search, update and recycle across rows. Times are offsets from kStart, and tests that depend on
 * now install a manual clock, so results do not change with the moment of the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "platform/Clock.h"
#include "screens/livetv/GuideArtwork.h"
#include "screens/livetv/UIControlForEPGProgram.h"
#include "screens/livetv/UIViewForAllEPGProgramsForChannel.h"
#include "testing/MainLoopPump.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

using platform::Date;
using ui::Color;
using ui::Rect;

namespace {

// In seconds, like the durations, so kStart + 1800 is half an hour into a programme that starts
// here.
constexpr double kStart = 1767295800;  // 2026-01-01 19:30 UTC

// Grid passes the index to number its programmes; the single-cell tests leave it at 0.
std::shared_ptr<EPGProgramBrowserEntryInfo> programme(
    const std::string& title, double start, double duration, int32_t index = 0)
{
    auto p = std::make_shared<EPGProgramBrowserEntryInfo>();
    p->setTitle(title);
    p->setStartDate(Date { start });
    p->setDuration(duration);
    p->setIndex(index);
    return p;
}

// A one-hour programme from kStart: a cell 360 x 58 with content 356 x 54.
std::shared_ptr<UIControlForEPGProgram> cell(double minimumTime, int status = 0, double duration = 3600)
{
    // The width follows the duration at 0.1 points per second, the scale Grid uses too: 3600 s
    // gives 360.
    return std::make_shared<UIControlForEPGProgram>(Rect(0, 0, duration * 0.1, 58), programme("News", kStart, duration),
        minimumTime, GuideArtwork::imageNamed("gridcel_divider"), status);
}

// Catches the NaN or infinity that a division by a zero duration would put into a frame. An
// infinite width would still pass a plain check for >= 0.
bool finite(const Rect& r)
{
    return std::isfinite(r.minX()) && std::isfinite(r.minY()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

struct ClipCase {
    const char* name;
    double minimumTime;
    const char* title;
    // Expected frame in the coordinates of the cell's content, which is 356 wide, not in those of
    // the 360-wide cell.
    Rect label;
};

class ProgrammeClipTest : public testing::TestWithParam<ClipCase> { };

// The edge is given at construction here; moving it on a living cell is tested separately below.
TEST_P(ProgrammeClipTest, TheTitleStartsAtTheGridsLeftEdge)
{
    const auto& c = GetParam();
    auto p = cell(c.minimumTime);
    EXPECT_EQ(p->labelView()->text(), c.title) << c.name;
    EXPECT_EQ(p->labelView()->frame(), c.label) << c.name;
}

// The clip offset is the elapsed share of the content width, held between 0 and 356, and the title
// starts 20 points after it. Half-way: 1800 / 3600 * 356 = 178, so x is 198 and 356 - 198 = 158
// remains. Two hours in, the offset stops at 356 and the width at 0 instead of going negative.
INSTANTIATE_TEST_SUITE_P(Table, ProgrammeClipTest,
    testing::Values(ClipCase { "an edge before the start: no clipping", kStart - 600, "News", Rect(20, 0, 336, 54) },
        ClipCase { "an edge at the start: no clipping, no prefix", kStart, "News", Rect(20, 0, 336, 54) },
        ClipCase { "an edge half-way: clipped with the prefix", kStart + 1800, "< News", Rect(178 + 20, 0, 158, 54) },
        ClipCase { "an edge past the end: nothing left", kStart + 7200, "< News", Rect(356 + 20, 0, 0, 54) }));

// Clipping must be worked out afresh from the programme's title for each edge; working from the
// text already shown would keep the prefix or add a second one.
TEST(UIControlForEPGProgram, MovingTheEdgeBackRestoresTheFullTitle)
{
    auto p = cell(kStart + 900);
    EXPECT_EQ(p->labelView()->text(), "< News");
    EXPECT_TRUE(p->contentPositionModified());
    p->updateMinimumTimeInterval(kStart - 60);
    EXPECT_EQ(p->labelView()->text(), "News");
    EXPECT_EQ(p->labelView()->frame(), Rect(20, 0, 336, 54));
    EXPECT_FALSE(p->contentPositionModified());
    EXPECT_EQ(p->currentMinTimeInterval(), kStart - 60);
}

// The mark takes the place of the 20-point inset: the title starts 44 points after the edge
// instead of 20. Both shift with the edge, so mark and clipping are checked alone and together.
TEST(UIControlForEPGProgram, RecordingMarksMoveTheTitleAndFollowTheEdge)
{
    auto p = cell(kStart);
    EXPECT_EQ(p->recordingImage(), nullptr);

    p->markWithRecordingStatus(3);
    ASSERT_NE(p->recordingImage(), nullptr);
    EXPECT_EQ(p->recordingImage()->superview(), p->internalView().get());
    // A 44-point square centred in the 54-point content height: (54 - 44) / 2 = 5.
    EXPECT_EQ(p->recordingImage()->frame(), Rect(0, 5, 44, 44));
    EXPECT_EQ(p->recordingImage()->image().impl(), GuideArtwork::imageNamed("REC_Ser").impl());
    EXPECT_EQ(p->labelView()->frame(), Rect(44, 0, 312, 54));
    EXPECT_EQ(p->labelView()->text(), "News") << "no prefix: the mark moved the title, not the edge";

    // This reference keeps the image view alive after the cell drops it, so its superview can
    // still be checked further down.
    auto mark = p->recordingImage();
    p->markWithRecordingStatus(3);
    EXPECT_EQ(p->recordingImage(), mark) << "the same status keeps the mark";

    p->updateMinimumTimeInterval(kStart + 1800);
    EXPECT_EQ(p->recordingImage()->frame(), Rect(178, 5, 44, 44)) << "the mark sits at the edge";
    // 178 for the half-way edge plus 44 for the mark leaves 356 - 222 = 134.
    EXPECT_EQ(p->labelView()->frame(), Rect(178 + 44, 0, 134, 54));

    // Status 0 takes the mark away, yet the edge is still half-way, so the title returns to the
    // 20-point inset and keeps its prefix.
    p->markWithRecordingStatus(0);
    EXPECT_EQ(p->recordingImage(), nullptr);
    EXPECT_EQ(mark->superview(), nullptr);
    EXPECT_EQ(p->labelView()->frame(), Rect(178 + 20, 0, 158, 54));
    EXPECT_EQ(p->labelView()->text(), "< News");

    // Each status from 1 to 5 must find its artwork; a missing one would give a null image.
    for (int status = 1; status <= 5; ++status) {
        p->markWithRecordingStatus(status);
        ASSERT_NE(p->recordingImage(), nullptr);
        EXPECT_FALSE(p->recordingImage()->image().isNull()) << status;
    }
}

// With no positive duration there is no scale from time to points. The coefficient has to be 0,
// which makes the widths 0 rather than NaN or negative.
TEST(UIControlForEPGProgram, AProgrammeWithoutDurationIsClippedWholeAndDrawsNoProgress)
{
    for (double duration : { 0.0, -600.0 }) {
        // Status 1 makes the recording mark exist and the next call makes the progress bar exist,
        // so the loop below has four views to check.
        auto p = std::make_shared<UIControlForEPGProgram>(Rect(180, 0, 0, 58), programme("Gap", kStart, duration),
            kStart + 60, GuideArtwork::imageNamed("gridcel_divider"), 1);
        p->markAsPlaying(true, Date { kStart + 300 });
        const std::vector<std::shared_ptr<ui::View>> views { p->internalView(), p->labelView(), p->recordingImage(),
            p->playbackProgressImage() };
        for (const auto& view : views) {
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(finite(view->frame())) << duration;
            EXPECT_GE(view->frame().size.width, 0) << duration;
        }
        EXPECT_EQ(p->internalView()->frame().width(), 0) << duration;
        EXPECT_EQ(p->labelView()->frame().width(), 0) << duration;
        EXPECT_EQ(p->playbackProgressImage()->frame().width(), 0) << duration;
        EXPECT_EQ(p->timeToPixelsCoefficient(), 0) << duration;
        // The edge lies 60 s after the start, so the cell counts as clipped although it has no
        // width to lose.
        EXPECT_TRUE(p->contentPositionModified()) << duration;
    }
    // A frame handed in with a negative width is made empty, not mirrored.
    UIControlForEPGProgram odd(Rect(10, 0, -40, 58), programme("Odd", kStart, 600), kStart, {}, 0);
    EXPECT_EQ(odd.frame(), Rect(10, 0, 0, 58));
    EXPECT_EQ(odd.internalView()->frame().width(), 0);
}

TEST(UIControlForEPGProgram, PlayingAndSelectedMarks)
{
    // Fixes now at 900 s into the programme, which the call without a date relies on: 900 * 0.1 =
    // 90 points.
    platform::ScopedManualClock clock(kStart + 900);
    auto p = cell(kStart);

    p->markAsPlaying(true, Date { kStart + 1800 });
    EXPECT_EQ(p->backgroundColor(), Color::blackColor());
    ASSERT_NE(p->playbackProgressImage(), nullptr);
    EXPECT_EQ(p->playbackProgressImage()->superview(), p->internalView().get());
    // Copied, since later calls give the bar another width. 1800 s at 0.1 points per second is
    // 180, while the height is the content's 54, not the cell's 58.
    const Rect bar = p->playbackProgressImage()->frame();
    EXPECT_EQ(bar.origin, (ui::Point { 0, 0 }));
    EXPECT_NEAR(bar.width(), 180, 1e-3) << "half of the 360-pt cell";
    EXPECT_EQ(bar.height(), 54);
    // Below the title.
    const auto& content = p->internalView()->subviews();
    // Later subviews are drawn above earlier ones, so the bar needs the smaller position or it
    // would cover the title.
    EXPECT_LT(std::find(content.begin(), content.end(), p->playbackProgressImage()) - content.begin(),
        std::find(content.begin(), content.end(), p->labelView()) - content.begin());

    p->markAsPlaying(true, std::nullopt);
    EXPECT_NEAR(p->playbackProgressImage()->frame().width(), 90, 1e-3) << "no date: up to the clock's now";
    p->markAsPlaying(true, Date { kStart - 600 });
    EXPECT_EQ(p->playbackProgressImage()->frame().width(), 0) << "a date before the start draws nothing";

    p->markAsSelected(true, std::nullopt);
    ASSERT_NE(p->selectedOverlayImage(), nullptr);
    EXPECT_EQ(p->selectedOverlayImage()->frame(), Rect(6, 3, 350, 52));
    // The selection frame is a child of the cell itself, whereas bar and title sit inside
    // internalView; being last here puts it above both.
    EXPECT_EQ(p->subviews().back(), p->selectedOverlayImage()) << "the frame is on top";
    EXPECT_NE(p->playbackProgressImage(), nullptr) << "a playing cell keeps its bar when selected";
    EXPECT_EQ(p->backgroundColor(), Color::blackColor());

    // The two marks are dropped one at a time to show that neither removal takes the other along.
    // The background has to be clear once both are gone.
    p->markAsPlaying(false, std::nullopt);
    EXPECT_EQ(p->playbackProgressImage(), nullptr);
    EXPECT_NE(p->selectedOverlayImage(), nullptr);
    p->markAsSelected(false, std::nullopt);
    EXPECT_EQ(p->selectedOverlayImage(), nullptr);
    EXPECT_TRUE(p->backgroundColor().isClear());
    EXPECT_TRUE(p->labelView()->backgroundColor().isClear());
}

TEST(UIControlForEPGProgram, TitlesAreMaskedByParentalControlAndMadeSafe)
{
    // The control character is dropped and the line break becomes a space. The edge is 60 s past
    // the start so that the prefix is seen to be added to the cleaned or masked title.
    auto p = std::make_shared<UIControlForEPGProgram>(
        Rect(0, 0, 360, 58), programme("Late\x01 Show\nTonight", kStart, 3600), kStart + 60, graphics::Image(), 0);
    EXPECT_EQ(p->labelView()->text(), "< Late Show Tonight");

    // Both texts are the same, so the expected label does not depend on which of them the cell
    // takes.
    auto parental = ParentalRestrictionManipulator::restrictionManipulatorWithImage(
        std::nullopt, "Locked by parental control", "Locked by parental control");
    p->applyContentnManipulator(parental);
    EXPECT_EQ(p->labelView()->text(), "< Locked by parental control");
    EXPECT_EQ(p->epgProgram()->title(), "Late\x01 Show\nTonight") << "the programme itself is untouched";
    EXPECT_NE(p->epgProgramManipulated(), p->epgProgram());

    // Null lifts the mask. The real title can come back because the manipulator worked on a
    // separate object and left the programme alone.
    p->applyContentnManipulator(nullptr);
    EXPECT_EQ(p->labelView()->text(), "< Late Show Tonight");
}

TEST(UIControlForEPGProgram, ANewCellFadesInOnTheClock)
{
    // The fade runs on this clock, so alpha stays 0 until the loop is advanced by the full 0.4 s.
    platform::ScopedManualClock clock;
    EXPECT_EQ(UIControlForEPGProgram::fadeInDuration(0), 0);
    // 99 * 0.005 = 0.495, and 0 gives no fade at all.
    EXPECT_DOUBLE_EQ(UIControlForEPGProgram::fadeInDuration(99), 0.495);
    auto p = cell(kStart);
    p->setAlpha(0);
    p->fadeIn(0.4);
    EXPECT_EQ(p->presentationAlpha(), 0);
    qvtest::advanceMainLoop(clock.clock(), 0.4);
    EXPECT_EQ(p->presentationAlpha(), 1);
}

// --- rows and the grid ---

struct Grid {
    // At 0.1 points per second 120960 points are 1209600 s, or 14 days; the height is two rows of
    // 58.
    std::shared_ptr<ui::View> grid = ui::View::make(Rect(0, 0, 120960, 116));
    std::shared_ptr<UIViewForAllEPGProgramsForChannel> rows[2];

    Grid()
    {
        for (int r = 0; r < 2; ++r) {
            rows[r]
                = UIViewForAllEPGProgramsForChannel::uiViewForAllEPGProgramsForChannel(r, Rect(0, r * 58, 120960, 58));
            grid->addSubview(rows[r]);
        }
    }

    // The left edge is kStart for each cell, so a programme starting there or later begins
    // unclipped. A start of kStart + 1800 gives x = 180. The title comes from the index within the
    // row, so both rows can hold a "P0".
    std::shared_ptr<UIControlForEPGProgram> add(int row, int index, double start, double duration)
    {
        auto p = std::make_shared<UIControlForEPGProgram>(Rect((start - kStart) * 0.1, 0, duration * 0.1, 58),
            programme("P" + std::to_string(index), start, duration, index), kStart, graphics::Image(), 0);
        p->setChannelIndex(row);
        p->setProgramIndex(index);
        rows[row]->addProgram(p);
        return p;
    }
};

TEST(UIViewForAllEPGProgramsForChannel, CellsGoBelowTheOverlayThatDimsAnUnplayableChannel)
{
    Grid g;
    auto& row = *g.rows[0];
    EXPECT_TRUE(row.clipsToBounds());
    EXPECT_EQ(row.technicallyUnplayableView()->frame(), Rect(0, 0, 120960, 58));
    EXPECT_TRUE(row.technicallyUnplayableView()->isHidden());
    EXPECT_FALSE(row.technicallyUnplayableView()->isUserInteractionEnabled());

    auto a = g.add(0, 0, kStart, 1800);
    auto b = g.add(0, 1, kStart + 1800, 1800);
    // Cells are inserted under the overlay in the order they are added, so the overlay stays last
    // and can dim them.
    EXPECT_EQ(row.subviews().back(), row.technicallyUnplayableView());
    EXPECT_EQ(row.subviews()[0], a);
    EXPECT_EQ(row.subviews()[1], b);

    row.updateChannelTechnicallyPlayable(false);
    EXPECT_FALSE(row.technicallyUnplayableView()->isHidden());
    row.updateChannelTechnicallyPlayable(true);
    EXPECT_TRUE(row.technicallyUnplayableView()->isHidden());
}

TEST(UIViewForAllEPGProgramsForChannel, FindingAndBulkUpdatesOfTheGrid)
{
    Grid g;
    auto a = g.add(0, 0, kStart, 1800);
    auto b = g.add(0, 1, kStart + 1800, 1800);
    auto c = g.add(1, 0, kStart, 3600);

    EXPECT_EQ(findViewForAllEPGProgramsForChannelWithIndex(*g.grid, 1), g.rows[1].get());
    EXPECT_EQ(findViewForAllEPGProgramsForChannelWithIndex(*g.grid, 7), nullptr);
    // The programme's index comes first and the channel's second: 1, 0 is the second cell of row
    // 0.
    EXPECT_EQ(findControlForEPGAtIndex(*g.rows[0], 1, 0), b.get());
    EXPECT_EQ(findControlForEPGAtIndex(*g.rows[0], 0, 1), nullptr) << "both indexes must match";

    a->markAsPlaying(true, Date { kStart + 60 });
    markAllEGProgramsAsNotPlayingForChannelAtIndex(*g.grid, 7, std::nullopt);  // no such row
    EXPECT_TRUE(a->nowPlaying());
    markAllEGProgramsAsNotPlayingForChannelAtIndex(*g.grid, 0, Date { kStart + 60 });
    EXPECT_FALSE(a->nowPlaying());
    EXPECT_EQ(a->playbackProgressImage(), nullptr);

    // 900 s falls inside a and c but before b starts, so one call clips cells in both rows and
    // leaves b whole.
    updateMinimumTimeForAllEPGPrograms(*g.grid, kStart + 900);
    EXPECT_EQ(a->labelView()->text(), "< P0");
    EXPECT_EQ(b->labelView()->text(), "P1");
    EXPECT_EQ(c->labelView()->text(), "< P0");
}

// The window is closed at both ends. In the first pass early touches it at 1800 and stays, while
// late starts at 9000, one second after its end, and goes. Moving the start to 1801 then removes
// early too.
TEST(UIViewForAllEPGProgramsForChannel, RecyclingKeepsCellsThatTouchTheWindow)
{
    Grid g;
    auto early = g.add(0, 0, kStart, 1800);  // ends at kStart + 1800
    auto inside = g.add(0, 1, kStart + 3600, 1800);
    auto late = g.add(1, 0, kStart + 9000, 1800);  // starts at kStart + 9000
    const std::pair made { kStart, kStart + 10800 };
    // Both rows start with the same window, so the difference afterwards can only come from which
    // row lost a cell.
    g.rows[0]->setBuiltWindow(made);
    g.rows[1]->setBuiltWindow(made);

    recycleUIControlsNotInTimeWindowWithStartDate(*g.grid, kStart + 1800, kStart + 8999);
    EXPECT_EQ(g.rows[0]->builtWindow(), made) << "a row that lost nothing is still made for its window";
    EXPECT_EQ(g.rows[1]->builtWindow(), std::nullopt) << "a row that lost a cell is made again when next shown";
    EXPECT_EQ(early->superview(), g.rows[0].get()) << "its end equals the window's start";
    EXPECT_EQ(inside->superview(), g.rows[0].get());
    EXPECT_EQ(late->superview(), nullptr);
    EXPECT_EQ(g.rows[1]->superview(), g.grid.get()) << "an emptied row stays";
    EXPECT_EQ(g.rows[1]->subviews().size(), 1u) << "only its overlay";

    recycleUIControlsNotInTimeWindowWithStartDate(*g.grid, kStart + 1801, kStart + 8999);
    EXPECT_EQ(early->superview(), nullptr);
}

}  // namespace
