/*
 * Turns a browser's reports about the on-demand root and its categories into closures for the main
 * run loop. Each method passes its browser to forward(), which keeps that browser alive until
 * delivery, and the closure then calls the method of the same name on the target. The arguments
 * are stored in the closure, so none of them depends on the worker's stack.
 */
#include "shell/OnDemandRootWithCategoryBrowserMainThreadBridge.h"

#include "browsing/composites/OnDemandRootWithCategoryBrowser.h"

void OnDemandRootWithCategoryBrowserMainThreadBridge::onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(
    OnDemandRootWithCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> root)
{
    // root is already this method's own copy of the pointer, so it is moved into the closure
    // without another reference count; b is the same browser, handed back by forward().
    forward(browser,
        [root = std::move(root)](OnDemandRootWithCategoryBrowserDelegate& target, OnDemandRootWithCategoryBrowser& b) {
            target.onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(b, root);
        });
}

void OnDemandRootWithCategoryBrowserMainThreadBridge::onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(
    OnDemandRootWithCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    forward(browser,
        [entry = std::move(entry)](
            OnDemandRootWithCategoryBrowserDelegate& target, OnDemandRootWithCategoryBrowser& b) {
            target.onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(b, entry);
        });
}

void OnDemandRootWithCategoryBrowserMainThreadBridge::onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(
    OnDemandRootWithCategoryBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    // The index is captured by value and travels with its info, so the target gets the pair
    // exactly as reported, however late the main loop runs.
    forward(browser,
        [index, info = std::move(info)](
            OnDemandRootWithCategoryBrowserDelegate& target, OnDemandRootWithCategoryBrowser& b) {
            target.onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(b, index, info);
        });
}

void OnDemandRootWithCategoryBrowserMainThreadBridge::onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(
    OnDemandRootWithCategoryBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    forward(browser,
        [index, entry = std::move(entry)](
            OnDemandRootWithCategoryBrowserDelegate& target, OnDemandRootWithCategoryBrowser& b) {
            target.onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(b, index, entry);
        });
}

void OnDemandRootWithCategoryBrowserMainThreadBridge::onDemandRootWithCategoryBrowserRequestPresentError(
    OnDemandRootWithCategoryBrowser& browser, const platform::Error& error)
{
    // error arrives by reference and is copied, since the worker may have left the reporting code
    // before delivery.
    forward(browser, [error](OnDemandRootWithCategoryBrowserDelegate& target, OnDemandRootWithCategoryBrowser& b) {
        target.onDemandRootWithCategoryBrowserRequestPresentError(b, error);
    });
}
