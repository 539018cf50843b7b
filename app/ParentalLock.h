#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/AlertViewDelegate.h"

namespace ui {
class AlertView;
class Button;
}  // namespace ui

// The device's parental lock: locked at start-up and on every activation, unlocked only by the
// master password (the password of the customer's primary account) typed into a secure prompt.
// At most one call waits for the unlock; it survives a wrong password and is dropped by Cancel,
// when the account has no master password, by a logout, or once it ran.
//
// The typed password is compared in constant time, never logged or kept: the prompt's field is
// cleared as soon as it has been read. Main thread; an unlock request from another thread runs
// on the main thread later.
class ParentalLock : public ui::AlertViewDelegate, public std::enable_shared_from_this<ParentalLock> {
public:
    struct Sources {
        // The master password of the current login; nothing when there is none.
        std::function<std::optional<std::string>()> masterPassword;
        // Told whenever a stored call is dropped without running.
        std::function<void()> storedCallDropped;
    };

    static std::shared_ptr<ParentalLock> parentalLock(Sources sources);

    bool isLocked() const { return locked_; }
    bool isMasterPassAvailable() const;
    // Locks; posts "parentalStatusForDeviceChangedNotification" when it was unlocked.
    void requestParentalyLockedDevice();
    void requestParentalyUnlockedDevice();
    // False, and nothing else, while another call waits.
    bool requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::function<void()> invocation);
    void dropStoredCall();
    bool hasStoredCall() const { return bool(invocation_); }

    // The lock button of a screen's top bar, and the state it shows.
    std::shared_ptr<ui::Button> parentalControllButton();
    void updateParentalControllButtonState(ui::Button& button) const;
    void parentalButtonPressed();

    void showAskForMasterPassAlertView();
    void showWrongMasterPassAlertView();
    std::shared_ptr<ui::AlertView> askForMasterPassAlertView() const { return askForMasterPassAlertView_; }
    std::shared_ptr<ui::AlertView> wrongMasterPassAlertView() const { return wrongMasterPassAlertView_; }

    void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;

    // Equality whose time depends only on the lengths, never on where the texts differ.
    static bool constantTimeEquals(std::string_view a, std::string_view b);

private:
    explicit ParentalLock(Sources sources);
    void postStatusChanged();
    void runStoredCall();

    Sources sources_;
    std::atomic<bool> locked_ { true };  // read by parental decisions on any thread
    std::function<void()> invocation_;
    std::shared_ptr<ui::AlertView> askForMasterPassAlertView_;
    std::shared_ptr<ui::AlertView> wrongMasterPassAlertView_;
};
