/*
 * Lays out a strip of equal cells on a table view, turned a quarter for a horizontal strip, and
 * translates between the owner's data indexes and table rows. The table asks the strip for rows
 * and cells; the strip builds a reusable cell with the owner's view inside, then has the delegate
 * fill or clear that view. Taps and programmatic selection meet in
 * tableViewDidSelectRowAtIndexPath, which scrolls first and then records the selection. The extra
 * cell count shifts each index conversion, so the row count, the extra-row test and the selected
 * row must agree on it. The delegate is held weakly and locked for each use.
 */
#include "shell/EasyTableView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/EasyTableViewDelegate.h"
#include "ui/TableViewCell.h"

using ui::IndexPath;
using ui::Point;
using ui::Rect;

namespace {

// Exact quarter turns, so that turned frames stay on whole points.
constexpr ui::AffineTransform kQuarterTurnCounterClockwise { 0, -1, 1, 0, 0, 0 };
// Undoes the turn above: (1, 0) goes to (0, -1) under the first and back to (1, 0) under this one.
constexpr ui::AffineTransform kQuarterTurnClockwise { 0, 1, -1, 0, 0, 0 };

}  // namespace

// Makes no table yet: createTableWithOrienation calls shared_from_this, which needs a shared_ptr
// that already owns the strip, so make calls it after construction.
EasyTableView::EasyTableView(const Rect& frame, uint32_t numberOfCells, float cellLength, uint32_t extraCells)
    : ui::View(frame)
    , cellWidthOrHeight_(cellLength)
    , numberOfCells_(numberOfCells)
    , extraCellsCount_(extraCells)
{
}

std::shared_ptr<EasyTableView> EasyTableView::initWithFrameNumberOfColumnsOfWidthExtraCells(
    const Rect& frame, uint32_t numberOfColumns, float width, uint32_t extraCells)
{
    return make<EasyTableView>(frame, numberOfColumns, width, extraCells, kOrientationHorizontal);
}

std::shared_ptr<EasyTableView> EasyTableView::initWithFrameNumberOfRowsOfHeightExtraCells(
    const Rect& frame, uint32_t numberOfRows, float height, uint32_t extraCells)
{
    return make<EasyTableView>(frame, numberOfRows, height, extraCells, kOrientationVertical);
}

// With a count of 0 the table stays empty until setNumberOfCells or a counting delegate supplies
// one. The cell length has no setter, so it stays at 200.
std::shared_ptr<EasyTableView> EasyTableView::initWithCoder(const Rect& frame)
{
    return make<EasyTableView>(frame, 0, 200, 0, kOrientationHorizontal);
}

void EasyTableView::createTableWithOrienation(int32_t orientation)
{
    orientation_ = orientation;
    if (tableView_) tableView_->removeFromSuperview();
    const Rect b = bounds();
    const double w = b.width();
    const double h = b.height();
    // A view turns about its centre, so the unturned frame must share the strip's centre. For a
    // strip of 1000 by 100 the table is 100 wide and 1000 high at (450, -450), centred on (500,
    // 50); turned, it covers the strip exactly.
    if (orientation_ == kOrientationHorizontal) {
        // The table lies across the strip and is turned so that its rows run from left to right.
        tableView_ = std::make_shared<ui::TableView>(Rect(std::trunc((w - h) / 2), std::trunc((h - w) / 2), h, w));
        tableView_->setTransform(kQuarterTurnCounterClockwise);
    } else {
        tableView_ = std::make_shared<ui::TableView>(Rect(0, 0, w, h));
    }
    tableView_->setTag(kTableViewTag);
    // The strip owns the table, so the table gets weak pointers back; strong ones could keep both
    // alive for ever.
    auto self = std::static_pointer_cast<EasyTableView>(shared_from_this());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setSeparatorColor(ui::Color::clearColor());
    tableView_->setBackgroundColor(ui::Color::clearColor());
    tableView_->setRowHeight(cellWidthOrHeight_);
    cellBackgroundColor_ = ui::Color::clearColor();
    addSubview(tableView_);
}

double EasyTableView::acrossLength() const
{
    return orientation_ == kOrientationHorizontal ? bounds().height() : bounds().width();
}

// Signed 64-bit arithmetic keeps the subtraction from wrapping when there are fewer cells than
// extras. With 14 cells and 2 extras, rows 0, 1, 12 and 13 are extra and rows 2 to 11 hold data
// indexes 0 to 9.
bool EasyTableView::isExtraRow(int row) const
{
    const int64_t r = row;
    return r < int64_t(extraCellsCount_) || r >= int64_t(numberOfCells_) - int64_t(extraCellsCount_);
}

