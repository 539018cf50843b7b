/*
 * Passes the browser's callbacks on through forward, which gets the browser and a lambda that
 * repeats the same call on the delegate and browser it is handed. The lambdas own what they carry,
 * so nothing in them depends on the caller's arguments still existing when they run.
 */
#include "shell/VODBundleBrowserWithPlaybackMainThreadBridge.h"

#include "browsing/composites/VODBundleBrowserWithPlayback.h"

// The by-value pointer is moved into the lambda, which then holds its own share of the bundle
// until it is destroyed.
void VODBundleBrowserWithPlaybackMainThreadBridge::vodBundleBrowserWithPlaybackInfoIsUpdated(
    VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserInfo> bundle)
{
    forward(browser,
        [bundle = std::move(bundle)](VODBundleBrowserWithPlaybackDelegate& target, VODBundleBrowserWithPlayback& b) {
            target.vodBundleBrowserWithPlaybackInfoIsUpdated(b, bundle);
        });
}

void VODBundleBrowserWithPlaybackMainThreadBridge::vodBundleBrowserWithPlaybackEntryIsUpdated(
    VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> asset)
{
    forward(browser,
        [asset = std::move(asset)](VODBundleBrowserWithPlaybackDelegate& target, VODBundleBrowserWithPlayback& b) {
            target.vodBundleBrowserWithPlaybackEntryIsUpdated(b, asset);
        });
}

// The error comes in by reference, and capturing it by value copies the object itself, so the
// lambda may outlive the caller's error.
void VODBundleBrowserWithPlaybackMainThreadBridge::vodBundleBrowserWithPlaybackRequestPresentError(
    VODBundleBrowserWithPlayback& browser, const platform::Error& error)
{
    forward(browser, [error](VODBundleBrowserWithPlaybackDelegate& target, VODBundleBrowserWithPlayback& b) {
        target.vodBundleBrowserWithPlaybackRequestPresentError(b, error);
    });
}

// Bundle and error travel in one lambda and so arrive together; an empty optional is copied as
// empty.
void VODBundleBrowserWithPlaybackMainThreadBridge::vodBundleBrowserWithPlaybackPurchaseResult(
    VODBundleBrowserWithPlayback& browser, std::shared_ptr<ContentContainerBrowserInfo> bundle,
    const std::optional<platform::Error>& error)
{
    forward(browser,
        [bundle = std::move(bundle), error](VODBundleBrowserWithPlaybackDelegate& target,
            VODBundleBrowserWithPlayback& b) { target.vodBundleBrowserWithPlaybackPurchaseResult(b, bundle, error); });
}

void VODBundleBrowserWithPlaybackMainThreadBridge::vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(
    VODBundleBrowserWithPlayback& browser, std::shared_ptr<DetailEntryInfo> asset)
{
    forward(browser,
        [asset = std::move(asset)](VODBundleBrowserWithPlaybackDelegate& target, VODBundleBrowserWithPlayback& b) {
            target.vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(b, asset);
        });
}
