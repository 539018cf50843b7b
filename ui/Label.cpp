#include "ui/Label.h"

#include <cmath>

#include "graphics/ImageContext.h"

namespace ui {

Label::Label(Rect frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
}

void Label::setText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    setNeedsDisplay();
}

void Label::setFont(const Font& font)
{
    font_ = font;
    setNeedsDisplay();
}

void Label::setTextColor(const Color& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines)
{
    numberOfLines_ = lines < 0 ? 0 : lines;
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    adjustsFontSize_ = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumFontSize(double size)
{
    minimumFontSize_ = size;
    setNeedsDisplay();
}

void Label::setEnabled(bool enabled)
{
    enabled_ = enabled;
    setNeedsDisplay();
}

Font Label::fittedFont() const
{
    if (!adjustsFontSize_ || numberOfLines_ != 1 || text_.empty()) return font_;
    double width = bounds().size.width;
    double minimum = minimumFontSize_ > 0 ? std::min(minimumFontSize_, font_.pointSize()) : font_.pointSize() / 2;
    Font font = font_;
    // Half a point at a time, as far as the minimum allows.
    while (font.pointSize() > minimum && font.sizeOfText(text_).width > width)
        font = font.withSize(std::max(minimum, font.pointSize() - 0.5));
    return font;
}

graphics::TextStyle Label::style() const
{
    graphics::TextStyle style;
    style.font = fittedFont();
    style.color = highlighted_ ? highlightedTextColor_ : textColor_;
    if (!enabled_) style.color = style.color.withAlpha(style.color.alpha * 0.5);
    style.alignment = alignment_;
    style.lineBreakMode = lineBreakMode_;
    style.numberOfLines = numberOfLines_;
    return style;
}

Rect Label::textRectForBounds(const Rect& bounds, int numberOfLines) const
{
    if (text_.empty()) return Rect(bounds.origin, Size {});
    Font font = fittedFont();
    Size size = font.sizeOfText(text_, bounds.size.width, lineBreakMode_, numberOfLines);
    if (numberOfLines == 0) {
        // As many lines as fit in the height.
        int fitting = std::max(1, int(std::floor(bounds.size.height / font.lineHeight())));
        size = font.sizeOfText(text_, bounds.size.width, lineBreakMode_, fitting);
    }
    return Rect(
        bounds.origin, Size { std::min(size.width, bounds.size.width), std::min(size.height, bounds.size.height) });
}

void Label::drawTextInRect(graphics::ImageContext& context, const Rect& rect)
{
    if (text_.empty()) return;
    graphics::TextStyle s = style();
    Size used = s.font.sizeOfText(text_, rect.size.width, s.lineBreakMode,
        s.numberOfLines > 0 ? s.numberOfLines : std::max(1, int(std::floor(rect.size.height / s.font.lineHeight()))));
    double height = std::min(used.height, std::max(rect.size.height, s.font.lineHeight()));
    double y = rect.origin.y + (rect.size.height - height) / 2;
    context.drawText(text_, Rect(rect.origin.x, y, rect.size.width, std::max(height, s.font.lineHeight())), s);
}

Size Label::sizeThatFits(Size size) const
{
    Font font = font_;
    double width = size.width > 0 && numberOfLines_ != 1 ? size.width : 0;
    if (width <= 0) return font.sizeOfText(text_);
    return font.sizeOfText(text_, width, lineBreakMode_, numberOfLines_);
}

void Label::draw(graphics::ImageContext& context, const Rect& rect)
{
    drawTextInRect(context, bounds());
}

}  // namespace ui
