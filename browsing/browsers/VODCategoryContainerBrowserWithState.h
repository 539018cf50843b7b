#pragma once

#include <memory>

#include "browsing/browsers/VODCategoryContainerBrowser.h"

// What a category composite keeps per sub-category: its browser and whether the login has been
// handed to it. Guarded by the composite's lock.
class VODCategoryContainerBrowserWithState {
public:
    std::shared_ptr<VODCategoryContainerBrowser> vodCategoryBrowser() const { return vodCategoryBrowser_; }
    void setVodCategoryBrowser(std::shared_ptr<VODCategoryContainerBrowser> value)
    {
        vodCategoryBrowser_ = std::move(value);
    }
    bool loginEntryIsDefined() const { return loginEntryIsDefined_; }
    void setLoginEntryIsDefined(bool value) { loginEntryIsDefined_ = value; }

private:
    std::shared_ptr<VODCategoryContainerBrowser> vodCategoryBrowser_;
    bool loginEntryIsDefined_ = false;
};
