/*
 * Lays out and draws a string, keeping recent layouts because measuring and drawing can ask for
 * the same ones. Setters ignore an unchanged value; those that affect layout drop the results that
 * no longer hold, the others just ask for a redraw. Drawing goes from fittedFont, which may shrink
 * the font, through textLayoutForRect and layoutFor to the context. The const measuring methods
 * fill these caches too, so even they change shared state.
 */
#include "ui/Label.h"

#include <algorithm>
#include <cmath>

#include "graphics/ImageContext.h"

namespace ui {

namespace {
// Drawing, text rectangle and fitting size may each ask for one, for the text and an earlier one.
constexpr size_t kKeptLayouts = 4;
}  // namespace

Label::Label(Rect frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
}

// layouts_ is not keyed by line break mode, nor fitted_ by font or minimum size, so stale entries
// would otherwise still match.
void Label::textLayoutChanged()
{
    layouts_.clear();
    fitted_.reset();
    setNeedsDisplay();
}

void Label::setText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    // Keyed by width alone, so a new text must clear it.
    fitted_.reset();
    setNeedsDisplay();  // the layouts kept are found by their text
}

void Label::setFont(const Font& font)
{
    if (font == font_) return;
    font_ = font;
    textLayoutChanged();
}

void Label::setTextColor(const Color& color)
{
    if (color == textColor_) return;
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(const Color& color)
{
    if (color == highlightedTextColor_) return;
    highlightedTextColor_ = color;
    if (highlighted_) setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    if (alignment == alignment_) return;
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines)
{
    lines = lines < 0 ? 0 : lines;
    if (lines == numberOfLines_) return;
    numberOfLines_ = lines;
    textLayoutChanged();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    if (mode == lineBreakMode_) return;
    lineBreakMode_ = mode;
    textLayoutChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    if (adjusts == adjustsFontSize_) return;
    adjustsFontSize_ = adjusts;
    textLayoutChanged();
}

void Label::setMinimumFontSize(double size)
{
    if (size == minimumFontSize_) return;
    minimumFontSize_ = size;
    textLayoutChanged();
}

void Label::setEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    setNeedsDisplay();
}

// The reference points into layouts_, so it holds only until a later call reorders, evicts or
// clears entries.
const graphics::TextLayout& Label::layoutFor(const Font& font, double width, int maxLines) const
{
    for (auto it = layouts_.begin(); it != layouts_.end(); ++it) {
        if (it->width == width && it->maxLines == maxLines && it->font == font && it->text == text_) {
            // With a, b, c, d kept, a hit on b gives a, c, d, b, so the front is the one to evict.
            if (it + 1 != layouts_.end()) std::rotate(it, it + 1, layouts_.end());  // most recent last
            return layouts_.back().layout;
        }
    }
    if (layouts_.size() == kKeptLayouts) layouts_.erase(layouts_.begin());
    layouts_.push_back(
        { text_, font, width, maxLines, graphics::TextLayout(text_, font, width, lineBreakMode_, maxLines) });
    return layouts_.back().layout;
}

double Label::lineHeightOf(const Font& font) const
{
    if (!lineHeight_ || lineHeight_->first != font) lineHeight_ = std::make_pair(font, font.lineHeight());
    return lineHeight_->second;
}

Font Label::fittedFont() const
{
    if (!adjustsFontSize_ || numberOfLines_ != 1 || text_.empty()) return font_;
    double width = bounds().size.width;
    if (fitted_ && fitted_->first == width) return fitted_->second;
    // Without a minimum, a 17 point font may shrink to 8.5; a minimum above the font's own size is
    // capped to it and leaves the font as it is.
    double minimum = minimumFontSize_ > 0 ? std::min(minimumFontSize_, font_.pointSize()) : font_.pointSize() / 2;
    Font font = font_;
    // Half a point at a time, as far as the minimum allows.
    while (font.pointSize() > minimum && font.sizeOfText(text_).width > width)
        font = font.withSize(std::max(minimum, font.pointSize() - 0.5));
    fitted_ = std::make_pair(width, font);
    return font;
}

Color Label::drawnColor() const
{
    Color color = highlighted_ ? highlightedTextColor_ : textColor_;
    if (!enabled_) color = color.withAlpha(color.alpha * 0.5);
    return color;
}

const graphics::TextLayout& Label::textLayoutForRect(const Rect& rect) const
{
    Font font = fittedFont();
    // The small term keeps a height of three lines that computes as 2.9999999 from being floored
    // to two; max keeps one line in a rect lower than a line.
    int fitting = std::max(1, int(std::floor(rect.size.height / lineHeightOf(font) + 1e-6)));
    int lines = numberOfLines_ > 0 ? std::min(numberOfLines_, fitting) : fitting;
    return layoutFor(font, rect.size.width, lines);
}

Rect Label::textRectForBounds(const Rect& bounds, int numberOfLines) const
{
    if (text_.empty()) return Rect(bounds.origin, Size {});
    Font font = fittedFont();
    int lines = numberOfLines;
    if (numberOfLines == 0) {
        // As many lines as fit in the height.
        lines = std::max(1, int(std::floor(bounds.size.height / lineHeightOf(font))));
    }
    Size size = layoutFor(font, bounds.size.width, lines).size();
    return Rect(
        bounds.origin, Size { std::min(size.width, bounds.size.width), std::min(size.height, bounds.size.height) });
}

void Label::drawTextInRect(graphics::ImageContext& context, const Rect& rect)
{
    if (text_.empty()) return;
    const graphics::TextLayout& layout = textLayoutForRect(rect);
    double lineHeight = layout.lineHeight();
    double height = std::min(layout.size().height, std::max(rect.size.height, lineHeight));
    double y = rect.origin.y + (rect.size.height - height) / 2;
    context.drawTextLayout(
        layout, Rect(rect.origin.x, y, rect.size.width, std::max(height, lineHeight)), drawnColor(), alignment_);
}

Size Label::sizeThatFits(Size size) const
{
    // One-line labels ignore the offered width, and a call without a width has none to use: both
    // measure a single line in the unshrunk font_.
    double width = size.width > 0 && numberOfLines_ != 1 ? size.width : 0;
    if (width <= 0) return layoutFor(font_, 0, 1).size();
    return layoutFor(font_, width, numberOfLines_).size();
}

void Label::draw(graphics::ImageContext& context, const Rect& rect)
{
    // Uses the whole bounds, not rect, so a partial redraw keeps the text in place.
    drawTextInRect(context, bounds());
}

}  // namespace ui
