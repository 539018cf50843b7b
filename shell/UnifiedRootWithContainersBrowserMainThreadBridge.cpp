/*
 * Hands the callbacks of a unified root browser on to the real delegate through `forward`. Each
 * method packs its arguments into a closure that owns them, and gives `forward` the browser and
 * that closure. The closure receives the target delegate and the browser as parameters and calls
 * the method of the same name, so it captures neither.
 */
#include "shell/UnifiedRootWithContainersBrowserMainThreadBridge.h"

#include "browsing/composites/UnifiedRootWithContainersBrowser.h"

void UnifiedRootWithContainersBrowserMainThreadBridge::unifiedRootWithContainersBrowserUnifiedRootContainerIsUpdated(
    UnifiedRootWithContainersBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> root)
{
    // Moving the pointer into the closure makes the closure a co-owner of the info, so the object
    // lives at least as long as the closure, whatever the caller releases meanwhile.
    forward(browser,
        [root = std::move(root)](
            UnifiedRootWithContainersBrowserDelegate& target, UnifiedRootWithContainersBrowser& b) {
            // The lambda is not mutable, so `root` is const here and is passed as a copy; the
            // closure keeps its own.
            target.unifiedRootWithContainersBrowserUnifiedRootContainerIsUpdated(b, root);
        });
}

void UnifiedRootWithContainersBrowserMainThreadBridge::unifiedRootWithContainersBrowserContainerInRootIsUpdated(
    UnifiedRootWithContainersBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    forward(browser,
        [entry = std::move(entry)](
            UnifiedRootWithContainersBrowserDelegate& target, UnifiedRootWithContainersBrowser& b) {
            target.unifiedRootWithContainersBrowserContainerInRootIsUpdated(b, entry);
        });
}

void UnifiedRootWithContainersBrowserMainThreadBridge::unifiedRootWithContainersBrowserContainerAtIndexInfoIsUpdated(
    UnifiedRootWithContainersBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    forward(browser,
        [index, info = std::move(info)](
            UnifiedRootWithContainersBrowserDelegate& target, UnifiedRootWithContainersBrowser& b) {
            target.unifiedRootWithContainersBrowserContainerAtIndexInfoIsUpdated(b, index, info);
        });
}

void UnifiedRootWithContainersBrowserMainThreadBridge::
    unifiedRootWithContainersBrowserContainerAtIndexEntryInfoIsUpdated(UnifiedRootWithContainersBrowser& browser,
        int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    forward(browser,
        [index, entry = std::move(entry)](
            UnifiedRootWithContainersBrowserDelegate& target, UnifiedRootWithContainersBrowser& b) {
            target.unifiedRootWithContainersBrowserContainerAtIndexEntryInfoIsUpdated(b, index, entry);
        });
}

void UnifiedRootWithContainersBrowserMainThreadBridge::unifiedRootWithContainersBrowserRequestPresentError(
    UnifiedRootWithContainersBrowser& browser, const platform::Error& error)
{
    // The error arrives by reference and is captured by value, so the closure does not depend on
    // the caller's object.
    forward(browser, [error](UnifiedRootWithContainersBrowserDelegate& target, UnifiedRootWithContainersBrowser& b) {
        target.unifiedRootWithContainersBrowserRequestPresentError(b, error);
    });
}
