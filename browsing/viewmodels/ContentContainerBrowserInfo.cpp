/*
 * Builds and copies the base snapshot of a container.
 */
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"

#include "client/model/QVContentEntryContainer.h"

ContentContainerBrowserInfo::ContentContainerBrowserInfo(QVContentEntryContainer& container)
{
    // Held until the constructor ends, so the child count belongs to the same state of the
    // container as the fields filled before it.
    std::lock_guard guard(container.entryLock());
    fillFromEntry(container, true);
    setCurrentObjectsIntoContainer(container.childEntriesCount());  // no copy of the list per snapshot
}

const BrowserViewModelClass& ContentContainerBrowserInfo::staticClass()
{
    // Created once, on first use; later calls return the same object.
    static const BrowserViewModelClass viewModelClass("ContentContainerBrowserInfo", 255, false);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> ContentContainerBrowserInfo::clone() const
{
    return std::make_shared<ContentContainerBrowserInfo>(*this);
}
