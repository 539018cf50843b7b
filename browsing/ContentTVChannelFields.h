/*
 * Gives a TV channel view model its storage by implementing the channel protocol's accessors over
 * one AtomicField per value. No lock spans two fields, so a reader may see a new channelId beside
 * an old channelNumber while a writer is between the two setters.
 */
#pragma once

#include <utility>

#include "browsing/AtomicField.h"
#include "browsing/ContentTVChannelProtocol.h"

// The stored fields of ContentTVChannelProtocol; each getter and setter is individually atomic.
class ContentTVChannelFields : public ContentTVChannelProtocol {
public:
    double catchupStreamBuffer() const override { return catchupStreamBuffer_.get(); }
    void setCatchupStreamBuffer(double value) override { catchupStreamBuffer_.set(value); }
    // An absent value differs from an empty one: setting std::nullopt leaves nothing to read,
    // while setting an empty string stores a present string of length 0.
    std::optional<std::string> callSign() const override { return callSign_.get(); }
    // The argument is taken by value and moved on, so passing a temporary copies no characters
    // here.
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
    AtomicField<double> catchupStreamBuffer_;
    AtomicField<std::optional<std::string>> callSign_;
    AtomicField<std::optional<std::string>> channelNumber_;
    AtomicField<std::optional<std::string>> channelId_;
    AtomicField<std::optional<std::string>> channelType_;
    AtomicField<bool> networkRecordable_;
};
