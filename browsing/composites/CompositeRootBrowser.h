#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/composites/CompositeBrowserProtocol.h"
#include "browsing/composites/CompositeChildBrowsers.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"

class QVContentManager;

// A root browser with one child browser per root entry, keyed by the entry's index. A child is
// made when its entry arrives and fetches nothing until it is first asked for; every report is
// passed on. All children go when the root is reset, re-targeted, reported empty, given another
// login or another restriction flag.
//
// `Derived` is the concrete composite (the delegate is told about it); `Traits` names what differs
// between composites:
//   using DelegateInterface = ...;                       // the delegate's class
//   static constexpr auto browserOf = &Record::...;      // reads the child from its record
//   static constexpr auto storeBrowser = &Record::...;   // stores the child in its record
//   static std::shared_ptr<RootBrowser> makeRoot(std::shared_ptr<QVContentManager>);
//   static std::shared_ptr<Child> makeChild(std::shared_ptr<QVContentManager>);
//   static void rootInfoIsUpdated(DelegateInterface&, Derived&, std::shared_ptr<ContentContainerBrowserInfo>);
//   static void rootEntryIsUpdated(DelegateInterface&, Derived&, std::shared_ptr<ContentContainerBrowserEntryInfo>);
//   static void childInfoIsUpdated(DelegateInterface&, Derived&, int32_t,
//   std::shared_ptr<ContentContainerBrowserInfo>); static void childEntryIsUpdated(
//       DelegateInterface&, Derived&, int32_t, std::shared_ptr<ContentContainerBrowserEntryInfo>);
//   static void requestPresentError(DelegateInterface&, Derived&, const platform::Error&);
//
// Delegates are always called after the lock is released. The lock is held while a child is
// handed its login, because a child that resets reports back on the calling thread.
template <class Derived, class RootBrowser, class Record, class Child, class Traits>
class CompositeRootBrowser : public CompositeBrowserProtocol,
                             public QVContentContainerBrowserDelegate,
                             public std::enable_shared_from_this<Derived> {
public:
    using DelegateInterface = typename Traits::DelegateInterface;
    using Delegate = std::weak_ptr<DelegateInterface>;

    ~CompositeRootBrowser() override
    {
        Records records;
        {
            std::lock_guard guard(lock_);
            records = childBrowsers_.take();
        }
        Children::uninitializeAll(records);
        rootBrowser_->uninitializeContentContainer();
    }

    void initializeBrowser(Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
    {
        std::lock_guard guard(lock_);
        delegate_ = std::move(delegate);
        childBrowsers_.clear();
        rootAccessInfo_ = accessInfo;
        rootTitle_ = title;
        rootBrowser_->initializeContentContainer(this->weak_from_this(), std::move(accessInfo), std::move(title));
    }

    void uninitializeBrowser() override
    {
        std::lock_guard guard(lock_);
        delegate_.reset();
        Children::uninitializeAll(childBrowsers_.take());
        rootBrowser_->uninitializeContentContainer();
        rootAccessInfo_.reset();
        rootTitle_.reset();
    }

    // Drops every child and re-targets the root (whatever `refresh` says).
    void collectRestrictedContent(int32_t mustCollect, bool) override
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

    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login) override
    {
        Records dropped;
        {
            std::lock_guard guard(lock_);
            loginEntry_ = login;
            if (!login) dropped = childBrowsers_.take();
        }
        Children::resetLogins(dropped);
        rootBrowser_->updateLoginEntry(std::move(login));
    }

    void changeBrowsedObjectWithNewAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title) override
    {
        Records dropped;
        {
            std::lock_guard guard(lock_);
            rootAccessInfo_ = accessInfo;
            rootTitle_ = title;
            dropped = childBrowsers_.take();
        }
        Children::uninitializeAll(dropped);
        rootBrowser_->changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
    }

    void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog) override
    {
        std::lock_guard guard(lock_);
        browserObjectsCatalog_ = catalog;
        rootBrowser_->defineCatalogForBrowserObjects(std::move(catalog));
    }

    void didReceiveMemoryWarning() override
    {
        Records snapshot;
        {
            std::lock_guard guard(lock_);
            snapshot = childBrowsers_.records();
        }
        rootBrowser_->didReceiveMemoryWarning();
        Children::didReceiveMemoryWarning(snapshot);
    }

    void registerAsDelegate(Delegate delegate)
    {
        std::lock_guard guard(lock_);
        delegate_ = std::move(delegate);
    }

    // Clears the delegate, whichever object is registered.
    void unRegisterAsDelegate(const std::shared_ptr<DelegateInterface>&)
    {
        std::lock_guard guard(lock_);
        delegate_.reset();
    }

    int32_t mustCollectRestrictedContent() const { return mustCollectRestrictedContent_; }
    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }

    std::shared_ptr<QVContentEntryLogin> loginEntry() const
    {
        std::lock_guard guard(lock_);
        return loginEntry_;
    }

    int32_t countOfChildBrowsers() const
    {
        std::lock_guard guard(lock_);
        return int32_t(childBrowsers_.size());
    }

    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override
    {
        if (&browser == rootBrowser_.get()) {
            Records dropped;
            if (!info || info->currentObjectsIntoContainer() == 0) {
                std::lock_guard guard(lock_);
                dropped = childBrowsers_.take();
            }
            Children::uninitializeAll(dropped);
            informDelegate([&](DelegateInterface& delegate) { Traits::rootInfoIsUpdated(delegate, derived(), info); });
            return;
        }
        const auto index = indexOfReportingBrowser(browser);
        if (!index) return;
        informDelegate(
            [&](DelegateInterface& delegate) { Traits::childInfoIsUpdated(delegate, derived(), *index, info); });
    }

    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        if (&browser == rootBrowser_.get()) {
            informDelegate(
                [&](DelegateInterface& delegate) { Traits::rootEntryIsUpdated(delegate, derived(), entry); });
            return;
        }
        const auto index = indexOfReportingBrowser(browser);
        if (!index) return;
        informDelegate(
            [&](DelegateInterface& delegate) { Traits::childEntryIsUpdated(delegate, derived(), *index, entry); });
    }

    void contentContainerRequestPresentError(QVContentContainerBrowser&, const platform::Error& error) override
    {
        informDelegate([&](DelegateInterface& delegate) { Traits::requestPresentError(delegate, derived(), error); });
    }

    void contentContainerNewEntriesAreAdded(
        QVContentContainerBrowser& browser, const std::vector<int32_t>& added) override
    {
        if (&browser != rootBrowser_.get()) return;
        for (const int32_t index : added) {
            std::shared_ptr<BrowserRawImageSizeCatalog> catalog;
            {
                std::lock_guard guard(lock_);
                if (childBrowsers_.contains(index)) continue;
                catalog = browserObjectsCatalog_;
            }
            auto entry = rootBrowser_->getContentContainerEntryAtIndex(index, false);
            if (!entry) continue;
            auto child = Traits::makeChild(manager_);
            child->setContext(index);
            child->collectRestrictedContent(mustCollectRestrictedContent_, false);
            child->defineCatalogForBrowserObjects(catalog);
            child->initializeContentContainer(this->weak_from_this(), entry->accessInfo(), entry->title());
            setBrowser(std::move(child), index);
        }
    }

