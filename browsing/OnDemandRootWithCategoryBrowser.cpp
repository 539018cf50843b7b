/*
 * Keeps a two-level on-demand catalogue: one browser for the root and, for root entries reported
 * as added, a child browser per category, recorded under the entry's index. Reports from both
 * levels arrive at the same callbacks, which tell the root from a child by address and pass the
 * report on to one weakly held delegate. lock_ guards the records, the delegate, the login and the
 * root's target; methods that hold it call others that take it, so it must be recursive.
 * Re-targeting, an emptied root or the loss of the login drops the children.
 */
#include "browsing/OnDemandRootWithCategoryBrowser.h"

#include "browsing/AccessInfo.h"
#include "browsing/ContentContainerBrowserEntryInfo.h"
#include "browsing/ContentContainerBrowserInfo.h"
#include "browsing/OnDemandRootContainerBrowser.h"
#include "browsing/VODCategoryContainerBrowser.h"

std::shared_ptr<OnDemandRootWithCategoryBrowser> OnDemandRootWithCategoryBrowser::onDemandRootWithCategoryBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<OnDemandRootWithCategoryBrowser>(new OnDemandRootWithCategoryBrowser(std::move(manager)));
}

// manager is copied for both initialisers, as moving it in one could leave the other with null.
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
        // Taking the records out under the lock lets the children be shut down after it is
        // released.
        records = categoryBrowsers_.take();
    }
    Children::uninitializeAll(records);
    onDemandRootBrowser_->uninitializeContentContainer();
}

void OnDemandRootWithCategoryBrowser::initializeBrowser(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
    categoryBrowsers_.clear();
    // Kept so that collectRestrictedContent can browse the same root again.
    rootAccessInfo_ = accessInfo;
    rootTitle_ = title;
    // weak_from_this only yields a usable delegate because the factory puts the object in a
    // shared_ptr; being weak, it does not let the root browser keep its owner alive.
    onDemandRootBrowser_->initializeContentContainer(weak_from_this(), std::move(accessInfo), std::move(title));
}

void OnDemandRootWithCategoryBrowser::uninitializeBrowser()
{
    std::lock_guard guard(lock_);
    delegate_.reset();
    Children::uninitializeAll(categoryBrowsers_.take());
    onDemandRootBrowser_->uninitializeContentContainer();
    rootAccessInfo_.reset();
    rootTitle_.reset();
}

// Applies the new setting by browsing the stored root again: the present children are dropped, and
// those built from the root's later reports are given the new value. The second argument has no
// effect.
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
        // A new login leaves the children recorded; loginEntry_ goes along with the index at a
        // child's next lookup. A null login empties the records at once.
        if (!login) dropped = categoryBrowsers_.take();
    }
    Children::resetLogins(dropped);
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
        // The old children must go before the root is re-targeted: one left at index 0 would make
        // contentContainerNewEntriesAreAdded skip category 0 of the new root.
        dropped = categoryBrowsers_.take();
    }
    Children::uninitializeAll(dropped);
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
        // A copy, not take(): the children stay recorded and are merely called without the lock.
        snapshot = categoryBrowsers_.records();
    }
    onDemandRootBrowser_->didReceiveMemoryWarning();
    Children::didReceiveMemoryWarning(snapshot);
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
    // Only negative indexes are refused here; the upper bound is left to the root browser.
    if (index < 0) return nullptr;
    return onDemandRootBrowser_->getContentContainerEntryAtIndex(index);
}

std::shared_ptr<VODCategoryContainerBrowser> OnDemandRootWithCategoryBrowser::getBrowserForCategoryAtIndex(
    int32_t index)
{
    // Held while the child resets: its reset report comes back on this thread.
    std::lock_guard guard(lock_);
    return categoryBrowsers_.browserGivingLogin(index, loginEntry_);
}

std::shared_ptr<ContentContainerBrowserInfo> OnDemandRootWithCategoryBrowser::getCategoryInfoForIndex(int32_t index)
{
    std::lock_guard guard(lock_);
    // An index without a record ends here, before any lookup that involves the login. The nested
    // call below takes lock_ a second time.
    if (!categoryBrowsers_.isIndexOfRecord(index)) return nullptr;
    auto browser = getBrowserForCategoryAtIndex(index);
    return browser ? browser->getContentContainerInfo() : nullptr;
}

// The entry comes first and the category second: getEntryForIndex(4, 2) reads entry 4 of category
// 2.
std::shared_ptr<ContentContainerBrowserEntryInfo> OnDemandRootWithCategoryBrowser::getEntryForIndex(
    int32_t entry, int32_t child)
{
    std::lock_guard guard(lock_);
    if (!categoryBrowsers_.isIndexOfRecord(child)) return nullptr;
    auto browser = getBrowserForCategoryAtIndex(child);
    return browser ? browser->getContentContainerEntryAtIndex(entry) : nullptr;
}

void OnDemandRootWithCategoryBrowser::registerAsDelegate(Delegate delegate)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
}

// The argument is not compared; whichever delegate is registered is released.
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
    std::lock_guard guard(lock_);
    categoryBrowsers_.add(index, std::move(browser));
}

void OnDemandRootWithCategoryBrowser::contentContainerNewEntriesAreAdded(
    QVContentContainerBrowser& browser, const std::vector<int32_t>& added)
{
    if (&browser != onDemandRootBrowser_.get()) return;
    for (const int32_t index : added) {
        std::shared_ptr<BrowserRawImageSizeCatalog> catalog;
        {
            std::lock_guard guard(lock_);
            // An index that already has a child keeps it, so a repeated report does not replace a
            // browser that callers may hold.
            if (categoryBrowsers_.contains(index)) continue;
            catalog = browserObjectsCatalog_;
        }
        auto entry = onDemandRootBrowser_->getContentContainerEntryAtIndex(index, false);
        // The root may no longer have the entry by now, since the lock is not held between the
        // report and this read.
        if (!entry) continue;
        auto child = VODCategoryContainerBrowser::vodCategoryContainerBrowser(manager_);
        child->setContext(index);
        child->collectRestrictedContent(mustCollectRestrictedContent_, false);
        child->defineCatalogForBrowserObjects(catalog);
        // The setting and the catalogue are in place before the child starts to browse. Until
        // setBrowser records it, a report from the child finds no index and is not passed on.
        child->initializeContentContainer(weak_from_this(), entry->accessInfo(), entry->title());
        setBrowser(std::move(child), index);
    }
}

// Gives none for a browser that is not recorded, which is how late reports of dropped children are
// filtered out.
std::optional<int32_t> OnDemandRootWithCategoryBrowser::indexOfReportingBrowser(QVContentContainerBrowser& browser)
{
    std::lock_guard guard(lock_);
    return categoryBrowsers_.indexOf(browser);
}

void OnDemandRootWithCategoryBrowser::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (&browser == onDemandRootBrowser_.get()) {
        Records dropped;
        // Missing info or a count of 0 means the root has no categories left, so the children go
        // before the delegate hears of it; with a count of 5 they all stay.
        if (!info || info->currentObjectsIntoContainer() == 0) {
            std::lock_guard guard(lock_);
            dropped = categoryBrowsers_.take();
        }
        Children::uninitializeAll(dropped);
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

// Errors of the root and of the categories are passed on alike, without an index and without
// checking that the sender is still recorded.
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
        // The strong reference keeps the delegate alive through the call, which is made after this
        // guard is released. A caller that already holds lock_, as getBrowserForCategoryAtIndex
        // does during a reset, still holds it while the delegate runs.
        delegate = delegate_.lock();
    }
    if (delegate) call(*delegate);
}
