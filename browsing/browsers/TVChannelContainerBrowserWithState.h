#pragma once

#include <memory>

#include "browsing/browsers/TVChannelContainerBrowser.h"

// What the line-up-with-guide composite keeps per channel: the channel's guide browser and whether
// the login has been handed to it. Guarded by the composite's lock.
class TVChannelContainerBrowserWithState {
public:
    std::shared_ptr<TVChannelContainerBrowser> channelBrowser() const { return channelBrowser_; }
    void setChannelBrowser(std::shared_ptr<TVChannelContainerBrowser> value) { channelBrowser_ = std::move(value); }
    bool loginEntryIsDefined() const { return loginEntryIsDefined_; }
    void setLoginEntryIsDefined(bool value) { loginEntryIsDefined_ = value; }

private:
    std::shared_ptr<TVChannelContainerBrowser> channelBrowser_;
    bool loginEntryIsDefined_ = false;
};
