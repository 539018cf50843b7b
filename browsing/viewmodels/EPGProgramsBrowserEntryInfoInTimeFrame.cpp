/*
 * Copies a channel's programme list and changes it under a lock. Both writers take the same lock,
 * while readers go straight to the atomic field and see the list before or after a change.
 */
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"

// Written out because a mutex can't be copied; the copy starts with its own unlocked one.
EPGProgramsBrowserEntryInfoInTimeFrame::EPGProgramsBrowserEntryInfoInTimeFrame(
    const EPGProgramsBrowserEntryInfoInTimeFrame& other)
    : startDate_(other.startDate_)
    , endDate_(other.endDate_)
    , epgPrograms_(other.epgPrograms_)
{
}

std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame> EPGProgramsBrowserEntryInfoInTimeFrame::clone() const
{
    return std::make_shared<EPGProgramsBrowserEntryInfoInTimeFrame>(*this);
}

void EPGProgramsBrowserEntryInfoInTimeFrame::addEpgProgram(std::shared_ptr<EPGProgramBrowserEntryInfo> program)
{
    // Without the lock, two adds could both read three programmes and both store four, losing one.
    std::lock_guard guard(listLock_);
    auto programs = epgPrograms_.get();
    programs.push_back(std::move(program));
    epgPrograms_.set(std::move(programs));
}

void EPGProgramsBrowserEntryInfoInTimeFrame::setEpgPrograms(Programs value)
{
    std::lock_guard guard(listLock_);
    epgPrograms_.set(std::move(value));
}
