#pragma once

#include <optional>
#include <string>

// The channel data of a TV channel.
// A capability of view models, tested with dynamic_cast.
class ContentTVChannelProtocol {
public:
    virtual ~ContentTVChannelProtocol() = default;

    virtual double catchupStreamBuffer() const = 0;
    virtual void setCatchupStreamBuffer(double value) = 0;
    virtual std::optional<std::string> callSign() const = 0;
    virtual void setCallSign(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> channelNumber() const = 0;
    virtual void setChannelNumber(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> channelId() const = 0;
    virtual void setChannelId(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> channelType() const = 0;
    virtual void setChannelType(std::optional<std::string> value) = 0;
    virtual bool networkRecordable() const = 0;
    virtual void setNetworkRecordable(bool value) = 0;
};
