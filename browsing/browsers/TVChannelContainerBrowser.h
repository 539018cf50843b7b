#pragma once

#include <optional>

#include "browsing/browsers/QVContentContainerBrowser.h"
#include "platform/Value.h"

class EPGProgramsBrowserEntryInfoInTimeFrame;

// The guide of one channel for a time window, in pages of 100 programmes: answers which programmes
// fall into a window and which one runs at a date, fetching further pages until the window is
// covered. The window goes out with every page as "startDate" and "endDate", milliseconds since
// 1970 (a date before 1970 counts as 0, and 0 is left out).
class TVChannelContainerBrowser : public QVContentContainerBrowser {
public:
    static std::shared_ptr<TVChannelContainerBrowser> tvChannelContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

    // Sets the window and refreshes (without a login the window is only stored).
    void defineEPGStartDate(std::optional<platform::Date> startDate, std::optional<platform::Date> endDate);
    void changeBrowsedObjectWithNewAccessInfo(std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title,
        std::optional<platform::Date> startDate, std::optional<platform::Date> endDate);
    using QVContentContainerBrowser::changeBrowsedObjectWithNewAccessInfo;

    // The programmes found so far that meet the window (more arrive through the delegate), or none
    // when the browser holds no container.
    std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame> getTVChannelEPGInTimeFrame(
        platform::Date startDate, platform::Date endDate);
    // The programme running at the date (at a boundary the ending one), or none.
    std::shared_ptr<ContentContainerBrowserEntryInfo> getTVChannelEPGProgramForDate(platform::Date date);
    bool requestEPGProgramsUntilDate(platform::Date date);
    std::optional<platform::Date> startDateOfLatestShedule();

    std::optional<platform::Value::Dictionary> browseFlags() const;
    std::optional<platform::Date> requestedDate() const;

    // Milliseconds since 1970 as the wire wants them; dates before 1970 clamp to 0.
    static uint64_t millisecondsSince1970(platform::Date date);

protected:
    explicit TVChannelContainerBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info) override;
    EntryFactory containerClass() const override;
    int64_t cacheFlagsForGetRequest() const override { return 4099; }
    int64_t cacheFlagsForBrowseRequest() const override { return 4099; }
    std::optional<platform::Value::Dictionary> additionalBrowseParameters() override;
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
    bool mustRequestMoreEntries() override;
    void entireContainerIsCollected() override;
    void contentContainerDidReset() override;

private:
    void storeWindow(std::optional<platform::Date> startDate, std::optional<platform::Date> endDate);

    std::optional<platform::Value::Dictionary> browseFlags_;  // guarded by the browser lock
    std::optional<platform::Date> requestedDate_;  // guarded by the browser lock
};
