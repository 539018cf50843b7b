/*
 * Keeps the device's parental lock and asks for the master password before opening it. A caller
 * can hand over one call to run once the device is unlocked. It is held while the prompt is open,
 * survives wrong passwords, runs after the right one and is dropped on Cancel or when there is no
 * master password. The outcome of the prompts comes back through
 * alertViewDidDismissWithButtonIndex(), which tells the two alerts apart by identity. Observers
 * learn of changes through a notification.
 */
#include "app/ParentalLock.h"

#include <algorithm>

#include "browsing/parental/ParentalControlManager.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "shell/Localized.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/TextField.h"

namespace {

// Overwrites a secret before its memory is given back.
void wipe(std::string& secret)
{
    volatile char* bytes = secret.data();
    for (size_t i = 0; i < secret.size(); ++i)
        bytes[i] = 0;
    secret.clear();
}

}  // namespace

std::shared_ptr<ParentalLock> ParentalLock::parentalLock(Sources sources)
{
    return std::shared_ptr<ParentalLock>(new ParentalLock(std::move(sources)));
}

ParentalLock::ParentalLock(Sources sources)
    : sources_(std::move(sources))
{
}

bool ParentalLock::constantTimeEquals(std::string_view a, std::string_view b)
{
    const size_t length = std::max(a.size(), b.size());
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    // Runs over the longer length without stopping at the first difference, so the time taken does
    // not tell how much matched. For "1234" and "1239" only the last bytes differ, 0x34 ^ 0x39 =
    // 0x0d, and the result stays non-zero. Unequal lengths have already set it to 1.
    for (size_t i = 0; i < length; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        difference |= x ^ y;
    }
    return difference == 0;
}

bool ParentalLock::isMasterPassAvailable() const
{
    return sources_.masterPassword && sources_.masterPassword().has_value();
}

void ParentalLock::postStatusChanged()
{
    platform::NotificationCenter::defaultCenter().post(kParentalStatusForDeviceChangedNotification);
}

void ParentalLock::requestParentalyLockedDevice()
{
    if (locked_) return;
    locked_ = true;
    postStatusChanged();
}

void ParentalLock::dropStoredCall()
{
    if (!invocation_) return;
    // Cleared before the owner is told, so the callback can already store a new call.
    invocation_ = nullptr;
    if (sources_.storedCallDropped) sources_.storedCallDropped();
}

void ParentalLock::runStoredCall()
{
    // Taken out of the member before it runs, so the call may itself ask for another unlock and
    // store a new one.
    auto call = std::move(invocation_);
    invocation_ = nullptr;
    if (call) call();
}

void ParentalLock::requestParentalyUnlockedDevice()
{
    if (!platform::isMainThread()) {
        platform::onMainThread(
            [weak = weak_from_this()] {
                if (auto self = weak.lock()) self->requestParentalyUnlockedDevice();
            },
            platform::Wait::No);
        return;
    }
    if (!locked_) {
        runStoredCall();
        return;
    }
    // Without a master password there is nothing to check an entry against, so the device stays
    // locked and the waiting call is given up.
    if (!isMasterPassAvailable()) {
        dropStoredCall();
        return;
    }
    if (!askForMasterPassAlertView_) showAskForMasterPassAlertView();
}

bool ParentalLock::requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::function<void()> invocation)
{
    // Only one call can wait, and a second one is refused, not queued. True means that the call
    // was accepted, not that it has run: it may still be dropped later.
    if (invocation_) return false;
    invocation_ = std::move(invocation);
    requestParentalyUnlockedDevice();
    return true;
}

std::shared_ptr<ui::Button> ParentalLock::parentalControllButton()
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    std::weak_ptr<ParentalLock> weak = weak_from_this();
    button->addTarget(this, ui::ControlEventTouchUpInside, [weak](ui::Control& sender) {
        auto self = weak.lock();
        if (!self) return;
        self->parentalButtonPressed();
        if (auto* pressed = dynamic_cast<ui::Button*>(&sender)) self->updateParentalControllButtonState(*pressed);
    });
    updateParentalControllButtonState(*button);
    button->setHidden(!isMasterPassAvailable());
    return button;
}

void ParentalLock::updateParentalControllButtonState(ui::Button& button) const
{
    button.setSelected(!locked_);
}

void ParentalLock::parentalButtonPressed()
{
    if (!isMasterPassAvailable()) return;
    if (locked_)
        requestParentalyUnlockedDevice();
    else
        requestParentalyLockedDevice();
}

void ParentalLock::showAskForMasterPassAlertView()
{
    // OK first (index 0), Cancel second (index 1): neither is the alert's cancel button.
    askForMasterPassAlertView_ = std::make_shared<ui::AlertView>(localized("ASK_FOR_MASTER_PASS_TITLE"),
        localized("ASK_FOR_MASTER_PASS_MSG"), std::weak_ptr<ui::AlertViewDelegate>(shared_from_this()), std::nullopt,
        std::vector<std::string> { localized("ASK_FOR_MASTER_PASS_OK"), localized("ASK_FOR_MASTER_PASS_CANCEL") });
    askForMasterPassAlertView_->setAlertViewStyle(ui::AlertViewStyle::SecureTextInput);
    askForMasterPassAlertView_->show();
}

void ParentalLock::showWrongMasterPassAlertView()
{
    wrongMasterPassAlertView_
        = std::make_shared<ui::AlertView>(localized("WRONG_MASTER_PASS_TITLE"), localized("WRONG_MASTER_PASS_MSG"),
            std::weak_ptr<ui::AlertViewDelegate>(shared_from_this()), localized("WRONG_MASTER_PASS_OK"));
    wrongMasterPassAlertView_->show();
}

void ParentalLock::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex)
{
    if (&alert == askForMasterPassAlertView_.get()) {
        auto keep = askForMasterPassAlertView_;  // alive until this call ends
        // Released before anything else happens, since a non-null member means an open prompt and
        // would keep the next one from being shown.
        askForMasterPassAlertView_.reset();
        std::string typed;
        if (auto* field = alert.textFieldAtIndex(0)) {
            typed = field->text();
            field->setText(std::string());
        }
        if (buttonIndex != 0) {
            wipe(typed);
            // Cancel leaves the lock as it was, but observers are notified all the same.
            postStatusChanged();
            dropStoredCall();
            return;
        }
        auto expected = sources_.masterPassword ? sources_.masterPassword() : std::nullopt;
        const bool correct = expected && constantTimeEquals(typed, *expected);
        wipe(typed);
        if (expected) wipe(*expected);
        if (!correct) {
            // The stored call is kept here, because dismissing this alert brings the password
            // prompt back.
            showWrongMasterPassAlertView();
            return;
        }
        // The state changes before observers are told and the call runs, so both find the device
        // unlocked.
        locked_ = false;
        postStatusChanged();
        runStoredCall();
        return;
    }
    if (&alert == wrongMasterPassAlertView_.get()) {
        auto keep = wrongMasterPassAlertView_;
        wrongMasterPassAlertView_.reset();
        showAskForMasterPassAlertView();
    }
}
