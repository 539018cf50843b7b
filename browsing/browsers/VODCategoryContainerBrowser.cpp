#include "browsing/browsers/VODCategoryContainerBrowser.h"

#include <typeinfo>

#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoVODAsset.h"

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
    : VODPagedContainerBrowser(std::move(manager), browserType, std::move(browseFlags))
{
}

bool VODCategoryContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    std::lock_guard guard(browserLock());
    const QVContentEntry& entry = *child;
    const auto& type = typeid(entry);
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

bool VODCategoryContainerBrowser::requestEntryAtIndex(int32_t index)
{
    std::lock_guard guard(browserLock());
    if (index > requestedIndex_) {
        requestedIndex_ = index;
        requestMoreEntries(0);
    }
    return true;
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
