/*
 * Reads the result kind and the poster of a unified search result for itself and its subclasses.
 * Each public constructor delegates to a protected one that takes the descriptor for the poster,
 * and subclasses call the protected ones directly with their own.
 */
#include "browsing/viewmodels/UnifiedContainerBrowserEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentEntry.h"

UnifiedContainerBrowserEntryInfo::UnifiedContainerBrowserEntryInfo()
    : UnifiedContainerBrowserEntryInfo(staticClass())
{
}

UnifiedContainerBrowserEntryInfo::UnifiedContainerBrowserEntryInfo(QVContentEntry& entry)
    : UnifiedContainerBrowserEntryInfo(entry, staticClass())
{
}

// The descriptor is passed as an argument because a virtual viewModelClass() call during base
// construction would not reach the subclass's override.
UnifiedContainerBrowserEntryInfo::UnifiedContainerBrowserEntryInfo(const BrowserViewModelClass& posterClass)
    : ContentPosterFields(posterClass)
{
}

UnifiedContainerBrowserEntryInfo::UnifiedContainerBrowserEntryInfo(
    QVContentEntry& entry, const BrowserViewModelClass& posterClass)
    : ContentContainerBrowserEntryInfo(entry)
    , ContentPosterFields(posterClass)
{
    std::lock_guard guard(entry.entryLock());
    // Read by tag from the general entry, so no cast to a concrete entry class is needed.
    setUnifiedContentType(entry.getValueForTagWithPath("contentType"));
    fillPosterFromRawData(entry);
}

const BrowserViewModelClass& UnifiedContainerBrowserEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("UnifiedContainerBrowserEntryInfo", 255, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> UnifiedContainerBrowserEntryInfo::clone() const
{
    return std::make_shared<UnifiedContainerBrowserEntryInfo>(*this);
}

void UnifiedContainerBrowserEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    ContentContainerBrowserEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
}
