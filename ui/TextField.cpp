/*
 * Holds and draws one line of text and runs its editing from gaining first responder to losing it.
 * A tap starts editing through an action the field registers on itself. Typing and deleting both
 * go through replace, which asks the delegate, changes the string and then sends the changed
 * event. The editing_ flag decides whether typing counts and whether the caret is drawn. The
 * delegate is held weakly and locked anew for each call, so it may go away between two of them.
 */
#include "ui/TextField.h"

#include "graphics/ImageContext.h"

namespace ui {

namespace {
const char kTapToEdit = 0;  // identity of the field's own tap action

// The byte length of the last UTF-8 character of the text.
size_t lastCharacterLength(const std::string& text)
{
    // Steps back over continuation bytes (10xxxxxx). For "aé", bytes 61 C3 A9, it passes A9 and
    // stops at C3 with n = 2. Empty text leaves n at 1, which the final min turns into 0.
    size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[text.size() - n]) & 0xC0) == 0x80)
        ++n;
    return std::min(n, text.size());
}

size_t characterCount(const std::string& text)
{
    // Counts the bytes that are not continuation bytes, so the three bytes of "aé" give 2.
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}
}  // namespace

TextField::TextField(Rect frame)
    : Control(frame)
{
    // The cast relies on the sender being this field, the one the action is added to.
    addTarget(&kTapToEdit, ControlEventTouchUpInside,
        [](Control& sender) { static_cast<TextField&>(sender).becomeFirstResponder(); });
}

void TextField::setText(const std::string& text)
{
    text_ = text;
    setNeedsDisplay();
}

void TextField::setPlaceholder(const std::string& placeholder)
{
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void TextField::setFont(const Font& font)
{
    font_ = font;
    setNeedsDisplay();
}

void TextField::setTextColor(const Color& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure)
{
    secure_ = secure;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    borderStyle_ = style;
    setNeedsDisplay();
}

void TextField::setBackground(const graphics::Image& image)
{
    background_ = image;
    setNeedsDisplay();
}

std::string TextField::displayedText() const
{
    if (!secure_) return text_;
    std::string bullets;
    for (size_t i = 0, n = characterCount(text_); i < n; ++i)
        bullets += "\u2022";
    return bullets;
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Keeps the field alive if the delegate or an action drops the last other reference. The field
    // must be owned by a shared_ptr, or shared_from_this throws.
    auto keep = shared_from_this();
    if (auto d = delegate().lock(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!Control::becomeFirstResponder()) return false;
    editing_ = true;
    // Clears the text directly, so the delegate is not asked and no changed event is sent. It
    // happens before the calls below, which therefore see the field editing and already empty.
    if (clearsOnBeginEditing_) text_.clear();
    setNeedsDisplay();
    if (auto d = delegate().lock()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder()) return true;
    auto keep = shared_from_this();
    // A refusal returns before anything changes, so the field stays first responder and goes on
    // editing.
    if (auto d = delegate().lock(); d && !d->textFieldShouldEndEditing(*this)) return false;
    Control::resignFirstResponder();
    editing_ = false;
    setNeedsDisplay();
    if (auto d = delegate().lock()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    return true;
}

void TextField::replace(size_t location, size_t length, const std::string& replacement)
{
    auto keep = shared_from_this();
    if (auto d = delegate().lock(); d && !d->textFieldShouldChangeCharacters(*this, location, length, replacement))
        return;
    text_.replace(location, length, replacement);
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventEditingChanged);
}

void TextField::insertText(const std::string& text)
{
    if (!editing_ || text.empty()) return;
    // Typed text is appended, as the field keeps no insertion point.
    replace(text_.size(), 0, text);
}

void TextField::deleteBackward()
{
    if (!editing_ || text_.empty()) return;
    size_t n = lastCharacterLength(text_);
    replace(text_.size() - n, n, "");
}

void TextField::returnPressed()
{
    auto keep = shared_from_this();
    if (auto d = delegate().lock(); d && !d->textFieldShouldReturn(*this)) return;
    // Sent while the field is still editing; editing did end follows from resignFirstResponder. A
    // delegate that refuses Return stops both.
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    if (resignsOnReturn_) resignFirstResponder();
}

void TextField::draw(graphics::ImageContext& context, const Rect& rect)
{
    Rect b = bounds();
    if (!background_.isNull()) {
        context.drawImage(background_, b);
    } else if (borderStyle_ == TextBorderStyle::RoundedRect) {
        context.setFillColor(Color::whiteColor());
        context.fillRoundedRect(b, 6);
        context.setStrokeColor(Color::fromBytes(160, 160, 160));
        context.strokeRoundedRect(b.insetBy(0.5, 0.5), 6);
    } else if (borderStyle_ == TextBorderStyle::Line || borderStyle_ == TextBorderStyle::Bezel) {
        context.setStrokeColor(Color::fromBytes(90, 90, 90));
        context.strokeRect(b.insetBy(0.5, 0.5));
    }
    Rect textArea = b.insetBy(7, 0);
    if (textArea.isNull()) return;
    graphics::TextStyle style;
    style.font = font_;
    style.alignment = alignment_;
    style.numberOfLines = 1;
    style.lineBreakMode = graphics::LineBreakMode::Clip;
    std::string shown = displayedText();
    double lineHeight = font_.lineHeight();
    // Centres the line vertically: in bounds 40 high, a 20-point line starts at 10.
    Rect line(textArea.minX(), textArea.midY() - lineHeight / 2, textArea.width(), lineHeight);
    if (shown.empty() && !placeholder_.empty()) {
        style.color = Color::fromBytes(170, 170, 170);
        context.drawText(placeholder_, line, style);
    } else {
        style.color = isEnabled() ? textColor_ : textColor_.withAlpha(0.5);
        context.drawText(shown, line, style);
    }
    if (editing_) {
        double x = line.minX() + (shown.empty() ? 0 : font_.sizeOfText(shown).width) + 1;
        if (alignment_ == TextAlignment::Center && !shown.empty())
            x = line.midX() + font_.sizeOfText(shown).width / 2 + 1;
        context.setFillColor(Color::fromBytes(60, 110, 230));
        // Keeps the 2-point caret inside the text area when the text is wider: with the right edge
        // at 107, x is at most 105.
        context.fillRect(Rect(std::min(x, line.maxX() - 2), line.minY() + 2, 2, lineHeight - 4));
    }
}

}  // namespace ui
