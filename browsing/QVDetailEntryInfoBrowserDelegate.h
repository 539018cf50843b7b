#pragma once

#include <memory>
#include <optional>

#include "platform/Error.h"

class DetailEntryInfo;
class QVDetailEntryInfoBrowser;

// The receiver of a detail browser's reports: a reset (none) on the thread that re-targets the
// browser, everything else on the worker thread that ran the request, never while the browser holds
// its lock. A delegate must never block waiting for another thread inside the same browser.
class QVDetailEntryInfoBrowserDelegate {
public:
    virtual ~QVDetailEntryInfoBrowserDelegate() = default;
    virtual void detailEntryBrowserEntryInfoIsUpdated(
        QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info)
        = 0;
    // The content manager's error, unchanged.
    virtual void detailEntryBrowserRequestPresentError(QVDetailEntryInfoBrowser& browser, const platform::Error& error)
        = 0;
};

// The purchase outcome of an asset detail browser: the snapshot after the purchase or none, and the
// error or none. Found on the delegate with dynamic_cast.
class QVDetailEntryPurchaseDelegate {
public:
    virtual ~QVDetailEntryPurchaseDelegate() = default;
    virtual void detailEntryBrowserPurchaseResult(QVDetailEntryInfoBrowser& browser,
        std::shared_ptr<DetailEntryInfo> result, const std::optional<platform::Error>& error)
        = 0;
};
