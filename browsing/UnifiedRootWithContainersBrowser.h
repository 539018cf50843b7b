#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "browsing/CompositeBrowserProtocol.h"
#include "browsing/CompositeChildBrowsers.h"
#include "browsing/QVContentContainerBrowserDelegate.h"
#include "browsing/RootUnifiedContainerBrowserWithState.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class QVContentManager;
class UnifiedContainerBrowser;
class UnifiedRootWithContainersBrowser;

// Told about the root and its children, naming the child by its index in the root. Called on the
// thread the child reported on.
class UnifiedRootWithContainersBrowserDelegate {
public:
    virtual ~UnifiedRootWithContainersBrowserDelegate() = default;
    virtual void unifiedRootWithContainersBrowserUnifiedRootContainerIsUpdated(
        UnifiedRootWithContainersBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> root)
        = 0;
    virtual void unifiedRootWithContainersBrowserContainerInRootIsUpdated(
        UnifiedRootWithContainersBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    virtual void unifiedRootWithContainersBrowserContainerAtIndexInfoIsUpdated(
        UnifiedRootWithContainersBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
        = 0;
    virtual void unifiedRootWithContainersBrowserContainerAtIndexEntryInfoIsUpdated(
        UnifiedRootWithContainersBrowser& browser, int32_t index,
        std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    virtual void unifiedRootWithContainersBrowserRequestPresentError(
        UnifiedRootWithContainersBrowser& browser, const platform::Error& error)
        = 0;
};

// A root browser with one child browser per root entry, keyed by the entry's index. A child is
// made when its entry arrives and fetches nothing until it is first asked for; every report is
// passed on. All children go when the root is reset, re-targeted, reported empty, given another
// login or another restriction flag.
class UnifiedRootWithContainersBrowser : public CompositeBrowserProtocol,
                                         public QVContentContainerBrowserDelegate,
                                         public std::enable_shared_from_this<UnifiedRootWithContainersBrowser> {
public:
    using Delegate = std::weak_ptr<UnifiedRootWithContainersBrowserDelegate>;

    static std::shared_ptr<UnifiedRootWithContainersBrowser> unifiedRootWithContainersBrowser(
        std::shared_ptr<QVContentManager> manager);
    ~UnifiedRootWithContainersBrowser() override;

    void initializeBrowser(Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    void uninitializeBrowser() override;
    // Drops every child and re-targets the root (whatever `refresh` says).
    void collectRestrictedContent(int32_t mustCollect, bool refresh) override;
    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login) override;
    void changeBrowsedObjectWithNewAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title) override;
    void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog) override;
    void didReceiveMemoryWarning() override;

    std::shared_ptr<ContentContainerBrowserInfo> getUnifiedRootContainerInfo();
    std::shared_ptr<ContentContainerBrowserEntryInfo> getUnifiedRootEntryAtIndex(int32_t index);
    // These two give the child its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> getUnifiedContainerInfoForIndex(int32_t index);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getUnifiedEntryForIndex(int32_t entry, int32_t child);

    void registerAsDelegate(Delegate delegate);
    // Clears the delegate, whichever object is registered.
    void unRegisterAsDelegate(const std::shared_ptr<UnifiedRootWithContainersBrowserDelegate>& delegate);

    int32_t mustCollectRestrictedContent() const { return mustCollectRestrictedContent_; }
    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }
    std::shared_ptr<UnifiedContainerBrowser> unifiedRootBrowser() const { return unifiedRootBrowser_; }
    std::shared_ptr<QVContentEntryLogin> loginEntry() const;
    int32_t countOfChildBrowsers() const;

    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;
    void contentContainerNewEntriesAreAdded(
        QVContentContainerBrowser& browser, const std::vector<int32_t>& added) override;

private:
    using Children = CompositeChildBrowsers<RootUnifiedContainerBrowserWithState, UnifiedContainerBrowser,
        &RootUnifiedContainerBrowserWithState::unifiedBrowser,
        &RootUnifiedContainerBrowserWithState::setUnifiedBrowser>;
    using Records = Children::Records;
    explicit UnifiedRootWithContainersBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<UnifiedContainerBrowser> getBrowserForContainerAtIndex(int32_t index);
    void setBrowser(std::shared_ptr<UnifiedContainerBrowser> browser, int32_t index);
    std::optional<int32_t> indexOfReportingBrowser(QVContentContainerBrowser& browser);
    void informDelegate(const std::function<void(UnifiedRootWithContainersBrowserDelegate&)>& call);

    const std::shared_ptr<QVContentManager> manager_;
    const std::shared_ptr<UnifiedContainerBrowser> unifiedRootBrowser_;
    std::atomic<int32_t> mustCollectRestrictedContent_ { 1 };
    mutable std::recursive_mutex lock_;
    Delegate delegate_;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    Children containersBrowsers_;  // guarded by lock_
    std::shared_ptr<AccessInfo> rootAccessInfo_;  // guarded by lock_
    std::optional<std::string> rootTitle_;  // guarded by lock_
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_
};
