#include "browsing/composites/VODCategoryWithSubCategoryBrowser.h"

#include "browsing/browsers/VODCategoryContainerBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"

std::shared_ptr<VODCategoryWithSubCategoryBrowser> VODCategoryWithSubCategoryBrowser::vodCategoryWithSubCategoryBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<VODCategoryWithSubCategoryBrowser>(
        new VODCategoryWithSubCategoryBrowser(std::move(manager)));
}

VODCategoryWithSubCategoryBrowser::VODCategoryWithSubCategoryBrowser(std::shared_ptr<QVContentManager> manager)
    : manager_(manager)
    , vodCategoryBrowser_(VODCategoryContainerBrowser::vodCategoryContainerBrowser(manager))
{
}

VODCategoryWithSubCategoryBrowser::~VODCategoryWithSubCategoryBrowser()
{
    Records records;
    {
        std::lock_guard guard(lock_);
        records = subCategoryBrowsers_.take();
    }
    Children::uninitializeAll(records);
    vodCategoryBrowser_->uninitializeContentContainer();
}

void VODCategoryWithSubCategoryBrowser::initializeBrowser(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
    subCategoryBrowsers_.clear();
    rootAccessInfo_ = accessInfo;
    rootTitle_ = title;
    vodCategoryBrowser_->initializeContentContainer(weak_from_this(), std::move(accessInfo), std::move(title));
}

void VODCategoryWithSubCategoryBrowser::uninitializeBrowser()
{
    std::lock_guard guard(lock_);
    delegate_.reset();
    Children::uninitializeAll(subCategoryBrowsers_.take());
    vodCategoryBrowser_->uninitializeContentContainer();
    rootAccessInfo_.reset();
    rootTitle_.reset();
}

void VODCategoryWithSubCategoryBrowser::collectRestrictedContent(int32_t mustCollect, bool)
{
    std::shared_ptr<AccessInfo> accessInfo;
    std::optional<std::string> title;
    {
        std::lock_guard guard(lock_);
        mustCollectRestrictedContent_ = mustCollect;
        accessInfo = rootAccessInfo_;
        title = rootTitle_;
    }
    changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void VODCategoryWithSubCategoryBrowser::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login)
{
    Records dropped;
    {
        std::lock_guard guard(lock_);
        loginEntry_ = login;
        if (!login) dropped = subCategoryBrowsers_.take();
    }
    Children::resetLogins(dropped);
    vodCategoryBrowser_->updateLoginEntry(std::move(login));
}

void VODCategoryWithSubCategoryBrowser::changeBrowsedObjectWithNewAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    Records dropped;
    {
        std::lock_guard guard(lock_);
        rootAccessInfo_ = accessInfo;
        rootTitle_ = title;
        dropped = subCategoryBrowsers_.take();
    }
    Children::uninitializeAll(dropped);
    vodCategoryBrowser_->changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void VODCategoryWithSubCategoryBrowser::defineCatalogForBrowserObjects(
    std::shared_ptr<BrowserRawImageSizeCatalog> catalog)
{
    std::lock_guard guard(lock_);
    browserObjectsCatalog_ = catalog;
    vodCategoryBrowser_->defineCatalogForBrowserObjects(std::move(catalog));
}

void VODCategoryWithSubCategoryBrowser::didReceiveMemoryWarning()
{
    Records snapshot;
    {
        std::lock_guard guard(lock_);
        snapshot = subCategoryBrowsers_.records();
    }
    vodCategoryBrowser_->didReceiveMemoryWarning();
    Children::didReceiveMemoryWarning(snapshot);
}

std::shared_ptr<ContentContainerBrowserInfo> VODCategoryWithSubCategoryBrowser::getVodCategoryContainerInfo()
{
    std::lock_guard guard(lock_);
    return vodCategoryBrowser_->getContentContainerInfo();
}

std::shared_ptr<ContentContainerBrowserEntryInfo> VODCategoryWithSubCategoryBrowser::getSubCategoryEntryAtIndex(
    int32_t index)
{
    std::lock_guard guard(lock_);
    if (index < 0 || index >= vodCategoryBrowser_->countOfSubCategories()) return nullptr;
    return vodCategoryBrowser_->getContentContainerEntryAtIndex(index);
}

std::shared_ptr<ContentContainerBrowserEntryInfo> VODCategoryWithSubCategoryBrowser::getNonSubCategoryEntryAtIndex(
    int32_t index)
{
    std::lock_guard guard(lock_);
    if (index < 0) return nullptr;
    return vodCategoryBrowser_->getContentContainerEntryAtIndex(index + vodCategoryBrowser_->countOfSubCategories());
}

std::shared_ptr<VODCategoryContainerBrowser> VODCategoryWithSubCategoryBrowser::getBrowserForSubCategoryAtIndex(
    int32_t index)
{
    // Held while the sub-category browser resets: its reset report comes back on this thread.
    std::lock_guard guard(lock_);
    return subCategoryBrowsers_.browserGivingLogin(index, loginEntry_);
}

