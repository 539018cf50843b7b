/*
 * Declares a stateless, purely virtual interface, so callers depend on no concrete browser; the
 * delegate is passed weakly, which leaves its lifetime with its owner.
 */
#pragma once

#include <any>
#include <memory>
#include <string>

class LoginBrowserDelegate;
class LoginEntryInfo;

// What the login screen uses of a login browser.
class LoginBrowserProtocol {
public:
    virtual ~LoginBrowserProtocol() = default;
    virtual void initializeLoginBrowser(std::weak_ptr<LoginBrowserDelegate> delegate, std::string server,
        std::string port, std::string accountID, std::string password, std::string uuid, std::string appVersion)
        = 0;
    virtual void uninitializeLoginBrowser() = 0;
    virtual std::shared_ptr<LoginEntryInfo> getLoginInfo() = 0;
    virtual void setContext(std::any context) = 0;
    // A reader must any_cast to exactly the type that was stored.
    virtual std::any getContext() const = 0;
    virtual void didReceiveMemoryWarning() = 0;
};
