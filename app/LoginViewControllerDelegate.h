#pragma once

#include <memory>

#include "platform/Error.h"

class LoginEntryInfo;
class RSManager;

// What the login screen tells and asks its owner, the root tab screen. Main thread.
class LoginViewControllerDelegate {
public:
    virtual ~LoginViewControllerDelegate() = default;
    // The login is complete (remote-scheduler step included, or skipped).
    virtual void loginCompleted(std::shared_ptr<LoginEntryInfo> info) = 0;
    // The login sequence failed; the screen stays and shows why.
    virtual void loginFailed(const platform::Error& error) = 0;
    virtual void loginDialogRequestClose() = 0;
    // The application's remote-scheduler manager, whatever the feature flags of the account logged
    // in before say; nothing when the application has none.
    virtual std::shared_ptr<RSManager> getRemoteScheduleManager() = 0;
};
