#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One channel of the remote scheduler's channel list; recordings are filed under its id.
class RSChannelInfo {
public:
    RSChannelInfo() = default;
    // One "channel" element: a "channelId" that is not a number gives no id.
    explicit RSChannelInfo(const nlohmann::json& element);

    std::optional<std::string> channelId;  // decimal text
    std::optional<std::string> channelName;
    std::optional<std::string> channelCallSign;
    bool networkRecordable = false;
};
