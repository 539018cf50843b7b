/*
 * Turns detail browser reports into closures for forward, which runs them with the target and the
 * browser. Each closure holds its own copy of the error or a share of the entry info.
 */
#include "shell/QVDetailEntryInfoBrowserMainThreadBridge.h"

#include "browsing/browsers/QVDetailEntryInfoBrowser.h"

using Target = QVDetailEntryInfoBrowserDelegate;
using Browser = QVDetailEntryInfoBrowser;

void QVDetailEntryInfoBrowserMainThreadBridge::detailEntryBrowserEntryInfoIsUpdated(
    Browser& browser, std::shared_ptr<DetailEntryInfo> info)
{
    forward(browser,
        [info = std::move(info)](Target& target, Browser& b) { target.detailEntryBrowserEntryInfoIsUpdated(b, info); });
}

void QVDetailEntryInfoBrowserMainThreadBridge::detailEntryBrowserRequestPresentError(
    Browser& browser, const platform::Error& error)
{
    forward(browser, [error](Target& target, Browser& b) { target.detailEntryBrowserRequestPresentError(b, error); });
}

void QVDetailEntryInfoBrowserMainThreadBridge::detailEntryBrowserPurchaseResult(
    Browser& browser, std::shared_ptr<DetailEntryInfo> result, const std::optional<platform::Error>& error)
{
    forward(browser, [result = std::move(result), error](Target& target, Browser& b) {
        // The cast goes sideways from the browser delegate to a separate interface, so it needs
        // the run-time type. Null means the purchase outcome is dropped quietly.
        if (auto* purchase = dynamic_cast<QVDetailEntryPurchaseDelegate*>(&target))
            purchase->detailEntryBrowserPurchaseResult(b, result, error);
    });
}
