/*
 * Shows modal alerts one at a time through a queue shared by the whole process. show() either
 * takes the visible slot and presents, or joins the waiting line; a button tap or a direct call
 * leads to dismissWithClickedButtonIndex(), which tells the delegate, fades out if asked, frees
 * the slot and brings up the next alert. Titles, fields and buttons are kept in vectors, and a
 * change to them only requests a layout, which stacks everything in the panel and sizes it to fit.
 */
#include "ui/AlertView.h"

#include <algorithm>
#include <deque>

#include "platform/RunLoop.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/TextField.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"

namespace ui {

namespace {
constexpr double kPanelWidth = 284;

// Holds strong references, so an alert stays alive while it is up or waiting even if the caller
// drops its own pointer.
struct AlertQueue {
    std::shared_ptr<AlertView> visible;
    std::deque<std::shared_ptr<AlertView>> waiting;
};

AlertQueue& queue()
{
    static AlertQueue q;
    return q;
}

void showNext()
{
    auto& q = queue();
    if (q.visible || q.waiting.empty()) return;
    auto next = q.waiting.front();
    q.waiting.pop_front();
    // The slot is filled before show() runs, because show() puts an alert back in line when
    // another one holds the slot. Here it finds itself there and goes on to present.
    q.visible = next;
    next->show();
}
}  // namespace

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
    std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : View(Screen::mainScreen().bounds())
    , title_(std::move(title))
    , message_(std::move(message))
    , delegate_(std::move(delegate))
{
    if (cancelButtonTitle) {
        cancelIndex_ = 0;
        buttonTitles_.push_back(*cancelButtonTitle);
    }
    for (auto& t : otherButtonTitles)
        buttonTitles_.push_back(t);
    setBackgroundColor(Color { 0, 0, 0, 0.4 });
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    panel_ = std::make_shared<View>(Rect(0, 0, kPanelWidth, 120));
    panel_->setBackgroundColor(Color::fromBytes(22, 40, 86, 240));
    panel_->setCornerRadius(10);
    panel_->setBorderColor(Color::fromBytes(200, 210, 230));
    panel_->setBorderWidth(2);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFont(18));
    titleLabel_->setTextColor(Color::whiteColor());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setText(title_);
    messageLabel_ = std::make_shared<Label>();
    messageLabel_->setFont(Font::systemFont(15));
    messageLabel_->setTextColor(Color::whiteColor());
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    messageLabel_->setText(message_);
    panel_->addSubview(titleLabel_);
    panel_->addSubview(messageLabel_);
    addSubview(panel_);
    rebuildButtons();
}

AlertView::~AlertView() = default;

void AlertView::setTitle(const std::string& title)
{
    title_ = title;
    titleLabel_->setText(title);
    setNeedsLayout();
}

void AlertView::setMessage(const std::string& message)
{
    message_ = message;
    messageLabel_->setText(message);
    setNeedsLayout();
}

int AlertView::addButtonWithTitle(const std::string& title)
{
    buttonTitles_.push_back(title);
    rebuildButtons();
    return int(buttonTitles_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= int(buttonTitles_.size())) return {};
    return buttonTitles_[size_t(index)];
}

int AlertView::firstOtherButtonIndex() const
{
    // The cancel button, if present, pushes the others to 1. With a cancel button alone, first is
    // 1 but there is just one title, so the result is -1.
    int first = cancelIndex_ == 0 ? 1 : 0;
    return first < int(buttonTitles_.size()) ? first : -1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style)
{
    style_ = style;
    // The old fields are dropped along with any text typed in them, even when the style stays the
    // same. Pointers got earlier from textFieldAtIndex() must not be kept across this call.
    for (auto& f : fields_)
        f->removeFromSuperview();
    fields_.clear();
    auto makeField = [&](bool secure, const std::string& placeholder) {
        auto field = std::make_shared<TextField>();
        field->setBorderStyle(TextBorderStyle::RoundedRect);
        field->setSecureTextEntry(secure);
        field->setPlaceholder(placeholder);
        field->setFont(Font::systemFont(15));
        panel_->addSubview(field);
        fields_.push_back(field);
    };
    switch (style) {
    case AlertViewStyle::Default:
        break;
    case AlertViewStyle::SecureTextInput:
        makeField(true, {});
        break;
    case AlertViewStyle::PlainTextInput:
        makeField(false, {});
        break;
    case AlertViewStyle::LoginAndPasswordInput:
        makeField(false, "Login");
        makeField(true, "Password");
        break;
    }
    setNeedsLayout();
}

TextField* AlertView::textFieldAtIndex(int index) const
{
    if (index < 0 || index >= int(fields_.size())) return nullptr;
    return fields_[size_t(index)].get();
}

