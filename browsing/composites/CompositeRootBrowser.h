#pragma once

#include <algorithm>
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
// handed to the composite's hooks to pass on. All children go when the root is reset, re-targeted,
// reported empty, given another login or another restriction flag.
//
// `Derived` is the concrete composite; `Traits` names what it is made of:
//   using DelegateInterface = ...;                       // the delegate's class
//   static constexpr bool keepsEveryDelegate = ...;      // a list of delegates, or only the last one
//   static constexpr auto browserOf = &Record::...;      // reads the child from its record
//   static constexpr auto storeBrowser = &Record::...;   // stores the child in its record
//   static constexpr auto makeRoot = &RootBrowser::...;  // makes the root from the content manager
//   static constexpr auto makeChild = &Child::...;       // makes a child from the content manager
// What the delegates are told is the composite's own: it implements the passOn* hooks, each called
// without the lock; a child's hook first makes sure the child is still held (a dropped child may
// still report). The other hooks have defaults that a composite may change: which entries get a
// child, what a new child is told first, and what the children dropped at a logout are told.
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
        if constexpr (Traits::keepsEveryDelegate) {
            if (!delegate.expired()) delegates_.push_back(std::move(delegate));
        } else {
            delegates_.assign(1, std::move(delegate));
        }
        childBrowsers_.clear();  // released, not uninitialised
        rootAccessInfo_ = accessInfo;
        rootTitle_ = title;
        rootBrowser_->initializeContentContainer(this->weak_from_this(), std::move(accessInfo), std::move(title));
    }

    // A composite that keeps every delegate keeps them here too.
    void uninitializeBrowser() override
    {
        std::lock_guard guard(lock_);
        if constexpr (!Traits::keepsEveryDelegate) delegates_.clear();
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
        releaseChildrenAtLogout(dropped);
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

    // With every delegate kept, the same delegate may be registered twice and one unregistration
    // removes one reference; otherwise the delegate replaces the previous one.
    void registerAsDelegate(Delegate delegate)
    {
        std::lock_guard guard(lock_);
        if constexpr (!Traits::keepsEveryDelegate) delegates_.clear();
        delegates_.push_back(std::move(delegate));
    }

    // Otherwise it clears the delegate, whichever object is registered.
    void unRegisterAsDelegate(const std::shared_ptr<DelegateInterface>& delegate)
    {
        std::lock_guard guard(lock_);
        if constexpr (Traits::keepsEveryDelegate) {
            const auto found = std::find_if(
                delegates_.begin(), delegates_.end(), [&](const Delegate& kept) { return kept.lock() == delegate; });
            if (found != delegates_.end()) delegates_.erase(found);
        } else {
            delegates_.clear();
        }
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
            passOnRootInfo(std::move(info));
            return;
        }
        passOnChildInfo(browser, std::move(info));
    }

    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        if (&browser == rootBrowser_.get())
            passOnRootEntry(std::move(entry));
        else
            passOnChildEntry(browser, std::move(entry));
    }

    void contentContainerRequestPresentError(QVContentContainerBrowser&, const platform::Error& error) override
    {
        passOnError(error);
    }

    void contentContainerNewEntriesAreAdded(
        QVContentContainerBrowser& browser, const std::vector<int32_t>& added) override
    {
        if (&browser != rootBrowser_.get()) return;
        for (const int32_t index : added) {
            auto entry = entryOfNewChild(index);
            if (!entry) continue;
            std::shared_ptr<BrowserRawImageSizeCatalog> catalog;
            {
                std::lock_guard guard(lock_);
                catalog = browserObjectsCatalog_;
            }
            auto child = Traits::makeChild(manager_);
            child->setContext(index);
            child->collectRestrictedContent(mustCollectRestrictedContent_, false);
            prepareNewChild(*child);
            child->defineCatalogForBrowserObjects(catalog);
            child->initializeContentContainer(this->weak_from_this(), entry->accessInfo(), entry->title());
            setBrowser(std::move(child), index);
        }
    }

