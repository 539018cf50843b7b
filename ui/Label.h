#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/Font.h"
#include "graphics/TextLayout.h"
#include "graphics/TextStyle.h"
#include "ui/View.h"

namespace ui {

using graphics::Font;
using graphics::LineBreakMode;
using graphics::TextAlignment;

// Read-only text: one line by default, centred vertically in the bounds. With
// adjustsFontSizeToFitWidth a single line shrinks its font down to the minimum size to fit the
// width. Subclasses move the text by overriding textRectForBounds and drawTextInRect.
// Takes no touches unless told to.
//
// The label keeps its laid-out text (and the shrunk font) until the text, the font, the width, the
// line rules or the shrink rule change; measuring and drawing share it, so a frame that draws an
// unchanged label lays nothing out. Colours, highlight and alignment need no new layout.
class Label : public View {
public:
    explicit Label(Rect frame = {});

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    Color highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const Color& color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as the bounds hold.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The font the text is drawn with in the present bounds (smaller when shrunk to fit).
    Font fittedFont() const;
    // The text laid out as drawn in the rectangle: the fitted font, the rectangle's width, as many
    // lines as the line count and the rectangle's height allow.
    const graphics::TextLayout& textLayoutForRect(const Rect& rect) const;
    // Where the text goes for the bounds: its size, at the bounds' origin.
    virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;
    // Draws the text centred vertically in the rectangle.
    virtual void drawTextInRect(graphics::ImageContext& context, const Rect& rect);

    Size sizeThatFits(Size size) const override;
    void draw(graphics::ImageContext& context, const Rect& rect) override;

private:
    struct CachedLayout {
        std::string text;
        Font font;
        double width;
        int maxLines;
        graphics::TextLayout layout;
    };
    const graphics::TextLayout& layoutFor(const Font& font, double width, int maxLines) const;
    double lineHeightOf(const Font& font) const;
    void textLayoutChanged();
    Color drawnColor() const;
    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::blackColor();
    Color highlightedTextColor_ = Color::whiteColor();
    bool highlighted_ = false;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
    bool enabled_ = true;
    // The last few layouts asked for, the most recent last; cleared when a rule changes. A new text
    // keeps them: a label that goes back to an earlier text (a programme title marked and unmarked
    // as the guide scrolls back and forth) finds its layout again.
    mutable std::vector<CachedLayout> layouts_;
    mutable std::optional<std::pair<double, Font>> fitted_;  // the shrunk font for a bounds width
    mutable std::optional<std::pair<Font, double>> lineHeight_;  // a font's line height
};

}  // namespace ui
