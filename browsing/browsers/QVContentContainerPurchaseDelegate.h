#pragma once

#include <memory>
#include <optional>

#include "platform/Error.h"

class ContentContainerBrowserInfo;
class QVContentContainerBrowser;

// What the delegate of a bundle browser is also told: the container snapshot after a purchase, or
// none, and the error, or none. Found on the delegate with dynamic_cast.
class QVContentContainerPurchaseDelegate {
public:
    virtual ~QVContentContainerPurchaseDelegate() = default;
    virtual void containerPurchaseCompleated(QVContentContainerBrowser& browser,
        std::shared_ptr<ContentContainerBrowserInfo> result, const std::optional<platform::Error>& error)
        = 0;
};
