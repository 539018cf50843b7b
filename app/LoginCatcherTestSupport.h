/*
 * Records how a login sequence ended so that a test can poll for it from its own thread. An error
 * sets the flag and leaves the info as it was.
 */
#pragma once

#include <memory>
#include <mutex>

#include "browsing/login/LoginBrowser.h"
#include "browsing/login/LoginBrowserDelegate.h"
#include "browsing/login/LoginEntryInfo.h"

// Catches the outcome of one login sequence, from whichever worker reports it.
class LoginCatcher : public LoginBrowserDelegate {
public:
    void loginBrowserLoginInfoIsUpdated(LoginBrowser&, std::shared_ptr<LoginEntryInfo> info) override
    {
        std::lock_guard guard(lock_);
        // Both change under one lock, so whoever sees done() true finds the info in place.
        info_ = std::move(info);
        done_ = true;
    }
    void loginBrowserRequestPresentError(LoginBrowser&, const platform::Error&) override
    {
        std::lock_guard guard(lock_);
        done_ = true;
    }
    bool done()
    {
        std::lock_guard guard(lock_);
        return done_;
    }
    std::shared_ptr<LoginEntryInfo> info()
    {
        std::lock_guard guard(lock_);
        return info_;
    }

private:
    std::mutex lock_;
    bool done_ = false;
    std::shared_ptr<LoginEntryInfo> info_;
};
