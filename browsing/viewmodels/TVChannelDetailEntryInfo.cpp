/*
 * Builds the detail snapshot of one channel in two stages: the base constructor takes the entry,
 * then the body adds the poster and the channel data under the entry's lock.
 */
#include "browsing/viewmodels/TVChannelDetailEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentEntryTVChannel.h"

TVChannelDetailEntryInfo::TVChannelDetailEntryInfo()
    : ContentPosterFields(staticClass())
{
}

TVChannelDetailEntryInfo::TVChannelDetailEntryInfo(QVContentEntry& entry)
    : DetailEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
    // The cast gives null for an entry of another class; the channel fields then keep their
    // initial values, while the poster has already been filled.
    if (auto* channel = dynamic_cast<QVContentEntryTVChannel*>(&entry)) fillChannelFields(*channel);
}

const BrowserViewModelClass& TVChannelDetailEntryInfo::staticClass()
{
    // Built once, on the first call, and shared by all instances; the returned reference stays
    // valid after the call.
    static const BrowserViewModelClass viewModelClass("TVChannelDetailEntryInfo", 21, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> TVChannelDetailEntryInfo::clone() const
{
    return std::make_shared<TVChannelDetailEntryInfo>(*this);
}

void TVChannelDetailEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    DetailEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
}

std::optional<std::string> TVChannelDetailEntryInfo::objectId() const
{
    auto info = accessInfo();
    return info ? info->contentID() : std::nullopt;
}
