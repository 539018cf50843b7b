/*
 * Implements the browser's delegate interface by queueing, so the browser can report from a worker
 * while the screen receives the same calls in the same order on the main thread. Construction,
 * disconnect() and the weak hold on the target come from the inherited template.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "browsing/composites/OnDemandRootWithCategoryBrowserDelegate.h"
#include "shell/MainThreadBridge.h"

// The on-demand root and its categories, moved to the main thread (MainThreadBridge).
class OnDemandRootWithCategoryBrowserMainThreadBridge
    : public OnDemandRootWithCategoryBrowserDelegate,
      public MainThreadBridge<OnDemandRootWithCategoryBrowserDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    void onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(
        OnDemandRootWithCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> root) override;
    void onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(
        OnDemandRootWithCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    // The index is the one valid when the browser reported; a screen whose list has changed before
    // delivery still receives the old number.
    void onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(OnDemandRootWithCategoryBrowser& browser,
        int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(OnDemandRootWithCategoryBrowser& browser,
        int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void onDemandRootWithCategoryBrowserRequestPresentError(
        OnDemandRootWithCategoryBrowser& browser, const platform::Error& error) override;
};
