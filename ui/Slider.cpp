/*
 * Keeps a value within a range, maps it to a thumb position and back, and draws the track and
 * thumb. Touches enter through the tracking methods, which share trackTo: it turns the x position
 * into a value, stores it through setValue and reports a change. Drawing takes the thumb's place
 * from the same value, so the picture follows without a stored position. Images are chosen by
 * control state at each draw, with plain shapes where none is set.
 */
#include "ui/Slider.h"

#include <algorithm>

#include "graphics/ImageContext.h"

namespace ui {

Slider::Slider(Rect frame)
    : Control(frame)
{
}

void Slider::setValue(float value, bool animated)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (value == value_) return;
    value_ = value;
    setNeedsDisplay();
}

void Slider::setMinimumValue(float value)
{
    minimum_ = value;
    // The limit being set wins and pushes the other along: with a range of 0 to 1, a minimum of 5
    // makes both limits 5, and the value follows to 5.
    if (maximum_ < minimum_) maximum_ = minimum_;
    setValue(value_);
    // Needed even if the value stays the same, since setValue then returns early although the
    // thumb's place in the new range has moved.
    setNeedsDisplay();
}

void Slider::setMaximumValue(float value)
{
    maximum_ = value;
    if (minimum_ > maximum_) minimum_ = maximum_;
    setValue(value_);
    setNeedsDisplay();
}

graphics::Image Slider::lookup(const std::map<unsigned, graphics::Image>& images, unsigned state)
{
    // An exact match for the combined state comes first, then single flags in the order listed,
    // then the normal image. Highlighted and selected together, with an image only for selected,
    // gives the selected one. A null image comes back if nothing fits.
    if (auto it = images.find(state); it != images.end()) return it->second;
    for (unsigned flag :
        { unsigned(ControlStateHighlighted), unsigned(ControlStateDisabled), unsigned(ControlStateSelected) })
        if (state & flag)
            if (auto it = images.find(flag); it != images.end()) return it->second;
    if (auto it = images.find(ControlStateNormal); it != images.end()) return it->second;
    return {};
}

void Slider::setThumbImage(const graphics::Image& image, unsigned state)
{
    thumbs_[state] = image;
    setNeedsDisplay();
}

void Slider::setMinimumTrackImage(const graphics::Image& image, unsigned state)
{
    minimumTracks_[state] = image;
    setNeedsDisplay();
}

void Slider::setMaximumTrackImage(const graphics::Image& image, unsigned state)
{
    maximumTracks_[state] = image;
    setNeedsDisplay();
}

graphics::Image Slider::thumbImageForState(unsigned state) const
{
    return lookup(thumbs_, state);
}
graphics::Image Slider::minimumTrackImageForState(unsigned state) const
{
    return lookup(minimumTracks_, state);
}
graphics::Image Slider::maximumTrackImageForState(unsigned state) const
{
    return lookup(maximumTracks_, state);
}

Size Slider::thumbSize() const
{
    graphics::Image thumb = currentThumbImage();
    if (!thumb.isNull()) return thumb.size();
    return { kDefaultThumbSize, kDefaultThumbSize };
}

Rect Slider::thumbRect() const
{
    Rect b = bounds();
    Size t = thumbSize();
    // The thumb's left edge travels this far, so the thumb stays inside the bounds at both ends.
    // An empty range puts it at the left, which avoids a division by zero.
    double span = std::max(0.0, b.width() - t.width);
    double fraction = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
    return Rect(b.minX() + span * fraction, b.midY() - t.height / 2, t.width, t.height);
}

float Slider::valueAt(double x) const
{
    Rect b = bounds();
    double w = thumbSize().width;
    double span = b.width() - w;
    if (span <= 0) return minimum_;
    // The inverse of thumbRect, with x taken as the thumb's centre. In bounds 223 wide with a
    // thumb of 23 the span is 200, so x 111.5 gives (111.5 - 11.5) / 200 = 0.5. Points beyond the
    // ends are clamped to the limits.
    double fraction = std::clamp((x - b.minX() - w / 2) / span, 0.0, 1.0);
    return float(minimum_ + (maximum_ - minimum_) * fraction);
}

void Slider::trackTo(Point point, bool report)
{
    float before = value_;
    setValue(valueAt(point.x));
    // Compared after clamping, so dragging on past an end sends nothing more.
    if (value_ == before) return;
    changedWhileTracking_ = true;
    if (report) sendActionsForControlEvents(ControlEventValueChanged);
}

bool Slider::beginTracking(Point point)
{
    // Cleared for each press, so a change from an earlier drag can't cause an event at the end of
    // this one.
    changedWhileTracking_ = false;
    trackTo(point, continuous_);
    return true;
}

bool Slider::continueTracking(Point point)
{
    trackTo(point, continuous_);
    return true;
}

void Slider::endTracking(Point point)
{
    trackTo(point, continuous_);
    // A continuous slider has already reported its changes from trackTo; otherwise one event
    // covers the whole drag, and a press that changed nothing sends none.
    if (!continuous_ && changedWhileTracking_) sendActionsForControlEvents(ControlEventValueChanged);
}

void Slider::draw(graphics::ImageContext& context, const Rect& rect)
{
    Rect b = bounds();
    Rect thumb = thumbRect();
    // The two tracks meet under the middle of the thumb, which is drawn last and covers the joint.
    double split = thumb.midX();
    double alpha = isEnabled() ? 1.0 : 0.5;
    auto track = [&](const graphics::Image& image, double from, double to, const Color& fallback) {
        if (to <= from) return;
        if (!image.isNull()) {
            double h = image.size().height;
            // The image keeps its own height, centred on the slider, and is stretched only in
            // width.
            context.drawImage(image, Rect(from, b.midY() - h / 2, to - from, h), alpha);
        } else {
            context.setFillColor(fallback.withAlpha(fallback.alpha * alpha));
            context.fillRoundedRect(Rect(from, b.midY() - 2, to - from, 4), 2);
        }
    };
    track(minimumTrackImageForState(state()), b.minX() + 2, split, Color::fromBytes(40, 110, 230));
    track(maximumTrackImageForState(state()), split, b.maxX() - 2, Color::fromBytes(180, 180, 180));
    graphics::Image image = currentThumbImage();
    if (!image.isNull()) {
        context.drawImage(image, thumb, alpha);
        return;
    }
    context.setFillColor(Color::whiteColor().withAlpha(alpha));
    context.fillEllipse(thumb.insetBy(1, 1));
    context.setStrokeColor(Color::fromBytes(140, 140, 140).withAlpha(alpha));
    context.strokeEllipse(thumb.insetBy(1, 1));
}

}  // namespace ui
