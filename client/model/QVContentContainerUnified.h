#pragma once

#include "client/model/QVContentEntryContainer.h"

// A container of the search and recommendation trees: a child with a "children" text is a unified container, any other
// a unified entry info, whatever its content type.
class QVContentContainerUnified : public QVContentEntryContainer {
public:
    static std::shared_ptr<QVContentContainerUnified> qvContentContainerUnified(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    std::shared_ptr<QVContentEntry> createQVContentEntryFromType(const std::optional<std::string>& type,
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI) override;

protected:
    // "UNIFIED_CONTAINER" when the node has a "children" text, else "UNIFIED_ENTRY".
    std::optional<std::string> childTypeOfElement(const QVXMLElement& element) const override;
};
