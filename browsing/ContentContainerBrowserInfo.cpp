/*
 * Builds a snapshot of an entry container, including its number of children, and copies it on
 * request.
 */
#include "browsing/ContentContainerBrowserInfo.h"

#include "client/QVContentEntryContainer.h"

ContentContainerBrowserInfo::ContentContainerBrowserInfo(QVContentEntryContainer& container)
{
    // Held to the end of the constructor, so the fields and the child count come from one state of
    // the container.
    std::lock_guard guard(container.entryLock());
    fillFromEntry(container, true);
    setCurrentObjectsIntoContainer(int32_t(container.childEntries().size()));
}

const BrowserViewModelClass& ContentContainerBrowserInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("ContentContainerBrowserInfo", 255, false);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> ContentContainerBrowserInfo::clone() const
{
    return std::make_shared<ContentContainerBrowserInfo>(*this);
}
