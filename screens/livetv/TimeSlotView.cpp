/*
 * Draws one slot of a time ruler and finds slots among a view's subviews. The constructor fixes
 * the scale from seconds to points; updateProgress uses it to size the bar and switches between
 * the idle and in-progress looks, with isInProgress_ recording which one is shown. The finders
 * rely on that flag and on the slot's two times.
 */
#include "screens/livetv/TimeSlotView.h"

#include "ui/Label.h"

using ui::Color;
using ui::Rect;

namespace {

constexpr double kStripHeight = 5;

}  // namespace

TimeSlotView::TimeSlotView(const Rect& frame, double startTime, double endTime, const Color& progressColor)
    : View(frame)
    , representedStartTime_(startTime)
    , representedEndTime_(endTime)
    , progressView_(std::make_shared<ui::View>())
    , progressBarView_(std::make_shared<ui::View>())
    , label_(std::make_shared<ui::Label>(Rect(20, 20, 160, 20)))
{
    setClipsToBounds(true);
    const double duration = endTime - startTime;
    // A slot 176 wide over 1800 s gives about 0.098 points per second. A zero or negative duration
    // gives 0 instead of a division by zero.
    pointPerTime_ = duration > 0 ? float(bounds().width() / duration) : 0.0f;

    label_->setFont(ui::Font::boldSystemFont(16));
    label_->setBackgroundColor(Color::clearColor());
    label_->setTextColor(Color::whiteColor());

    const Rect own = this->frame();
    // At a height of 57 the strip starts at y 52. The bar is its subview, so hiding the strip
    // hides the bar too.
    progressView_->setFrame(Rect(0, own.height() - kStripHeight, own.width(), kStripHeight));
    progressView_->setBackgroundColor(Color::clearColor());
    progressView_->setHidden(true);
    progressBarView_->setFrame(Rect(0, 0, 0, kStripHeight));
    progressBarView_->setBackgroundColor(progressColor);

    addSubview(label_);
    progressView_->addSubview(progressBarView_);
    addSubview(progressView_);  // above the caption
}

void TimeSlotView::updateProgress(double time)
{
    // Written as a negated range so that a NaN time, which fails both comparisons, also ends in
    // the idle look.
    if (!(time >= representedStartTime_ && time <= representedEndTime_)) {
        disableProgess();
        return;
    }
    progressView_->setHidden(false);
    setBackgroundColor(Color::blackColor().withAlpha(0.5));
    isInProgress_ = true;
    Rect bar = progressBarView_->frame();
    // 900 s into an 1800 s slot 176 wide gives 88 points. The range check above keeps the result
    // between nothing and the full width.
    bar.size.width = float((time - representedStartTime_) * pointPerTime_);
    progressBarView_->setFrame(bar);
}

void TimeSlotView::disableProgess()
{
    // Without this check a background set on an idle slot from outside would be cleared.
    if (!isInProgress_) return;
    progressView_->setHidden(true);
    setBackgroundColor(Color::clearColor());
    isInProgress_ = false;
}

void TimeSlotView::changeProgressColor(const Color& color)
{
    progressBarView_->setBackgroundColor(color);
}

TimeSlotView* findTimeSlotViewForTime(const ui::View& view, double time)
{
    // Neighbouring slots both hold the time they share as a boundary, so the order of the subviews
    // decides, and the earlier one wins. The returned pointer does not keep the slot alive.
    for (const auto& sub : view.subviews())
        if (auto* slot = dynamic_cast<TimeSlotView*>(sub.get()))
            if (slot->representedStartTime() <= time && time <= slot->representedEndTime()) return slot;
    return nullptr;
}

TimeSlotView* findFirstTimeSlotViewInProgress(const ui::View& view)
{
    for (const auto& sub : view.subviews())
        if (auto* slot = dynamic_cast<TimeSlotView*>(sub.get()); slot && slot->isInProgress()) return slot;
    return nullptr;
}

void updateProgressColorForAllTimeSlots(const ui::View& view, const Color& color)
{
    for (const auto& sub : view.subviews())
        if (auto* slot = dynamic_cast<TimeSlotView*>(sub.get())) slot->changeProgressColor(color);
}
