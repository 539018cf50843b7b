/*
 * Turns the data source's row counts and heights into a list of row edges, then keeps cells only
 * for the rows that cross the visible band of the content. reloadData rebuilds the edges and
 * empties the screen; tile compares the rows wanted now with visible_, pools the cells that left
 * and asks for the missing ones. Nothing is tiled until the first layout or an explicit reload
 * sets loaded_. The selection lives in selected_, apart from the cells, so it survives scrolling
 * and configure puts it back on a cell that comes in. Touches follow one pressed row and end in
 * selectRowByUser.
 */
#include "ui/TableView.h"

#include <algorithm>

namespace ui {

TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame)
    , style_(style)
{
    setBackgroundColor(Color::whiteColor());
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    // The base class keeps its own weak reference to the same object, so scroll and row callbacks
    // reach one delegate.
    tableDelegate_ = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

void TableView::setRowHeight(double height)
{
    rowHeight_ = height;
    // Row edges are stored, not worked out on demand, so a new height needs a full reload, which
    // also drops the selection. Before the first load there is nothing to rebuild.
    if (loaded_) reloadData();
}

void TableView::setSeparatorColor(const Color& color)
{
    separatorColor_ = color;
    for (auto& [path, cell] : visible_)
        configure(*cell, path);
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    separatorStyle_ = style;
    for (auto& [path, cell] : visible_)
        configure(*cell, path);
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= int(rowsPerSection_.size())) return 0;
    return rowsPerSection_[size_t(section)];
}

bool TableView::valid(IndexPath p) const
{
    return p.row >= 0 && p.row < numberOfRowsInSection(p.section);
}

double TableView::heightOf(IndexPath indexPath) const
{
    auto delegate = tableDelegate_.lock();
    // Negative heights from the delegate become 0, because the binary searches over the row edges
    // need them in ascending order.
    if (delegate && delegate->providesRowHeights())
        return std::max(0.0, delegate->tableViewHeightForRowAtIndexPath(*const_cast<TableView*>(this), indexPath));
    return rowHeight_;
}

// Fills rowsPerSection_ and rowTops_ with one running y across all sections. With rows 44 high and
// sections of 2 and 1 rows, the edges are {0, 44, 88} and {88, 132}, and the content is 132 high.
void TableView::computeGeometry()
{
    rowsPerSection_.clear();
    rowTops_.clear();
    auto source = dataSource_.lock();
    int sections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    double y = 0;
    for (int s = 0; s < sections; ++s) {
        int rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, s));
        rowsPerSection_.push_back(rows);
        std::vector<double> tops;
        tops.reserve(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            tops.push_back(y);
            y += heightOf({ s, r });
        }
        // The closing edge gives the last row a height like any other. An empty section holds just
        // this one value, which is why the searches skip lists shorter than 2.
        tops.push_back(y);
        rowTops_.push_back(std::move(tops));
    }
    setContentSize(Size { bounds().width(), y });
}

