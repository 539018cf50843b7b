#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the player needs to play an item. contentType is one of the PlayableContentType values
// (0 TV channel, 1 VOD asset, 3 trailer); objectId is the identifier the player reports for it.
// A capability of view models, tested with dynamic_cast.
class ContentPlayableProtocol {
public:
    virtual ~ContentPlayableProtocol() = default;

    virtual int32_t contentType() const = 0;
    virtual std::optional<std::string> objectId() const = 0;
    virtual std::optional<std::string> pathToPlayableResource() const = 0;
    virtual void setPathToPlayableResource(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> playableResourceID() const = 0;
    virtual void setPlayableResourceID(std::optional<std::string> value) = 0;
    virtual double playbackPosition() const = 0;
    virtual void setPlaybackPosition(double value) = 0;
    virtual double startupPlaybackPosition() const = 0;
    virtual void setStartupPlaybackPosition(double value) = 0;
    // Whether the resource is encrypted; the back office marks none, so it is NO unless set.
    virtual bool isEncrypted() const = 0;
    virtual void setIsEncrypted(bool value) = 0;
};
