#pragma once

#include <optional>

#include "ui/IndexPath.h"
#include "ui/ScrollViewDelegate.h"

namespace ui {

class TableView;
class TableViewCell;

// Told about a table's selection and scrolling; every call has a default.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // Whether the delegate gives each row its own height (else the table's row height counts).
    virtual bool providesRowHeights() const { return false; }
    virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, IndexPath indexPath) { return 44; }
    // The row to select instead, or nothing to select nothing.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
    {
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) { }
    virtual std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
    {
        return indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(TableView& tableView, IndexPath indexPath) { }
    virtual void tableViewWillDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath) { }
};

}  // namespace ui
