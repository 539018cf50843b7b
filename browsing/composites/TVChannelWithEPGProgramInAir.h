#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "browsing/composites/CompositeBrowserProtocol.h"
#include "browsing/composites/TVChannelWithEPGProgramInAirDelegate.h"

class ContentContainerBrowserInfo;
class DetailEntryInfo;
class EPGProgramDetailsBrowser;
class QVContentManager;
class TVChannelContainerBrowser;
class TVChannelWithEPGProgramInAir;

// Resolves one channel into its guide container at the instant of the request (one programme per
// page, window reduced to that instant) and the details of the programme the back office names for
// that instant. The programme is not re-evaluated as time passes; a new resolution, a new login or
// a refresh asks again.
class TVChannelWithEPGProgramInAir : public CompositeBrowserProtocol,
                                     public QVContentContainerBrowserDelegate,
                                     public QVDetailEntryInfoBrowserDelegate,
                                     public std::enable_shared_from_this<TVChannelWithEPGProgramInAir> {
public:
    using Delegate = std::weak_ptr<TVChannelWithEPGProgramInAirDelegate>;

    static std::shared_ptr<TVChannelWithEPGProgramInAir> tvChannelWithEPGProgramInAir(
        std::shared_ptr<QVContentManager> manager);
    ~TVChannelWithEPGProgramInAir() override;

    void initializeBrowser(Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    void uninitializeBrowser() override;
    void collectRestrictedContent(int32_t mustCollect, bool refresh) override;
    // Refetches the current channel for the same instant as before.
    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login) override;
    // Resolves the channel anew, for the instant of this call.
    void changeBrowsedObjectWithNewAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title) override;
    void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog) override;
    void didReceiveMemoryWarning() override;

    std::shared_ptr<ContentContainerBrowserInfo> getTVChannelContainerEntryInfo();
    std::shared_ptr<DetailEntryInfo> getEPGProgramDetailEntryInfo();

    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }
    std::shared_ptr<TVChannelContainerBrowser> tvChannelBrowser() const { return tvChannelBrowser_; }
    std::shared_ptr<EPGProgramDetailsBrowser> epgProgramBrowser() const { return epgProgramBrowser_; }
    std::shared_ptr<AccessInfo> tvChannelAccessInfo() const;
    std::shared_ptr<AccessInfo> epgProgramAccessInfo() const;

    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;
    void detailEntryBrowserEntryInfoIsUpdated(
        QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info) override;
    void detailEntryBrowserRequestPresentError(
        QVDetailEntryInfoBrowser& browser, const platform::Error& error) override;

private:
    explicit TVChannelWithEPGProgramInAir(std::shared_ptr<QVContentManager> manager);
    void informDelegate(const std::function<void(TVChannelWithEPGProgramInAirDelegate&)>& call);

    const std::shared_ptr<QVContentManager> manager_;
    const std::shared_ptr<TVChannelContainerBrowser> tvChannelBrowser_;
    const std::shared_ptr<EPGProgramDetailsBrowser> epgProgramBrowser_;
    mutable std::recursive_mutex lock_;
    Delegate delegate_;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    std::shared_ptr<AccessInfo> tvChannelAccessInfo_;  // guarded by lock_
    std::shared_ptr<AccessInfo> epgProgramAccessInfo_;  // guarded by lock_
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_
};
