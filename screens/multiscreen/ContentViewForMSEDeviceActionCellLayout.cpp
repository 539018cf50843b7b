/*
 * Builds the icon and name views of an action row at the layout's fixed frames and returns them
 * with their parent, still without picture or text.
 */
#include "screens/multiscreen/ContentViewForMSEDeviceActionCellLayout.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

ContentViewForMSEDeviceActionCellOutlets ContentViewForMSEDeviceActionCellLayout::load()
{
    ContentViewForMSEDeviceActionCellOutlets o;
    o.view = ui::View::make(view);
    o.view->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    o.actionTypeImg = std::make_shared<ui::ImageView>(actionTypeImg);
    // Centering draws the icon at its own size within the 40-point square, where a scaling mode
    // would stretch it.
    o.actionTypeImg->setContentMode(ui::ContentMode::Center);
    o.view->addSubview(o.actionTypeImg);

    o.actionName = std::make_shared<ui::Label>(actionName);
    o.actionName->setFont(graphics::Font::systemFont(17));
    o.actionName->setTextColor(ui::Color::fromBytes(30, 34, 40));
    o.actionName->setHighlightedTextColor(ui::Color::whiteColor());
    o.view->addSubview(o.actionName);
    return o;
}
