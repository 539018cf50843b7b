/*
 * Presents a container of containers as one object: a root browser lists the containers, and a
 * child browser of the same class is built for root entries as they are reported. Since root and
 * children share a type, the callbacks recognise the root by its address and find a child's
 * position in containersBrowsers_ before telling the delegate. Work on children is mostly done in
 * two steps, taking or copying the records under lock_ and calling the browsers after it is
 * released. initializeBrowser sets the root's target, which later calls can change or browse
 * again.
 */
#include "browsing/UnifiedRootWithContainersBrowser.h"

#include "browsing/AccessInfo.h"
#include "browsing/ContentContainerBrowserEntryInfo.h"
#include "browsing/ContentContainerBrowserInfo.h"
#include "browsing/UnifiedContainerBrowser.h"

std::shared_ptr<UnifiedRootWithContainersBrowser> UnifiedRootWithContainersBrowser::unifiedRootWithContainersBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<UnifiedRootWithContainersBrowser>(new UnifiedRootWithContainersBrowser(std::move(manager)));
}

// The by-value manager is used twice, so it is copied into manager_ and still valid for the root
// browser; manager_ later serves to build the children.
UnifiedRootWithContainersBrowser::UnifiedRootWithContainersBrowser(std::shared_ptr<QVContentManager> manager)
    : manager_(manager)
    , unifiedRootBrowser_(UnifiedContainerBrowser::unifiedContainerBrowser(manager))
{
}

// The delegate link given to the browsers is weak and has expired by now, so shutting them down
// cannot reach this object through it.
UnifiedRootWithContainersBrowser::~UnifiedRootWithContainersBrowser()
{
    Records records;
    {
        std::lock_guard guard(lock_);
        records = containersBrowsers_.take();
    }
    Children::uninitializeAll(records);
    unifiedRootBrowser_->uninitializeContentContainer();
}

void UnifiedRootWithContainersBrowser::initializeBrowser(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
    containersBrowsers_.clear();
    rootAccessInfo_ = accessInfo;
    // Target and title are stored as a pair, because collectRestrictedContent needs both to browse
    // this root anew.
    rootTitle_ = title;
    unifiedRootBrowser_->initializeContentContainer(weak_from_this(), std::move(accessInfo), std::move(title));
}

void UnifiedRootWithContainersBrowser::uninitializeBrowser()
{
    std::lock_guard guard(lock_);
    delegate_.reset();
    Children::uninitializeAll(containersBrowsers_.take());
    unifiedRootBrowser_->uninitializeContentContainer();
    // With the target forgotten, a later collectRestrictedContent passes on a null access info and
    // no title.
    rootAccessInfo_.reset();
    rootTitle_.reset();
}

void UnifiedRootWithContainersBrowser::collectRestrictedContent(int32_t mustCollect, bool)
{
    std::shared_ptr<AccessInfo> accessInfo;
    std::optional<std::string> title;
    {
        std::lock_guard guard(lock_);
        mustCollectRestrictedContent_ = mustCollect;
        accessInfo = rootAccessInfo_;
        title = rootTitle_;
    }
    // Called after the guard's scope ends, so that the children are shut down without lock_ held.
    // Re-targeting to the same root is what discards children built with the former setting.
    changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void UnifiedRootWithContainersBrowser::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login)
{
    Records dropped;
    {
        std::lock_guard guard(lock_);
        loginEntry_ = login;
        // Only a null login drops children. After a change from one login to another they remain,
        // and getBrowserForContainerAtIndex supplies the current login when one is next asked for.
        if (!login) dropped = containersBrowsers_.take();
    }
    Children::resetLogins(dropped);
    unifiedRootBrowser_->updateLoginEntry(std::move(login));
}

