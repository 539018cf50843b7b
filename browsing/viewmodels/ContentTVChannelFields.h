#pragma once

#include <utility>

#include "browsing/viewmodels/ContentTVChannelProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentTVChannelProtocol; each getter and setter is individually atomic.
class ContentTVChannelFields : public ContentTVChannelProtocol {
public:
    double catchupStreamBuffer() const override { return catchupStreamBuffer_.get(); }
    void setCatchupStreamBuffer(double value) override { catchupStreamBuffer_.set(value); }
    std::optional<std::string> callSign() const override { return callSign_.get(); }
    void setCallSign(std::optional<std::string> value) override { callSign_.set(std::move(value)); }
    std::optional<std::string> channelNumber() const override { return channelNumber_.get(); }
    void setChannelNumber(std::optional<std::string> value) override { channelNumber_.set(std::move(value)); }
    std::optional<std::string> channelId() const override { return channelId_.get(); }
    void setChannelId(std::optional<std::string> value) override { channelId_.set(std::move(value)); }
    std::optional<std::string> channelType() const override { return channelType_.get(); }
    void setChannelType(std::optional<std::string> value) override { channelType_.set(std::move(value)); }
    bool networkRecordable() const override { return networkRecordable_.get(); }
    void setNetworkRecordable(bool value) override { networkRecordable_.set(value); }

private:
    platform::AtomicField<double> catchupStreamBuffer_;
    platform::AtomicField<std::optional<std::string>> callSign_;
    platform::AtomicField<std::optional<std::string>> channelNumber_;
    platform::AtomicField<std::optional<std::string>> channelId_;
    platform::AtomicField<std::optional<std::string>> channelType_;
    platform::AtomicField<bool> networkRecordable_;
};
