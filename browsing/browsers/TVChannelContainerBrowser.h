#pragma once

#include <optional>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowser.h"
#include "platform/Value.h"

class EPGProgramsBrowserEntryInfoInTimeFrame;

// The guide of one channel for a time window, in pages of 100 programmes: answers which programmes
// fall into a window and which one runs at a date, fetching further pages until the window is
// covered. The window goes out with every page as "startDate" and "endDate", milliseconds since
// 1970 (a date before 1970 counts as 0, and 0 is left out).
//
// The retention window is the time the screen shows: programmes that end before its start less a
// margin or begin after its end plus the margin are let go (the margin is the window's own length
// on each side; with one bound only, none), also from each page merged later. A programme let go
// keeps its index; the getters by index, by date and by time window answer nothing for it and fetch
// its page again (see QVContentContainerBrowser).
class TVChannelContainerBrowser : public QVContentContainerBrowser {
public:
    static std::shared_ptr<TVChannelContainerBrowser> tvChannelContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

    // Sets the window and refreshes (without a login the window is only stored).
    void defineEPGStartDate(std::optional<platform::Date> startDate, std::optional<platform::Date> endDate);
    // Sets the retention window and lets go at once what lies outside; no bounds keep everything.
    void defineRetentionWindow(std::optional<platform::Date> start, std::optional<platform::Date> end);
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
    bool mustRetainChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
    void childPageIsMerged(int32_t page, int32_t first, int32_t count) override;
    void childPagesDidReset() override { pageSpans_.clear(); }

private:
    void storeWindow(std::optional<platform::Date> startDate, std::optional<platform::Date> endDate);
    // Fetches again the pages with programmes let go that may meet first <= date <= last, for the
    // programmes that do (under the lock).
    void requestDroppedPagesMeeting(platform::Date first, platform::Date last);

    // The dates a merged page covers, kept when its programmes are let go.
    struct PageSpan {
        std::optional<platform::Date> start;  // of its earliest programme
        std::optional<platform::Date> end;  // of its latest programme
        std::optional<platform::Date> lastStart;  // the start of its last programme
    };
    std::vector<PageSpan> pageSpans_;  // by page number; guarded by the browser lock
    std::optional<platform::Date> retentionStart_;  // guarded by the browser lock
    std::optional<platform::Date> retentionEnd_;  // guarded by the browser lock

    std::optional<platform::Value::Dictionary> browseFlags_;  // guarded by the browser lock
    std::optional<platform::Date> requestedDate_;  // guarded by the browser lock
};
