#pragma once

#include <memory>

#include "graphics/Color.h"
#include "ui/View.h"

namespace ui {
class Label;
}

// One half hour of the guide's time ruler: its start time as a caption (set by the guide) and,
// while the current time falls inside it, a darkened background with a strip along its bottom
// edge that grows from the slot's left edge to the current time. Start and end are seconds since
// 1970, the start before the end. Main thread.
class TimeSlotView : public ui::View {
public:
    TimeSlotView(const ui::Rect& frame, double startTime, double endTime, const graphics::Color& progressColor);

    double representedStartTime() const { return representedStartTime_; }
    double representedEndTime() const { return representedEndTime_; }
    // Points per second of the bar, fixed at construction: the width over the slot's duration.
    float pointPerTime() const { return pointPerTime_; }
    const std::shared_ptr<ui::View>& progressView() const { return progressView_; }
    const std::shared_ptr<ui::View>& progressBarView() const { return progressBarView_; }
    const std::shared_ptr<ui::Label>& label() const { return label_; }
    bool isInProgress() const { return isInProgress_; }

    // Within the slot (both ends included): the in-progress look with the bar up to `time`;
    // outside it: back to idle.
    void updateProgress(double time);
    // Back to idle; nothing on an idle slot.
    void disableProgess();
    void changeProgressColor(const graphics::Color& color);

private:
    double representedStartTime_;
    double representedEndTime_;
    float pointPerTime_;
    std::shared_ptr<ui::View> progressView_;
    std::shared_ptr<ui::View> progressBarView_;
    std::shared_ptr<ui::Label> label_;
    bool isInProgress_ = false;
};

// Among the direct subviews of a view, in order, skipping any that is no time slot (the ruler's
// divider images): the first slot whose window holds the time, or nothing.
TimeSlotView* findTimeSlotViewForTime(const ui::View& view, double time);
// The first slot in progress, or nothing.
TimeSlotView* findFirstTimeSlotViewInProgress(const ui::View& view);
void updateProgressColorForAllTimeSlots(const ui::View& view, const graphics::Color& color);
