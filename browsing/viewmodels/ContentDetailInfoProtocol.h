#pragma once

#include <optional>
#include <string>

// The description text of an item.
// A capability of view models, tested with dynamic_cast.
class ContentDetailInfoProtocol {
public:
    virtual ~ContentDetailInfoProtocol() = default;

    virtual std::optional<std::string> detailInfo() const = 0;
    virtual void setDetailInfo(std::optional<std::string> value) = 0;
};
