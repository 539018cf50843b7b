/*
 * Builds a white container with the list's table inside, both resizing with their parent; each
 * call makes a new pair, which the caller has to keep.
 */
#include "screens/multiscreen/MSEDevicesViewControllerLayout.h"

#include "ui/TableView.h"
#include "ui/View.h"

MSEDevicesViewControllerOutlets MSEDevicesViewControllerLayout::load()
{
    MSEDevicesViewControllerOutlets o;
    // The bare names view and table are the frame constants of the class, not the outlets.
    o.view = ui::View::make(view);
    o.view->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    o.view->setBackgroundColor(ui::Color::whiteColor());
    o.table = std::make_shared<ui::TableView>(table);
    o.table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    o.table->setRowHeight(kRowHeight);
    o.table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);  // the rows draw their own
    o.view->addSubview(o.table);
    return o;
}
