/*
 * Stores a programme's start and end behind the read-only time frame protocol, whose users can
 * read the dates but need this class to set them.
 */
#pragma once

#include <utility>

#include "browsing/viewmodels/BrowserEntryTimeFrameProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of BrowserEntryTimeFrameProtocol; each getter and setter is individually atomic.
class BrowserEntryTimeFrameFields : public BrowserEntryTimeFrameProtocol {
public:
    std::optional<platform::Date> startDate() const override { return startDate_.get(); }
    void setStartDate(std::optional<platform::Date> value) { startDate_.set(std::move(value)); }
    std::optional<platform::Date> endDate() const override { return endDate_.get(); }
    void setEndDate(std::optional<platform::Date> value) { endDate_.set(std::move(value)); }

private:
    // The dates are two separate atomic fields, not a guarded pair: reading both takes two reads,
    // and a writer may change one in between.
    platform::AtomicField<std::optional<platform::Date>> startDate_;
    platform::AtomicField<std::optional<platform::Date>> endDate_;
};