// Widens before adding and clamps to the largest int, so a huge index cannot turn into a negative
// row.
IndexPath EasyTableView::rowOfDataIndex(uint32_t index) const
{
    const int64_t row = int64_t(index) + int64_t(extraCellsCount_);
    return IndexPath { 0, int(std::min<int64_t>(row, std::numeric_limits<int>::max())) };
}

// Finds the owner's view by its tags, so an owner that changes the tag of its view makes the cell
// look empty to the strip. The pointer is not owning.
ui::View* EasyTableView::cellViewOf(ui::TableViewCell& cell)
{
    for (const auto& container : cell.contentView().subviews()) {
        if (container->tag() != kRotatedViewTag) continue;
        for (const auto& view : container->subviews())
            if (view->tag() == kCellViewTag) return view.get();
    }
    return nullptr;
}

ui::View* EasyTableView::cellViewOfRow(IndexPath indexPath) const
{
    if (!tableView_) return nullptr;
    auto cell = tableView_->cellForRowAtIndexPath(indexPath);
    return cell ? cellViewOf(*cell) : nullptr;
}

// Cells without a tagged view are skipped, so the list can be shorter than the table's visible
// cells.
std::vector<std::shared_ptr<ui::View>> EasyTableView::visibleViews() const
{
    std::vector<std::shared_ptr<ui::View>> views;
    if (!tableView_) return views;
    for (const auto& cell : tableView_->visibleCells())
        if (ui::View* view = cellViewOf(*cell)) views.push_back(view->shared_from_this());
    return views;
}

std::shared_ptr<ui::View> EasyTableView::viewAtIndex(uint32_t index) const
{
    ui::View* view = cellViewOfRow(rowOfDataIndex(index));
    return view ? view->shared_from_this() : nullptr;
}

// The turn leaves the table's own coordinates alone: it still scrolls along y. An offset of (0,
// 300) in a horizontal strip's table is reported as (300, 0); setContentOffset swaps the same way
// back.
Point EasyTableView::contentOffset() const
{
    if (!tableView_) return {};
    const Point offset = tableView_->contentOffset();
    return orientation_ == kOrientationHorizontal ? Point { offset.y, offset.x } : offset;
}

void EasyTableView::setContentOffset(Point offset, bool animated)
{
    if (!tableView_) return;
    tableView_->setContentOffset(
        orientation_ == kOrientationHorizontal ? Point { offset.y, offset.x } : offset, animated);
}

// A counting delegate reports data cells alone, and its answer replaces any count set earlier. 10
// data cells with 2 extras at each end give 14 rows; 0 data cells give 4 rows, all of them extra.
// The total is stored because isExtraRow reads it. Without such a delegate the stored count must
// already include the extras.
int EasyTableView::tableViewNumberOfRowsInSection(ui::TableView&, int)
{
    if (auto delegate = delegate_.lock(); delegate && delegate->providesNumberOfCells()) {
        const uint64_t rows = uint64_t(delegate->numberOfCellsForEasyTableView(*this)) + 2 * uint64_t(extraCellsCount_);
        numberOfCells_ = uint32_t(std::min<uint64_t>(rows, uint64_t(std::numeric_limits<int>::max())));
    }
    return int(std::min<uint64_t>(numberOfCells_, uint64_t(std::numeric_limits<int>::max())));
}

std::shared_ptr<ui::TableViewCell> EasyTableView::makeCell()
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellReuseIdentifier);
    const double across = acrossLength();
    const double along = cellWidthOrHeight_;
    const Rect cellBounds(0, 0, across, along);
    cell->setFrame(cellBounds);
    // The owner's views draw the cell; the table's own cell look stays out of the way.
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView().setFrame(cellBounds);

    const bool horizontal = orientation_ == kOrientationHorizontal;
    // In a horizontal strip 100 high with cells 200 long, the table's cell is 100 wide and 200
    // high, while the container is 200 by 100. Turned about the shared centre (50, 100), set
    // below, it fills the cell; without that centre it would stick out sideways.
    auto container = ui::View::make(horizontal ? Rect(0, 0, along, across) : cellBounds);
    container->setBackgroundColor(ui::Color::clearColor());
    container->setClipsToBounds(true);
    container->setTag(kRotatedViewTag);
    if (horizontal) {
        container->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
        container->setTransform(kQuarterTurnClockwise);  // upright again inside the turned table
    } else {
        container->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    }
    container->setCenter(cellBounds.center());
    cell->contentView().addSubview(container);
    prepareRotatedView(*container);
    return cell;
}

