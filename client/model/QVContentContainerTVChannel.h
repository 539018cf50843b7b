#pragma once

#include "client/model/QVContentEntryContainer.h"
#include "client/model/QVTVChannelReadings.h"

// A TV channel seen as the container of its programmes (schedule entries).
class QVContentContainerTVChannel : public QVContentEntryContainer, public QVTVChannelReadings {
public:
    static std::shared_ptr<QVContentContainerTVChannel> qvContentContainerTVChannel(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    std::shared_ptr<QVContentEntry> createQVContentEntryFromType(const std::optional<std::string>& type,
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI) override;

protected:
    const QVContentEntry& readingsEntry() const override { return *this; }
};
