/*
 * Keeps one channel's guide as a paged list of programmes and answers time queries from whatever
 * is held now, asking for the rest. A query walks the held programmes in index order. What it
 * lacks is fetched in two ways: a target date makes the base class go on to further pages, and the
 * recorded time span of each merged page tells which pages with dropped programmes to fetch again.
 * The browse window, the retention bounds, the page spans and the target date are shared state
 * under the browser lock, which is taken again by nested calls and so must be re-entrant. The
 * getters take the container's entry lock after it, and that order has to stay.
 */
#include "browsing/browsers/TVChannelContainerBrowser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/util/QVUtils.h"

std::shared_ptr<TVChannelContainerBrowser> TVChannelContainerBrowser::tvChannelContainerBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    // The constructor is protected, so std::make_shared cannot reach it. Registration needs the
    // finished shared pointer and therefore cannot move into the constructor.
    std::shared_ptr<TVChannelContainerBrowser> browser(new TVChannelContainerBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

TVChannelContainerBrowser::TVChannelContainerBrowser(std::shared_ptr<QVContentManager> manager)
    : QVContentContainerBrowser(std::move(manager), 6, 100)
{
}

uint64_t TVChannelContainerBrowser::millisecondsSince1970(platform::Date date)
{
    const double ms = date.secondsSince1970 * 1000.0;
    if (!(ms > 0)) return 0;  // before 1970 (or not a number): never an unsigned wrap-around
    // As a double the maximum rounds up to 2^64, so whatever passes this test is below 2^64 and
    // the cast that follows is defined.
    if (ms >= static_cast<double>(std::numeric_limits<uint64_t>::max())) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(ms);
}

std::shared_ptr<QVContentEntryContainer> TVChannelContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentContainerTVChannel::qvContentContainerTVChannel(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

QVContentContainerBrowser::EntryFactory TVChannelContainerBrowser::containerClass() const
{
    return &QVContentContainerTVChannel::qvContentEntry;
}

std::optional<platform::Value::Dictionary> TVChannelContainerBrowser::additionalBrowseParameters()
{
    std::lock_guard guard(browserLock());
    return browseFlags_;
}

bool TVChannelContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    // The child must not be null. The exact dynamic type is compared, so an object of a derived
    // class would be refused too.
    const QVContentEntry& entry = *child;
    return typeid(entry) == typeid(QVContentEntryInfoTVChannelShedule);
}

void TVChannelContainerBrowser::storeWindow(
    std::optional<platform::Date> startDate, std::optional<platform::Date> endDate)
{
    std::lock_guard guard(browserLock());
    // Starts from an empty dictionary, so a bound that is no longer given does not survive from
    // the previous window. A start 1.5 seconds after 1970 goes out as the text "1500".
    platform::Value::Dictionary flags;
    if (startDate) {
        if (const uint64_t ms = millisecondsSince1970(*startDate); ms != 0) flags["startDate"] = std::to_string(ms);
    }
    if (endDate) {
        if (const uint64_t ms = millisecondsSince1970(*endDate); ms != 0) flags["endDate"] = std::to_string(ms);
    }
    browseFlags_ = std::move(flags);
}

void TVChannelContainerBrowser::defineEPGStartDate(
    std::optional<platform::Date> startDate, std::optional<platform::Date> endDate)
{
    // The window has to be stored before the refresh, because the requests read it through
    // additionalBrowseParameters.
    storeWindow(startDate, endDate);
    refresh();
}

void TVChannelContainerBrowser::defineRetentionWindow(
    std::optional<platform::Date> start, std::optional<platform::Date> end)
{
    {
        // Both bounds change under one lock, so no reader holding it sees the new start with the
        // old end.
        std::lock_guard guard(browserLock());
        retentionStart_ = start;
        retentionEnd_ = end;
    }
    dropChildEntriesOutsideRetention();
}

bool TVChannelContainerBrowser::mustRetainChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    if (!retentionStart_ && !retentionEnd_) return true;
    auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(child);
    // Entries that are no programmes, and below those without both dates, cannot be placed in time
    // and are kept.
    if (!programme) return true;
    const auto start = programme->getStartDate();
    const auto end = programme->getEndDate();
    if (!start || !end) return true;
    // With bounds at 10000 and 13600 seconds the margin is 3600: a programme is let go if it ends
    // before 6400 or starts after 17200. The maximum keeps reversed bounds from giving a negative
    // margin.
    const double margin = retentionStart_ && retentionEnd_
        ? std::max(0.0, retentionEnd_->secondsSince1970 - retentionStart_->secondsSince1970)
        : 0.0;
    if (retentionStart_ && end->secondsSince1970 < retentionStart_->secondsSince1970 - margin) return false;
    if (retentionEnd_ && start->secondsSince1970 > retentionEnd_->secondsSince1970 + margin) return false;
    return true;
}