// Runs once for each new cell, not on reuse, so the delegate should be set before the table asks
// for cells. It gets the container's bounds, which are upright, where the frame would be in turned
// coordinates. A plain view stands in when the delegate gives none, so that the tag lookup still
// succeeds.
void EasyTableView::prepareRotatedView(ui::View& container)
{
    std::shared_ptr<ui::View> view;
    if (auto delegate = delegate_.lock()) view = delegate->easyTableViewViewForRect(*this, container.bounds());
    if (!view) view = ui::View::make(container.bounds());
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    view->setTag(kCellViewTag);
    container.addSubview(view);
}

// Applied to reused cells as well, so a cell made before the strip was resized takes the present
// cross length.
void EasyTableView::setCellBoundsForOrientation(ui::TableViewCell& cell) const
{
    Rect b = cell.bounds();
    b.size = ui::Size { acrossLength(), double(cellWidthOrHeight_) };
    cell.setBounds(b);
}

void EasyTableView::setDataForRotatedViewForIndexPath(ui::TableViewCell& cell, IndexPath indexPath)
{
    ui::View* view = cellViewOf(cell);
    auto delegate = delegate_.lock();
    if (!view || !delegate) return;
    // A reused cell still shows its former row, so an extra row has to be cleared. It must not
    // reach dataIndexOfRow either: with 2 extras, row 0 would wrap to 4294967294.
    if (isExtraRow(indexPath.row))
        delegate->easyTableViewClearDataForView(*this, *view);
    else
        delegate->easyTableViewSetDataForViewForIndex(*this, view, dataIndexOfRow(indexPath.row));
}

std::shared_ptr<ui::TableViewCell> EasyTableView::tableViewCellForRowAtIndexPath(
    ui::TableView& table, IndexPath indexPath)
{
    auto cell = table.dequeueReusableCellWithIdentifier(kCellReuseIdentifier);
    if (!cell) cell = makeCell();
    setCellBoundsForOrientation(*cell);
    setDataForRotatedViewForIndexPath(*cell, indexPath);
    return cell;
}

// Returning nothing refuses the tap. A tap on the selected row goes to a delegate that handles
// reselection and ends there; with any other delegate it passes, and the cell is scrolled into
// place again without a new selection call.
std::optional<IndexPath> EasyTableView::tableViewWillSelectRowAtIndexPath(ui::TableView&, IndexPath indexPath)
{
    if (selectedIndexPath_ == indexPath) {
        if (auto delegate = delegate_.lock(); delegate && delegate->providesReselection()) {
            delegate->easyTableViewReselectedViewAtIndex(
                *this, cellViewOfRow(indexPath), dataIndexOfRow(indexPath.row));
            return std::nullopt;
        }
    }
    if (isExtraRow(indexPath.row)) return std::nullopt;
    return indexPath;
}

void EasyTableView::tableViewDidSelectRowAtIndexPath(ui::TableView& table, IndexPath indexPath)
{
    // Keeps the strip alive to the end of the method, even if a delegate call drops the owner's
    // last reference.
    auto keep = shared_from_this();
    // The table's own selection is dropped at once; selectedIndexPath_ is the record that counts.
    table.deselectRowAtIndexPath(indexPath, false);
    switch (autoSelectPosition_) {
    // Top, middle and bottom are the table's terms; in a horizontal strip they mean left, middle
    // and right.
    case kSelectPositionLeading:
        table.scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Top, true);
        break;
    case kSelectPositionMiddle:
        table.scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Middle, true);
        break;
    case kSelectPositionTrailing:
        table.scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Bottom, true);
        break;
    default:
        break;
    }
    setSelectedIndexPath(indexPath);
}

void EasyTableView::setSelectedIndexPath(IndexPath indexPath)
{
    if (isExtraRow(indexPath.row) || selectedIndexPath_ == indexPath) return;
    const std::optional<IndexPath> previous = selectedIndexPath_;
    // Stored before the delegate is called, so an owner that asks for the selection inside the
    // call gets the new row. It is stored even when there is no delegate.
    selectedIndexPath_ = indexPath;
    auto delegate = delegate_.lock();
    if (!delegate) return;
    ui::View* deselected = previous ? cellViewOfRow(*previous) : nullptr;
    delegate->easyTableViewSelectedViewAtIndexDeselectedView(
        *this, cellViewOfRow(indexPath), dataIndexOfRow(indexPath.row), deselected);
}

