#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "browsing/viewmodels/ClonedField.h"
#include "platform/AtomicField.h"

class BrowserViewModel;

// The stored fields both programme view models (entry and detail) carry; no capability of their
// own. Each getter and setter is individually atomic; copying copies the channel snapshot.
class EPGProgramFields {
public:
    // Seconds.
    double duration() const { return duration_.get(); }
    void setDuration(double value) { duration_.set(value); }
    std::optional<std::string> channelId() const { return channelId_.get(); }
    void setChannelId(std::optional<std::string> value) { channelId_.set(std::move(value)); }
    std::shared_ptr<BrowserViewModel> channelInfo() const { return channelInfo_.get(); }
    void setChannelInfo(std::shared_ptr<BrowserViewModel> value) { channelInfo_.set(std::move(value)); }

private:
    platform::AtomicField<double> duration_;
    platform::AtomicField<std::optional<std::string>> channelId_;
    ClonedField<BrowserViewModel> channelInfo_;
};
