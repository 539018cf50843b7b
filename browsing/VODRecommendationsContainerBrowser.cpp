/*
 * Pages through a recommendations container, represented by the VOD category class, and keeps only
 * its assets. mustAddChildEntry notes the first asset accepted, mustRequestMoreEntries reads that
 * note to end its unconditional paging, and contentContainerDidReset clears it for the next fill.
 * This state is used under the browser lock.
 */
#include "browsing/VODRecommendationsContainerBrowser.h"

#include <typeinfo>

#include "browsing/AccessInfo.h"
#include "browsing/VODCategoryContainerBrowserInfo.h"
#include "client/QVContentContainerVODCategory.h"
#include "client/QVContentEntryInfoVODAsset.h"

std::shared_ptr<VODRecommendationsContainerBrowser>
VODRecommendationsContainerBrowser::vodRecommendationsContainerBrowser(std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<VODRecommendationsContainerBrowser> browser(
        new VODRecommendationsContainerBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

VODRecommendationsContainerBrowser::VODRecommendationsContainerBrowser(std::shared_ptr<QVContentManager> manager)
    : QVContentContainerBrowser(std::move(manager), 7, 20)
{
}

std::shared_ptr<QVContentEntryContainer> VODRecommendationsContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentContainerVODCategory::qvContentContainerVODCategory(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

QVContentContainerBrowser::EntryFactory VODRecommendationsContainerBrowser::containerClass() const
{
    return &QVContentContainerVODCategory::qvContentEntry;
}

std::optional<platform::Value::Dictionary> VODRecommendationsContainerBrowser::additionalBrowseParameters()
{
    std::lock_guard guard(browserLock());
    return browseFlags_;
}

bool VODRecommendationsContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    std::lock_guard guard(browserLock());
    // A sub-category or bundle is dropped without raising the flag, so a page made up of those
    // alone leaves mustRequestMoreEntries answering true. child must not be null, since it is
    // dereferenced here.
    if (typeid(*child) != typeid(QVContentEntryInfoVODAsset)) return false;
    haveNonCategoryContent_ = true;
    return true;
}

bool VODRecommendationsContainerBrowser::mustRequestMoreEntries()
{
    std::lock_guard guard(browserLock());
    if (!haveNonCategoryContent_) return true;
    if (requestedIndex_ == 0) return false;
    if (requestedIndex_ > childCountLocked()) return true;
    requestedIndex_ = 0;
    return false;
}

void VODRecommendationsContainerBrowser::entireContainerIsCollected()
{
    std::lock_guard guard(browserLock());
    requestedIndex_ = 0;
}

void VODRecommendationsContainerBrowser::contentContainerDidReset()
{
    std::lock_guard guard(browserLock());
    QVContentContainerBrowser::contentContainerDidReset();
    requestedIndex_ = 0;
    countOfSubCategories_ = 0;
    // Left set, the flag would end the unconditional paging after a reset even if the first new
    // page held no asset.
    haveNonCategoryContent_ = false;
}

std::shared_ptr<ContentContainerBrowserInfo> VODRecommendationsContainerBrowser::generateContentContainerInfo()
{
    std::lock_guard guard(browserLock());
    auto info = QVContentContainerBrowser::generateContentContainerInfo();
    // An info of another class is returned as the base made it. Since no sub-category is accepted
    // here, 12 kept assets are reported as 0 and 12.
    if (auto* category = dynamic_cast<VODCategoryContainerBrowserInfo*>(info.get())) {
        category->setSubCaterogyEntriesCount(countOfSubCategories_);
        category->setNonSubCaterogyEntriesCount(category->currentObjectsIntoContainer() - countOfSubCategories_);
    }
    return info;
}
