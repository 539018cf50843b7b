#pragma once

#include "platform/Value.h"

// The answer of one parental decision.
struct ParentalStatus {
    bool contentIsNotRestricted = false;
    // Until when the answer holds: the moment of the decision, or the distant future when there was
    // nothing to decide.
    platform::Date parentalDueDate;
    bool isTVChannel = false;

    // The date that stands for "never" (year 4001).
    static constexpr platform::Date distantFuture() { return platform::Date { 64092211200.0 }; }
};
