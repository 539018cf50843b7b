/*
 * Builds the snapshot of a channel listed as a child: the poster is read from any entry, the
 * channel data only from a channel container. Both reads happen in the constructor body under the
 * entry's lock, after the base constructor has run.
 */
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentContainerTVChannel.h"

TVChannelLineupBrowserEntryInfo::TVChannelLineupBrowserEntryInfo()
    : ContentPosterFields(staticClass())
{
}

TVChannelLineupBrowserEntryInfo::TVChannelLineupBrowserEntryInfo(QVContentEntry& entry)
    : ContentContainerBrowserEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
    // The entry is cast to a container class because a channel in the line-up is itself a
    // container, here seen through its entry base.
    if (auto* channel = dynamic_cast<QVContentContainerTVChannel*>(&entry)) fillChannelFields(*channel);
}

const BrowserViewModelClass& TVChannelLineupBrowserEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("TVChannelLineupBrowserEntryInfo", 21, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> TVChannelLineupBrowserEntryInfo::clone() const
{
    return std::make_shared<TVChannelLineupBrowserEntryInfo>(*this);
}

void TVChannelLineupBrowserEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    // The poster comes from a separate base class, so it needs its own step after the base call.
    ContentContainerBrowserEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
}

std::optional<std::string> TVChannelLineupBrowserEntryInfo::objectId() const
{
    auto info = accessInfo();
    return info ? info->contentID() : std::nullopt;
}
