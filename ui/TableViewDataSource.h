#pragma once

#include <memory>

#include "ui/IndexPath.h"

namespace ui {

class TableView;
class TableViewCell;

// Supplies a table's sections, rows and cells. Cells are asked for only for rows on screen.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView, IndexPath indexPath)
        = 0;
};

}  // namespace ui
