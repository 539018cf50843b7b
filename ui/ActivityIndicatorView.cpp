/*
 * Draws a spinner whose only moving part is a phase from 0 to 11. Starting schedules a repeating
 * main-loop timer; each tick advances the phase and asks for a redraw, and drawing turns the phase
 * into a fade around the circle. Stopping drops the timer but keeps the phase, so the next start
 * goes on from the same spoke.
 */
#include "ui/ActivityIndicatorView.h"

#include <cmath>

#include "graphics/ImageContext.h"
#include "platform/RunLoop.h"

namespace ui {

static double sideOf(ActivityIndicatorStyle style)
{
    return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View(Rect(0, 0, sideOf(style), sideOf(style)))
    , style_(style)
    , color_(style == ActivityIndicatorStyle::Gray ? Color::grayColor() : Color::whiteColor())
{
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView()
{
    if (timer_) timer_->invalidate();
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style)
{
    style_ = style;
    color_ = style == ActivityIndicatorStyle::Gray ? Color::grayColor() : Color::whiteColor();
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(const Color& color)
{
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    // The timer gets a weak pointer so that it does not keep the view alive. A view not owned by a
    // shared_ptr yields an empty one, and its ticks then do nothing.
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = platform::RunLoop::main().scheduleTimer(1.0 / 12, true, [weak](platform::Timer&) {
        auto self = std::static_pointer_cast<ActivityIndicatorView>(weak.lock());
        if (!self) return;
        self->phase_ = (self->phase_ + 1) % 12;
        self->setNeedsDisplay();
    });
}

void ActivityIndicatorView::stopAnimating()
{
    if (!animating_) return;
    animating_ = false;
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (hidesWhenStopped_) setHidden(true);
    setNeedsDisplay();
}

Size ActivityIndicatorView::sizeThatFits(Size) const
{
    return { sideOf(style_), sideOf(style_) };
}

void ActivityIndicatorView::draw(graphics::ImageContext& context, const Rect& rect)
{
    Rect b = bounds();
    double radius = std::min(b.width(), b.height()) / 2;
    if (radius <= 0) return;
    Point c = b.center();
    context.setLineWidth(std::max(2.0, radius / 5));
    context.setLineCap(graphics::LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        double angle = (i * 30 - 90) * M_PI / 180;
        // Steps since the phase passed this spoke; adding 12 keeps the remainder from going
        // negative. At phase 2, spoke 2 has age 0 and full alpha, spoke 1 has age 1 and 12/13, and
        // spoke 3 has age 11 and 2/13.
        int age = (phase_ - i + 12) % 12;
        context.setStrokeColor(color_.withAlpha(color_.alpha * (1.0 - age / 13.0)));
        Point from { c.x + std::cos(angle) * radius * 0.45, c.y + std::sin(angle) * radius * 0.45 };
        Point to { c.x + std::cos(angle) * radius * 0.9, c.y + std::sin(angle) * radius * 0.9 };
        context.strokeLine(from, to);
    }
}

}  // namespace ui
