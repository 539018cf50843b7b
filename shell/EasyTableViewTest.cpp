/*
 * Checks the table strip, its variant with paging arrows and the vertically aligned label by
 * tapping, scrolling and reloading real views in a window and reading back what they show. A
 * fixture holds a manual clock, a window and a logging owner; a helper builds a strip, hands it
 * the owner and loads it, so the owner's count has to be set before that helper runs. The strip
 * calls the owner back, the owner writes into labels and a call log, and the tests compare both
 * with the strip's own state. Rules with many edge cases are tables of rows run through one test
 * body, and animated scrolling is played out on the manual clock before an offset is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "shell/EasyTableView.h"
#include "shell/EasyTableViewDelegate.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"
#include "shell/UILabelWithVerticalAlign.h"
#include "testing/MainLoopPump.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"  // once per program

using ui::IndexPath;
using ui::Point;
using ui::Rect;

namespace {

// An owner that writes what each cell shows into a label and keeps a log of what it is told.
class Owner : public EasyTableViewDelegate {
public:
    // Read through `*count` without a check in numberOfCellsForEasyTableView, so leaving it empty
    // relies on the strip asking providesNumberOfCells first.
    std::optional<uint32_t> count;  // counts the cells when set
    bool reselects = true;
    std::vector<std::string> calls;
    std::vector<Rect> madeFor;
    // Meant for comparing addresses with viewAtIndex right after a tap. The views are only
    // promised for the length of the call, so they should not be dereferenced later.
    std::optional<std::pair<ui::View*, ui::View*>> lastSelection;  // new and old view of the last move

    std::shared_ptr<ui::View> easyTableViewViewForRect(EasyTableView&, const Rect& rect) override
    {
        madeFor.push_back(rect);
        return ui::View::make<ui::Label>(rect);
    }
    void easyTableViewSetDataForViewForIndex(EasyTableView&, ui::View* view, uint32_t index) override
    {
        calls.push_back("data " + std::to_string(index) + (view ? "" : " offscreen"));
        // The cast holds because easyTableViewViewForRect makes nothing but labels. A null view
        // gets no text, but the call is still logged, with " offscreen" after the index.
        if (view) static_cast<ui::Label&>(*view).setText("data " + std::to_string(index));
    }
    void easyTableViewClearDataForView(EasyTableView&, ui::View& view) override
    {
        // Overwrites whatever a reused cell showed before. Nothing is logged here, so extra cells
        // can be recognised by their text but not from `calls`.
        static_cast<ui::Label&>(view).setText("extra");
    }
    bool providesNumberOfCells() const override { return count.has_value(); }
    uint32_t numberOfCellsForEasyTableView(EasyTableView&) override { return *count; }
    void easyTableViewSelectedViewAtIndexDeselectedView(
        EasyTableView&, ui::View* selected, uint32_t index, ui::View* deselected) override
    {
        calls.push_back("selected " + std::to_string(index));
        lastSelection = { selected, deselected };
    }
    bool providesReselection() const override { return reselects; }
    void easyTableViewReselectedViewAtIndex(EasyTableView&, ui::View*, uint32_t index) override
    {
        calls.push_back("reselected " + std::to_string(index));
    }
    void easyTableViewDeselectView(EasyTableView&, ui::View& view) override
    {
        calls.push_back("deselected " + static_cast<ui::Label&>(view).text());
    }
    void easyTableViewScrolledToOffset(EasyTableView&, Point offset) override { lastOffset = offset; }
    std::optional<Point> lastOffset;

    // The log without the redraws, which come with loading and scrolling and would drown the
    // selection calls.
    std::vector<std::string> selectionCalls() const
    {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the entry: "data 1" is dropped, while
        // "deselected data 1" stays although it contains the same word.
        for (const auto& call : calls)
            if (call.rfind("data", 0) != 0) out.push_back(call);
        return out;
    }
};

// Takes the null that viewAtIndex gives for a cell off screen and turns it into a text, so a
// failed comparison prints something readable instead of crashing.
std::string textOf(const std::shared_ptr<ui::View>& view)
{
    return view ? static_cast<ui::Label&>(*view).text() : "(off screen)";
}

class StripTest : public testing::Test {
protected:
    void SetUp() override { window->makeKeyAndVisible(); }

    // A horizontal strip of 100-point cells at the top of the window.
    std::shared_ptr<EasyTableView> horizontal(double width, uint32_t columns, uint32_t extra, float length = 100)
    {
        // The strip covers y from 100 to 180, which is why the taps in these tests use y 140. It
        // starts at x 0, so along the strip window and strip coordinates are the same.
        auto strip = EasyTableView::initWithFrameNumberOfColumnsOfWidthExtraCells(
            Rect(0, 100, width, 80), columns, length, extra);
        strip->setDelegate(owner);
        window->addSubview(strip);
        strip->reloadTableData();
        return strip;
    }
    // The text the cell at the point of the window shows.
    std::string shownAt(EasyTableView& strip, double x)
    {
        // Compares in window coordinates, since each cell's view sits inside a turned table. The
        // range is half open: with 100-point cells, x 100 belongs to the second cell and not to
        // the first.
        for (const auto& view : strip.visibleViews()) {
            Rect r = view->convertRectTo(view->bounds(), window.get());
            if (r.minX() <= x && x < r.maxX()) return static_cast<ui::Label&>(*view).text();
        }
        return "(nothing)";
    }
    // Lets an animated scroll run to its end; without it the offset would be read while the
    // content is still under way.
    void settle() { qvtest::advanceMainLoop(clock.clock(), 1); }

    // Declared before the window and the owner, so it is constructed first and destroyed last, and
    // both live entirely under the manual clock.
    platform::ScopedManualClock clock;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect(0, 0, 1024, 768));
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

// ---- Index mapping -------------------------------------------------------------------------------

struct MappingCase {
    const char* name;
    std::optional<uint32_t> ownerCount;  // nothing: the owner does not count
    // Left at 0 in the rows where the owner counts, because the strip then takes its number from
    // the owner.
    uint32_t columns;  // the number the strip is made with
    uint32_t extra;
    int rows;
    // Needs exactly `rows` entries, as the tap loop indexes it by cell.
    std::vector<std::string> shown;  // what the cells show, left to right
};

class StripMappingTest : public StripTest, public testing::WithParamInterface<MappingCase> { };

TEST_P(StripMappingTest, DataIndexesSitAfterTheExtraCellsAtTheStart)
{
    const auto& c = GetParam();
    owner->count = c.ownerCount;
    // 1000 points hold ten cells of 100. The longest row of the table has nine, so every cell is
    // on screen, can be read and tapped, and the strip has nothing to scroll after a tap.
    auto strip = horizontal(1000, c.columns, c.extra);
    EXPECT_EQ(strip->tableView()->numberOfRowsInSection(0), c.rows) << c.name;
    EXPECT_EQ(strip->numberOfCells(), uint32_t(c.rows)) << c.name;
    std::vector<std::string> shown;
    for (int i = 0; i < c.rows; ++i)
        shown.push_back(shownAt(*strip, i * 100 + 50));
    EXPECT_EQ(shown, c.shown) << c.name;

    // Data index 0 is the first cell after the extra ones; an extra cell never selects.
    if (c.rows > int(2 * c.extra)) {
        // Runs only when a data cell exists. Nine rows with two extra at each end pass (9 > 4);
        // two rows with one extra (2 > 2) and three rows with two (3 > 4) do not.
        EXPECT_EQ(textOf(strip->viewAtIndex(0)), "data 0") << c.name;
    }
    for (int i = 0; i < c.rows; ++i) {
        // Emptied for each cell, so the check below sees this tap alone. Each tap lands on a cell
        // not tapped before, so none can count as a reselection.
        owner->calls.clear();
        window->tap({ i * 100.0 + 50, 140 });
        const bool extraCell = c.shown[size_t(i)] == "extra";
        EXPECT_EQ(owner->selectionCalls().empty(), extraCell) << c.name << ", cell " << i;
        if (!extraCell) {
            // The index path is the table's row, extra cells included, unlike the index the owner
            // is told. With two extra cells, data index 0 is row 2.
            EXPECT_EQ(strip->selectedIndexPath(), (IndexPath { 0, i })) << c.name;
        }
    }
}

// A counting owner gets its cells plus both ends: 5 + 2 * 2 = 9 rows. Without one the strip's
// number is the total: 5 rows with one extra at each end leave 5 - 2 = 3 data cells. Three rows
// with two extra at each end would leave less than nothing, and all three must then show as extra.
INSTANTIATE_TEST_SUITE_P(Table, StripMappingTest,
    testing::Values(MappingCase { "two extra cells at each end of five", 5, 0, 2, 9,
                        { "extra", "extra", "data 0", "data 1", "data 2", "data 3", "data 4", "extra", "extra" } },
        MappingCase { "no extra cells", 3, 0, 0, 3, { "data 0", "data 1", "data 2" } },
        MappingCase { "an empty owner keeps only the extra cells", 0, 0, 1, 2, { "extra", "extra" } },
        MappingCase { "an owner that does not count: the extra cells come out of the strip's own number", std::nullopt,
            5, 1, 5, { "extra", "data 0", "data 1", "data 2", "extra" } },
        MappingCase { "more extra cells than the strip's own number: every cell is extra", std::nullopt, 3, 2, 3,
            { "extra", "extra", "extra" } }));

// ---- Geometry --------------------------------------------------------------------------------------

TEST_F(StripTest, AHorizontalStripRunsItsUprightCellsFromLeftToRight)
{
    // 20 cells of 120 points make 2400 points of content, enough to scroll a 600-point strip to
    // 250 further down.
    owner->count = 20;
    auto strip = horizontal(600, 0, 0, 120);
    // The turned table covers the strip exactly.
    EXPECT_EQ(strip->tableView()->frame(), Rect(0, 0, 600, 80));
    EXPECT_EQ(strip->tableView()->tag(), EasyTableView::kTableViewTag);
    // Each owner's view is one cell's width and the strip's height, upright, one after the other.
    ASSERT_FALSE(owner->madeFor.empty());
    EXPECT_EQ(owner->madeFor.front(), Rect(0, 0, 120, 80));
    auto views = strip->visibleViews();
    // 600 / 120 = 5 whole cells, with no sixth one partly in view.
    ASSERT_EQ(views.size(), 5u);
    for (size_t i = 0; i < views.size(); ++i) {
        // Converting to the strip's coordinates goes through the turned table and the view that
        // turns back, so a wrong rotation or a swapped width and height shows up here. It also
        // pins visibleViews to left-to-right order.
        EXPECT_EQ(views[i]->convertRectTo(views[i]->bounds(), strip.get()), Rect(120.0 * double(i), 0, 120, 80));
        EXPECT_EQ(views[i]->tag(), EasyTableView::kCellViewTag);
        EXPECT_EQ(views[i]->superview()->tag(), EasyTableView::kRotatedViewTag);
        EXPECT_EQ(strip->offsetForView(*views[i]), (Point { 120.0 * double(i), 0 }));
    }
    // The offset runs along the strip: x for a horizontal one.
    strip->setContentOffset(Point { 250, 0 });
    // The table scrolls along its own y; the strip swaps the axes on the way in and again on the
    // way out.
    EXPECT_EQ(strip->tableView()->contentOffset(), (Point { 0, 250 }));
    EXPECT_EQ(strip->contentOffset(), (Point { 250, 0 }));
    EXPECT_EQ(owner->lastOffset, (Point { 250, 0 }));
    // Point 10 of the strip is 250 + 10 = 260 along the content, and 260 / 120 falls in the third
    // cell, index 2.
    EXPECT_EQ(shownAt(*strip, 10), "data 2");
}

TEST_F(StripTest, AVerticalStripRunsItsCellsFromTopToBottom)
{
    owner->count = 20;
    auto strip = EasyTableView::initWithFrameNumberOfRowsOfHeightExtraCells(Rect(0, 0, 200, 300), 0, 50, 1);
    strip->setDelegate(owner);
    window->addSubview(strip);
    strip->reloadTableData();
    EXPECT_EQ(strip->tableView()->frame(), Rect(0, 0, 200, 300));
    EXPECT_EQ(owner->madeFor.front(), Rect(0, 0, 200, 50));
    EXPECT_EQ(textOf(strip->viewAtIndex(0)), "data 0");
    // The one extra cell takes the first 50 points, so data index 0 starts at y 50.
    EXPECT_EQ(strip->viewAtIndex(0)->convertRectTo(Rect(0, 0, 200, 50), strip.get()), Rect(0, 50, 200, 50));
    strip->setContentOffset(Point { 0, 75 });
    // A vertical strip hands the offset through with no axes swapped.
    EXPECT_EQ(strip->tableView()->contentOffset(), (Point { 0, 75 }));
    EXPECT_EQ(strip->contentOffset(), (Point { 0, 75 }));
}

// ---- Selection ---------------------------------------------------------------------------------

TEST_F(StripTest, ATapMovesTheSelectionAndTellsTheNewAndTheOldCell)
{
    owner->count = 8;
    auto strip = horizontal(600, 0, 1);
    // Keeps the content still after a tap. With any scrolling, the fixed points tapped next would
    // hit other cells.
    strip->setAutoSelectPosition(EasyTableView::kSelectPositionNone);
    window->tap({ 250, 140 });  // the cell of data index 1
    EXPECT_EQ(owner->selectionCalls(), std::vector<std::string> { "selected 1" });
    ASSERT_TRUE(owner->lastSelection);
    EXPECT_EQ(owner->lastSelection->first, strip->viewAtIndex(1).get());
    EXPECT_EQ(owner->lastSelection->second, nullptr);
    // x 450 is row 4; less the one extra cell it is data index 3.
    window->tap({ 450, 140 });
    EXPECT_EQ(owner->lastSelection->first, strip->viewAtIndex(3).get());
    EXPECT_EQ(owner->lastSelection->second, strip->viewAtIndex(1).get());
    EXPECT_EQ(strip->selectedIndexPath(), (IndexPath { 0, 4 }));
    // The table keeps no highlight of its own: the owner draws the selection.
    EXPECT_FALSE(strip->tableView()->indexPathForSelectedRow());
    // Reloading keeps the selection.
    strip->reloadTableData();
    // The path is still row 4 although the reload has filled the cells again.
    EXPECT_EQ(strip->selectedIndexPath(), (IndexPath { 0, 4 }));
}

TEST_F(StripTest, TappingTheSelectedCellIsAReselectionOnlyForAnOwnerThatTakesOne)
{
    owner->count = 8;
    auto strip = horizontal(600, 0, 0);
    strip->setAutoSelectPosition(EasyTableView::kSelectPositionNone);
    window->tap({ 150, 140 });
    owner->calls.clear();
    // Same point, same cell. Only the second tap is in the log, since the first was cleared away.
    window->tap({ 150, 140 });
    EXPECT_EQ(owner->selectionCalls(), std::vector<std::string> { "reselected 1" });

    owner->reselects = false;
    owner->calls.clear();
    window->tap({ 150, 140 });
    EXPECT_TRUE(owner->selectionCalls().empty());
    // Being told nothing does not mean the cell was deselected: the selection stays where it was.
    EXPECT_EQ(strip->selectedIndexPath(), (IndexPath { 0, 1 }));
}

TEST_F(StripTest, SelectionInCodeResetsMarksAndSelectsByDataIndex)
{
    owner->count = 30;
    // Six cells fit in 600 points. Two of them are extra, so data indexes 0 to 3 are on screen and
    // index 20 is not.
    auto strip = horizontal(600, 0, 2);
    strip->setAutoSelectPosition(EasyTableView::kSelectPositionNone);

    // Marking a cell calls no selection operation; the owner redraws it (with no view when off screen).
    owner->calls.clear();
    strip->changeSelectedIndex(1);
    // Compares the whole log and not selectionCalls, because the redraw is the very call expected
    // here.
    EXPECT_EQ(owner->calls, std::vector<std::string> { "data 1" });
    EXPECT_EQ(strip->selectedIndexPath(), (IndexPath { 0, 3 }));
    owner->calls.clear();
    strip->changeSelectedIndex(20);
    // The order matters: the old selection is given up first, with its view on screen, and only
    // then is the new cell redrawn, here without a view.
    EXPECT_EQ(owner->calls, (std::vector<std::string> { "deselected data 1", "data 20 offscreen" }));
    // Resetting a selection that is off screen tells nothing; one on screen is told with its view.
    owner->calls.clear();
    strip->resetCellSelection();
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_FALSE(strip->selectedIndexPath());
    strip->changeSelectedIndex(2);
    owner->calls.clear();
    strip->resetCellSelection();
    EXPECT_EQ(owner->calls, std::vector<std::string> { "deselected data 2" });

    // Selecting in code is handled as a tap, without the owner being asked first.
    owner->calls.clear();
    strip->selectCellAtIndex(3, false);
    EXPECT_EQ(owner->selectionCalls(), std::vector<std::string> { "selected 3" });
    strip->selectCellAtIndex(3, false);
    // The log is not cleared between the two calls, so a single entry proves that the second one
    // added nothing, even though this owner takes reselections.
    EXPECT_EQ(owner->selectionCalls(), std::vector<std::string> { "selected 3" }) << "no reselection in code";
    strip->setSelectedIndexPath(IndexPath { 0, 0 });  // an extra cell
    // Row 0 is an extra cell, so the request is ignored and the selection stays at data index 3,
    // row 3 + 2 = 5.
    EXPECT_EQ(strip->selectedIndexPath(), (IndexPath { 0, 5 }));
}

// ---- Where a tapped cell goes ----------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    int32_t position;
    // Index 5 covers 500 to 600. Leading puts its start at the strip's start, 500; middle leaves
    // (300 - 100) / 2 = 100 points before it, 400; trailing puts its end at the strip's end, 600 -
    // 300 = 300.
    double offsetAfterTap;  // along the strip, tapping data index 5 of 100-point cells in 300 points
    // The same sums for index 8, which covers 800 to 900: 800, 700 and 600. With no position, or
    // an unknown one, scrollToCellAtIndex moves nothing either, so both numbers stay at 400.
    double offsetAfterScrollTo;  // scrollToCellAtIndex(8) from there
};

class StripPlacementTest : public StripTest, public testing::WithParamInterface<PlacementCase> { };

TEST_P(StripPlacementTest, ATappedCellIsScrolledToTheChosenPlace)
{
    const auto& c = GetParam();
    // 2000 points of content in 300 allow offsets up to 1700, so no expected place is cut short by
    // the end of the content.
    owner->count = 20;
    auto strip = horizontal(300, 0, 0);
    strip->setAutoSelectPosition(c.position);
    // With the content at 400, a tap at 150 lands at 550. The middle row expects 400 after the tap
    // as well, so the scroll to index 8 is what tells it apart from the rows that do not move.
    strip->setContentOffset(Point { 400, 0 });
    window->tap({ 150, 140 });  // data index 5, in the middle of the strip
    settle();
    EXPECT_EQ(owner->selectionCalls(), std::vector<std::string> { "selected 5" }) << c.name;
    EXPECT_EQ(strip->contentOffset().x, c.offsetAfterTap) << c.name;
    strip->scrollToCellAtIndex(8, true);
    settle();
    EXPECT_EQ(strip->contentOffset().x, c.offsetAfterScrollTo) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, StripPlacementTest,
    testing::Values(PlacementCase { "not moved", EasyTableView::kSelectPositionNone, 400, 400 },
        PlacementCase { "to the leading edge", EasyTableView::kSelectPositionLeading, 500, 800 },
        PlacementCase { "to the middle", EasyTableView::kSelectPositionMiddle, 400, 700 },
        PlacementCase { "to the trailing edge", EasyTableView::kSelectPositionTrailing, 300, 600 },
        PlacementCase { "an unknown place does nothing", 5, 400, 400 }));

// ---- Snapping ------------------------------------------------------------------------------------

struct SnapCase {
    const char* name;
    int32_t autoScroll;
    float cellLength;
    // May lie beyond 700, the last offset of a full strip: setting an offset in code does not pull
    // it back, which lets the rows try places past the last cell.
    double restingAt;  // where the fling came to rest, along the strip
    double snapsTo;
};

class StripSnapTest : public StripTest, public testing::WithParamInterface<SnapCase> { };

TEST_P(StripSnapTest, AFlingThatComesToRestSnapsToACell)
{
    const auto& c = GetParam();
    owner->count = 10;  // with 100-point cells, 1000 points of content in a strip of 300
    auto strip = horizontal(300, 0, 0, c.cellLength);
    strip->setAutoScroll(c.autoScroll);
    strip->setContentOffset(Point { c.restingAt, 0 });
    // Sends the end of a fling directly, so that the content rests at exactly the point of the row
    // and not wherever a simulated fling would stop.
    strip->scrollViewDidEndDecelerating(*strip->tableView());
    settle();
    EXPECT_EQ(strip->contentOffset().x, c.snapsTo) << c.name;
}

// Leading rounds the whole points to the nearest cell: 150.9 becomes 150 and goes back to 100, 151
// goes on to 200, and 780 wants 800 but ends at 1000 - 300 = 700. Middle takes the cell under
// offset + 150: 149 gives 299, cell 2, centred at 200 - 100 = 100; 260 gives 410, cell 4, centred
// at 300. From 900 the middle is at 1050, past cell 9, so nothing moves.
INSTANTIATE_TEST_SUITE_P(Table, StripSnapTest,
    testing::Values(SnapCase { "no snapping", EasyTableView::kAutoScrollNone, 100, 149, 149 },
        SnapCase {
            "leading: just before the half goes back", EasyTableView::kAutoScrollNearestLeadingCell, 100, 149, 100 },
        SnapCase {
            "leading: just after the half goes on", EasyTableView::kAutoScrollNearestLeadingCell, 100, 151, 200 },
        SnapCase { "leading: the exact half goes back", EasyTableView::kAutoScrollNearestLeadingCell, 100, 150, 100 },
        SnapCase {
            "leading: a fraction is dropped first", EasyTableView::kAutoScrollNearestLeadingCell, 100, 150.9, 100 },
        SnapCase { "leading: a cell near the end goes only as far as the content",
            EasyTableView::kAutoScrollNearestLeadingCell, 100, 780, 700 },
        SnapCase { "leading: at rest on a cell stays", EasyTableView::kAutoScrollNearestLeadingCell, 100, 300, 300 },
        SnapCase {
            "middle: the cell under the middle is centred", EasyTableView::kAutoScrollMiddleCell, 100, 149, 100 },
        SnapCase { "middle: further along", EasyTableView::kAutoScrollMiddleCell, 100, 260, 300 },
        SnapCase { "a cell past the last does nothing", EasyTableView::kAutoScrollNearestLeadingCell, 100, 1000, 1000 },
        SnapCase { "middle past the last does nothing", EasyTableView::kAutoScrollMiddleCell, 100, 900, 900 },
        SnapCase { "cells of no length do not snap", EasyTableView::kAutoScrollNearestLeadingCell, 0, 149, 149 },
        SnapCase { "cells shorter than a point do not snap", EasyTableView::kAutoScrollMiddleCell, 0.5f, 149, 149 }));

TEST_F(StripTest, AFlingByHandComesToRestOnACellEdge)
{
    owner->count = 40;
    auto strip = horizontal(600, 0, 0);
    strip->setAutoScroll(EasyTableView::kAutoScrollNearestLeadingCell);
    window->mouseDown({ 500, 140 });
    for (int i = 1; i <= 5; ++i) {
        // Time has to pass between the moves, as the speed of the fling comes from distance over
        // time.
        clock->advance(0.02);
        window->mouseMoved({ 500.0 - 37 * i, 140 });
    }
    // Released where the last move ended: 500 - 5 * 37 = 315.
    window->mouseUp({ 315, 140 });
    qvtest::advanceMainLoop(clock.clock(), 10);
    const double x = strip->contentOffset().x;
    // The drag alone covers 185 points, so anything beyond that is the fling's own movement.
    EXPECT_GT(x, 185) << "the fling carried the content on";
    EXPECT_EQ(std::fmod(x, 100), 0) << x;
}

// ---- Quick buttons -----------------------------------------------------------------------------

class QuickButtonsTest : public StripTest {
protected:
    std::shared_ptr<UIControlEasyTableWithQuickButtons> make(uint32_t count)
    {
        owner->count = count;
        // Of the 594 points, an arrow of 47 at each end leaves 500 for the table, five cells of
        // 100.
        auto strip = UIControlEasyTableWithQuickButtons::initWithFrameNumberOfColumnsOfWidthExtraCells(
            Rect(24, 0, 594, 46), 0, 100, 0);
        strip->setDelegate(owner);
        window->addSubview(strip);
        strip->reloadTableData();
        return strip;
    }
    // A strip without arrows returns null buttons, which count as not shown.
    static bool shown(const std::shared_ptr<ui::Button>& button) { return button && !button->isHidden(); }
};

TEST_F(QuickButtonsTest, TheArrowsSitInTheCornersBesideTheTable)
{
    auto strip = make(10);
    EXPECT_EQ(strip->tableView()->frame(), Rect(47, 0, 500, 46));
    EXPECT_EQ(strip->leftArrowQuickButton()->frame(), Rect(0, 0, 47, 47));
    EXPECT_EQ(strip->rightArrowQuickButton()->frame(), Rect(547, 0, 47, 47));
    EXPECT_FALSE(strip->leftArrowQuickButton()->currentImage().isNull());
    EXPECT_FALSE(strip->rightArrowQuickButton()->currentImage().isNull());
}

TEST_F(QuickButtonsTest, AShortStripShowsNeitherArrow)
{
    // Four cells make 400 points, less than the 500 visible, so there is nothing to page to.
    auto strip = make(4);
    EXPECT_FALSE(shown(strip->leftArrowQuickButton()));
    EXPECT_FALSE(shown(strip->rightArrowQuickButton()));
}

TEST_F(QuickButtonsTest, TheArrowsPageByTheVisibleLengthAndStopAtTheEnds)
{
    auto strip = make(12);  // 1200 points of content, 500 visible
    EXPECT_FALSE(shown(strip->leftArrowQuickButton()));
    // Nothing has scrolled yet, so the reload itself must have brought the arrow up to date.
    ASSERT_TRUE(shown(strip->rightArrowQuickButton())) << "there is more to see as soon as the strip is loaded";

    struct Step {
        bool right;
        double offset;
        bool leftShown;
        bool rightShown;
    };
    // The steps build on each other. From 0 to 500; 500 + 500 is cut to 1200 - 500 = 700; 700 -
    // 500 = 200; 200 - 500 is cut to 0. An arrow is hidden when no content is left on its side.
    const Step steps[] = {
        { true, 500, true, true }, { true, 700, true, false },  // the last full page, not past it
        { false, 200, true, true }, { false, 0, false, true },  // not before the start
    };
    for (const auto& step : steps) {
        // Window points: the strip starts at x 24, and 570 and 20 along it fall inside the right
        // arrow (547 to 594) and the left one (0 to 47).
        window->tap(step.right ? Point { 24 + 570, 20 } : Point { 24 + 20, 20 });
        settle();
        EXPECT_EQ(strip->contentOffset().x, step.offset);
        EXPECT_EQ(shown(strip->leftArrowQuickButton()), step.leftShown) << "at " << step.offset;
        EXPECT_EQ(shown(strip->rightArrowQuickButton()), step.rightShown) << "at " << step.offset;
    }
}

TEST_F(QuickButtonsTest, AVerticalStripGetsTheWholeFrameAndAStripFromAnInterfaceHasNoArrows)
{
    owner->count = 3;
    auto vertical = UIControlEasyTableWithQuickButtons::initWithFrameNumberOfRowsOfHeightExtraCells(
        Rect(0, 0, 300, 400), 0, 50, 0);
    EXPECT_EQ(vertical->frame(), Rect(0, 0, 300, 400));
    EXPECT_EQ(vertical->tableView()->frame(), Rect(0, 0, 300, 400));
    // 300 - 47 = 253. The table keeps the full width here, so the arrow lies over its corner
    // instead of beside it.
    EXPECT_EQ(vertical->rightArrowQuickButton()->frame(), Rect(253, 0, 47, 47));

    auto coded = UIControlEasyTableWithQuickButtons::initWithCoder(Rect(0, 0, 300, 46));
    EXPECT_FALSE(coded->leftArrowQuickButton());
    EXPECT_FALSE(coded->rightArrowQuickButton());
    EXPECT_EQ(coded->cellWidthOrHeight(), 200);
    EXPECT_EQ(coded->orientation(), EasyTableView::kOrientationHorizontal);
    EXPECT_EQ(coded->autoSelectPosition(), EasyTableView::kSelectPositionMiddle);
}

// ---- Vertically aligned label ---------------------------------------------------------------------

struct AlignCase {
    const char* name;
    int32_t alignment;
    // Computes the expected top from the measured text height, so no font size is written into the
    // table. A plain function pointer is enough because the lambdas capture nothing.
    double (*top)(double textHeight);  // in the bounds (10, 20, 200, 100); nothing: the bounds themselves
};

class VerticalAlignTest : public testing::TestWithParam<AlignCase> { };

TEST_P(VerticalAlignTest, TheTextSitsAtTheTopTheMiddleOrTheBottom)
{
    const auto& c = GetParam();
    auto label = ui::View::make<UILabelWithVerticalAlign>(Rect(0, 0, 200, 100));
    EXPECT_EQ(label->verticalAlignment(), UILabelWithVerticalAlign::kVerticalAlignmentTop);
    label->setText("Evening News");
    label->setVerticalAlignment(c.alignment);
    const Rect bounds(10, 20, 200, 100);
    const Rect text = label->textRectForBounds(bounds, 1);
    if (!c.top) {
        EXPECT_EQ(text, bounds) << c.name;
        return;
    }
    // The qualified call goes past the override and measures the text as an ordinary label does,
    // giving the size that alignment must leave alone.
    const Rect plain = label->ui::Label::textRectForBounds(bounds, 1);
    ASSERT_GT(plain.height(), 10);
    EXPECT_EQ(text.size, plain.size) << c.name;
    EXPECT_EQ(text.minX(), 10) << c.name;
    EXPECT_DOUBLE_EQ(text.minY(), c.top(plain.height())) << c.name;
}

// The bounds run from y 20 to 120. A text 16 points high would start at 20, at 20 + 84 / 2 = 62,
// or at 120 - 16 = 104.
INSTANTIATE_TEST_SUITE_P(Table, VerticalAlignTest,
    testing::Values(AlignCase { "top", 0, [](double) { return 20.0; } },
        AlignCase { "middle", 1, [](double h) { return 20 + (100 - h) / 2; } },
        AlignCase { "bottom", 2, [](double h) { return 120 - h; } },
        AlignCase { "any other value: the bounds", 7, nullptr }));

}  // namespace
