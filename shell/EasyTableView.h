#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/IndexPath.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/View.h"

class EasyTableViewDelegate;

// A strip of equally long cells, horizontal or vertical: the day slider of the guide, the category
// strip of the on-demand screen, the device list of the programme detail and every poster gallery.
// It is made on a table view (turned a quarter counter-clockwise for a horizontal strip, each
// cell's content turned back), so the owner sees cells that run across the strip upright.
//
// The owner makes and fills the cells' views through EasyTableViewDelegate and speaks data indexes
// only. Data index i sits in table row i + extraCellsCount: the strip may keep that many extra
// (non-data) cells at each end, which are always cleared and never selected. Beyond an ordinary
// strip it can snap to a cell when a fling comes to rest (autoScroll), scroll a tapped cell to a
// chosen place (autoSelectPosition), report a tap on the selected cell as a reselection, and be
// told to select or mark a cell by data index. The selection changes only by a tap,
// selectCellAtIndex, changeSelectedIndex and resetCellSelection; reloading keeps it.
//
// Tags inside the strip: 800 the table, 801 the turned container in each cell, 802 the owner's
// view inside it (the "cell's view" every delegate call carries).
//
// Made by the static init... functions (the strip is the table's delegate, so it exists only as a
// shared_ptr). Main thread.
class EasyTableView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr int64_t kTableViewTag = 800;
    static constexpr int64_t kRotatedViewTag = 801;
    static constexpr int64_t kCellViewTag = 802;
    static constexpr const char* kCellReuseIdentifier = "EasyTableViewCell";

    // orientation
    static constexpr int32_t kOrientationVertical = 0;
    static constexpr int32_t kOrientationHorizontal = 1;
    // autoScroll: where a fling that comes to rest snaps to.
    static constexpr int32_t kAutoScrollNone = 0;
    static constexpr int32_t kAutoScrollNearestLeadingCell = 1;  // the cell nearest the leading edge, to that edge
    static constexpr int32_t kAutoScrollMiddleCell = 2;  // the cell under the middle, to the middle
    // autoSelectPosition: where scrollToCellAtIndex and a tap put the cell. Other values do nothing.
    static constexpr int32_t kSelectPositionNone = 0;
    static constexpr int32_t kSelectPositionLeading = 1;
    static constexpr int32_t kSelectPositionMiddle = 2;
    static constexpr int32_t kSelectPositionTrailing = 3;

    // A horizontal strip of `numberOfColumns` cells `width` points wide (extra cells included when
    // the delegate does not count them), `extraCells` of them at each end; no snapping, a tapped
    // cell scrolled to the middle.
    static std::shared_ptr<EasyTableView> initWithFrameNumberOfColumnsOfWidthExtraCells(
        const ui::Rect& frame, uint32_t numberOfColumns, float width, uint32_t extraCells);
    // The same, vertical: cells `height` points high.
    static std::shared_ptr<EasyTableView> initWithFrameNumberOfRowsOfHeightExtraCells(
        const ui::Rect& frame, uint32_t numberOfRows, float height, uint32_t extraCells);
    // The strip an interface description makes: horizontal, no cells of 200 points, no extra cells.
    static std::shared_ptr<EasyTableView> initWithCoder(const ui::Rect& frame);

    // Stores the orientation and makes the table for it in the strip's bounds (the init...
    // functions call it; a second call replaces the table).
    void createTableWithOrienation(int32_t orientation);

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    // The views of the cells on screen, along the strip.
    std::vector<std::shared_ptr<ui::View>> visibleViews() const;
    // The cell's view of the data index; nothing when that cell is off screen.
    std::shared_ptr<ui::View> viewAtIndex(uint32_t index) const;

    // The scroll offset, with x along a horizontal strip (y along a vertical one).
    ui::Point contentOffset() const;
    void setContentOffset(ui::Point offset, bool animated = false);

    // Selects the data index as a tap on it would, without asking the delegate first and without
    // a reselection: the cell is scrolled to autoSelectPosition and, unless it is an extra cell or
    // already selected, becomes the selection (the delegate is told).
    void selectCellAtIndex(uint32_t index, bool animated);
    // Scrolls the cell of the data index to autoSelectPosition (not at all for 0 or above 3).
    void scrollToCellAtIndex(uint32_t index, bool animated);
    // Marks the data index as selected without scrolling or selection calls: the old selection is
    // reset, then the delegate refreshes the new cell (easyTableViewSetDataForViewForIndex, with a
    // null view when it is off screen).
    void changeSelectedIndex(uint32_t index);
    // Forgets the selection; the delegate is told (easyTableViewDeselectView) when its cell is on screen.
    void resetCellSelection();
    // Makes the table row the selection and tells the delegate with the new and the old cells'
    // views; ignored for an extra row and for the row already selected.
    void setSelectedIndexPath(ui::IndexPath indexPath);
    virtual void reloadTableData();
    // The origin of the view's frame, taken in the view's own coordinates, in the strip's.
    ui::Point offsetForView(const ui::View& view) const;
    void fastSwitchView() { }

    std::shared_ptr<EasyTableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<EasyTableViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Clear at first; kept for the owner, never applied to the cells.
    ui::Color cellBackgroundColor() const { return cellBackgroundColor_; }
    void setCellBackgroundColor(const ui::Color& color) { cellBackgroundColor_ = color; }
    // The selected table row (not data index); nothing while nothing is selected.
    std::optional<ui::IndexPath> selectedIndexPath() const { return selectedIndexPath_; }
    int32_t orientation() const { return orientation_; }
    float cellWidthOrHeight() const { return cellWidthOrHeight_; }
    // Rows of the table, extra cells included (set from the delegate's count when it counts).
    uint32_t numberOfCells() const { return numberOfCells_; }
    void setNumberOfCells(uint32_t count) { numberOfCells_ = count; }
    uint32_t extraCellsCount() const { return extraCellsCount_; }
    void setExtraCellsCount(uint32_t count) { extraCellsCount_ = count; }
    int32_t autoScroll() const { return autoScroll_; }
    void setAutoScroll(int32_t mode) { autoScroll_ = mode; }
    int32_t autoSelectPosition() const { return autoSelectPosition_; }
    void setAutoSelectPosition(int32_t position) { autoSelectPosition_ = position; }

    // The table's data source and delegate.
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(
        ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // Snaps by autoScroll (a drag that ends without deceleration does not come here).
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

protected:
    EasyTableView(const ui::Rect& frame, uint32_t numberOfCells, float cellLength, uint32_t extraCells);

    // Builds a strip of the class: the init... functions of subclasses use it.
    template <class Strip>
    static std::shared_ptr<Strip> make(
        const ui::Rect& frame, uint32_t numberOfCells, float cellLength, uint32_t extraCells, int32_t orientation)
    {
        std::shared_ptr<Strip> strip(new Strip(frame, numberOfCells, cellLength, extraCells));
        strip->createTableWithOrienation(orientation);
        return strip;
    }

private:
    bool isExtraRow(int row) const;
    uint32_t dataIndexOfRow(int row) const { return uint32_t(int64_t(row) - int64_t(extraCellsCount_)); }
    ui::IndexPath rowOfDataIndex(uint32_t index) const;
    // The owner's view in the cell of the row, when that cell is on screen.
    ui::View* cellViewOfRow(ui::IndexPath indexPath) const;
    static ui::View* cellViewOf(ui::TableViewCell& cell);
    std::shared_ptr<ui::TableViewCell> makeCell();
    void prepareRotatedView(ui::View& container);
    void setCellBoundsForOrientation(ui::TableViewCell& cell) const;
    void setDataForRotatedViewForIndexPath(ui::TableViewCell& cell, ui::IndexPath indexPath);
    // The length of a cell across the strip: the strip's height when horizontal, its width when vertical.
    double acrossLength() const;

    std::weak_ptr<EasyTableViewDelegate> delegate_;
    std::optional<ui::IndexPath> selectedIndexPath_;
    ui::Color cellBackgroundColor_ = ui::Color::clearColor();
    float cellWidthOrHeight_;
    uint32_t numberOfCells_;
    int32_t orientation_ = kOrientationHorizontal;
    uint32_t extraCellsCount_;
    int32_t autoScroll_ = kAutoScrollNone;
    int32_t autoSelectPosition_ = kSelectPositionMiddle;
    std::shared_ptr<ui::TableView> tableView_;
};
