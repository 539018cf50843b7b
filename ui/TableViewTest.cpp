/*
 * Drives a table in a window with taps, drags and direct calls, then checks which cells exist,
 * what the delegate hears and where the content offset ends up. One object serves as both data
 * source and delegate: it counts the cells it had to build and logs the selection calls in order,
 * and the tests read reuse and call order from that. The fixture loads one section of 30 rows,
 * each 50 points high. A test that changes the row counts must call reloadData before it looks at
 * the table again. Drags step a manual clock, so their timing is fixed.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Row heights come from setRowHeight, since providesRowHeights keeps its default of false here.
class Source : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry per section, holding that section's row count. The braces make a list, so { 30 }
    // is one section of 30 rows, not 30 sections.
    std::vector<int> rows { 30 };
    // Rises only when the pool had no cell to give, so it measures reuse.
    int made = 0;
    std::vector<std::string> calls;
    std::optional<IndexPath> redirect;  // what willSelect answers instead
    bool refuse = false;

    int numberOfSectionsInTableView(TableView&) override { return int(rows.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int section) override { return rows[size_t(section)]; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
            ++made;
        }
        // Set for new and reused cells alike, as a reused one was last filled for another row.
        cell->textLabel().setText(std::to_string(path.section) + ":" + std::to_string(path.row));
        return cell;
    }
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, IndexPath path) override
    {
        // Logged before the refusal is looked at, so a refused tap still leaves its "willSelect"
        // entry.
        calls.push_back("willSelect " + std::to_string(path.row));
        if (refuse) return std::nullopt;
        return redirect.value_or(path);
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath path) override
    {
        calls.push_back("didSelect " + std::to_string(path.row));
    }
    std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(TableView&, IndexPath path) override
    {
        calls.push_back("willDeselect " + std::to_string(path.row));
        return path;
    }
    void tableViewDidDeselectRowAtIndexPath(TableView&, IndexPath path) override
    {
        calls.push_back("didDeselect " + std::to_string(path.row));
    }
};

class TableViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        window->makeKeyAndVisible();
        window->addSubview(table);
        table->setRowHeight(50);
        table->setDataSource(source);
        table->setDelegate(source);
        // Comes last, so that the rows are read with the height, source and delegate already in
        // place.
        table->reloadData();
    }
    std::vector<std::string> visibleTexts() const
    {
        std::vector<std::string> texts;
        for (auto& cell : table->visibleCells())
            texts.push_back(cell->textLabel().text());
        return texts;
    }
    // Declared ahead of the views, so it is built before them and destroyed after them.
    platform::ScopedManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    // 200 points show exactly four rows of 50 at offset 0.
    std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    std::shared_ptr<Source> source = std::make_shared<Source>();
};

}  // namespace

TEST_F(TableViewTest, HoldsCellsOnlyForVisibleRowsAndReusesThemWhileScrolling)
{
    EXPECT_EQ(table->contentSize().height, 30 * 50);
    EXPECT_EQ(visibleTexts(), (std::vector<std::string> { "0:0", "0:1", "0:2", "0:3" }));
    EXPECT_EQ(source->made, 4);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 10 }), nullptr);

    // The view now spans 125 to 325. Row 2 covers 100 to 150 and row 6 covers 300 to 350, so five
    // rows show where four did and one more cell is needed.
    table->setContentOffset({ 0, 125 });  // rows 2 (half) to 6 (half)
    EXPECT_EQ(visibleTexts(), (std::vector<std::string> { "0:2", "0:3", "0:4", "0:5", "0:6" }));
    EXPECT_EQ(source->made, 5);  // rows 0 and 1 went back to the pool and came back as 4 and 5
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 }), nullptr);
    auto cell = table->cellForRowAtIndexPath({ 0, 4 });
    ASSERT_TRUE(cell);
    // The frame is in content coordinates: 4 * 50 = 200, whatever the scroll offset.
    EXPECT_EQ(cell->frame(), Rect(0, 200, 320, 50));
    EXPECT_EQ(table->indexPathForCell(cell.get()), (IndexPath { 0, 4 }));

    // Scrolling all the way makes no new cells.
    for (double y = 0; y <= 1300; y += 37)
        table->setContentOffset({ 0, y });
    // A 200-point view over 50-point rows touches at most five of them, so five cells serve every
    // offset. The last step is 35 * 37 = 1295, which shows 1295 to 1495 and so ends in row 29.
    EXPECT_EQ(source->made, 5);
    EXPECT_EQ(visibleTexts().back(), "0:29");
}

TEST_F(TableViewTest, SectionsFollowOneAnotherAndReloadRereadsThem)
{
    source->rows = { 2, 3 };
    table->reloadData();
    EXPECT_EQ(visibleTexts(), (std::vector<std::string> { "0:0", "0:1", "1:0", "1:1" }));
    // Two rows of section 0 and two of section 1 come first: 4 * 50 = 200. The row lies just below
    // the visible part, so its rectangle does not depend on a cell.
    EXPECT_EQ(table->rectForRowAtIndexPath({ 1, 2 }), Rect(0, 200, 320, 50));
    // Section 1 starts at 100, so 120 falls in its first row; the five rows end at 250, so 260
    // hits none.
    EXPECT_EQ(table->indexPathForRowAtPoint({ 10, 120 }), (IndexPath { 1, 0 }));
    EXPECT_EQ(table->indexPathForRowAtPoint({ 10, 260 }), std::nullopt);
    // One section without rows, as opposed to no sections.
    source->rows = { 0 };
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().empty());
    EXPECT_EQ(table->contentSize().height, 0);
}

TEST_F(TableViewTest, TappingARowAsksThenDeselectsThePreviousAndSelects)
{
    window->tap({ 100, 75 });  // row 1
    EXPECT_EQ(source->calls, (std::vector<std::string> { "willSelect 1", "didSelect 1" }));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 1 }));
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 1 })->isSelected());

    source->calls.clear();
    window->tap({ 100, 125 });  // row 2
    // The new row is asked about before the old one is touched, which is what lets a refusal keep
    // the old selection.
    EXPECT_EQ(
        source->calls, (std::vector<std::string> { "willSelect 2", "willDeselect 1", "didDeselect 1", "didSelect 2" }));
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 1 })->isSelected());

    source->calls.clear();
    source->refuse = true;
    window->tap({ 100, 25 });
    EXPECT_EQ(source->calls, (std::vector<std::string> { "willSelect 0" }));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 2 }));

    // In code nothing is asked or told; reloading forgets the selection.
    source->calls.clear();
    table->deselectRowAtIndexPath({ 0, 2 }, false);
    table->selectRowAtIndexPath(IndexPath { 0, 3 }, false, TableViewScrollPosition::None);
    EXPECT_TRUE(source->calls.empty());
    table->reloadData();
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, ADragOverRowsSelectsNothing)
{
    // Row 3 covers 150 to 200 and its top edge belongs to it, so the press highlights that row.
    window->mouseDown({ 100, 150 });
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 3 })->isHighlighted());
    for (int i = 1; i <= 5; ++i) {
        clock->advance(0.1);
        window->mouseMoved({ 100, 150.0 - 20 * i });
    }
    window->mouseUp({ 100, 50 });
    EXPECT_TRUE(source->calls.empty());
    // Five steps of 20 upwards move the content by 100. Row 3 is still on screen then, so the next
    // check has a cell to ask.
    EXPECT_EQ(table->contentOffset().y, 100);
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 3 })->isHighlighted());
}

struct ScrollCase {
    const char* name;
    int row;
    TableViewScrollPosition position;
    // The expected vertical offset after scrolling from 300.
    double offset;
};

class TableScrollToRowTest : public TableViewTest, public testing::WithParamInterface<ScrollCase> { };

TEST_P(TableScrollToRowTest, PutsTheRowWhereAsked)
{
    const auto& c = GetParam();
    // Shows 300 to 500, that is rows 6 to 9, so row 7 needs no scrolling and rows 10 and 12 lie
    // below.
    table->setContentOffset({ 0, 300 });
    table->scrollToRowAtIndexPath({ 0, c.row }, c.position, false);
    EXPECT_EQ(table->contentOffset().y, c.offset) << c.name;
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, c.row })) << c.name;
}

// Row 10 covers 500 to 550: top gives 500, middle 525 - 100 = 425, bottom 550 - 200 = 350. Row 12
// ends at 650, so the least scroll that shows it is 650 - 200 = 450. Offsets stay within 0 and
// 1500 - 200 = 1300, which catches row 29 at the top (1450) and row 0 at the bottom (-150).
INSTANTIATE_TEST_SUITE_P(Table, TableScrollToRowTest,
    testing::Values(ScrollCase { "top", 10, TableViewScrollPosition::Top, 500 },
        ScrollCase { "middle", 10, TableViewScrollPosition::Middle, 425 },
        ScrollCase { "bottom", 10, TableViewScrollPosition::Bottom, 350 },
        ScrollCase { "none when already visible", 7, TableViewScrollPosition::None, 300 },
        ScrollCase { "none below", 12, TableViewScrollPosition::None, 450 },
        ScrollCase { "top of the last row is clamped to the end", 29, TableViewScrollPosition::Top, 1300 },
        ScrollCase { "bottom of the first row is clamped to 0", 0, TableViewScrollPosition::Bottom, 0 }));

TEST_F(TableViewTest, ATableTurnedAQuarterScrollsWithAHorizontalDrag)
{
    // A horizontal strip as the screens build it: the table turned counter-clockwise in a wide view.
    auto strip = View::make(Rect(0, 300, 600, 100));
    window->addSubview(strip);
    // The frame is centred on the strip's centre, (300, 50), so the 100 x 600 table covers the 600
    // x 100 strip exactly once turned.
    auto turned = std::make_shared<TableView>(Rect((600 - 100) / 2, (100 - 600) / 2, 100, 600));
    // With y pointing down, this angle lays the table's y axis along the strip's x axis, so rows
    // run from left to right.
    turned->setTransform(AffineTransform::rotation(-M_PI / 2));
    turned->setRowHeight(100);
    turned->setDataSource(source);
    strip->addSubview(turned);
    turned->reloadData();
    EXPECT_EQ(turned->visibleCells().size(), 6u);
    // Row 2 sits at x 200..300 of the strip.
    window->tap({ 250, 350 });
    EXPECT_EQ(turned->indexPathForSelectedRow(), (IndexPath { 0, 2 }));
    // Dragging leftwards shows the rows further along.
    window->mouseDown({ 500, 350 });
    for (int i = 1; i <= 10; ++i) {
        clock->advance(0.1);
        window->mouseMoved({ 500.0 - 20 * i, 350 });
    }
    clock->advance(0.5);
    window->mouseUp({ 300, 350 });
    // Ten steps of 20 to the left are 200 points along the table's own y axis.
    EXPECT_EQ(turned->contentOffset().y, 200);
}