protected:
    using Children = CompositeChildBrowsers<Record, Child, Traits::browserOf, Traits::storeBrowser>;
    using Records = typename Children::Records;

    explicit CompositeRootBrowser(std::shared_ptr<QVContentManager> manager)
        : manager_(manager)
        , rootBrowser_(Traits::makeRoot(manager))
    {
    }

    // What the delegates are told. `indexOfReportingBrowser` says whether a reporting child is
    // still held.
    virtual void passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info) = 0;
    virtual void passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry) = 0;
    virtual void passOnChildInfo(QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info)
        = 0;
    virtual void passOnChildEntry(
        QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    virtual void passOnError(const platform::Error& error) = 0;

    // The root entry a new child browses, none for an entry that gets no child or has one already
    // (`hasChildAtIndex`). By default every entry gets one.
    virtual std::shared_ptr<ContentContainerBrowserEntryInfo> entryOfNewChild(int32_t index)
    {
        if (hasChildAtIndex(index)) return nullptr;
        return rootBrowser_->getContentContainerEntryAtIndex(index, false);
    }
    // Called on a new child after its restriction flag and before its catalog and its target.
    virtual void prepareNewChild(Child&) { }
    // By default the children dropped at a logout reset their login; each reset report finds no
    // record and is dropped.
    virtual void releaseChildrenAtLogout(const Records& dropped) { Children::resetLogins(dropped); }

    const std::shared_ptr<RootBrowser>& rootBrowser() const { return rootBrowser_; }

    // Runs `call` with the lock held: a composite's own fields may be guarded by it.
    template <class Call> decltype(auto) withLock(Call&& call) const
    {
        std::lock_guard guard(lock_);
        return call();
    }

    // `read` on the root with the lock held.
    template <class Read> decltype(auto) readRoot(Read&& read) const
    {
        std::lock_guard guard(lock_);
        return read(*rootBrowser_);
    }

    // Which indices `readChild` accepts: only those below the count of children, or any child's.
    enum class ChildIndex { belowCount, anyChild };

    // `read` on the child at `index` with the lock held, `none` without one. The child is handed
    // its login on first access, which starts its fetch.
    template <class Result, class Read>
    Result readChild(int32_t index, Result none, Read&& read, ChildIndex accepted = ChildIndex::belowCount)
    {
        std::lock_guard guard(lock_);
        if (accepted == ChildIndex::belowCount && !childBrowsers_.isIndexOfRecord(index)) return none;
        // Held while the child resets: its reset report comes back on this thread.
        auto browser = childBrowsers_.browserGivingLogin(index, loginEntry_);
        return browser ? Result(read(*browser)) : none;
    }

    std::shared_ptr<ContentContainerBrowserInfo> rootContainerInfo()
    {
        return readRoot([](RootBrowser& root) { return root.getContentContainerInfo(); });
    }

    std::shared_ptr<ContentContainerBrowserEntryInfo> rootEntryAtIndex(int32_t index)
    {
        return readRoot([&](RootBrowser& root) -> std::shared_ptr<ContentContainerBrowserEntryInfo> {
            if (index < 0) return nullptr;
            return root.getContentContainerEntryAtIndex(index);
        });
    }

    // These two give the child its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> childInfoForIndex(int32_t index)
    {
        return readChild(index, std::shared_ptr<ContentContainerBrowserInfo>(),
            [](Child& child) { return child.getContentContainerInfo(); });
    }

    std::shared_ptr<ContentContainerBrowserEntryInfo> childEntryForIndex(int32_t entry, int32_t child)
    {
        return readChild(child, std::shared_ptr<ContentContainerBrowserEntryInfo>(),
            [&](Child& browser) { return browser.getContentContainerEntryAtIndex(entry); });
    }

    // The children held now.
    std::vector<std::shared_ptr<Child>> childBrowsers() const
    {
        std::vector<std::shared_ptr<Child>> children;
        std::lock_guard guard(lock_);
        for (const auto& [key, record] : childBrowsers_.records())
            if (auto browser = ((*record).*Traits::browserOf)()) children.push_back(std::move(browser));
        return children;
    }

    bool hasChildAtIndex(int32_t index) const
    {
        std::lock_guard guard(lock_);
        return childBrowsers_.contains(index);
    }

    // The index of a reporting child that is still held; none for one already dropped.
    std::optional<int32_t> indexOfReportingBrowser(QVContentContainerBrowser& browser) const
    {
        std::lock_guard guard(lock_);
        return childBrowsers_.indexOf(browser);
    }

    // Calls every delegate (in registration order) after releasing the lock.
    void informDelegates(const std::function<void(DelegateInterface&)>& call)
    {
        std::vector<std::shared_ptr<DelegateInterface>> alive;
        {
            std::lock_guard guard(lock_);
            for (const auto& delegate : delegates_)
                if (auto strong = delegate.lock()) alive.push_back(std::move(strong));
        }
        for (const auto& delegate : alive)
            call(*delegate);
    }

private:
    void setBrowser(std::shared_ptr<Child> browser, int32_t index)
    {
        std::lock_guard guard(lock_);
        childBrowsers_.add(index, std::move(browser));
    }

    const std::shared_ptr<QVContentManager> manager_;
    const std::shared_ptr<RootBrowser> rootBrowser_;
    std::atomic<int32_t> mustCollectRestrictedContent_ { 1 };
    mutable std::recursive_mutex lock_;
    std::vector<Delegate> delegates_;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    Children childBrowsers_;  // guarded by lock_
    std::shared_ptr<AccessInfo> rootAccessInfo_;  // guarded by lock_
    std::optional<std::string> rootTitle_;  // guarded by lock_
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_
};