// Notes the time span of a page while its programmes are still held. Once they are let go the
// container returns none for their indexes, and this record is all that tells which page covers a
// date.
void TVChannelContainerBrowser::childPageIsMerged(int32_t page, int32_t first, int32_t count)
{
    auto container = contentContainer();
    if (!container || page < 0) return;
    PageSpan span;
    for (int32_t position = first; position < first + count; ++position) {
        auto programme
            = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(container->childEntryAtIndex(position));
        if (!programme) continue;
        const auto start = programme->getStartDate();
        const auto end = programme->getEndDate();
        if (start && (!span.start || *start < *span.start)) span.start = start;
        if (end && (!span.end || *end > *span.end)) span.end = end;
        // Taken by position, not by comparison: this is the start of the last programme in the
        // page that has one, which startDateOfLatestShedule falls back on.
        if (start) span.lastStart = start;
    }
    // Grows only, since a page can be merged after a higher-numbered one. Skipped numbers hold
    // empty spans, which the readers pass over.
    if (pageSpans_.size() <= size_t(page)) pageSpans_.resize(size_t(page) + 1);
    pageSpans_[size_t(page)] = span;
}

void TVChannelContainerBrowser::requestDroppedPagesMeeting(platform::Date first, platform::Date last)
{
    for (size_t page = 0; page < pageSpans_.size(); ++page) {
        const auto& span = pageSpans_[page];
        // Both ends count as meeting: a page spanning 18:00 to 20:00 is considered for a query
        // from 20:00 on, but not for one from 20:01 on.
        if (!span.start || !span.end || *span.end < first || *span.start > last) continue;
        if (droppedCountOfPageLocked(int32_t(page)) == 0) continue;
        // The dates are captured by value, so the predicate stays valid after this function has
        // returned. It narrows the request from the whole page to the programmes that meet the
        // range themselves.
        requestDroppedPage(int32_t(page), [first, last](const std::shared_ptr<QVContentEntry>& child, int32_t) {
            auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(child);
            if (!programme) return false;
            const auto start = programme->getStartDate();
            const auto end = programme->getEndDate();
            return start && end && *start <= last && *end >= first;
        });
    }
}

