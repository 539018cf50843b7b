/*
 * Packs each container browser report into a closure and hands it to forward, which supplies the
 * target and the browser when the closure runs. The closures own their arguments, shared pointers
 * moved in and the rest copied, so they don't depend on references the caller may have let go by
 * then.
 */
#include "shell/QVContentContainerBrowserMainThreadBridge.h"

#include "browsing/browsers/QVContentContainerBrowser.h"

using Target = QVContentContainerBrowserDelegate;
using Browser = QVContentContainerBrowser;

void QVContentContainerBrowserMainThreadBridge::contentContainerInfoIsUpdated(
    Browser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    forward(browser,
        [info = std::move(info)](Target& target, Browser& b) { target.contentContainerInfoIsUpdated(b, info); });
}

void QVContentContainerBrowserMainThreadBridge::contentContainerEntryIsUpdated(
    Browser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    forward(browser,
        [entry = std::move(entry)](Target& target, Browser& b) { target.contentContainerEntryIsUpdated(b, entry); });
}

void QVContentContainerBrowserMainThreadBridge::contentContainerRequestPresentError(
    Browser& browser, const platform::Error& error)
{
    forward(browser, [error](Target& target, Browser& b) { target.contentContainerRequestPresentError(b, error); });
}

void QVContentContainerBrowserMainThreadBridge::contentContainerNewEntriesAreAdded(
    Browser& browser, const std::vector<int32_t>& positions)
{
    forward(
        browser, [positions](Target& target, Browser& b) { target.contentContainerNewEntriesAreAdded(b, positions); });
}

void QVContentContainerBrowserMainThreadBridge::containerPurchaseCompleated(
    Browser& browser, std::shared_ptr<ContentContainerBrowserInfo> result, const std::optional<platform::Error>& error)
{
    forward(browser, [result = std::move(result), error](Target& target, Browser& b) {
        // Target is only the browser delegate type, so the purchase interface has to be looked up
        // at run time. For a target without it the cast gives null and the outcome ends here, with
        // no call and no error.
        if (auto* purchase = dynamic_cast<QVContentContainerPurchaseDelegate*>(&target))
            purchase->containerPurchaseCompleated(b, result, error);
    });
}
