#pragma once

#include <optional>
#include <string>

// What the login's follow step asks of the operator's theme: whether it is already collected,
// its default path, and the download itself (synchronous on the calling thread; the cookie is
// sent, never logged). The theme manager answers it; tests give one of their own.
class LoginBrowserThemeSource {
public:
    virtual ~LoginBrowserThemeSource() = default;
    virtual bool isResourceCollected() const = 0;
    virtual std::string themeURI() const = 0;
    virtual bool collectAllResourcesFrom(const std::string& server, const std::string& themePath,
        const std::string& themeVersion, const std::optional<std::string>& cookie)
        = 0;
};
