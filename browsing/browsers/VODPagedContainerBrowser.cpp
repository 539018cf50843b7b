#include "browsing/browsers/VODPagedContainerBrowser.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"
#include "client/model/QVContentContainerVODCategory.h"

VODPagedContainerBrowser::VODPagedContainerBrowser(std::shared_ptr<QVContentManager> manager, int32_t browserType,
    std::optional<platform::Value::Dictionary> browseFlags)
    : QVContentContainerBrowser(std::move(manager), browserType, 20)
    , browseFlags_(std::move(browseFlags))
{
}

std::shared_ptr<QVContentEntryContainer> VODPagedContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentContainerVODCategory::qvContentContainerVODCategory(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

QVContentContainerBrowser::EntryFactory VODPagedContainerBrowser::containerClass() const
{
    return &QVContentContainerVODCategory::qvContentEntry;
}

std::optional<platform::Value::Dictionary> VODPagedContainerBrowser::additionalBrowseParameters()
{
    std::lock_guard guard(browserLock());
    return browseFlags_;
}

bool VODPagedContainerBrowser::mustRequestMoreEntries()
{
    std::lock_guard guard(browserLock());
    if (!haveNonCategoryContent_) return true;
    if (requestedIndex_ == 0) return false;
    if (requestedIndex_ > childCountLocked()) return true;
    requestedIndex_ = 0;
    return false;
}

void VODPagedContainerBrowser::entireContainerIsCollected()
{
    std::lock_guard guard(browserLock());
    requestedIndex_ = 0;
}

void VODPagedContainerBrowser::contentContainerDidReset()
{
    std::lock_guard guard(browserLock());
    QVContentContainerBrowser::contentContainerDidReset();
    requestedIndex_ = 0;
    countOfSubCategories_ = 0;
    haveNonCategoryContent_ = false;
}

std::shared_ptr<ContentContainerBrowserInfo> VODPagedContainerBrowser::generateContentContainerInfo()
{
    std::lock_guard guard(browserLock());
    auto info = QVContentContainerBrowser::generateContentContainerInfo();
    if (auto* category = dynamic_cast<VODCategoryContainerBrowserInfo*>(info.get())) {
        category->setSubCaterogyEntriesCount(countOfSubCategories_);
        category->setNonSubCaterogyEntriesCount(category->currentObjectsIntoContainer() - countOfSubCategories_);
    }
    return info;
}