// Makes all the buttons anew from the titles, so that button i, its colour and the index its tap
// reports stay in step with buttonTitles_.
void AlertView::rebuildButtons()
{
    for (auto& b : buttons_)
        b->removeFromSuperview();
    buttons_.clear();
    for (size_t i = 0; i < buttonTitles_.size(); ++i) {
        auto button = std::make_shared<Button>();
        button->setTitle(buttonTitles_[i]);
        button->titleLabel().setFont(Font::boldSystemFont(16));
        button->setBackgroundColor(
            int(i) == cancelIndex_ ? Color::fromBytes(60, 70, 100) : Color::fromBytes(90, 110, 160));
        button->setCornerRadius(6);
        button->setBorderColor(Color::fromBytes(200, 210, 230));
        button->setBorderWidth(1);
        int index = int(i);
        button->addTarget(
            this, ControlEventTouchUpInside, [this, index](Control&) { dismissWithClickedButtonIndex(index, true); });
        panel_->addSubview(button);
        buttons_.push_back(button);
    }
    setNeedsLayout();
}

// Walks down the panel with y as the running offset, which at the end is the panel's height. With
// no message, no fields and two buttons: 12 + 28 for the title, 4 of gap, 48 for the shared button
// row and 4 at the bottom make 96. One or three and more buttons take a full-width row of 48 each.
void AlertView::layoutSubviews()
{
    double width = kPanelWidth - 24;
    double y = 12;
    titleLabel_->setFrame(Rect(12, y, width, 24));
    y += 28;
    if (!message_.empty()) {
        double h = messageLabel_->font().sizeOfText(message_, width, LineBreakMode::WordWrap, 0).height;
        messageLabel_->setFrame(Rect(12, y, width, h));
        y += h + 8;
    }
    for (auto& f : fields_) {
        f->setFrame(Rect(12, y, width, 30));
        y += 36;
    }
    y += 4;
    if (buttons_.size() == 2) {
        double half = (width - 8) / 2;
        buttons_[0]->setFrame(Rect(12, y, half, 40));
        buttons_[1]->setFrame(Rect(12 + half + 8, y, half, 40));
        y += 48;
    } else {
        for (auto& b : buttons_) {
            b->setFrame(Rect(12, y, width, 40));
            y += 48;
        }
    }
    y += 4;
    // With text fields the panel sits 100 higher than centred, but never closer than 10 to the
    // top. In a view 768 high, a panel of 132 with one field starts at 384 - 66 - 100 = 218.
    Rect b = bounds();
    panel_->setFrame(Rect(
        b.midX() - kPanelWidth / 2, std::max(10.0, b.midY() - y / 2 - (fields_.empty() ? 0 : 100)), kPanelWidth, y));
}

// The alert must be owned by a shared_ptr, or shared_from_this() throws. Showing an alert that is
// already up or already waiting changes nothing.
void AlertView::show()
{
    auto& q = queue();
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (visible_) return;
    if (q.visible && q.visible != self) {
        if (std::find(q.waiting.begin(), q.waiting.end(), self) == q.waiting.end()) q.waiting.push_back(self);
        return;
    }
    q.visible = self;
    present();
}

void AlertView::present()
{
    visible_ = true;
    dismissing_ = false;
    if (Window* window = Application::shared().keyWindow()) {
        setFrame(window->bounds());
        window->addSubview(shared_from_this());
        setNeedsLayout();
        setAlpha(0);
        ViewAnimation::animate(0.2, [this] { setAlpha(1); });
    }
    // Typing can start at once; the fields must therefore be in place before the alert is shown.
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
}

// Handles three states: a waiting alert just leaves the line, one already fading out ignores the
// call, and a visible one goes through the delegate calls and then finish. The index is passed on
// to the delegate unchecked.
void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated)
{
    auto& q = queue();
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (!visible_) {
        // Dismissing an alert that still waits takes it out of the queue without a word.
        q.waiting.erase(std::remove(q.waiting.begin(), q.waiting.end(), self), q.waiting.end());
        return;
    }
    // A second tap during the fade would otherwise report another click and run finish twice.
    if (dismissing_) return;
    dismissing_ = true;
    if (auto d = delegate_.lock()) d->alertViewClickedButtonAtIndex(*this, buttonIndex);
    // Locked afresh for each call, since the click handler may have replaced or released the
    // delegate.
    if (auto d = delegate_.lock()) d->alertViewWillDismissWithButtonIndex(*this, buttonIndex);
    endEditing(true);
    // The captured self keeps the alert alive until the fade ends and through the last delegate
    // call, even after the queue lets go of it.
    auto finish = [self, buttonIndex] {
        auto& q = queue();
        self->removeFromSuperview();
        self->visible_ = false;
        self->dismissing_ = false;
        // The slot is freed before the delegate hears of it. An alert shown from inside that last
        // call therefore comes up at once, ahead of those waiting, and showNext() then finds the
        // slot taken and leaves the line alone.
        if (q.visible == self) q.visible.reset();
        if (auto d = self->delegate_.lock()) d->alertViewDidDismissWithButtonIndex(*self, buttonIndex);
        showNext();
    };
    if (animated) {
        ViewAnimation::animate(
            kDismissDuration, [this] { setAlpha(0); }, [finish](bool) { finish(); });
    } else {
        finish();
    }
}

// During an animated dismissal this is still the alert that is fading out.
std::shared_ptr<AlertView> AlertView::visibleAlert()
{
    return queue().visible;
}

size_t AlertView::queuedAlertCount()
{
    return queue().waiting.size();
}

}  // namespace ui
