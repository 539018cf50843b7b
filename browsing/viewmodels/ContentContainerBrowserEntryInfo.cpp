/*
 * Builds and copies the base snapshot of a child entry.
 */
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"

ContentContainerBrowserEntryInfo::ContentContainerBrowserEntryInfo(QVContentEntry& entry)
{
    // False leaves the resource identifier out of the access info; the container counterpart
    // passes true.
    fillFromEntry(entry, false);
}

const BrowserViewModelClass& ContentContainerBrowserEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("ContentContainerBrowserEntryInfo", 255, false);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> ContentContainerBrowserEntryInfo::clone() const
{
    // Copies as exactly this class, so every subclass needs its own override.
    return std::make_shared<ContentContainerBrowserEntryInfo>(*this);
}
