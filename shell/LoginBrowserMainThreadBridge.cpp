/*
 * Packs the arguments of a login callback into a closure and hands it to forward(), which repeats
 * the call on the target from the main run loop.
 */
#include "shell/LoginBrowserMainThreadBridge.h"

#include "browsing/login/LoginBrowser.h"

void LoginBrowserMainThreadBridge::loginBrowserLoginInfoIsUpdated(
    LoginBrowser& browser, std::shared_ptr<LoginEntryInfo> info)
{
    forward(browser, [info = std::move(info)](LoginBrowserDelegate& target, LoginBrowser& b) {
        target.loginBrowserLoginInfoIsUpdated(b, info);
    });
}

void LoginBrowserMainThreadBridge::loginBrowserRequestPresentError(LoginBrowser& browser, const platform::Error& error)
{
    // The error is copied because the caller's reference may be gone by delivery.
    forward(browser,
        [error](LoginBrowserDelegate& target, LoginBrowser& b) { target.loginBrowserRequestPresentError(b, error); });
}
