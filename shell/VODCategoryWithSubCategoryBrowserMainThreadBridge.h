/*
 * Declares the delegate for a category browser that is at the same time its own MainThreadBridge,
 * so a browser can be given this object wherever it expects the delegate interface.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "browsing/composites/VODCategoryWithSubCategoryBrowserDelegate.h"
#include "shell/MainThreadBridge.h"

// A category and its sub-categories, moved to the main thread (MainThreadBridge).
class VODCategoryWithSubCategoryBrowserMainThreadBridge
    : public VODCategoryWithSubCategoryBrowserDelegate,
      public MainThreadBridge<VODCategoryWithSubCategoryBrowserDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    // An override that is missing here would leave its callback without a way through forward, so
    // a method added to the delegate interface needs a counterpart in this class.
    void vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> category) override;
    void vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(VODCategoryWithSubCategoryBrowser& browser,
        int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, int32_t index,
        std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void vodCategoryWithSubCategoryBrowserRequestPresentError(
        VODCategoryWithSubCategoryBrowser& browser, const platform::Error& error) override;
};
