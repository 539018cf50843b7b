#pragma once

#include <optional>
#include <string>

// The title a view model shows.
// A capability of view models, tested with dynamic_cast.
class ContentTitleProtocol {
public:
    virtual ~ContentTitleProtocol() = default;

    virtual std::optional<std::string> title() const = 0;
    virtual void setTitle(std::optional<std::string> value) = 0;
};
