#pragma once

#include <memory>

#include "platform/Error.h"

class LoginBrowser;
class LoginEntryInfo;

// The receiver of a login's one outcome: the login entry info, or the error that ended it. Called
// on the worker thread that delivered the last reply (never moved to the main thread by the
// browser), after the browser has released its lock; the browser keeps the delegate alive for the
// call.
class LoginBrowserDelegate {
public:
    virtual ~LoginBrowserDelegate() = default;
    virtual void loginBrowserLoginInfoIsUpdated(LoginBrowser& browser, std::shared_ptr<LoginEntryInfo> info) = 0;
    virtual void loginBrowserRequestPresentError(LoginBrowser& browser, const platform::Error& error) = 0;
};
