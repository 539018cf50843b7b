#include "browsing/browsers/TVChannelContainerBrowser.h"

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
    return typeid(*child) == typeid(QVContentEntryInfoTVChannelShedule);
}

void TVChannelContainerBrowser::storeWindow(
    std::optional<platform::Date> startDate, std::optional<platform::Date> endDate)
{
    std::lock_guard guard(browserLock());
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
    storeWindow(startDate, endDate);
    refresh();
}

void TVChannelContainerBrowser::changeBrowsedObjectWithNewAccessInfo(std::shared_ptr<AccessInfo> accessInfo,
    std::optional<std::string> title, std::optional<platform::Date> startDate, std::optional<platform::Date> endDate)
{
    storeWindow(startDate, endDate);
    QVContentContainerBrowser::changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void TVChannelContainerBrowser::contentContainerDidReset()
{
    std::lock_guard guard(browserLock());
    QVContentContainerBrowser::contentContainerDidReset();
    requestedDate_.reset();
}

void TVChannelContainerBrowser::entireContainerIsCollected()
{
    std::lock_guard guard(browserLock());
    requestedDate_.reset();
}

std::optional<platform::Date> TVChannelContainerBrowser::startDateOfLatestShedule()
{
    std::lock_guard guard(browserLock());
    auto container = contentContainer();
    if (!container) return std::nullopt;
    auto last = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(
        container->childEntryAtIndex(container->childEntriesCount() - 1));
    if (!last) return std::nullopt;
    return last->getStartDate();
}

bool TVChannelContainerBrowser::mustRequestMoreEntries()
{
    std::lock_guard guard(browserLock());
    if (!requestedDate_) return false;
    const auto latest = startDateOfLatestShedule();
    if (!latest) return true;
    if (*requestedDate_ > *latest) return true;
    requestedDate_.reset();
    return false;
}

bool TVChannelContainerBrowser::requestEPGProgramsUntilDate(platform::Date date)
{
    std::lock_guard guard(browserLock());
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
    if (container->childEntriesCount() == 0) {
        requestEPGProgramsUntilDate(endDate);
        return result;
    }
    bool covered = false;
    for (int32_t i = 0; i < container->childEntriesCount(); ++i) {
        auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(container->childEntryAtIndex(i));
        if (!programme) continue;
        const auto start = programme->getStartDate();
        const auto end = programme->getEndDate();
        if (!start || !end || !QVUtils::isTimeWindowsWithStartDate(*start, *end, startDate, endDate)) continue;
        auto snapshot
            = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(generateContentContainerEntryInfo(i, false, false));
        if (!snapshot) continue;
        result->addEpgProgram(snapshot);
        if (!result->startDate()) result->setStartDate(snapshot->startDate());
        result->setEndDate(snapshot->endDate());
        if (*end >= endDate) {
            covered = true;
            break;
        }
    }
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
        const platform::Date end { start->secondsSince1970 + programme->getDuration() };
        if (QVUtils::isDate(date, *start, end)) return getContentContainerEntryAtIndex(i);
    }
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
