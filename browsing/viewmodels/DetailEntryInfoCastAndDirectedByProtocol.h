#pragma once

#include <optional>
#include <string>

// The credits of an asset or a programme.
// A capability of view models, tested with dynamic_cast.
class DetailEntryInfoCastAndDirectedByProtocol {
public:
    virtual ~DetailEntryInfoCastAndDirectedByProtocol() = default;

    virtual std::optional<std::string> cast() const = 0;
    virtual std::optional<std::string> directedBy() const = 0;
};
