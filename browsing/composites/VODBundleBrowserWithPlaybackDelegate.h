/*
 * Callback interface through which VODBundleBrowserWithPlayback reports to its owner. The
 * composite holds it as a weak pointer, so the implementer must be kept alive elsewhere. The
 * composite comes along by reference, which lets one delegate serve several bundles.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/Error.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class DetailEntryInfo;
class VODBundleBrowserWithPlayback;

// Told about a bundle, its first asset's details and the bundle's purchase. Called on the thread
// the child reported on.
class VODBundleBrowserWithPlaybackDelegate {
public:
    virtual ~VODBundleBrowserWithPlaybackDelegate() = default;
    virtual void vodBundleBrowserWithPlaybackInfoIsUpdated(
        VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserInfo> bundle)
        = 0;
    virtual void vodBundleBrowserWithPlaybackEntryIsUpdated(
        VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> asset)
        = 0;
    virtual void vodBundleBrowserWithPlaybackRequestPresentError(
        VODBundleBrowserWithPlayback& browser, const platform::Error& error)
        = 0;
    // The optional error lets one callback carry either outcome, so test it before treating the
    // bundle as bought.
    virtual void vodBundleBrowserWithPlaybackPurchaseResult(VODBundleBrowserWithPlayback& browser,
        std::shared_ptr<ContentContainerBrowserInfo> bundle, const std::optional<platform::Error>& error)
        = 0;
    // Can come again with another asset, since entry 0 may change.
    virtual void vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(
        VODBundleBrowserWithPlayback& browser, std::shared_ptr<DetailEntryInfo> asset)
        = 0;
};
