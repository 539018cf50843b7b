#pragma once

#include <string>

#include "graphics/Font.h"
#include "graphics/TextStyle.h"
#include "ui/ScrollView.h"

namespace ui {

// Several lines of text that scroll when they do not fit (read-only: the toolkit has no editor
// for it). The content size follows the text laid out across the width.
class TextView : public ScrollView {
public:
    static constexpr double kTextInset = 8;

    explicit TextView(Rect frame = {});

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const graphics::Font& font() const { return font_; }
    void setFont(const graphics::Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    graphics::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(graphics::TextAlignment alignment);
    bool isEditable() const { return false; }

    void layoutSubviews() override;
    void draw(graphics::ImageContext& context, const Rect& rect) override;

private:
    std::string text_;
    graphics::Font font_ = graphics::Font::systemFont(17);
    Color textColor_ = Color::blackColor();
    graphics::TextAlignment alignment_ = graphics::TextAlignment::Left;
    double laidOutWidth_ = -1;
};

}  // namespace ui
