#pragma once

#include "browsing/login/LoginBrowserDelegate.h"
#include "shell/MainThreadBridge.h"

// A login's outcome, moved from the worker that delivered it to the main thread (MainThreadBridge).
class LoginBrowserMainThreadBridge : public LoginBrowserDelegate, public MainThreadBridge<LoginBrowserDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    void loginBrowserLoginInfoIsUpdated(LoginBrowser& browser, std::shared_ptr<LoginEntryInfo> info) override;
    void loginBrowserRequestPresentError(LoginBrowser& browser, const platform::Error& error) override;
};