std::shared_ptr<ContentContainerBrowserInfo> VODCategoryWithSubCategoryBrowser::getSubCategoryInfoForIndex(
    int32_t index)
{
    std::lock_guard guard(lock_);
    if (!subCategoryBrowsers_.isIndexOfRecord(index)) return nullptr;
    auto browser = getBrowserForSubCategoryAtIndex(index);
    return browser ? browser->getContentContainerInfo() : nullptr;
}

std::shared_ptr<ContentContainerBrowserEntryInfo> VODCategoryWithSubCategoryBrowser::getEntryForIndex(
    int32_t entry, int32_t subCategory)
{
    std::lock_guard guard(lock_);
    if (!subCategoryBrowsers_.isIndexOfRecord(subCategory)) return nullptr;
    auto browser = getBrowserForSubCategoryAtIndex(subCategory);
    return browser ? browser->getContentContainerEntryAtIndex(entry) : nullptr;
}

void VODCategoryWithSubCategoryBrowser::registerAsDelegate(Delegate delegate)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
}

void VODCategoryWithSubCategoryBrowser::unRegisterAsDelegate(
    const std::shared_ptr<VODCategoryWithSubCategoryBrowserDelegate>&)
{
    std::lock_guard guard(lock_);
    delegate_.reset();
}

std::shared_ptr<QVContentEntryLogin> VODCategoryWithSubCategoryBrowser::loginEntry() const
{
    std::lock_guard guard(lock_);
    return loginEntry_;
}

int32_t VODCategoryWithSubCategoryBrowser::countOfSubCategoryBrowsers() const
{
    std::lock_guard guard(lock_);
    return int32_t(subCategoryBrowsers_.size());
}

void VODCategoryWithSubCategoryBrowser::setBrowser(std::shared_ptr<VODCategoryContainerBrowser> browser, int32_t index)
{
    std::lock_guard guard(lock_);
    subCategoryBrowsers_.add(index, std::move(browser));
}

void VODCategoryWithSubCategoryBrowser::contentContainerNewEntriesAreAdded(
    QVContentContainerBrowser& browser, const std::vector<int32_t>& added)
{
    if (&browser != vodCategoryBrowser_.get()) return;
    for (const int32_t index : added) {
        if (vodCategoryBrowser_->getClassOfEntryAtIndex(index) != &VODCategoryBrowserEntryInfo::staticClass()) continue;
        auto entry = vodCategoryBrowser_->getContentContainerEntryAtIndex(index, false);
        if (!entry) continue;
        std::shared_ptr<BrowserRawImageSizeCatalog> catalog;
        {
            std::lock_guard guard(lock_);
            if (subCategoryBrowsers_.contains(index)) continue;
            catalog = browserObjectsCatalog_;
        }
        auto child = VODCategoryContainerBrowser::vodCategoryContainerBrowser(manager_);
        child->setContext(index);
        child->collectRestrictedContent(mustCollectRestrictedContent_, false);
        child->defineCatalogForBrowserObjects(catalog);
        child->initializeContentContainer(weak_from_this(), entry->accessInfo(), entry->title());
        setBrowser(std::move(child), index);
    }
}

std::optional<int32_t> VODCategoryWithSubCategoryBrowser::indexOfReportingBrowser(QVContentContainerBrowser& browser)
{
    std::lock_guard guard(lock_);
    return subCategoryBrowsers_.indexOf(browser);
}

bool VODCategoryWithSubCategoryBrowser::passesFilter(const std::shared_ptr<ContentContainerBrowserInfo>& info)
{
    auto category = std::dynamic_pointer_cast<VODCategoryContainerBrowserInfo>(info);
    if (!category) return true;
    return !(category->nonSubCaterogyEntriesCount() == 0 && category->mayHaveMoreEntries());
}

void VODCategoryWithSubCategoryBrowser::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (&browser == vodCategoryBrowser_.get()) {
        Records dropped;
        if (!info || info->currentObjectsIntoContainer() == 0) {
            std::lock_guard guard(lock_);
            dropped = subCategoryBrowsers_.take();
        }
        Children::uninitializeAll(dropped);
        if (!passesFilter(info)) return;
        informDelegate([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
            delegate.vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(*this, info);
        });
        return;
    }
    const auto index = indexOfReportingBrowser(browser);
    if (!index || !passesFilter(info)) return;
    informDelegate([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
        delegate.vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(*this, *index, info);
    });
}

void VODCategoryWithSubCategoryBrowser::contentContainerEntryIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (&browser == vodCategoryBrowser_.get()) {
        informDelegate([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
            delegate.vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(*this, entry);
        });
        return;
    }
    const auto index = indexOfReportingBrowser(browser);
    if (!index) return;
    informDelegate([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
        delegate.vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(*this, *index, entry);
    });
}

void VODCategoryWithSubCategoryBrowser::contentContainerRequestPresentError(
    QVContentContainerBrowser&, const platform::Error& error)
{
    informDelegate([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
        delegate.vodCategoryWithSubCategoryBrowserRequestPresentError(*this, error);
    });
}

void VODCategoryWithSubCategoryBrowser::informDelegate(
    const std::function<void(VODCategoryWithSubCategoryBrowserDelegate&)>& call)
{
    std::shared_ptr<VODCategoryWithSubCategoryBrowserDelegate> delegate;
    {
        std::lock_guard guard(lock_);
        delegate = delegate_.lock();
    }
    if (delegate) call(*delegate);
}
