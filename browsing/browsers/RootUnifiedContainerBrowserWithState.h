#pragma once

#include <memory>

#include "browsing/browsers/UnifiedContainerBrowser.h"

// What the unified root composite keeps per container: its browser and whether the login has been
// handed to it. Guarded by the composite's lock.
class RootUnifiedContainerBrowserWithState {
public:
    std::shared_ptr<UnifiedContainerBrowser> unifiedBrowser() const { return unifiedBrowser_; }
    void setUnifiedBrowser(std::shared_ptr<UnifiedContainerBrowser> value) { unifiedBrowser_ = std::move(value); }
    bool loginEntryIsDefined() const { return loginEntryIsDefined_; }
    void setLoginEntryIsDefined(bool value) { loginEntryIsDefined_ = value; }

private:
    std::shared_ptr<UnifiedContainerBrowser> unifiedBrowser_;
    bool loginEntryIsDefined_ = false;
};