void TableView::reloadData()
{
    // The data source and delegate run during the reload and could drop the last outside reference
    // to the table. This needs the table to be owned by a shared_ptr already.
    auto keep = shared_from_this();
    loaded_ = true;
    // Cells go to the pool before tile runs, so the data source can dequeue them for the new rows.
    // A cell without an identifier can't be asked for again and is just let go.
    for (auto& [path, cell] : visible_) {
        cell->removeFromSuperview();
        if (!cell->reuseIdentifier().empty()) reusable_[cell->reuseIdentifier()].push_back(cell);
    }
    visible_.clear();
    selected_.reset();
    pressed_.reset();
    computeGeometry();
    tile();
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto it = reusable_.find(identifier);
    if (it == reusable_.end() || it->second.empty()) return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    // State is cleared on the way out of the pool, not on the way in. The cell has left the pool
    // by now, so it can't be handed out twice.
    cell->prepareForReuse();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const
{
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const
{
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (auto& [path, cell] : visible_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<IndexPath> paths;
    for (auto& [path, cell] : visible_)
        paths.push_back(path);
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    for (auto& [path, c] : visible_)
        if (c.get() == cell) return path;
    return std::nullopt;
}

Rect TableView::rectForRowAtIndexPath(IndexPath p) const
{
    if (!valid(p)) return Rect::zero();
    const auto& tops = rowTops_[size_t(p.section)];
    return Rect(0, tops[size_t(p.row)], bounds().width(), tops[size_t(p.row) + 1] - tops[size_t(p.row)]);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const
{
    if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
    for (int s = 0; s < int(rowTops_.size()); ++s) {
        const auto& tops = rowTops_[size_t(s)];
        // The range is half open: a point on the border of two sections belongs to the lower one.
        // The check also ensures that the search below finds neither the first edge nor the end.
        if (tops.size() < 2 || point.y < tops.front() || point.y >= tops.back()) continue;
        auto it = std::upper_bound(tops.begin(), tops.end(), point.y);
        // upper_bound finds the first edge below the point, and the row starts one edge earlier.
        // For edges {0, 44, 88} and y = 44 it finds index 2, so the row is 1.
        int row = int(it - tops.begin()) - 1;
        // Rows of height 0 take no points.
        while (row > 0 && tops[size_t(row)] == tops[size_t(row) + 1])
            --row;
        return IndexPath { s, row };
    }
    return std::nullopt;
}

void TableView::configure(TableViewCell& cell, IndexPath indexPath)
{
    cell.setFrame(rectForRowAtIndexPath(indexPath));
    // A cell may arrive with the state of another row, so selection is set both ways, not only
    // when true.
    cell.setSelected(selected_ == indexPath);
    if (separatorStyle_ == TableViewCellSeparatorStyle::SingleLine)
        cell.setSeparatorColor(separatorColor_);
    else
        cell.setSeparatorColor(std::nullopt);
}

void TableView::tile()
{
    // Callbacks made below may move the content offset, which calls tile again; the flag makes
    // such nested calls return before they touch visible_ in mid-change.
    if (tiling_ || !loaded_) return;
    tiling_ = true;
    auto keep = shared_from_this();
    double top = contentOffset().y;
    double bottom = top + bounds().height();
    std::vector<IndexPath> wanted;
    if (bounds().height() > 0) {
        for (int s = 0; s < int(rowTops_.size()); ++s) {
            const auto& tops = rowTops_[size_t(s)];
            if (tops.size() < 2 || tops.back() <= top || tops.front() >= bottom) continue;
            auto first = std::upper_bound(tops.begin(), tops.end(), top);
            // The first edge below top closes the first visible row. For edges {0, 44, 88, 132,
            // 176}, top 50 and height 100, the search gives index 2, so rows 1 to 3 are wanted. A
            // section that starts below top gives -1, raised to 0.
            int row = std::max(0, int(first - tops.begin()) - 1);
            for (; row < int(tops.size()) - 1 && tops[size_t(row)] < bottom; ++row)
                if (tops[size_t(row) + 1] > top || tops[size_t(row) + 1] == tops[size_t(row)])
                    wanted.push_back({ s, row });
        }
    }
    // Leaving cells are pooled before new ones are requested, so a row scrolling in can take the
    // cell of one that just scrolled out.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::find(wanted.begin(), wanted.end(), it->first) != wanted.end()) {
            ++it;
            continue;
        }
        // This copy keeps the cell alive once the map entry is erased.
        auto cell = it->second;
        it = visible_.erase(it);
        cell->removeFromSuperview();
        if (!cell->reuseIdentifier().empty()) reusable_[cell->reuseIdentifier()].push_back(cell);
    }
    auto source = dataSource_.lock();
    for (const IndexPath& path : wanted) {
        if (visible_.count(path) || !source) continue;
        auto cell = source->tableViewCellForRowAtIndexPath(*this, path);
        if (!cell) cell = std::make_shared<TableViewCell>();
        visible_[path] = cell;
        configure(*cell, path);
        insertSubview(cell, 0);
        // Comes after configure, so what the delegate changes on the cell is not overwritten here.
        if (auto delegate = tableDelegate_.lock()) delegate->tableViewWillDisplayCell(*this, *cell, path);
    }
    tiling_ = false;
}

void TableView::layoutSubviews()
{
    if (!loaded_) {
        reloadData();
        return;
    }
    // A resize changes only the width; row heights are not asked for again.
    if (contentSize().width != bounds().width()) setContentSize(Size { bounds().width(), contentSize().height });
    for (auto& [path, cell] : visible_)
        cell->setFrame(rectForRowAtIndexPath(path));
    tile();
}

void TableView::selectRowAtIndexPath(
    std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position)
{
    // An invalid path leaves the selection as it was, while an empty one clears it.
    if (indexPath && !valid(*indexPath)) return;
    if (selected_)
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(false, animated);
    selected_ = indexPath;
    if (!indexPath) return;
    if (auto cell = cellForRowAtIndexPath(*indexPath)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated)
{
    if (selected_ != indexPath) return;
    selected_.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated)
{
    if (!valid(indexPath)) return;
    Rect row = rectForRowAtIndexPath(indexPath);
    double h = bounds().height();
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::Top:
        y = row.minY();
        break;
    case TableViewScrollPosition::Middle:
        y = row.midY() - h / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - h;
        break;
    case TableViewScrollPosition::None:
        // Moves as little as possible: with a band from 0 to 200, a row from 176 to 220 gives y =
        // 20, and a row fully in view gives no change.
        if (row.minY() < y)
            y = row.minY();
        else if (row.maxY() > y + h)
            y = row.maxY() - h;
        break;
    }
    // Rows near the ends can't reach the wanted position: Middle for a row from 0 to 44 in a table
    // 200 high gives 22 - 100 = -78, which becomes 0.
    y = std::clamp(y, 0.0, maximumContentOffset().y);
    setContentOffset(Point { contentOffset().x, y }, animated);
}

void TableView::selectRowByUser(IndexPath indexPath)
{
    if (!valid(indexPath) || !allowsSelection_) return;
    auto keep = shared_from_this();
    auto delegate = tableDelegate_.lock();
    std::optional<IndexPath> target = indexPath;
    // The delegate may refuse with an empty answer or name another row, so the answer is checked
    // again and the later steps use it, not the tapped row.
    if (delegate) target = delegate->tableViewWillSelectRowAtIndexPath(*this, indexPath);
    if (!target || !valid(*target)) return;
    // Tapping the selected row again skips the deselect calls but still reports didSelect.
    if (selected_ && *selected_ != *target) {
        IndexPath old = *selected_;
        std::optional<IndexPath> deselect = old;
        if (delegate) deselect = delegate->tableViewWillDeselectRowAtIndexPath(*this, old);
        if (deselect && valid(*deselect)) {
            deselectRowAtIndexPath(*deselect, false);
            if (delegate) delegate->tableViewDidDeselectRowAtIndexPath(*this, *deselect);
        }
    }
    selectRowAtIndexPath(*target, false, TableViewScrollPosition::None);
    if (delegate) delegate->tableViewDidSelectRowAtIndexPath(*this, *target);
}

void TableView::touchesBegan(const std::vector<Touch>& touches)
{
    if (touches.empty() || !allowsSelection_) return;
    pressed_ = indexPathForRowAtPoint(touches.front().locationInView(this));
    if (pressed_)
        if (auto cell = cellForRowAtIndexPath(*pressed_)) cell->setHighlighted(true);
}

void TableView::touchesMoved(const std::vector<Touch>& touches)
{
    if (!pressed_ || touches.empty()) return;
    // Leaving the row ends the press for good; sliding back does not restore it.
    if (indexPathForRowAtPoint(touches.front().locationInView(this)) != pressed_) touchesCancelled(touches);
}

void TableView::touchesEnded(const std::vector<Touch>& touches)
{
    if (!pressed_ || touches.empty()) return;
    IndexPath pressed = *pressed_;
    // Cleared before selectRowByUser, whose delegate calls may reload or change the table.
    pressed_.reset();
    if (auto cell = cellForRowAtIndexPath(pressed)) cell->setHighlighted(false);
    if (indexPathForRowAtPoint(touches.front().locationInView(this)) == pressed) selectRowByUser(pressed);
}

void TableView::touchesCancelled(const std::vector<Touch>&)
{
    if (!pressed_) return;
    if (auto cell = cellForRowAtIndexPath(*pressed_)) cell->setHighlighted(false);
    pressed_.reset();
}

}  // namespace ui
