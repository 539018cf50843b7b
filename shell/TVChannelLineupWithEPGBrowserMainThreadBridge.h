/*
 * Declares a bridge that stands in as the delegate of a line-up browser. One base gives it the
 * delegate interface that the browser calls, the other the forwarding towards the real delegate;
 * the overrides connect the two, and construction is left wholly to the forwarding base.
 */
#pragma once

#include <memory>

#include "browsing/composites/TVChannelLineupWithEPGBrowserDelegate.h"
#include "shell/MainThreadBridge.h"

// The line-up and guide reports of a line-up-with-guide browser, moved to the main thread (MainThreadBridge).
class TVChannelLineupWithEPGBrowserMainThreadBridge : public TVChannelLineupWithEPGBrowserDelegate,
                                                      public MainThreadBridge<TVChannelLineupWithEPGBrowserDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    void tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(
        TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> lineup) override;
    void tvChannelLineupWithEPGBrowserChannelIsUpdated(
        TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel) override;
    // The channel tells whose guide has changed; both pointers travel in one closure, so the
    // target gets them as a pair.
    void tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(TVChannelLineupWithEPGBrowser& browser,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
        std::shared_ptr<ContentContainerBrowserInfo> guide) override;
    void tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(TVChannelLineupWithEPGBrowser& browser,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
        std::shared_ptr<ContentContainerBrowserEntryInfo> programme) override;
    // The error needs to live only for the duration of this call, as the implementation copies it.
    void tvChannelLineupWithEPGBrowserRequestPresentError(
        TVChannelLineupWithEPGBrowser& browser, const platform::Error& error) override;
};
