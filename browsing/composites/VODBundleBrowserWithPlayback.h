#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "browsing/composites/CompositeBrowserProtocol.h"
#include "browsing/composites/VODBundleBrowserWithPlaybackDelegate.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class DetailEntryInfo;
class QVContentManager;
class VODAssetDetailsBrowser;
class VODBundleBrowserWithPlayback;
class VODBundleContainerBrowser;

// A bundle of on-demand assets with the details of its first asset (the one to play) and the
// bundle's purchase. The asset browser follows entry 0 of the bundle: it is re-pointed only when
// that entry changes, or after a purchase request, so that the bought bundle's first page fetches
// the asset's details afresh.
class VODBundleBrowserWithPlayback : public CompositeBrowserProtocol,
                                     public QVContentContainerBrowserDelegate,
                                     public QVContentContainerPurchaseDelegate,
                                     public QVDetailEntryInfoBrowserDelegate,
                                     public std::enable_shared_from_this<VODBundleBrowserWithPlayback> {
public:
    using Delegate = std::weak_ptr<VODBundleBrowserWithPlaybackDelegate>;

    static std::shared_ptr<VODBundleBrowserWithPlayback> vodBundleBrowserWithPlayback(
        std::shared_ptr<QVContentManager> manager);
    ~VODBundleBrowserWithPlayback() override;

    void initializeBrowser(Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    void uninitializeBrowser() override;
    void collectRestrictedContent(int32_t mustCollect, bool refresh) override;
    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login) override;
    void changeBrowsedObjectWithNewAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title) override;
    void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog) override;
    void didReceiveMemoryWarning() override;

    std::shared_ptr<ContentContainerBrowserInfo> getBundleContainerInfo();
    std::shared_ptr<ContentContainerBrowserEntryInfo> getBundleContentEntryAtIndex(int32_t index);
    // Answers whether the purchase was sent (not while one is in flight, nor for an item that is
    // not this bundle). The first asset is forgotten either way.
    bool purchaseBundleContent(
        const std::shared_ptr<ContentContainerBrowserInfo>& bundle, const std::string& shareFlag, bool usePVQPurchase);
    bool cancelPurchase();
    std::shared_ptr<DetailEntryInfo> getPlayableEntryFromBundle();

    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }
    std::shared_ptr<VODBundleContainerBrowser> vodBundleBrowser() const { return vodBundleBrowser_; }
    std::shared_ptr<VODAssetDetailsBrowser> vodAssetBrowser() const { return vodAssetBrowser_; }
    std::shared_ptr<AccessInfo> firstVODAssetAccessInfo() const;

    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;
    void containerPurchaseCompleated(QVContentContainerBrowser& browser,
        std::shared_ptr<ContentContainerBrowserInfo> result, const std::optional<platform::Error>& error) override;
    void detailEntryBrowserEntryInfoIsUpdated(
        QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info) override;
    void detailEntryBrowserRequestPresentError(
        QVDetailEntryInfoBrowser& browser, const platform::Error& error) override;

private:
    explicit VODBundleBrowserWithPlayback(std::shared_ptr<QVContentManager> manager);
    void informDelegate(const std::function<void(VODBundleBrowserWithPlaybackDelegate&)>& call);

    const std::shared_ptr<QVContentManager> manager_;
    const std::shared_ptr<VODBundleContainerBrowser> vodBundleBrowser_;
    const std::shared_ptr<VODAssetDetailsBrowser> vodAssetBrowser_;
    mutable std::recursive_mutex lock_;
    Delegate delegate_;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_
    std::shared_ptr<AccessInfo> vodBundleAccessInfo_;  // guarded by lock_
    std::shared_ptr<AccessInfo> firstVODAssetAccessInfo_;  // guarded by lock_
};
