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
#include "browsing/browsers/TVChannelContainerBrowserWithState.h"
#include "browsing/composites/CompositeBrowserProtocol.h"
#include "browsing/composites/CompositeChildBrowsers.h"
#include "browsing/composites/TVChannelLineupWithEPGBrowserDelegate.h"
#include "platform/Value.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class EPGProgramsBrowserEntryInfoInTimeFrame;
class QVContentManager;
class TVChannelLineupBrowserEntryInfo;
class TVChannelLineupContainerBrowser;
class TVChannelLineupWithEPGBrowser;
class TVChannelContainerBrowser;

// The live-TV guide: the channel line-up and one guide browser per channel, all sharing one time
// window. A channel's guide browser is made when its line-up page arrives but fetches nothing until
// the channel is first asked for through one of the channel getters. Reports go to every
// registered delegate, in registration order.
class TVChannelLineupWithEPGBrowser : public CompositeBrowserProtocol,
                                      public QVContentContainerBrowserDelegate,
                                      public std::enable_shared_from_this<TVChannelLineupWithEPGBrowser> {
public:
    using Delegate = std::weak_ptr<TVChannelLineupWithEPGBrowserDelegate>;

    static std::shared_ptr<TVChannelLineupWithEPGBrowser> tvChannelLineupWithEPGBrowser(
        std::shared_ptr<QVContentManager> manager);
    ~TVChannelLineupWithEPGBrowser() override;

    void initializeBrowser(Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    void uninitializeBrowser() override;
    // Drops every guide browser and re-targets the line-up (whatever `refresh` says); only guide
    // browsers made afterwards take the new flag.
    void collectRestrictedContent(int32_t mustCollect, bool refresh) override;
    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login) override;
    void changeBrowsedObjectWithNewAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title) override;
    void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog) override;
    // Moves the window of every guide browser; those already accessed refetch.
    void defineEPGStartDate(std::optional<platform::Date> startDate, std::optional<platform::Date> endDate);
    void didReceiveMemoryWarning() override;

    std::shared_ptr<ContentContainerBrowserInfo> getTVChannelLineup();
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> getTVChannelForIndex(int32_t index);
    // The channel getters: each gives the channel its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> getTVChannelExtendedInfoForChannelAtIndex(int32_t index);
    std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame> getEPGProgramsForChannelAtIndex(
        int32_t index, platform::Date startTime, platform::Date endTime);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getEPGProgramForChannelIndex(int32_t index, platform::Date date);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getEPGProgramAtIndex(int32_t programme, int32_t channel);
    int32_t getTVChannelIndexWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo);
    int32_t getEPGProgramIndexWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo, int32_t channel);

    // The same delegate may be registered twice; one unregistration removes one reference.
    void registerAsDelegate(Delegate delegate);
    void unRegisterAsDelegate(const std::shared_ptr<TVChannelLineupWithEPGBrowserDelegate>& delegate);

    int32_t mustCollectRestrictedContent() const { return mustCollectRestrictedContent_; }
    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }
    std::shared_ptr<TVChannelLineupContainerBrowser> channelsBrowser() const { return channelsBrowser_; }
    std::shared_ptr<QVContentEntryLogin> loginEntry() const;
    // The number of guide browsers (one per line-up entry delivered since the last reset).
    int32_t countOfChannelBrowsers() const;

    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;
    void contentContainerNewEntriesAreAdded(
        QVContentContainerBrowser& browser, const std::vector<int32_t>& added) override;

private:
    using Children = CompositeChildBrowsers<TVChannelContainerBrowserWithState, TVChannelContainerBrowser,
        &TVChannelContainerBrowserWithState::channelBrowser, &TVChannelContainerBrowserWithState::setChannelBrowser>;
    using Records = Children::Records;
    explicit TVChannelLineupWithEPGBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<TVChannelContainerBrowser> getBrowserForChannelAtIndex(int32_t index);
    void setBrowser(std::shared_ptr<TVChannelContainerBrowser> browser, int32_t index);
    bool isIndexOfRecord(int32_t index) const;  // 0 <= index < count of records
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> channelOfReportingBrowser(QVContentContainerBrowser& browser);
    void informDelegates(const std::function<void(TVChannelLineupWithEPGBrowserDelegate&)>& call);

    const std::shared_ptr<QVContentManager> manager_;
    const std::shared_ptr<TVChannelLineupContainerBrowser> channelsBrowser_;
    std::atomic<int32_t> mustCollectRestrictedContent_ { 1 };
    mutable std::recursive_mutex lock_;
    std::vector<Delegate> delegates_;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    Children channelContentBrowsers_;  // guarded by lock_
    std::shared_ptr<AccessInfo> rootAccessInfo_;  // guarded by lock_
    std::optional<std::string> rootTitle_;  // guarded by lock_
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_
    std::optional<platform::Date> startDateForChannelBrowsers_;  // guarded by lock_
    std::optional<platform::Date> endDateForChannelBrowsers_;  // guarded by lock_
};
