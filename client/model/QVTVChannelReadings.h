#pragma once

#include <optional>
#include <string>

#include "client/model/QVParentalLevelReadings.h"

// The getters of a TV channel, shared by the channel container and the channel described on its
// own.
class QVTVChannelReadings : public QVParentalLevelReadings {
public:
    std::optional<std::string> getCallSign() const;
    std::optional<std::string> getChannelNumber() const;
    bool getHighDef() const;
    // The channel's stream URL.
    std::optional<std::string> getHLSMedia() const;
    bool isHLSContent() const;
    bool getIsNetworkRecordable() const;
    // "channelRules.channelId", else the entry's content identifier.
    std::optional<std::string> getChannelId() const;
    std::optional<std::string> getChannelType() const;
};
