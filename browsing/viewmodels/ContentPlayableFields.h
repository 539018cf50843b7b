#pragma once

#include <utility>

#include "browsing/viewmodels/ContentPlayableProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentPlayableProtocol; each getter and setter is individually atomic.
// contentType, objectId are left to the class.
class ContentPlayableFields : public ContentPlayableProtocol {
public:
    std::optional<std::string> pathToPlayableResource() const override { return pathToPlayableResource_.get(); }
    void setPathToPlayableResource(std::optional<std::string> value) override
    {
        pathToPlayableResource_.set(std::move(value));
    }
    std::optional<std::string> playableResourceID() const override { return playableResourceID_.get(); }
    void setPlayableResourceID(std::optional<std::string> value) override { playableResourceID_.set(std::move(value)); }
    double playbackPosition() const override { return playbackPosition_.get(); }
    void setPlaybackPosition(double value) override { playbackPosition_.set(value); }
    double startupPlaybackPosition() const override { return startupPlaybackPosition_.get(); }
    void setStartupPlaybackPosition(double value) override { startupPlaybackPosition_.set(value); }
    bool isEncrypted() const override { return isEncrypted_.get(); }
    void setIsEncrypted(bool value) override { isEncrypted_.set(value); }

private:
    platform::AtomicField<std::optional<std::string>> pathToPlayableResource_;
    platform::AtomicField<std::optional<std::string>> playableResourceID_;
    platform::AtomicField<double> playbackPosition_;
    platform::AtomicField<double> startupPlaybackPosition_;
    platform::AtomicField<bool> isEncrypted_ { false };
};
