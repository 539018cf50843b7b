#pragma once

#include <optional>
#include <string>

// The kind of a unified search or recommendation result, as the back office writes it
// ("VOD", "ASSET", "TV_CHANNEL", ...).
// A capability of view models, tested with dynamic_cast.
class ContentUnifiedContentProtocol {
public:
    virtual ~ContentUnifiedContentProtocol() = default;

    virtual std::optional<std::string> unifiedContentType() const = 0;
    virtual void setUnifiedContentType(std::optional<std::string> value) = 0;
};
