#pragma once

#include <optional>

#include "platform/Value.h"

// The time window of a programme.
// A capability of view models, tested with dynamic_cast.
class BrowserEntryTimeFrameProtocol {
public:
    virtual ~BrowserEntryTimeFrameProtocol() = default;

    virtual std::optional<platform::Date> startDate() const = 0;
    virtual std::optional<platform::Date> endDate() const = 0;
};
