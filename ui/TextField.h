#pragma once

#include <memory>
#include <string>

#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/TextStyle.h"
#include "ui/Control.h"
#include "ui/TextFieldDelegate.h"
#include "ui/TextInput.h"

namespace ui {

using graphics::Font;
using graphics::TextAlignment;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

// One line of editable text. A tap makes it the first responder (editing did begin); typing in
// the window edits it (editing changed, for each change); Return sends editing did end on exit
// and ends editing unless told not to; losing first responder sends editing did end. A secure
// field shows a bullet per character and never draws its text. The delegate may refuse each step.
class TextField : public Control, public TextInput {
public:
    explicit TextField(Rect frame = {});

    const std::string& text() const { return text_; }
    // Setting the text in code sends no event.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    const graphics::Image& background() const { return background_; }
    void setBackground(const graphics::Image& image);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
    bool resignsOnReturn() const { return resignsOnReturn_; }
    void setResignsOnReturn(bool resigns) { resignsOnReturn_ = resigns; }

    std::weak_ptr<TextFieldDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    // What is drawn: the text, or bullets for a secure field.
    std::string displayedText() const;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnPressed() override;

    void draw(graphics::ImageContext& context, const Rect& rect) override;

private:
    void replace(size_t location, size_t length, const std::string& replacement);

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Left;
    bool secure_ = false;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    graphics::Image background_;
    bool clearsOnBeginEditing_ = false;
    bool resignsOnReturn_ = true;
    bool editing_ = false;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace ui