void UnifiedRootWithContainersBrowser::changeBrowsedObjectWithNewAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    Records dropped;
    {
        std::lock_guard guard(lock_);
        rootAccessInfo_ = accessInfo;
        rootTitle_ = title;
        // Indexes are positions within one root, so child 3 of the old root says nothing about
        // entry 3 of the new one; the records are emptied before new entries can be reported.
        dropped = containersBrowsers_.take();
    }
    Children::uninitializeAll(dropped);
    unifiedRootBrowser_->changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void UnifiedRootWithContainersBrowser::defineCatalogForBrowserObjects(
    std::shared_ptr<BrowserRawImageSizeCatalog> catalog)
{
    std::lock_guard guard(lock_);
    // The catalogue reaches the root at once but no existing child; children built afterwards
    // receive it in contentContainerNewEntriesAreAdded.
    browserObjectsCatalog_ = catalog;
    unifiedRootBrowser_->defineCatalogForBrowserObjects(std::move(catalog));
}

void UnifiedRootWithContainersBrowser::didReceiveMemoryWarning()
{
    Records snapshot;
    {
        std::lock_guard guard(lock_);
        // Copying the records holds the children alive during the calls below, even if another
        // thread drops them meanwhile.
        snapshot = containersBrowsers_.records();
    }
    unifiedRootBrowser_->didReceiveMemoryWarning();
    Children::didReceiveMemoryWarning(snapshot);
}

std::shared_ptr<ContentContainerBrowserInfo> UnifiedRootWithContainersBrowser::getUnifiedRootContainerInfo()
{
    std::lock_guard guard(lock_);
    return unifiedRootBrowser_->getContentContainerInfo();
}

std::shared_ptr<ContentContainerBrowserEntryInfo> UnifiedRootWithContainersBrowser::getUnifiedRootEntryAtIndex(
    int32_t index)
{
    std::lock_guard guard(lock_);
    if (index < 0) return nullptr;
    return unifiedRootBrowser_->getContentContainerEntryAtIndex(index);
}

std::shared_ptr<UnifiedContainerBrowser> UnifiedRootWithContainersBrowser::getBrowserForContainerAtIndex(int32_t index)
{
    // Held while the child resets: its reset report comes back on this thread.
    std::lock_guard guard(lock_);
    return containersBrowsers_.browserGivingLogin(index, loginEntry_);
}

std::shared_ptr<ContentContainerBrowserInfo> UnifiedRootWithContainersBrowser::getUnifiedContainerInfoForIndex(
    int32_t index)
{
    std::lock_guard guard(lock_);
    // Without a record there is nothing to show, and the null result is the same as for a child
    // that has no info yet to return.
    if (!containersBrowsers_.isIndexOfRecord(index)) return nullptr;
    auto browser = getBrowserForContainerAtIndex(index);
    return browser ? browser->getContentContainerInfo() : nullptr;
}

// The second argument picks the container and the first the entry in it, so (0, 3) is the first
// entry of container 3.
std::shared_ptr<ContentContainerBrowserEntryInfo> UnifiedRootWithContainersBrowser::getUnifiedEntryForIndex(
    int32_t entry, int32_t child)
{
    std::lock_guard guard(lock_);
    if (!containersBrowsers_.isIndexOfRecord(child)) return nullptr;
    auto browser = getBrowserForContainerAtIndex(child);
    return browser ? browser->getContentContainerEntryAtIndex(entry) : nullptr;
}

// There is one delegate slot: registering replaces the previous delegate, and the current state is
// not reported to the new one.
void UnifiedRootWithContainersBrowser::registerAsDelegate(Delegate delegate)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
}

void UnifiedRootWithContainersBrowser::unRegisterAsDelegate(
    const std::shared_ptr<UnifiedRootWithContainersBrowserDelegate>&)
{
    std::lock_guard guard(lock_);
    delegate_.reset();
}

std::shared_ptr<QVContentEntryLogin> UnifiedRootWithContainersBrowser::loginEntry() const
{
    std::lock_guard guard(lock_);
    return loginEntry_;
}

int32_t UnifiedRootWithContainersBrowser::countOfChildBrowsers() const
{
    std::lock_guard guard(lock_);
    return int32_t(containersBrowsers_.size());
}

void UnifiedRootWithContainersBrowser::setBrowser(std::shared_ptr<UnifiedContainerBrowser> browser, int32_t index)
{
    std::lock_guard guard(lock_);
    containersBrowsers_.add(index, std::move(browser));
}

