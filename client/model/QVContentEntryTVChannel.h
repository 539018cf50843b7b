#pragma once

#include "client/model/QVContentEntryInfo.h"
#include "client/model/QVTVChannelReadings.h"

// A TV channel described on its own (not as the container of its programmes).
class QVContentEntryTVChannel : public QVContentEntryInfo, public QVTVChannelReadings {
public:
    static std::shared_ptr<QVContentEntryTVChannel> qvContentEntryTVChannel(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

protected:
    const QVContentEntry& readingsEntry() const override { return *this; }
};
