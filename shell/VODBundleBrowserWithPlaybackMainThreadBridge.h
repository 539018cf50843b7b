/*
 * Declares one object that is both the delegate a browser reports to and the MainThreadBridge that
 * hands the reports on. The inherited constructors are the only ones declared, so building one
 * takes whatever MainThreadBridge asks for.
 */
#pragma once

#include <memory>
#include <optional>

#include "browsing/composites/VODBundleBrowserWithPlaybackDelegate.h"
#include "shell/MainThreadBridge.h"

// A bundle, its first asset's details and the bundle's purchase, moved to the main thread (MainThreadBridge).
class VODBundleBrowserWithPlaybackMainThreadBridge : public VODBundleBrowserWithPlaybackDelegate,
                                                     public MainThreadBridge<VODBundleBrowserWithPlaybackDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    void vodBundleBrowserWithPlaybackInfoIsUpdated(
        VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserInfo> bundle) override;
    void vodBundleBrowserWithPlaybackEntryIsUpdated(
        VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> asset) override;
    void vodBundleBrowserWithPlaybackRequestPresentError(
        VODBundleBrowserWithPlayback& browser, const platform::Error& error) override;
    // Shared pointers are taken by value so that the override can move them onward, while errors
    // come by reference and have to be copied before the call returns.
    void vodBundleBrowserWithPlaybackPurchaseResult(VODBundleBrowserWithPlayback& browser,
        std::shared_ptr<ContentContainerBrowserInfo> bundle, const std::optional<platform::Error>& error) override;
    void vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(
        VODBundleBrowserWithPlayback& browser, std::shared_ptr<DetailEntryInfo> asset) override;
};