void EasyTableView::selectCellAtIndex(uint32_t index, bool animated)
{
    if (!tableView_) return;
    const IndexPath row = rowOfDataIndex(index);
    // Position None leaves the scrolling to the call below, which applies autoSelectPosition. An
    // index past the data can land on an extra row, which is scrolled to but not selected.
    tableView_->selectRowAtIndexPath(row, animated, ui::TableViewScrollPosition::None);
    tableViewDidSelectRowAtIndexPath(*tableView_, row);
}

void EasyTableView::scrollToCellAtIndex(uint32_t index, bool animated)
{
    if (!tableView_) return;
    ui::TableViewScrollPosition position;
    switch (autoSelectPosition_) {
    case kSelectPositionLeading:
        position = ui::TableViewScrollPosition::Top;
        break;
    case kSelectPositionMiddle:
        position = ui::TableViewScrollPosition::Middle;
        break;
    case kSelectPositionTrailing:
        position = ui::TableViewScrollPosition::Bottom;
        break;
    default:
        return;
    }
    tableView_->scrollToRowAtIndexPath(rowOfDataIndex(index), position, animated);
}

// The old cell is reset while its row is still recorded, and the new row is stored before the
// refresh, so a delegate that draws by selection sees the right state. Unlike
// setSelectedIndexPath, this also refreshes a cell that was already selected.
void EasyTableView::changeSelectedIndex(uint32_t index)
{
    resetCellSelection();
    const IndexPath row = rowOfDataIndex(index);
    selectedIndexPath_ = row;
    if (auto delegate = delegate_.lock())
        delegate->easyTableViewSetDataForViewForIndex(*this, cellViewOfRow(row), index);
}

void EasyTableView::resetCellSelection()
{
    if (!selectedIndexPath_) return;
    ui::View* view = cellViewOfRow(*selectedIndexPath_);
    if (view)
        if (auto delegate = delegate_.lock()) delegate->easyTableViewDeselectView(*this, *view);
    selectedIndexPath_.reset();
}

// The kept selection is a row number, so after the data changes it marks whatever now sits in that
// row.
void EasyTableView::reloadTableData()
{
    if (tableView_) tableView_->reloadData();
}

Point EasyTableView::offsetForView(const ui::View& view) const
{
    return view.convertPointTo(view.frame().origin, this);
}

void EasyTableView::scrollViewDidScroll(ui::ScrollView&)
{
    // Passes the strip's converted offset, not the table's, so x runs along a horizontal strip.
    if (auto delegate = delegate_.lock()) delegate->easyTableViewScrolledToOffset(*this, contentOffset());
}

void EasyTableView::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    if (!tableView_ || (autoScroll_ != kAutoScrollNearestLeadingCell && autoScroll_ != kAutoScrollMiddleCell)) return;
    const auto y = int64_t(std::trunc(tableView_->contentOffset().y));
    const auto length = int64_t(std::trunc(cellWidthOrHeight_));
    if (length == 0) return;  // cells shorter than a point: there is no cell to snap to
    int64_t row;
    ui::TableViewScrollPosition position;
    // With cells of 200, an offset of 500 leaves a remainder of 100, which is not above half, so
    // row 2 is chosen; 501 gives row 3.
    if (autoScroll_ == kAutoScrollNearestLeadingCell) {
        // The nearest cell; a tie goes to the lower one.
        row = y / length + (y % length > length / 2 ? 1 : 0);
        position = ui::TableViewScrollPosition::Top;
    } else {
        // The table's bounds height is the strip's visible length, even when turned. At offset 500
        // with 1000 points visible, the middle lies at 1000, which is row 5 for cells of 200. The
        // range check below drops a row outside the table, as an empty table or an overscrolled
        // offset can give.
        row = int64_t(std::trunc(double(y) + tableView_->bounds().height() / 2)) / length;
        position = ui::TableViewScrollPosition::Middle;
    }
    // The snap may stop on an extra cell.
    if (row < 0 || row >= tableView_->numberOfRowsInSection(0)) return;
    tableView_->scrollToRowAtIndexPath(IndexPath { 0, int(row) }, position, true);
}
