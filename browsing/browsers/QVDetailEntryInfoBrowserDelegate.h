#pragma once

#include <memory>
#include <optional>

#include "browsing/browsers/QVDetailEntryPurchaseDelegate.h"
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