protected:
    explicit CompositeRootBrowser(std::shared_ptr<QVContentManager> manager)
        : manager_(manager)
        , rootBrowser_(Traits::makeRoot(manager))
    {
    }

    const std::shared_ptr<RootBrowser>& rootBrowser() const { return rootBrowser_; }

    std::shared_ptr<ContentContainerBrowserInfo> rootContainerInfo()
    {
        std::lock_guard guard(lock_);
        return rootBrowser_->getContentContainerInfo();
    }

    std::shared_ptr<ContentContainerBrowserEntryInfo> rootEntryAtIndex(int32_t index)
    {
        std::lock_guard guard(lock_);
        if (index < 0) return nullptr;
        return rootBrowser_->getContentContainerEntryAtIndex(index);
    }

    // These two give the child its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> childInfoForIndex(int32_t index)
    {
        std::lock_guard guard(lock_);
        if (!childBrowsers_.isIndexOfRecord(index)) return nullptr;
        auto browser = browserForChildAtIndex(index);
        return browser ? browser->getContentContainerInfo() : nullptr;
    }

    std::shared_ptr<ContentContainerBrowserEntryInfo> childEntryForIndex(int32_t entry, int32_t child)
    {
        std::lock_guard guard(lock_);
        if (!childBrowsers_.isIndexOfRecord(child)) return nullptr;
        auto browser = browserForChildAtIndex(child);
        return browser ? browser->getContentContainerEntryAtIndex(entry) : nullptr;
    }

private:
    using Children = CompositeChildBrowsers<Record, Child, Traits::browserOf, Traits::storeBrowser>;
    using Records = typename Children::Records;

    Derived& derived() { return static_cast<Derived&>(*this); }

    std::shared_ptr<Child> browserForChildAtIndex(int32_t index)
    {
        // Held while the child resets: its reset report comes back on this thread.
        std::lock_guard guard(lock_);
        return childBrowsers_.browserGivingLogin(index, loginEntry_);
    }

    void setBrowser(std::shared_ptr<Child> browser, int32_t index)
    {
        std::lock_guard guard(lock_);
        childBrowsers_.add(index, std::move(browser));
    }

    std::optional<int32_t> indexOfReportingBrowser(QVContentContainerBrowser& browser)
    {
        std::lock_guard guard(lock_);
        return childBrowsers_.indexOf(browser);
    }

    void informDelegate(const std::function<void(DelegateInterface&)>& call)
    {
        std::shared_ptr<DelegateInterface> delegate;
        {
            std::lock_guard guard(lock_);
            delegate = delegate_.lock();
        }
        if (delegate) call(*delegate);
    }

    const std::shared_ptr<QVContentManager> manager_;
    const std::shared_ptr<RootBrowser> rootBrowser_;
    std::atomic<int32_t> mustCollectRestrictedContent_ { 1 };
    mutable std::recursive_mutex lock_;
    Delegate delegate_;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    Children childBrowsers_;  // guarded by lock_
    std::shared_ptr<AccessInfo> rootAccessInfo_;  // guarded by lock_
    std::optional<std::string> rootTitle_;  // guarded by lock_
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_
};
