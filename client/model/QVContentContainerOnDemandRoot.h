#pragma once

#include "client/model/QVContentEntryContainer.h"

// The root of the on-demand catalogue; its children are categories.
class QVContentContainerOnDemandRoot : public QVContentEntryContainer {
public:
    static std::shared_ptr<QVContentContainerOnDemandRoot> qvContentContainerOnDemandRoot(
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    std::shared_ptr<QVContentEntry> createQVContentEntryFromType(const std::optional<std::string>& type,
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI) override;
};
