/*
 * Builds the detail snapshot of a unified result from the general entry interface alone, with no
 * cast, so entries of different classes take the same path.
 */
#include "browsing/viewmodels/UnifiedDetailEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentEntry.h"

UnifiedDetailEntryInfo::UnifiedDetailEntryInfo()
    : ContentPosterFields(staticClass())
{
}

UnifiedDetailEntryInfo::UnifiedDetailEntryInfo(QVContentEntry& entry)
    : DetailEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    // Taken after the base constructors have finished, so it covers just the two reads below and
    // is released when the constructor returns.
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
    setUnifiedContentType(entry.getValueForTagWithPath("contentType"));
}

const BrowserViewModelClass& UnifiedDetailEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("UnifiedDetailEntryInfo", 241, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> UnifiedDetailEntryInfo::clone() const
{
    return std::make_shared<UnifiedDetailEntryInfo>(*this);
}

void UnifiedDetailEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    DetailEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
}
