#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/browsers/VODCategoryContainerBrowserWithState.h"
#include "browsing/composites/CompositeBrowserProtocol.h"
#include "browsing/composites/CompositeChildBrowsers.h"
#include "browsing/composites/VODCategoryWithSubCategoryBrowserDelegate.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class QVContentManager;
class VODCategoryContainerBrowser;
class VODCategoryWithSubCategoryBrowser;

// An on-demand category with one browser per sub-category. The back office lists a category's
// sub-categories before its other entries, so entry i is sub-category i below the count of
// sub-categories. A sub-category's browser is made when its entry arrives and fetches nothing until
// it is first asked for. Category reports are held back while only sub-categories have arrived and
// more may come.
class VODCategoryWithSubCategoryBrowser : public CompositeBrowserProtocol,
                                          public QVContentContainerBrowserDelegate,
                                          public std::enable_shared_from_this<VODCategoryWithSubCategoryBrowser> {
public:
    using Delegate = std::weak_ptr<VODCategoryWithSubCategoryBrowserDelegate>;

    static std::shared_ptr<VODCategoryWithSubCategoryBrowser> vodCategoryWithSubCategoryBrowser(
        std::shared_ptr<QVContentManager> manager);
    ~VODCategoryWithSubCategoryBrowser() override;

    void initializeBrowser(Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    void uninitializeBrowser() override;
    // Drops every sub-category browser and re-targets the category (whatever `refresh` says).
    void collectRestrictedContent(int32_t mustCollect, bool refresh) override;
    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login) override;
    void changeBrowsedObjectWithNewAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title) override;
    void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog) override;
    void didReceiveMemoryWarning() override;

    std::shared_ptr<ContentContainerBrowserInfo> getVodCategoryContainerInfo();
    std::shared_ptr<ContentContainerBrowserEntryInfo> getSubCategoryEntryAtIndex(int32_t index);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getNonSubCategoryEntryAtIndex(int32_t index);
    // These two give the sub-category its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> getSubCategoryInfoForIndex(int32_t index);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getEntryForIndex(int32_t entry, int32_t subCategory);

    void registerAsDelegate(Delegate delegate);
    // Clears the delegate, whichever object is registered.
    void unRegisterAsDelegate(const std::shared_ptr<VODCategoryWithSubCategoryBrowserDelegate>& delegate);

    int32_t mustCollectRestrictedContent() const { return mustCollectRestrictedContent_; }
    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }
    std::shared_ptr<VODCategoryContainerBrowser> vodCategoryBrowser() const { return vodCategoryBrowser_; }
    std::shared_ptr<QVContentEntryLogin> loginEntry() const;
    int32_t countOfSubCategoryBrowsers() const;

    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;
    void contentContainerNewEntriesAreAdded(
        QVContentContainerBrowser& browser, const std::vector<int32_t>& added) override;

private:
    using Children = CompositeChildBrowsers<VODCategoryContainerBrowserWithState, VODCategoryContainerBrowser,
        &VODCategoryContainerBrowserWithState::vodCategoryBrowser,
        &VODCategoryContainerBrowserWithState::setVodCategoryBrowser>;
    using Records = Children::Records;
    explicit VODCategoryWithSubCategoryBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<VODCategoryContainerBrowser> getBrowserForSubCategoryAtIndex(int32_t index);
    void setBrowser(std::shared_ptr<VODCategoryContainerBrowser> browser, int32_t index);
    std::optional<int32_t> indexOfReportingBrowser(QVContentContainerBrowser& browser);
    static bool passesFilter(const std::shared_ptr<ContentContainerBrowserInfo>& info);
    void informDelegate(const std::function<void(VODCategoryWithSubCategoryBrowserDelegate&)>& call);

    const std::shared_ptr<QVContentManager> manager_;
    const std::shared_ptr<VODCategoryContainerBrowser> vodCategoryBrowser_;
    std::atomic<int32_t> mustCollectRestrictedContent_ { 1 };
    mutable std::recursive_mutex lock_;
    Delegate delegate_;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    Children subCategoryBrowsers_;  // guarded by lock_
    std::shared_ptr<AccessInfo> rootAccessInfo_;  // guarded by lock_
    std::optional<std::string> rootTitle_;  // guarded by lock_
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_
};
