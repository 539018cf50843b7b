#include "client/model/QVContentContainerPurchaseResult.h"

#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentEntryInfoVODAsset.h"

std::shared_ptr<QVContentContainerPurchaseResult> QVContentContainerPurchaseResult::qvContentContainerPurchaseResult(
    std::optional<std::string> contentID, std::optional<std::string> getURI)
{
    return makeContainer<QVContentContainerPurchaseResult>(
        15, "purchaseResult", "items", "content", std::nullopt, std::move(contentID), std::nullopt, std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerPurchaseResult::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentContainerPurchaseResult(std::move(contentID), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerPurchaseResult::createQVContentEntryFromType(
    const std::optional<std::string>& type, std::optional<std::string> browseID, std::optional<std::string> contentID,
    std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    if (type == "ASSET")
        return QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    if (type == "BUNDLE")
        return QVContentContainerVODBundle::qvContentContainerVODBundle(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    return nullptr;
}
