#include "client/model/QVContentContainerUnified.h"

#include "client/model/QVContentEntryInfoUnified.h"

std::shared_ptr<QVContentContainerUnified> QVContentContainerUnified::qvContentContainerUnified(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeContainer<QVContentContainerUnified>(240, "content", "contents", "content", std::move(browseID),
        std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerUnified::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentContainerUnified(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerUnified::createQVContentEntryFromType(
    const std::optional<std::string>& type, std::optional<std::string> browseID, std::optional<std::string> contentID,
    std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    if (type == "UNIFIED_ENTRY")
        return QVContentEntryInfoUnified::qvContentEntryInfoUnified(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    if (type == "UNIFIED_CONTAINER")
        return qvContentContainerUnified(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    return nullptr;
}

std::optional<std::string> QVContentContainerUnified::childTypeOfElement(const QVXMLElement& element) const
{
    return std::string(element.valueForContentWithName("children") ? "UNIFIED_CONTAINER" : "UNIFIED_ENTRY");
}
