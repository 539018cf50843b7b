/*
 * Pairs a channel lineup with one guide browser per channel, and answers questions about channels
 * and their programmes. Channel reads go to the root; programme reads go to the child at the
 * channel's index, which gets its login on first use. Two time windows are kept here so that they
 * reach the guides already held as well as those made later. Reports from a guide are passed on
 * with the channel they belong to, looked up in the root at that moment.
 */
#include "browsing/composites/TVChannelLineupWithEPGBrowser.h"

#include <utility>

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"

namespace {
// Gives null for a null entry and for one of another type, so callers must check the result.
std::shared_ptr<TVChannelLineupBrowserEntryInfo> asChannel(std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    return std::dynamic_pointer_cast<TVChannelLineupBrowserEntryInfo>(std::move(entry));
}
}  // namespace

std::shared_ptr<TVChannelLineupWithEPGBrowser> TVChannelLineupWithEPGBrowser::tvChannelLineupWithEPGBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<TVChannelLineupWithEPGBrowser>(new TVChannelLineupWithEPGBrowser(std::move(manager)));
}

TVChannelLineupWithEPGBrowser::TVChannelLineupWithEPGBrowser(std::shared_ptr<QVContentManager> manager)
    : CompositeRootBrowser(std::move(manager))
{
}

TVChannelLineupWithEPGBrowser::~TVChannelLineupWithEPGBrowser() = default;

void TVChannelLineupWithEPGBrowser::defineEPGStartDate(
    std::optional<platform::Date> startDate, std::optional<platform::Date> endDate)
{
    // The lock is recursive, which lets childBrowsers() take it again inside withLock. The
    // returned list owns its guides, so they stay alive through the loop below even if the root is
    // reset meanwhile.
    const auto guides = withLock([&] {
        epgWindow_ = { startDate, endDate };
        return childBrowsers();
    });
    for (const auto& guide : guides)
        guide->defineEPGStartDate(startDate, endDate);
}

void TVChannelLineupWithEPGBrowser::defineRetentionWindow(
    std::optional<platform::Date> start, std::optional<platform::Date> end)
{
    // Kept apart from the EPG window: setting one leaves the other as it was. Either bound may be
    // empty and is handed on that way.
    const auto guides = withLock([&] {
        retentionWindow_ = { start, end };
        return childBrowsers();
    });
    for (const auto& guide : guides)
        guide->defineRetentionWindow(start, end);
}

void TVChannelLineupWithEPGBrowser::prepareNewChild(TVChannelContainerBrowser& guide)
{
    // Both windows are copied under one hold of the lock, so a start is never paired with the end
    // of another call. The base calls this before it initialises the guide, which therefore has
    // its windows before its target.
    const auto [window, retention] = withLock([&] { return std::pair(epgWindow_, retentionWindow_); });
    guide.defineEPGStartDate(window.start, window.end);  // no login yet: only stored
    guide.defineRetentionWindow(retention.start, retention.end);
}

std::shared_ptr<ContentContainerBrowserEntryInfo> TVChannelLineupWithEPGBrowser::entryOfNewChild(int32_t index)
{
    // An index can be reported again. Without this check the new record would overwrite the old
    // one, and the guide in it would be released without being uninitialised.
    if (hasChildAtIndex(index)) return nullptr;
    // Posters skipped: making the records must not fetch every channel's logo.
    return rootBrowser()->getContentContainerEntryAtIndex(index, false, true);
}

std::shared_ptr<TVChannelLineupBrowserEntryInfo> TVChannelLineupWithEPGBrowser::getTVChannelForIndex(int32_t index)
{
    // Reads the root alone, so asking for a channel does not start its guide's fetch.
    return readRoot([&](TVChannelLineupContainerBrowser& lineup) {
        return asChannel(lineup.getContentContainerEntryAtIndex(index));
    });
}

std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame> TVChannelLineupWithEPGBrowser::getEPGProgramsForChannelAtIndex(
    int32_t index, platform::Date startTime, platform::Date endTime)
{
    // Uses the default index rule, below the count of children. With guides at 0, 1 and 5 the
    // count is 3: index 5 is refused, and index 2 passes the rule but finds no guide. Both give
    // null.
    return readChild(index, std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame>(),
        [&](TVChannelContainerBrowser& guide) { return guide.getTVChannelEPGInTimeFrame(startTime, endTime); });
}

