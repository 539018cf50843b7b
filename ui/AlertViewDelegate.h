#pragma once

namespace ui {

class AlertView;

// Told which button closed an alert: clicked, then will dismiss, then (once it is gone) did dismiss.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) { }
    virtual void alertViewWillDismissWithButtonIndex(AlertView& alert, int buttonIndex) { }
    virtual void alertViewDidDismissWithButtonIndex(AlertView& alert, int buttonIndex) { }
};

}  // namespace ui
