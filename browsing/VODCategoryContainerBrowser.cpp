/*
 * Pages through one on-demand category and decides which children to keep and when to stop asking
 * for more. mustAddChildEntry filters and counts the children; mustRequestMoreEntries weighs its
 * findings against requestedIndex_, the furthest position asked for through requestEntryAtIndex. A
 * reset returns this state to its start values, and generateContentContainerInfo adds the counts
 * to the snapshot. The state is used under the browser lock.
 */
#include "browsing/VODCategoryContainerBrowser.h"

#include <typeinfo>

#include "browsing/AccessInfo.h"
#include "browsing/ContentContainerBrowserInfo.h"
#include "browsing/VODCategoryContainerBrowserInfo.h"
#include "client/QVContentContainerVODBundle.h"
#include "client/QVContentContainerVODCategory.h"
#include "client/QVContentEntryInfoVODAsset.h"

std::shared_ptr<VODCategoryContainerBrowser> VODCategoryContainerBrowser::vodCategoryContainerBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<VODCategoryContainerBrowser> browser(new VODCategoryContainerBrowser(
        std::move(manager), 3, platform::Value::Dictionary { { "restricted", std::string("false") } }));
    registerWithManager(browser);
    return browser;
}

VODCategoryContainerBrowser::VODCategoryContainerBrowser(std::shared_ptr<QVContentManager> manager, int32_t browserType,
    std::optional<platform::Value::Dictionary> browseFlags)
    : QVContentContainerBrowser(std::move(manager), browserType, 20)
    , browseFlags_(std::move(browseFlags))
{
}

std::shared_ptr<QVContentEntryContainer> VODCategoryContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentContainerVODCategory::qvContentContainerVODCategory(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

QVContentContainerBrowser::EntryFactory VODCategoryContainerBrowser::containerClass() const
{
    return &QVContentContainerVODCategory::qvContentEntry;
}

std::optional<platform::Value::Dictionary> VODCategoryContainerBrowser::additionalBrowseParameters()
{
    std::lock_guard guard(browserLock());
    return browseFlags_;
}

bool VODCategoryContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    std::lock_guard guard(browserLock());
    // Exact classes are compared, so derived ones are refused. A sub-category leaves
    // haveNonCategoryContent_ alone, which keeps the paging going.
    const auto& type = typeid(*child);
    if (type == typeid(QVContentContainerVODCategory)) {
        ++countOfSubCategories_;
        return true;
    }
    if (type == typeid(QVContentContainerVODBundle) || type == typeid(QVContentEntryInfoVODAsset)) {
        haveNonCategoryContent_ = true;
        return true;
    }
    return false;
}

// While only sub-categories have been seen the answer is true. After that requestedIndex_ decides,
// with 0 meaning nothing is wanted: for a request of 45, having 20 or 40 children answers true,
// and having 60 clears the request and answers false.
bool VODCategoryContainerBrowser::mustRequestMoreEntries()
{
    std::lock_guard guard(browserLock());
    if (!haveNonCategoryContent_) return true;
    if (requestedIndex_ == 0) return false;
    if (requestedIndex_ > childCountLocked()) return true;
    requestedIndex_ = 0;
    return false;
}

void VODCategoryContainerBrowser::entireContainerIsCollected()
{
    std::lock_guard guard(browserLock());
    // A position past the end would otherwise stay recorded: after 500 in a container of 90, a
    // request for 300 would be ignored as the smaller one.
    requestedIndex_ = 0;
}

void VODCategoryContainerBrowser::contentContainerDidReset()
{
    std::lock_guard guard(browserLock());
    QVContentContainerBrowser::contentContainerDidReset();
    // Children are counted afresh after a reset; a kept count of 3 plus 3 refetched sub-categories
    // would give 6.
    requestedIndex_ = 0;
    countOfSubCategories_ = 0;
    haveNonCategoryContent_ = false;
}

bool VODCategoryContainerBrowser::requestEntryAtIndex(int32_t index)
{
    std::lock_guard guard(browserLock());
    // Only a position beyond the recorded one asks for more, so 30 adds nothing while 45 is still
    // recorded.
    if (index > requestedIndex_) {
        requestedIndex_ = index;
        requestMoreEntries(0);
    }
    return true;
}

std::shared_ptr<ContentContainerBrowserInfo> VODCategoryContainerBrowser::generateContentContainerInfo()
{
    std::lock_guard guard(browserLock());
    auto info = QVContentContainerBrowser::generateContentContainerInfo();
    if (auto* category = dynamic_cast<VODCategoryContainerBrowserInfo*>(info.get())) {
        category->setSubCaterogyEntriesCount(countOfSubCategories_);
        // With 25 children, 3 of them sub-categories, this gives 22.
        category->setNonSubCaterogyEntriesCount(category->currentObjectsIntoContainer() - countOfSubCategories_);
    }
    return info;
}

int32_t VODCategoryContainerBrowser::countOfSubCategories() const
{
    std::lock_guard guard(browserLock());
    return countOfSubCategories_;
}

bool VODCategoryContainerBrowser::haveNonCategoryContent() const
{
    std::lock_guard guard(browserLock());
    return haveNonCategoryContent_;
}
