/*
 * Gives unified results without children their own class descriptor and copying; the base
 * constructor does all the reading from the entry.
 */
#include "browsing/viewmodels/UnifiedContainerBrowserDetailEntryInfo.h"

UnifiedContainerBrowserDetailEntryInfo::UnifiedContainerBrowserDetailEntryInfo()
    : UnifiedContainerBrowserEntryInfo(staticClass())
{
}

UnifiedContainerBrowserDetailEntryInfo::UnifiedContainerBrowserDetailEntryInfo(QVContentEntry& entry)
    : UnifiedContainerBrowserEntryInfo(entry, staticClass())
{
}

const BrowserViewModelClass& UnifiedContainerBrowserDetailEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("UnifiedContainerBrowserDetailEntryInfo", 241, true);
    return viewModelClass;
}

// Overridden so that a copy made through a base pointer keeps this class, and with it the matching
// viewModelClass().
std::shared_ptr<BrowserViewModel> UnifiedContainerBrowserDetailEntryInfo::clone() const
{
    return std::make_shared<UnifiedContainerBrowserDetailEntryInfo>(*this);
}
