#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/AlertViewDelegate.h"
#include "ui/View.h"

namespace ui {

class Button;
class Label;
class TextField;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// A message with buttons over the key window that does not block the caller: show() returns at
// once and the delegate is told later which button closed it. The cancel button, when there is
// one, has index 0 and the other buttons follow in the order given. Alerts shown while another is
// up wait in a queue and come up one after another. A text-input style adds one field (secure for
// SecureTextInput) or two (login and password). Without a key window the alert is still "shown"
// (visible, queued) so that logic can be tested. Main thread.
class AlertView : public View {
public:
    static constexpr double kDismissDuration = 0.2;

    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
        std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});
    ~AlertView() override;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::string& message() const { return message_; }
    void setMessage(const std::string& message);
    std::weak_ptr<AlertViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return int(buttonTitles_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    int firstOtherButtonIndex() const;

    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // Nothing when the style has no field at the index.
    TextField* textFieldAtIndex(int index) const;

    void show();
    // As if the button had been tapped.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    bool isVisible() const { return visible_; }

    // The alert on screen now, and how many wait behind it.
    static std::shared_ptr<AlertView> visibleAlert();
    static size_t queuedAlertCount();

    void layoutSubviews() override;
    // The alert is modal: touches on it go nowhere else.
    void touchesBegan(const std::vector<Touch>&) override { }
    void touchesMoved(const std::vector<Touch>&) override { }
    void touchesEnded(const std::vector<Touch>&) override { }
    void touchesCancelled(const std::vector<Touch>&) override { }

private:
    void present();
    void rebuildButtons();

    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> buttonTitles_;
    int cancelIndex_ = -1;
    AlertViewStyle style_ = AlertViewStyle::Default;
    bool visible_ = false;
    bool dismissing_ = false;
    std::shared_ptr<View> panel_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<TextField>> fields_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace ui
