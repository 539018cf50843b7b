/*
 * Builds the views of a device row and returns them without content. The full-height name and the
 * two stacked lines occupy the same column, so a row fills one or the other; text in both would
 * overlap.
 */
#include "screens/multiscreen/ContentViewForMSEDeviceCellLayout.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

ContentViewForMSEDeviceCellOutlets ContentViewForMSEDeviceCellLayout::load()
{
    ContentViewForMSEDeviceCellOutlets o;
    o.view = ui::View::make(view);
    o.view->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    o.deviceType = std::make_shared<ui::ImageView>(deviceType);
    o.deviceType->setContentMode(ui::ContentMode::Center);
    o.view->addSubview(o.deviceType);

    // The frame ends at 64 + 222 = 286, just before the indicator's strip at 290, so a long name
    // is cut there.
    o.deviceName = std::make_shared<ui::Label>(deviceName);
    o.deviceName->setFont(graphics::Font::boldSystemFont(17));
    o.deviceName->setTextColor(ui::Color::fromBytes(30, 34, 40));
    o.deviceName->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    o.view->addSubview(o.deviceName);

    // The first line spans 9 to 31 and the second 31 to 51, so they stack without a gap.
    o.thisDeviceNameLine1 = std::make_shared<ui::Label>(thisDeviceNameLine1);
    o.thisDeviceNameLine1->setFont(graphics::Font::boldSystemFont(17));
    o.thisDeviceNameLine1->setTextColor(ui::Color::fromBytes(30, 34, 40));
    o.view->addSubview(o.thisDeviceNameLine1);

    o.thisDeviceNameLine2 = std::make_shared<ui::Label>(thisDeviceNameLine2);
    o.thisDeviceNameLine2->setFont(graphics::Font::systemFont(14));
    o.thisDeviceNameLine2->setTextColor(ui::Color::fromBytes(110, 116, 126));
    o.thisDeviceNameLine2->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    o.view->addSubview(o.thisDeviceNameLine2);

    // The line lies at 59 in the 60-point row; the flexible top margin keeps it at the bottom edge
    // if the height changes.
    o.separatorLine = ui::View::make(separatorLine);
    o.separatorLine->setBackgroundColor(ui::Color::fromBytes(214, 218, 224));
    // Across the whole row, under the disclosure indicator too.
    o.separatorLine->setAutoresizingMask(ui::AutoresizingFlexibleTopMargin);
    o.view->addSubview(o.separatorLine);
    return o;
}
