/*
 * Gives unified results with children their own class descriptor, while reading, poster handling
 * and restrictions stay in the base class.
 */
#include "browsing/viewmodels/UnifiedContainerBrowserContainerEntryInfo.h"

UnifiedContainerBrowserContainerEntryInfo::UnifiedContainerBrowserContainerEntryInfo()
    : UnifiedContainerBrowserEntryInfo(staticClass())
{
}

// The descriptor handed to the base is the one the poster is stored under; the base's public
// constructor would use the base's descriptor instead.
UnifiedContainerBrowserContainerEntryInfo::UnifiedContainerBrowserContainerEntryInfo(QVContentEntry& entry)
    : UnifiedContainerBrowserEntryInfo(entry, staticClass())
{
}

const BrowserViewModelClass& UnifiedContainerBrowserContainerEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("UnifiedContainerBrowserContainerEntryInfo", 240, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> UnifiedContainerBrowserContainerEntryInfo::clone() const
{
    return std::make_shared<UnifiedContainerBrowserContainerEntryInfo>(*this);
}
