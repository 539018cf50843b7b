#include "client/model/QVContentContainerOnDemandRoot.h"

#include "client/model/QVContentContainerVODCategory.h"

std::shared_ptr<QVContentContainerOnDemandRoot> QVContentContainerOnDemandRoot::qvContentContainerOnDemandRoot(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeContainer<QVContentContainerOnDemandRoot>(10, "content", "contents", "content", std::move(browseID),
        std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerOnDemandRoot::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentContainerOnDemandRoot(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerOnDemandRoot::createQVContentEntryFromType(
    const std::optional<std::string>& type, std::optional<std::string> browseID, std::optional<std::string> contentID,
    std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    if (type == "CATEGORY")
        return QVContentContainerVODCategory::qvContentContainerVODCategory(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    return nullptr;
}
