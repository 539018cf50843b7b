/*
 * Relays what a category browser reports, for the category itself and for its sub-categories by
 * index. The overrides pack their arguments into a lambda and give it to forward, and the lambda
 * makes the same call on the target and browser passed to it.
 */
#include "shell/VODCategoryWithSubCategoryBrowserMainThreadBridge.h"

#include "browsing/composites/VODCategoryWithSubCategoryBrowser.h"

void VODCategoryWithSubCategoryBrowserMainThreadBridge::vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(
    VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> category)
{
    forward(browser,
        [category = std::move(category)](
            VODCategoryWithSubCategoryBrowserDelegate& target, VODCategoryWithSubCategoryBrowser& b) {
            target.vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(b, category);
        });
}

// The lambda isn't mutable, so its captured pointer is const and is copied, not moved, into the
// target's call.
void VODCategoryWithSubCategoryBrowserMainThreadBridge::vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(
    VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    forward(browser,
        [entry = std::move(entry)](
            VODCategoryWithSubCategoryBrowserDelegate& target, VODCategoryWithSubCategoryBrowser& b) {
            target.vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(b, entry);
        });
}

// The index is captured next to the info, so the target learns which sub-category the info belongs
// to even if other reports are forwarded in between.
void VODCategoryWithSubCategoryBrowserMainThreadBridge::
    vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    forward(browser,
        [index, info = std::move(info)](
            VODCategoryWithSubCategoryBrowserDelegate& target, VODCategoryWithSubCategoryBrowser& b) {
            target.vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(b, index, info);
        });
}

void VODCategoryWithSubCategoryBrowserMainThreadBridge::
    vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(VODCategoryWithSubCategoryBrowser& browser,
        int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    forward(browser,
        [index, entry = std::move(entry)](
            VODCategoryWithSubCategoryBrowserDelegate& target, VODCategoryWithSubCategoryBrowser& b) {
            target.vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(b, index, entry);
        });
}

// Copies the error into the lambda, because the reference is only sure to be valid during this
// call.
void VODCategoryWithSubCategoryBrowserMainThreadBridge::vodCategoryWithSubCategoryBrowserRequestPresentError(
    VODCategoryWithSubCategoryBrowser& browser, const platform::Error& error)
{
    forward(browser, [error](VODCategoryWithSubCategoryBrowserDelegate& target, VODCategoryWithSubCategoryBrowser& b) {
        target.vodCategoryWithSubCategoryBrowserRequestPresentError(b, error);
    });
}
