/*
 * Builds the list entry of an on-demand category by adding a poster to what the base class reads
 * from the entry. No cast to a category type is needed, since the poster is filled from the plain
 * entry.
 */
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentEntry.h"

VODCategoryBrowserEntryInfo::VODCategoryBrowserEntryInfo()
    : ContentPosterFields(staticClass())
{
}

VODCategoryBrowserEntryInfo::VODCategoryBrowserEntryInfo(QVContentEntry& entry)
    : ContentContainerBrowserEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
}

const BrowserViewModelClass& VODCategoryBrowserEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("VODCategoryBrowserEntryInfo", 11, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> VODCategoryBrowserEntryInfo::clone() const
{
    return std::make_shared<VODCategoryBrowserEntryInfo>(*this);
}

// The base class masks its own fields first; this level adds only the poster, the one group of
// fields it brings in.
void VODCategoryBrowserEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    ContentContainerBrowserEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
}
