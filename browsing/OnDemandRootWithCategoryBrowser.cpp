#include "browsing/OnDemandRootWithCategoryBrowser.h"

#include "browsing/AccessInfo.h"
#include "browsing/ContentContainerBrowserEntryInfo.h"
#include "browsing/ContentContainerBrowserInfo.h"
#include "browsing/OnDemandRootContainerBrowser.h"
#include "browsing/RootVODCategoryContainerBrowserWithState.h"
#include "browsing/VODCategoryContainerBrowser.h"

namespace {

std::string keyOf(int32_t index)
{
    return std::to_string(index);
}

template <class Records> Records takeRecords(Records& records)
{
    Records taken;
    taken.swap(records);
    return taken;
}

template <class Records> void uninitializeAll(const Records& records)
{
    for (const auto& [key, record] : records)
        if (auto browser = record->vodCategoryBrowser()) browser->uninitializeContentContainer();
}

}  // namespace

std::shared_ptr<OnDemandRootWithCategoryBrowser> OnDemandRootWithCategoryBrowser::onDemandRootWithCategoryBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<OnDemandRootWithCategoryBrowser>(new OnDemandRootWithCategoryBrowser(std::move(manager)));
}

OnDemandRootWithCategoryBrowser::OnDemandRootWithCategoryBrowser(std::shared_ptr<QVContentManager> manager)
    : manager_(manager)
    , onDemandRootBrowser_(OnDemandRootContainerBrowser::onDemandRootContainerBrowser(manager))
{
}

OnDemandRootWithCategoryBrowser::~OnDemandRootWithCategoryBrowser()
{
    Records records;
    {
        std::lock_guard guard(lock_);
        records = takeRecords(categoryBrowsers_);
    }
    uninitializeAll(records);
    onDemandRootBrowser_->uninitializeContentContainer();
}

void OnDemandRootWithCategoryBrowser::initializeBrowser(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
    categoryBrowsers_.clear();
    rootAccessInfo_ = accessInfo;
    rootTitle_ = title;
    onDemandRootBrowser_->initializeContentContainer(weak_from_this(), std::move(accessInfo), std::move(title));
}

void OnDemandRootWithCategoryBrowser::uninitializeBrowser()
{
    std::lock_guard guard(lock_);
    delegate_.reset();
    uninitializeAll(takeRecords(categoryBrowsers_));
    onDemandRootBrowser_->uninitializeContentContainer();
    rootAccessInfo_.reset();
    rootTitle_.reset();
}

void OnDemandRootWithCategoryBrowser::collectRestrictedContent(int32_t mustCollect, bool)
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

void OnDemandRootWithCategoryBrowser::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login)
{
    Records dropped;
    {
        std::lock_guard guard(lock_);
        loginEntry_ = login;
        if (!login) dropped = takeRecords(categoryBrowsers_);
    }
    // Each resets; its reset report finds no record and is dropped.
    for (const auto& [key, record] : dropped)
        if (auto browser = record->vodCategoryBrowser()) browser->updateLoginEntry(nullptr);
    onDemandRootBrowser_->updateLoginEntry(std::move(login));
}

void OnDemandRootWithCategoryBrowser::changeBrowsedObjectWithNewAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    Records dropped;
    {
        std::lock_guard guard(lock_);
        rootAccessInfo_ = accessInfo;
        rootTitle_ = title;
        dropped = takeRecords(categoryBrowsers_);
    }
    uninitializeAll(dropped);
    onDemandRootBrowser_->changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void OnDemandRootWithCategoryBrowser::defineCatalogForBrowserObjects(
    std::shared_ptr<BrowserRawImageSizeCatalog> catalog)
{
    std::lock_guard guard(lock_);
    browserObjectsCatalog_ = catalog;
    onDemandRootBrowser_->defineCatalogForBrowserObjects(std::move(catalog));
}

void OnDemandRootWithCategoryBrowser::didReceiveMemoryWarning()
{
    Records snapshot;
    {
        std::lock_guard guard(lock_);
        snapshot = categoryBrowsers_;
    }
    onDemandRootBrowser_->didReceiveMemoryWarning();
    for (const auto& [key, record] : snapshot)
        if (auto browser = record->vodCategoryBrowser()) browser->didReceiveMemoryWarning();
}

std::shared_ptr<ContentContainerBrowserInfo> OnDemandRootWithCategoryBrowser::getOnDemandRootContainerInfo()
{
    std::lock_guard guard(lock_);
    return onDemandRootBrowser_->getContentContainerInfo();
}

std::shared_ptr<ContentContainerBrowserEntryInfo> OnDemandRootWithCategoryBrowser::getOnDemandRootEntryAtIndex(
    int32_t index)
{
    std::lock_guard guard(lock_);
    if (index < 0) return nullptr;
    return onDemandRootBrowser_->getContentContainerEntryAtIndex(index);
}

bool OnDemandRootWithCategoryBrowser::isIndexOfRecordLocked(int32_t index) const
{
    return index >= 0 && size_t(index) < categoryBrowsers_.size();
}

std::shared_ptr<VODCategoryContainerBrowser> OnDemandRootWithCategoryBrowser::getBrowserForCategoryAtIndex(
    int32_t index)
{
    // Held while the child resets: its reset report comes back on this thread.
    std::lock_guard guard(lock_);
    auto found = categoryBrowsers_.find(keyOf(index));
    if (found == categoryBrowsers_.end()) return nullptr;
    auto record = found->second;
    auto browser = record->vodCategoryBrowser();
    if (!record->loginEntryIsDefined()) {
        record->setLoginEntryIsDefined(true);
        if (browser) browser->updateLoginEntry(loginEntry_);
    }
    return browser;
}

