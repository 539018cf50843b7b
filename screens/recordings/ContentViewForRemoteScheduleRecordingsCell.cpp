/*
 * Lays out one row of the recordings list: the constructor makes the subviews with the frames of
 * the layout struct, styles them and adds them from back to front. No text, picture or action is
 * set here; whoever owns the row fills it through the accessors.
 */
#include "screens/recordings/ContentViewForRemoteScheduleRecordingsCell.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

using Layout = ContentViewForRemoteScheduleRecordingsCellLayout;

// The common look of the row's texts: one line, cut off at the end when too long. Callers change
// only what differs, such as the smaller font of the recorder name.
std::shared_ptr<ui::Label> label(const graphics::Rect& frame)
{
    auto made = ui::View::make<ui::Label>(frame);
    made->setBackgroundColor(graphics::Color::clearColor());
    made->setTextColor(graphics::Color::whiteColor());
    made->setFont(ui::Font::named("Arial", 15));
    made->setNumberOfLines(1);
    made->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    return made;
}

}  // namespace

ContentViewForRemoteScheduleRecordingsCell::ContentViewForRemoteScheduleRecordingsCell()
    : ui::View(Layout::view)
{
    setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    cellBorder_ = make<ui::ImageView>(Layout::cellBorder);
    cellBorder_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    scheduleGroupBtn_ = make<ui::Button>(Layout::scheduleGroupBtn);
    recordingTitle_ = label(Layout::recordingTitle);
    // This label (y 17 to 39) shares its column with the two group labels (y 7 to 23 and 25 to
    // 47), so a row should fill either this one or those two.
    recordingDate_ = label(Layout::recordingDate);
    recordingGroupDate1_ = label(Layout::recordingGroupDate1);
    recordingGroupDate2_ = label(Layout::recordingGroupDate2);
    // Long weekday and month names in bold shrink a little rather than lose the time.
    for (const auto& date : { recordingDate_, recordingGroupDate2_ }) {
        // The font goes from 15 down to 12 at the least; a text still too wide after that is cut
        // off at the end.
        date->setAdjustsFontSizeToFitWidth(true);
        date->setMinimumFontSize(12);
    }
    channelName_ = label(Layout::channelName);
    deviceWithStatusImg_ = make<ui::ImageView>(Layout::deviceWithStatusImg);
    deviceWithStatusImg_->setContentMode(ui::ContentMode::Center);
    deviceName_ = label(Layout::deviceName);
    deviceName_->setFont(ui::Font::named("Arial", 12));
    scheduleActionBtn_ = make<ui::Button>(Layout::scheduleActionBtn);
    // Keeps the button 8 points from the right edge (1024 - 972 - 44) when the cell gets wider; at
    // 1100 points it moves to x 1048.
    scheduleActionBtn_->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);

    // The border comes first so that it lies behind the rest. The list type is spelled out because
    // the pointers have different types.
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>> { cellBorder_,
             scheduleGroupBtn_, recordingTitle_, recordingDate_, recordingGroupDate1_, recordingGroupDate2_,
             channelName_, deviceWithStatusImg_, deviceName_, scheduleActionBtn_ })
        addSubview(view);
}