void TVChannelContainerBrowser::changeBrowsedObjectWithNewAccessInfo(std::shared_ptr<AccessInfo> accessInfo,
    std::optional<std::string> title, std::optional<platform::Date> startDate, std::optional<platform::Date> endDate)
{
    // Stored before the base class switches objects, so that requests for the new object carry the
    // new window and not the previous one.
    storeWindow(startDate, endDate);
    QVContentContainerBrowser::changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void TVChannelContainerBrowser::contentContainerDidReset()
{
    std::lock_guard guard(browserLock());
    QVContentContainerBrowser::contentContainerDidReset();
    // A target date left from the old content would make mustRequestMoreEntries ask for pages of
    // the new one that nobody wanted.
    requestedDate_.reset();
}

void TVChannelContainerBrowser::entireContainerIsCollected()
{
    std::lock_guard guard(browserLock());
    // With no pages left, a target date beyond the guide's end could not be reached any more and
    // would keep mustRequestMoreEntries answering true.
    requestedDate_.reset();
}

std::optional<platform::Date> TVChannelContainerBrowser::startDateOfLatestShedule()
{
    std::lock_guard guard(browserLock());
    auto container = contentContainer();
    if (!container) return std::nullopt;
    // An empty container gives index -1, for which no child is returned, so the search goes on in
    // the page spans.
    auto last = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(
        container->childEntryAtIndex(container->childEntriesCount() - 1));
    if (last) return last->getStartDate();
    // The last programme was let go: its page still knows when it starts.
    for (auto span = pageSpans_.rbegin(); span != pageSpans_.rend(); ++span) {
        if (span->lastStart) return span->lastStart;
    }
    return std::nullopt;
}

// Tells whether paging must go on to reach the target date. With a target of 20:00 and a last
// programme starting at 18:00 it must; once the last one starts at 20:00 or later the target is
// cleared and paging stops.
bool TVChannelContainerBrowser::mustRequestMoreEntries()
{
    std::lock_guard guard(browserLock());
    if (!requestedDate_) return false;
    const auto latest = startDateOfLatestShedule();
    // Without any known start there is nothing to compare with, so the target stays open.
    if (!latest) return true;
    if (*requestedDate_ > *latest) return true;
    requestedDate_.reset();
    return false;
}

bool TVChannelContainerBrowser::requestEPGProgramsUntilDate(platform::Date date)
{
    std::lock_guard guard(browserLock());
    // Only ever moves the target later: asking for 18:00 while 20:00 is pending leaves 20:00, so
    // overlapping queries do not cut each other short. It is set before the request because
    // mustRequestMoreEntries decides by it.
    if (!requestedDate_ || *requestedDate_ < date) requestedDate_ = date;
    requestMoreEntries(0);
    return true;
}

std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame> TVChannelContainerBrowser::getTVChannelEPGInTimeFrame(
    platform::Date startDate, platform::Date endDate)
{
    std::lock_guard guard(browserLock());
    auto container = contentContainer();
    if (!container) return nullptr;
    std::lock_guard containerGuard(container->entryLock());
    auto result = std::make_shared<EPGProgramsBrowserEntryInfoInTimeFrame>();
    result->setEpgPrograms({});
    // With nothing held yet the caller gets an empty result, not null; null is kept for a browser
    // without a container.
    if (container->childEntriesCount() == 0) {
        requestEPGProgramsUntilDate(endDate);
        return result;
    }
    bool covered = false;
    // Whether the programmes met so far follow each other without a gap from the window's start.
    bool unbroken = true;
    std::optional<platform::Date> reached;
    for (int32_t i = 0; i < container->childEntriesCount(); ++i) {
        auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(container->childEntryAtIndex(i));
        if (!programme) continue;
        const auto start = programme->getStartDate();
        const auto end = programme->getEndDate();
        if (!start || !end || !QVUtils::isTimeWindowsWithStartDate(*start, *end, startDate, endDate)) continue;
        // Detects a hole, such as programmes let go in the middle. In a window from 18:00 with
        // programmes 18:00 to 19:00 and 20:00 to 21:00, the second starts after the 19:00 reached
        // so far. The first programme is measured against the window's start instead.
        if (reached ? *start > *reached : *start > startDate) unbroken = false;
        // Moved on before the snapshot is made, so a programme that yields no snapshot is not
        // mistaken for a gap.
        reached = end;
        auto snapshot
            = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(generateContentContainerEntryInfo(i, false, false));
        if (!snapshot) continue;
        result->addEpgProgram(snapshot);
        // The result's dates come from the programmes found, not from the query: the start of the
        // first and the end of the last snapshot added. They may lie outside the window, or stay
        // unset when none was added.
        if (!result->startDate()) result->setStartDate(snapshot->startDate());
        result->setEndDate(snapshot->endDate());
        // Stopping here relies on the programmes being in time order by index.
        if (*end >= endDate) {
            covered = true;
            break;
        }
    }
    // Programmes let go inside the window are fetched again: for a gap, anywhere in the window; else
    // only after the last one held (never again for a window reaching past the guide's end).
    if (!unbroken || !reached)
        requestDroppedPagesMeeting(startDate, endDate);
    else if (!covered)
        requestDroppedPagesMeeting(platform::Date { reached->secondsSince1970 + 0.001 }, endDate);
    // Concerns the end of the window only. A gap further inside with the end covered is left to
    // the dropped pages above and does not move the target date.
    if (!covered) requestEPGProgramsUntilDate(endDate);
    return result;
}

std::shared_ptr<ContentContainerBrowserEntryInfo> TVChannelContainerBrowser::getTVChannelEPGProgramForDate(
    platform::Date date)
{
    std::lock_guard guard(browserLock());
    auto container = contentContainer();
    if (!container) return nullptr;
    std::lock_guard containerGuard(container->entryLock());
    const int32_t count = container->childEntriesCount();
    for (int32_t i = 0; i < count; ++i) {
        auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(container->childEntryAtIndex(i));
        if (!programme) continue;
        const auto start = programme->getStartDate();
        if (!start) continue;
        // The end is worked out from start and duration in seconds, so a programme without an end
        // date is still found here.
        const platform::Date end { start->secondsSince1970 + programme->getDuration() };
        // The lowest index wins: at 19:00, between programmes of 18:00 to 19:00 and 19:00 to
        // 20:00, the earlier one is returned.
        if (QVUtils::isDate(date, *start, end)) return getContentContainerEntryAtIndex(i);
    }
    // Uses the date as a window of no length. Only merged pages with programmes let go are asked
    // for; the target date is not touched, so pages not yet collected are not fetched by this
    // call.
    requestDroppedPagesMeeting(date, date);
    return nullptr;
}

std::optional<platform::Value::Dictionary> TVChannelContainerBrowser::browseFlags() const
{
    std::lock_guard guard(browserLock());
    return browseFlags_;
}

std::optional<platform::Date> TVChannelContainerBrowser::requestedDate() const
{
    std::lock_guard guard(browserLock());
    return requestedDate_;
}
