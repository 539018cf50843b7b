/*
 * Joins a text field and a cancel button into one view and turns their events into calls on the
 * search bar's delegate. The constructor does the wiring: control events go through lambdas, while
 * the question whether editing may begin goes through a small gate object set as the field's own
 * delegate. Text, placeholder and first-responder calls are handed on to the field, so the bar
 * keeps no copy of that state. The delegate is held weakly and locked for each call, so events
 * with no delegate are dropped.
 */
#include "ui/SearchBar.h"

#include "graphics/ImageContext.h"
#include "ui/Button.h"
#include "ui/TextField.h"

namespace ui {

namespace {
// Passes the field's questions to the search bar's delegate.
class FieldGate : public TextFieldDelegate {
public:
    explicit FieldGate(SearchBar* bar)
        : bar_(bar)
    {
    }
    bool textFieldShouldBeginEditing(TextField&) override
    {
        auto d = bar_->delegate().lock();
        // Without a delegate, editing is allowed. The lock keeps the delegate alive until its
        // answer is back.
        return !d || d->searchBarShouldBeginEditing(*bar_);
    }

private:
    // A plain pointer, because the bar owns the gate through gate_ and a shared one would make a
    // cycle.
    SearchBar* bar_;
};
}  // namespace

SearchBar::SearchBar(Rect frame)
    : View(frame)
    , field_(std::make_shared<TextField>())
    , cancel_(std::make_shared<Button>(Rect {}, ButtonType::RoundedRect))
{
    setBackgroundColor(Color::fromBytes(180, 188, 200));
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setFont(graphics::Font::systemFont(15));
    field_->setResignsOnReturn(false);
    cancel_->setTitle("Cancel");
    // Matches showsCancelButton_, which starts false; setShowsCancelButton changes the two
    // together.
    cancel_->setHidden(true);
    addSubview(field_);
    addSubview(cancel_);
    gate_ = std::make_shared<FieldGate>(this);
    field_->setDelegate(gate_);
    field_->addTarget(this, ControlEventEditingDidBegin, [this](Control&) {
        if (auto d = delegate_.lock()) d->searchBarTextDidBeginEditing(*this);
    });
    field_->addTarget(this, ControlEventEditingDidEnd, [this](Control&) {
        if (auto d = delegate_.lock()) d->searchBarTextDidEndEditing(*this);
    });
    field_->addTarget(this, ControlEventEditingChanged, [this](Control&) {
        if (auto d = delegate_.lock()) d->searchBarTextDidChange(*this, field_->text());
    });
    field_->addTarget(this, ControlEventEditingDidEndOnExit, [this](Control&) {
        if (auto d = delegate_.lock()) d->searchBarSearchButtonClicked(*this);
    });
    cancel_->addTarget(this, ControlEventTouchUpInside, [this](Control&) {
        if (auto d = delegate_.lock()) d->searchBarCancelButtonClicked(*this);
    });
    setNeedsLayout();
}

std::string SearchBar::text() const
{
    return field_->text();
}

void SearchBar::setText(const std::string& text)
{
    field_->setText(text);
}

std::string SearchBar::placeholder() const
{
    return field_->placeholder();
}

void SearchBar::setPlaceholder(const std::string& placeholder)
{
    field_->setPlaceholder(placeholder);
}

void SearchBar::setShowsCancelButton(bool shows)
{
    showsCancelButton_ = shows;
    cancel_->setHidden(!shows);
    // The field's width depends on whether the button is shown, so the frames must be worked out
    // again.
    setNeedsLayout();
}

void SearchBar::setBackgroundImage(const graphics::Image& image)
{
    backgroundImage_ = image;
    setNeedsDisplay();
}

void SearchBar::setSearchFieldBackgroundImage(const graphics::Image& image, unsigned state)
{
    // Images for other states are ignored and leave the present background as it is.
    if (state == ControlStateNormal) {
        fieldBackground_ = image;
        field_->setBackground(image);
    }
}

bool SearchBar::becomeFirstResponder()
{
    // The field takes the keyboard focus in the bar's place, so the result is the field's.
    return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder()
{
    return field_->resignFirstResponder();
}

bool SearchBar::isEditing() const
{
    return field_->isEditing();
}

void SearchBar::layoutSubviews()
{
    // In a bar of 320 by 44 with the button shown, the field is 31 high at y 6.5 and 320 - 16 - 76
    // = 228 wide, from 8 to 236. The button starts at 320 - 8 - 70 = 242, which leaves the gap of
    // 6. Without the button the gap goes too and the field is 304 wide. The max calls keep a very
    // small bar from giving negative sizes.
    Rect b = bounds();
    double cancelWidth = showsCancelButton_ ? 70 : 0;
    double h = std::min(31.0, std::max(0.0, b.height() - 12));
    field_->setFrame(
        Rect(8, (b.height() - h) / 2, std::max(0.0, b.width() - 16 - (cancelWidth ? cancelWidth + 6 : 0)), h));
    cancel_->setFrame(Rect(b.width() - 8 - cancelWidth, (b.height() - 30) / 2, cancelWidth, 30));
}

void SearchBar::draw(graphics::ImageContext& context, const Rect& rect)
{
    // The image is drawn across the whole bounds, whatever part is asked for in rect. Without one,
    // the background colour set in the constructor shows.
    if (!backgroundImage_.isNull()) context.drawImage(backgroundImage_, bounds());
}

}  // namespace ui
