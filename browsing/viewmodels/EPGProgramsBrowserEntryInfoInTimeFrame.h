#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "platform/AtomicField.h"
#include "platform/Value.h"

// The programmes of one channel that meet a time frame, in the order of the guide, with the start
// of the first and the end of the last. The channel guide browser makes it empty and fills it.
//
// A copy has its own list holding the same programme snapshots: a change made through an element
// shows in both, while adding to one list leaves the other as it was.
class EPGProgramsBrowserEntryInfoInTimeFrame {
public:
    using Programs = std::vector<std::shared_ptr<EPGProgramBrowserEntryInfo>>;

    EPGProgramsBrowserEntryInfoInTimeFrame() = default;
    EPGProgramsBrowserEntryInfoInTimeFrame(const EPGProgramsBrowserEntryInfoInTimeFrame& other);
    EPGProgramsBrowserEntryInfoInTimeFrame& operator=(const EPGProgramsBrowserEntryInfoInTimeFrame&) = delete;
    virtual ~EPGProgramsBrowserEntryInfoInTimeFrame() = default;

    virtual std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame> clone() const;

    std::optional<platform::Date> startDate() const { return startDate_.get(); }
    void setStartDate(std::optional<platform::Date> value) { startDate_.set(value); }
    std::optional<platform::Date> endDate() const { return endDate_.get(); }
    void setEndDate(std::optional<platform::Date> value) { endDate_.set(value); }

    // The list as it stands (a copy of the list, sharing its programmes).
    Programs epgPrograms() const { return epgPrograms_.get(); }
    void setEpgPrograms(Programs value);
    void addEpgProgram(std::shared_ptr<EPGProgramBrowserEntryInfo> program);

private:
    platform::AtomicField<std::optional<platform::Date>> startDate_;
    platform::AtomicField<std::optional<platform::Date>> endDate_;
    platform::AtomicField<Programs> epgPrograms_;
    std::mutex listLock_;  // orders the writers of the list: addEpgProgram reads and writes it in one step
};
