#pragma once

#include "client/model/QVContentEntryContainer.h"

// The channel line-up of live TV; its children are channels.
class QVContentContainerTVChannelLineup : public QVContentEntryContainer {
public:
    static std::shared_ptr<QVContentContainerTVChannelLineup> qvContentContainerTVChannelLineup(
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    std::shared_ptr<QVContentEntry> createQVContentEntryFromType(const std::optional<std::string>& type,
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI) override;
};