std::shared_ptr<ContentContainerBrowserInfo> OnDemandRootWithCategoryBrowser::getCategoryInfoForIndex(int32_t index)
{
    std::lock_guard guard(lock_);
    if (!isIndexOfRecordLocked(index)) return nullptr;
    auto browser = getBrowserForCategoryAtIndex(index);
    return browser ? browser->getContentContainerInfo() : nullptr;
}

std::shared_ptr<ContentContainerBrowserEntryInfo> OnDemandRootWithCategoryBrowser::getEntryForIndex(
    int32_t entry, int32_t child)
{
    std::lock_guard guard(lock_);
    if (!isIndexOfRecordLocked(child)) return nullptr;
    auto browser = getBrowserForCategoryAtIndex(child);
    return browser ? browser->getContentContainerEntryAtIndex(entry) : nullptr;
}

void OnDemandRootWithCategoryBrowser::registerAsDelegate(Delegate delegate)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
}

void OnDemandRootWithCategoryBrowser::unRegisterAsDelegate(
    const std::shared_ptr<OnDemandRootWithCategoryBrowserDelegate>&)
{
    std::lock_guard guard(lock_);
    delegate_.reset();
}

std::shared_ptr<QVContentEntryLogin> OnDemandRootWithCategoryBrowser::loginEntry() const
{
    std::lock_guard guard(lock_);
    return loginEntry_;
}

int32_t OnDemandRootWithCategoryBrowser::countOfChildBrowsers() const
{
    std::lock_guard guard(lock_);
    return int32_t(categoryBrowsers_.size());
}

void OnDemandRootWithCategoryBrowser::setBrowser(std::shared_ptr<VODCategoryContainerBrowser> browser, int32_t index)
{
    auto record = std::make_shared<RootVODCategoryContainerBrowserWithState>();
    record->setVodCategoryBrowser(std::move(browser));
    std::lock_guard guard(lock_);
    categoryBrowsers_[keyOf(index)] = std::move(record);
}

void OnDemandRootWithCategoryBrowser::contentContainerNewEntriesAreAdded(
    QVContentContainerBrowser& browser, const std::vector<int32_t>& added)
{
    if (&browser != onDemandRootBrowser_.get()) return;
    for (const int32_t index : added) {
        std::shared_ptr<BrowserRawImageSizeCatalog> catalog;
        {
            std::lock_guard guard(lock_);
            if (categoryBrowsers_.count(keyOf(index))) continue;
            catalog = browserObjectsCatalog_;
        }
        auto entry = onDemandRootBrowser_->getContentContainerEntryAtIndex(index, false);
        if (!entry) continue;
        auto child = VODCategoryContainerBrowser::vodCategoryContainerBrowser(manager_);
        child->setContext(index);
        child->collectRestrictedContent(mustCollectRestrictedContent_, false);
        child->defineCatalogForBrowserObjects(catalog);
        child->initializeContentContainer(weak_from_this(), entry->accessInfo(), entry->title());
        setBrowser(std::move(child), index);
    }
}

std::optional<int32_t> OnDemandRootWithCategoryBrowser::indexOfReportingBrowser(QVContentContainerBrowser& browser)
{
    std::lock_guard guard(lock_);
    const auto context = browser.getContext();
    const auto* index = std::any_cast<int32_t>(&context);
    if (!index) return std::nullopt;
    auto found = categoryBrowsers_.find(keyOf(*index));
    if (found == categoryBrowsers_.end() || found->second->vodCategoryBrowser().get() != &browser) return std::nullopt;
    return *index;
}

void OnDemandRootWithCategoryBrowser::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (&browser == onDemandRootBrowser_.get()) {
        Records dropped;
        if (!info || info->currentObjectsIntoContainer() == 0) {
            std::lock_guard guard(lock_);
            dropped = takeRecords(categoryBrowsers_);
        }
        uninitializeAll(dropped);
        informDelegate([&](OnDemandRootWithCategoryBrowserDelegate& delegate) {
            delegate.onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(*this, info);
        });
        return;
    }
    const auto index = indexOfReportingBrowser(browser);
    if (!index) return;
    informDelegate([&](OnDemandRootWithCategoryBrowserDelegate& delegate) {
        delegate.onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(*this, *index, info);
    });
}

void OnDemandRootWithCategoryBrowser::contentContainerEntryIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (&browser == onDemandRootBrowser_.get()) {
        informDelegate([&](OnDemandRootWithCategoryBrowserDelegate& delegate) {
            delegate.onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(*this, entry);
        });
        return;
    }
    const auto index = indexOfReportingBrowser(browser);
    if (!index) return;
    informDelegate([&](OnDemandRootWithCategoryBrowserDelegate& delegate) {
        delegate.onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(*this, *index, entry);
    });
}

void OnDemandRootWithCategoryBrowser::contentContainerRequestPresentError(
    QVContentContainerBrowser&, const platform::Error& error)
{
    informDelegate([&](OnDemandRootWithCategoryBrowserDelegate& delegate) {
        delegate.onDemandRootWithCategoryBrowserRequestPresentError(*this, error);
    });
}

void OnDemandRootWithCategoryBrowser::informDelegate(
    const std::function<void(OnDemandRootWithCategoryBrowserDelegate&)>& call)
{
    std::shared_ptr<OnDemandRootWithCategoryBrowserDelegate> delegate;
    {
        std::lock_guard guard(lock_);
        delegate = delegate_.lock();
    }
    if (delegate) call(*delegate);
}
