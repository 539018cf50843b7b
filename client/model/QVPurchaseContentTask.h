#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Value.h"

class QVContentContainerPurchaseResult;

// A request to buy an asset or a bundle, and its outcome: with a "purchaseResult" element in the
// reply the result container is filled and `purchaseSuccess` is true; without one the reply body
// is kept as the error response and there is no result container. Every field is read and written
// whole.
class QVPurchaseContentTask {
public:
    // `type` is "Asset" or "Bundle"; the result container is made with the get URI to purchase.
    static std::shared_ptr<QVPurchaseContentTask> qvPurchaseContentTask(std::optional<std::string> getURIToPurchase,
        std::optional<std::string> resourceIdToPurchase, std::optional<std::string> type,
        std::optional<std::string> price, std::optional<std::string> shareFlag, std::optional<std::string> deviceID,
        std::optional<std::string> smartcardID, std::optional<std::string> macAddress, bool usePVQPurchase);

    std::optional<std::string> getURIToPurchase() const;
    void setGetURIToPurchase(std::optional<std::string> value);
    std::optional<std::string> resourceIdToPurchase() const;
    void setResourceIdToPurchase(std::optional<std::string> value);
    std::optional<std::string> typeOfIdToPurchase() const;
    void setTypeOfIdToPurchase(std::optional<std::string> value);
    std::optional<std::string> price() const;
    void setPrice(std::optional<std::string> value);
    std::optional<std::string> shareFlag() const;
    void setShareFlag(std::optional<std::string> value);
    std::optional<std::string> deviceID() const;
    void setDeviceID(std::optional<std::string> value);
    std::optional<std::string> smartcardID() const;
    void setSmartcardID(std::optional<std::string> value);
    std::optional<std::string> macAddress() const;
    void setMacAddress(std::optional<std::string> value);
    bool usePVQPurchase() const;
    void setUsePVQPurchase(bool value);
    std::optional<platform::Data> purchaseErrorResponse() const;
    void setPurchaseErrorResponse(std::optional<platform::Data> value);
    bool purchaseSuccess() const;
    void setPurchaseSuccess(bool value);
    std::shared_ptr<QVContentContainerPurchaseResult> purchasedResultContainer() const;
    void setPurchasedResultContainer(std::shared_ptr<QVContentContainerPurchaseResult> value);

private:
    mutable std::mutex lock_;  // guards every field
    std::optional<std::string> getURIToPurchase_;
    std::optional<std::string> resourceIdToPurchase_;
    std::optional<std::string> typeOfIdToPurchase_;
    std::optional<std::string> price_;
    std::optional<std::string> shareFlag_;
    std::optional<std::string> deviceID_;
    std::optional<std::string> smartcardID_;
    std::optional<std::string> macAddress_;
    bool usePVQPurchase_ = false;
    std::optional<platform::Data> purchaseErrorResponse_;
    bool purchaseSuccess_ = false;
    std::shared_ptr<QVContentContainerPurchaseResult> purchasedResultContainer_;
};
