#pragma once

#include <memory>
#include <optional>

#include "platform/Error.h"

class DetailEntryInfo;
class QVDetailEntryInfoBrowser;

// The purchase outcome of an asset detail browser: the snapshot after the purchase or none, and the
// error or none. Found on the delegate with dynamic_cast.
class QVDetailEntryPurchaseDelegate {
public:
    virtual ~QVDetailEntryPurchaseDelegate() = default;
    virtual void detailEntryBrowserPurchaseResult(QVDetailEntryInfoBrowser& browser,
        std::shared_ptr<DetailEntryInfo> result, const std::optional<platform::Error>& error)
        = 0;
};
