/*
 * Places a label's text at the top, middle or bottom of its bounds by overriding where the text
 * rectangle lies. The setter asks for a redraw, and drawing takes its height from the same
 * placement code that callers can query, so the two agree.
 */
#include "shell/UILabelWithVerticalAlign.h"

UILabelWithVerticalAlign::UILabelWithVerticalAlign(const ui::Rect& frame)
    : ui::Label(frame)
{
}

void UILabelWithVerticalAlign::setVerticalAlignment(int32_t alignment)
{
    verticalAlignment_ = alignment;
    setNeedsDisplay();
}

ui::Rect UILabelWithVerticalAlign::textRectForBounds(const ui::Rect& bounds, int numberOfLines) const
{
    const ui::Rect text = ui::Label::textRectForBounds(bounds, numberOfLines);
    const double w = text.width();
    const double h = text.height();
    switch (verticalAlignment_) {
    case kVerticalAlignmentTop:
        return ui::Rect(bounds.minX(), bounds.minY(), w, h);
    case kVerticalAlignmentMiddle:
        // Half the spare height goes above the text: bounds 100 high with text 20 high put it 40
        // below the top.
        return ui::Rect(bounds.minX(), bounds.minY() + (bounds.height() - h) / 2, w, h);
    case kVerticalAlignmentBottom:
        return ui::Rect(bounds.minX(), bounds.minY() + bounds.height() - h, w, h);
    default:
        return bounds;
    }
}

void UILabelWithVerticalAlign::drawTextInRect(graphics::ImageContext& context, const ui::Rect& rect)
{
    const ui::Rect text = textRectForBounds(rect, numberOfLines());
    // The text's own width would undo a centred or right alignment: across, it keeps the whole rectangle.
    ui::Label::drawTextInRect(context, ui::Rect(rect.minX(), text.minY(), rect.width(), text.height()));
}