std::shared_ptr<ContentContainerBrowserEntryInfo> TVChannelLineupWithEPGBrowser::getEPGProgramForChannelIndex(
    int32_t index, platform::Date date)
{
    // With anyChild the key alone decides, so in a set holding 0, 1 and 5, index 5 is found.
    return readChild(
        index, std::shared_ptr<ContentContainerBrowserEntryInfo>(),
        [&](TVChannelContainerBrowser& guide) { return guide.getTVChannelEPGProgramForDate(date); },
        ChildIndex::anyChild);
}

std::shared_ptr<ContentContainerBrowserEntryInfo> TVChannelLineupWithEPGBrowser::getEPGProgramAtIndex(
    int32_t programme, int32_t channel)
{
    return readChild(
        channel, std::shared_ptr<ContentContainerBrowserEntryInfo>(),
        [&](TVChannelContainerBrowser& guide) { return guide.getContentContainerEntryAtIndex(programme, true); },
        ChildIndex::anyChild);
}

int32_t TVChannelLineupWithEPGBrowser::getTVChannelIndexWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo)
{
    return readRoot([&](TVChannelLineupContainerBrowser& lineup) {
        return lineup.getContentContainerEntryIndexForEntryWithAccessInfo(accessInfo);
    });
}

int32_t TVChannelLineupWithEPGBrowser::getEPGProgramIndexWithAccessInfo(
    const std::shared_ptr<AccessInfo>& accessInfo, int32_t channel)
{
    // The answer is -1 when the channel has no guide. The cast makes the result type int32_t, as
    // it is deduced from this argument. Like the other guide reads, a first search hands over the
    // login and so starts the fetch.
    return readChild(
        channel, int32_t(-1),
        [&](TVChannelContainerBrowser& guide) {
            return guide.getContentContainerEntryIndexForEntryWithAccessInfo(accessInfo);
        },
        ChildIndex::anyChild);
}

std::shared_ptr<TVChannelLineupBrowserEntryInfo> TVChannelLineupWithEPGBrowser::channelOfReportingBrowser(
    QVContentContainerBrowser& browser)
{
    // One hold of the lock covers both steps, so another thread cannot drop the guide between
    // finding its index and reading its channel. Null means that the guide is no longer held or
    // that the root has no channel entry there.
    return withLock([&]() -> std::shared_ptr<TVChannelLineupBrowserEntryInfo> {
        const auto index = indexOfReportingBrowser(browser);
        if (!index) return nullptr;
        return asChannel(rootBrowser()->getContentContainerEntryAtIndex(*index, false));
    });
}

void TVChannelLineupWithEPGBrowser::passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info)
{
    informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
        delegate.tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(*this, info);
    });
}

void TVChannelLineupWithEPGBrowser::passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    auto channel = asChannel(std::move(entry));
    // An entry that is not a channel is not announced.
    if (!channel) return;
    informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
        delegate.tvChannelLineupWithEPGBrowserChannelIsUpdated(*this, channel);
    });
}

void TVChannelLineupWithEPGBrowser::passOnChildInfo(
    QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    auto channel = channelOfReportingBrowser(child);
    // Covers late reports from a dropped guide, and those a new guide makes while being
    // initialised, since it is recorded after that.
    if (!channel) return;
    informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
        delegate.tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(*this, channel, info);
    });
}

void TVChannelLineupWithEPGBrowser::passOnChildEntry(
    QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    auto channel = channelOfReportingBrowser(child);
    if (!channel) return;
    informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
        // The entry is forwarded as it came, without a cast or a null check; the channel is known
        // to be non-null here.
        delegate.tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(*this, channel, entry);
    });
}

void TVChannelLineupWithEPGBrowser::passOnError(const platform::Error& error)
{
    informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
        delegate.tvChannelLineupWithEPGBrowserRequestPresentError(*this, error);
    });
}