void UnifiedRootWithContainersBrowser::contentContainerNewEntriesAreAdded(
    QVContentContainerBrowser& browser, const std::vector<int32_t>& added)
{
    // Entries added inside a child end here, so the tree stays two levels deep and the delegate is
    // not told of them.
    if (&browser != unifiedRootBrowser_.get()) return;
    for (const int32_t index : added) {
        std::shared_ptr<BrowserRawImageSizeCatalog> catalog;
        {
            std::lock_guard guard(lock_);
            // The check is made per index: if 0 and 1 are recorded and the report names 1 and 2,
            // only 2 gets a new browser.
            if (containersBrowsers_.contains(index)) continue;
            catalog = browserObjectsCatalog_;
        }
        auto entry = unifiedRootBrowser_->getContentContainerEntryAtIndex(index, false);
        if (!entry) continue;
        auto child = UnifiedContainerBrowser::unifiedContainerBrowser(manager_);
        child->setContext(index);
        child->collectRestrictedContent(mustCollectRestrictedContent_, false);
        child->defineCatalogForBrowserObjects(catalog);
        child->initializeContentContainer(weak_from_this(), entry->accessInfo(), entry->title());
        // Recording comes last, so lookups by index never return a child that is still being set
        // up.
        setBrowser(std::move(child), index);
    }
}

std::optional<int32_t> UnifiedRootWithContainersBrowser::indexOfReportingBrowser(QVContentContainerBrowser& browser)
{
    std::lock_guard guard(lock_);
    return containersBrowsers_.indexOf(browser);
}

void UnifiedRootWithContainersBrowser::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (&browser == unifiedRootBrowser_.get()) {
        Records dropped;
        // The null test must come first, as the count is read through info. Either case empties
        // the records, and the delegate is told afterwards, when the old children can no longer be
        // looked up.
        if (!info || info->currentObjectsIntoContainer() == 0) {
            std::lock_guard guard(lock_);
            dropped = containersBrowsers_.take();
        }
        Children::uninitializeAll(dropped);
        informDelegate([&](UnifiedRootWithContainersBrowserDelegate& delegate) {
            delegate.unifiedRootWithContainersBrowserUnifiedRootContainerIsUpdated(*this, info);
        });
        return;
    }
    const auto index = indexOfReportingBrowser(browser);
    // A child dropped while its report was under way has no index any more, and the report ends
    // here.
    if (!index) return;
    informDelegate([&](UnifiedRootWithContainersBrowserDelegate& delegate) {
        delegate.unifiedRootWithContainersBrowserContainerAtIndexInfoIsUpdated(*this, *index, info);
    });
}

void UnifiedRootWithContainersBrowser::contentContainerEntryIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (&browser == unifiedRootBrowser_.get()) {
        informDelegate([&](UnifiedRootWithContainersBrowserDelegate& delegate) {
            delegate.unifiedRootWithContainersBrowserContainerInRootIsUpdated(*this, entry);
        });
        return;
    }
    const auto index = indexOfReportingBrowser(browser);
    if (!index) return;
    informDelegate([&](UnifiedRootWithContainersBrowserDelegate& delegate) {
        delegate.unifiedRootWithContainersBrowserContainerAtIndexEntryInfoIsUpdated(*this, *index, entry);
    });
}

// The sender is ignored: the delegate learns what went wrong but not which browser met it.
void UnifiedRootWithContainersBrowser::contentContainerRequestPresentError(
    QVContentContainerBrowser&, const platform::Error& error)
{
    informDelegate([&](UnifiedRootWithContainersBrowserDelegate& delegate) {
        delegate.unifiedRootWithContainersBrowserRequestPresentError(*this, error);
    });
}

void UnifiedRootWithContainersBrowser::informDelegate(
    const std::function<void(UnifiedRootWithContainersBrowserDelegate&)>& call)
{
    std::shared_ptr<UnifiedRootWithContainersBrowserDelegate> delegate;
    {
        std::lock_guard guard(lock_);
        // An expired or cleared delegate gives null, and the report is then dropped rather than
        // kept for a later one. Copying the pointer under the lock also means a concurrent
        // unRegisterAsDelegate does not stop a call already begun.
        delegate = delegate_.lock();
    }
    if (delegate) call(*delegate);
}
