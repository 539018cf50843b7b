#pragma once

#include <optional>
#include <string>

// The release data of an asset.
// A capability of view models, tested with dynamic_cast.
class ContentReleaseInfoProtocol {
public:
    virtual ~ContentReleaseInfoProtocol() = default;

    virtual std::optional<std::string> year() const = 0;
    virtual std::optional<std::string> availableUntil() const = 0;
    virtual std::optional<std::string> providerID() const = 0;
    virtual std::optional<std::string> genre() const = 0;
};
