/*
 * Draws wrapped text in a scroll view and sets the content size from the measured height. A new
 * text or font sets laidOutWidth_ to -1, which makes the next layout measure again; otherwise it
 * measures only when the width has changed. Drawing first runs any pending layout, because it
 * reads the content size.
 */
#include "ui/TextView.h"

#include "graphics/ImageContext.h"

namespace ui {

TextView::TextView(Rect frame)
    : ScrollView(frame)
{
    setBackgroundColor(Color::whiteColor());
}

void TextView::setText(const std::string& text)
{
    text_ = text;
    laidOutWidth_ = -1;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextView::setFont(const graphics::Font& font)
{
    font_ = font;
    laidOutWidth_ = -1;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextView::setTextColor(const Color& color)
{
    // Colour does not affect the measured size, so a redraw is enough.
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setTextAlignment(graphics::TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextView::layoutSubviews()
{
    double width = bounds().width();
    if (width == laidOutWidth_) return;
    laidOutWidth_ = width;
    // Keeps the wrapping width positive in a narrow view: a width of 10 would give 10 - 16 = -6
    // and is measured at 1.
    double textWidth = std::max(1.0, width - 2 * kTextInset);
    Size size = text_.empty() ? Size {} : font_.sizeOfText(text_, textWidth, graphics::LineBreakMode::WordWrap, 0);
    setContentSize(Size { width, size.height + 2 * kTextInset });
}

void TextView::draw(graphics::ImageContext& context, const Rect& rect)
{
    layoutIfNeeded();
    if (!text_.empty()) {
        graphics::TextStyle style;
        style.font = font_;
        style.color = textColor_;
        style.alignment = alignment_;
        style.lineBreakMode = graphics::LineBreakMode::WordWrap;
        style.numberOfLines = 0;
        double width = std::max(1.0, bounds().width() - 2 * kTextInset);
        double height = std::max(contentSize().height, bounds().height());
        context.drawText(text_, Rect(kTextInset, kTextInset, width, height), style);
    }
    ScrollView::draw(context, rect);
}

}  // namespace ui
