#pragma once

#include <memory>
#include <optional>

#include "browsing/browsers/TVChannelContainerBrowser.h"
#include "browsing/browsers/TVChannelContainerBrowserWithState.h"
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/composites/CompositeRootBrowser.h"
#include "browsing/composites/TVChannelLineupWithEPGBrowserDelegate.h"
#include "platform/Value.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class EPGProgramsBrowserEntryInfoInTimeFrame;
class QVContentManager;
class TVChannelLineupBrowserEntryInfo;

// What the line-up composite is made of; see CompositeRootBrowser.
struct TVChannelLineupWithEPGBrowserTraits {
    using DelegateInterface = TVChannelLineupWithEPGBrowserDelegate;
    static constexpr bool keepsEveryDelegate = true;
    static constexpr auto browserOf = &TVChannelContainerBrowserWithState::channelBrowser;
    static constexpr auto storeBrowser = &TVChannelContainerBrowserWithState::setChannelBrowser;
    static constexpr auto makeRoot = &TVChannelLineupContainerBrowser::tvChannelLineupContainerBrowser;
    static constexpr auto makeChild = &TVChannelContainerBrowser::tvChannelContainerBrowser;
};

// The live-TV guide: the channel line-up and one guide browser per channel, all sharing one time
// window. A channel's guide browser is made when its line-up page arrives but fetches nothing until
// the channel is first asked for through one of the channel getters. Reports go to every
// registered delegate, in registration order; the delegates stay registered when the browser is
// uninitialised. A logout uninitialises every guide browser. Changing the restriction flag drops
// every guide browser, so only those made afterwards take the new flag.
//
// A setting that every guide browser shares (the guide's start, the retention window) is added in
// three steps: a field stored under the composite's lock (`withLock`, which also returns the guide
// browsers held then through `childBrowsers()`), handed to each of those outside the lock, and one
// line in `prepareNewChild` that hands it to every guide browser made afterwards.
class TVChannelLineupWithEPGBrowser
    : public CompositeRootBrowser<TVChannelLineupWithEPGBrowser, TVChannelLineupContainerBrowser,
          TVChannelContainerBrowserWithState, TVChannelContainerBrowser, TVChannelLineupWithEPGBrowserTraits> {
public:
    static std::shared_ptr<TVChannelLineupWithEPGBrowser> tvChannelLineupWithEPGBrowser(
        std::shared_ptr<QVContentManager> manager);
    ~TVChannelLineupWithEPGBrowser() override;

    // Moves the window of every guide browser; those already accessed refetch.
    void defineEPGStartDate(std::optional<platform::Date> startDate, std::optional<platform::Date> endDate);

    // The time window the screen shows: every guide browser, those held and those made later, lets
    // go the programmes outside it plus a margin (see TVChannelContainerBrowser) and fetches them
    // again when asked. No bounds keep every programme. Not the guide's start (defineEPGStartDate).
    void defineRetentionWindow(std::optional<platform::Date> start, std::optional<platform::Date> end);

    std::shared_ptr<ContentContainerBrowserInfo> getTVChannelLineup() { return rootContainerInfo(); }
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> getTVChannelForIndex(int32_t index);
    // The channel getters: each gives the channel its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> getTVChannelExtendedInfoForChannelAtIndex(int32_t index)
    {
        return childInfoForIndex(index);
    }
    std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame> getEPGProgramsForChannelAtIndex(
        int32_t index, platform::Date startTime, platform::Date endTime);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getEPGProgramForChannelIndex(int32_t index, platform::Date date);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getEPGProgramAtIndex(int32_t programme, int32_t channel);
    int32_t getTVChannelIndexWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo);
    int32_t getEPGProgramIndexWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo, int32_t channel);

    std::shared_ptr<TVChannelLineupContainerBrowser> channelsBrowser() const { return rootBrowser(); }
    // The number of guide browsers (one per line-up entry delivered since the last reset).
    int32_t countOfChannelBrowsers() const { return countOfChildBrowsers(); }

private:
    struct EPGWindow {
        std::optional<platform::Date> start;
        std::optional<platform::Date> end;
    };

    explicit TVChannelLineupWithEPGBrowser(std::shared_ptr<QVContentManager> manager);

    std::shared_ptr<ContentContainerBrowserEntryInfo> entryOfNewChild(int32_t index) override;
    void prepareNewChild(TVChannelContainerBrowser& guide) override;
    void releaseChildrenAtLogout(const Records& dropped) override { Children::uninitializeAll(dropped); }
    void passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void passOnChildInfo(QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void passOnChildEntry(
        QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void passOnError(const platform::Error& error) override;
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> channelOfReportingBrowser(QVContentContainerBrowser& browser);

    EPGWindow epgWindow_;  // guarded by the composite's lock
    EPGWindow retentionWindow_;  // guarded by the composite's lock
};
