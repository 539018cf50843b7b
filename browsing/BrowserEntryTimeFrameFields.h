/*
 * Keeps a start and an end date in separate atomic fields, so a reader calling both getters during
 * an update can get the old start with the new end; nothing here checks their order.
 */
#pragma once

#include <utility>

#include "browsing/AtomicField.h"
#include "browsing/BrowserEntryTimeFrameProtocol.h"

// The stored fields of BrowserEntryTimeFrameProtocol; each getter and setter is individually atomic.
class BrowserEntryTimeFrameFields : public BrowserEntryTimeFrameProtocol {
public:
    std::optional<platform::Date> startDate() const override { return startDate_.get(); }
    void setStartDate(std::optional<platform::Date> value) { startDate_.set(std::move(value)); }
    std::optional<platform::Date> endDate() const override { return endDate_.get(); }
    void setEndDate(std::optional<platform::Date> value) { endDate_.set(std::move(value)); }

private:
    AtomicField<std::optional<platform::Date>> startDate_;
    AtomicField<std::optional<platform::Date>> endDate_;
};
