#pragma once

#include "client/model/QVContentEntryContainer.h"

// The result of a purchase: the bought asset or bundle, from the "items" element of the "purchaseResult" reply.
class QVContentContainerPurchaseResult : public QVContentEntryContainer {
public:
    // Browse identifier and browse URI stay absent.
    static std::shared_ptr<QVContentContainerPurchaseResult> qvContentContainerPurchaseResult(
        std::optional<std::string> contentID, std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    std::shared_ptr<QVContentEntry> createQVContentEntryFromType(const std::optional<std::string>& type,
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI) override;
};
