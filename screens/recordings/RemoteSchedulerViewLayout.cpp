/*
 * Builds the recordings list's views in code and adds them to the content view of the shared
 * screen layout, which is loaded first because it supplies that view. The order of adding is the
 * stacking order: header bar, buttons, table, then message and indicator over the table.
 * Autoresizing masks let the table follow the content view's size.
 */
#include "screens/recordings/RemoteSchedulerViewLayout.h"

#include "graphics/Font.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/View.h"

namespace {

// The header frames are kTitleInset wider than their column on both sides, and the insets take
// that back: a column at x 100 gives a button at 96 whose title starts at 100 again, with a larger
// area to press.
std::shared_ptr<ui::Button> headerButton(ui::View& area, const graphics::Rect& frame)
{
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel().setFont(graphics::Font::named("Arial-BoldMT", 15));
    button->titleLabel().setTextAlignment(ui::TextAlignment::Left);
    button->setContentEdgeInsets(
        { 0, RemoteSchedulerViewLayout::kTitleInset, 0, RemoteSchedulerViewLayout::kTitleInset });
    area.addSubview(button);
    return button;
}

}  // namespace

RemoteSchedulerViewOutlets RemoteSchedulerViewLayout::load()
{
    RemoteSchedulerViewOutlets o;
    o.screen = ScreenControllerLayout::load();
    auto& area = *o.screen.contentView;

    // Added before the buttons so that it lies behind them.
    auto bar = ui::View::make(headerBar);
    bar->setBackgroundColor(ui::Color { 0.10, 0.11, 0.14, 1 });
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    area.addSubview(bar);

    o.expandBtn = std::make_shared<ui::Button>(expandBtn);
    area.addSubview(o.expandBtn);
    o.titleBtn = headerButton(area, titleBtn);
    o.dateBtn = headerButton(area, dateBtn);
    o.channelBtn = headerButton(area, channelBtn);
    o.deviceBtn = headerButton(area, deviceBtn);

    o.recordingsTable = std::make_shared<ui::TableView>(recordingsTable);
    o.recordingsTable->setRowHeight(RecordingsArtwork::kRowHeight);
    o.recordingsTable->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);  // the rows draw their own line
    o.recordingsTable->setBackgroundColor(ui::Color { 0.05, 0.06, 0.09, 1 });
    o.recordingsTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    area.addSubview(o.recordingsTable);

    o.noRecordingsMsgLabel = std::make_shared<ui::Label>(noRecordingsMsgLabel);
    o.noRecordingsMsgLabel->setFont(graphics::Font::named("Arial", 18));
    o.noRecordingsMsgLabel->setTextColor(ui::Color::whiteColor());
    o.noRecordingsMsgLabel->setBackgroundColor(ui::Color::clearColor());
    o.noRecordingsMsgLabel->setTextAlignment(ui::TextAlignment::Center);
    o.noRecordingsMsgLabel->setNumberOfLines(2);
    // Flexible margins above and below with a fixed height keep the message in the middle when the
    // content view grows.
    o.noRecordingsMsgLabel->setAutoresizingMask(
        ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
    // The label lies over the table, so it starts hidden until the list is known to be empty.
    o.noRecordingsMsgLabel->setHidden(true);
    area.addSubview(o.noRecordingsMsgLabel);

    o.activityView = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
    o.activityView->setFrame(activityView);
    o.activityView->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
        | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
    area.addSubview(o.activityView);

    // The toggle came with the shared layout, below everything added since; the header bar spans
    // the full width and would cover it.
    area.bringSubviewToFront(o.screen.toggleFullscreenMode.get());
    return o;
}
