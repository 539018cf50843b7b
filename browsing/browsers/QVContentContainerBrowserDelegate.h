#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "browsing/browsers/QVContentContainerPurchaseDelegate.h"
#include "platform/Error.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class QVContentContainerBrowser;

// The user-info key under which a container browser's error carries what failed: the page task,
// the poster task, or the text "failedContentContainerBrowserTaskGet" for the container's own GET.
inline constexpr const char* kFailedContentContainerBrowserTaskKey = "failedContentContainerBrowserTaskKey";
inline constexpr const char* kFailedContentContainerBrowserTaskGet = "failedContentContainerBrowserTaskGet";

// The receiver of a container browser's reports. A reset is reported on the thread that re-targets,
// refreshes or logs the browser in; everything else on the worker thread that ran the request. The
// browser holds none of its own locks during a call and keeps the delegate alive for it; a
// delegate must never block waiting for another thread that may be inside the same browser.
class QVContentContainerBrowserDelegate {
public:
    virtual ~QVContentContainerBrowserDelegate() = default;
    // The new container snapshot, or none when the browser holds no filled container.
    virtual void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
        = 0;
    // A child's snapshot after its poster arrived.
    virtual void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    virtual void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error)
        = 0;
    // The positions of the children a merged page appended, before that page's info update.
    virtual void contentContainerNewEntriesAreAdded(QVContentContainerBrowser&, const std::vector<int32_t>&) { }
};
