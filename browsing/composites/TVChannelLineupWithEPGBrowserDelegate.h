#pragma once

#include <memory>

#include "platform/Error.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class TVChannelLineupBrowserEntryInfo;
class TVChannelLineupWithEPGBrowser;

// Told about the line-up and every channel's guide, naming the channel. Called on the thread the
// child reported on, without the composite's lock except on a channel's first access (its reset
// report arrives while the caller's own call into the composite lasts).
class TVChannelLineupWithEPGBrowserDelegate {
public:
    virtual ~TVChannelLineupWithEPGBrowserDelegate() = default;
    virtual void tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(
        TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> lineup)
        = 0;
    virtual void tvChannelLineupWithEPGBrowserChannelIsUpdated(
        TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel)
        = 0;
    virtual void tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(TVChannelLineupWithEPGBrowser& browser,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel, std::shared_ptr<ContentContainerBrowserInfo> guide)
        = 0;
    virtual void tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(TVChannelLineupWithEPGBrowser& browser,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
        std::shared_ptr<ContentContainerBrowserEntryInfo> programme)
        = 0;
    virtual void tvChannelLineupWithEPGBrowserRequestPresentError(
        TVChannelLineupWithEPGBrowser& browser, const platform::Error& error)
        = 0;
};
