/*
 * Reads the times and texts of one guide programme from its content tree. Start, duration and end
 * are worked out on demand and cached, the end from the other two. Each cache access takes
 * scheduleLock_ briefly through the small accessors, and the tree is read outside that lock. The
 * text getters read the tree at each call and cache nothing.
 */
#include "client/model/QVContentEntryInfoTVChannelShedule.h"

#include <charconv>
#include <cmath>

#include "client/util/QVNumberFormatter.h"

namespace {

// 9999-12-31 23:59:59.999 UTC: later start dates are taken for garbage.
constexpr int64_t kLatestStartMilliseconds = 253402300799999;

// Reads the whole text as a count of milliseconds, leaving out white space at both ends. Negative
// values pass; getStartDate refuses them.
std::optional<int64_t> signedMilliseconds(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The integer route is exact, but it must use up the whole text. For "1500.7" it stops at the
    // point, and the decimal parser below takes over, whose result is cut to 1500.
    if (error == std::errc() && end == text.data() + text.size()) return value;
    auto number = QVNumberFormatter::numberWithString(text, QVNumberFormatter::Decimal);
    // The bound lies just under the int64_t limit of about 9.22e18, because converting a larger
    // double would be undefined.
    if (!number || std::fabs(*number) >= 9.2e18) return std::nullopt;
    return int64_t(*number);
}

}  // namespace

std::shared_ptr<QVContentEntryInfoTVChannelShedule>
QVContentEntryInfoTVChannelShedule::qvContentEntryInfoTVChannelShedule(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return makeEntry<QVContentEntryInfoTVChannelShedule>(
        22, "content", std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentEntryInfoTVChannelShedule::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentEntryInfoTVChannelShedule(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::optional<platform::Date> QVContentEntryInfoTVChannelShedule::getStartDate()
{
    // Only a found date is cached, so a missing or refused text is looked up again at the next
    // call.
    if (auto cached = sheduleStartDate()) return cached;
    auto text = getValueForTagWithPath("startDateTime");
    if (!text) return std::nullopt;
    auto milliseconds = signedMilliseconds(*text);
    if (!milliseconds || *milliseconds < 0 || *milliseconds > kLatestStartMilliseconds) return std::nullopt;
    // The integer division drops the fraction: 1700000000500 ms becomes 1700000000 s.
    platform::Date start { double(*milliseconds / 1000) };
    setSheduleStartDate(start);
    return start;
}

double QVContentEntryInfoTVChannelShedule::getDuration()
{
    // Zero doubles as the mark for "not read yet", so a real duration of 0 cannot be told from an
    // empty cache.
    if (double cached = sheduleDuration(); cached != 0) return cached;
    double duration = 0;
    // The number is limited to the int32_t range before it becomes a double; without the tag the
    // duration stays 0.
    if (auto text = getValueForTagWithPath("duration"))
        duration = double(QVNumberFormatter::saturatedInt32(QVNumberFormatter::integerWithString(*text)));
    setSheduleDuration(duration);
    return duration;
}

std::optional<platform::Date> QVContentEntryInfoTVChannelShedule::getEndDate()
{
    // A cached end wins over its parts: setting another start or duration later does not change it
    // until setSheduleEndDate replaces or clears it.
    if (auto cached = sheduleEndDate()) return cached;
    // Both getters lock scheduleLock_ themselves. It is a plain std::mutex, so it must not be held
    // across these calls.
    auto start = getStartDate();
    if (!start) return std::nullopt;
    // With a start of 1700000000 and a duration of 3600 the end is 1700003600. A programme without
    // a duration ends when it starts.
    platform::Date end { start->secondsSince1970 + getDuration() };
    setSheduleEndDate(end);
    return end;
}

std::optional<std::string> QVContentEntryInfoTVChannelShedule::getDetailInfo() const
{
    return valueForTagWithPathOr("description", "reducedDescription");
}

// The names come from other tags than in a VOD asset, which reads "castFirstName.value".
std::optional<std::string> QVContentEntryInfoTVChannelShedule::getCast() const
{
    return getValueForTagWithPath("castFirstLastName.value");
}

std::optional<std::string> QVContentEntryInfoTVChannelShedule::getDirector() const
{
    return getValueForTagWithPath("creditsFirstLastName.value");
}

std::optional<std::string> QVContentEntryInfoTVChannelShedule::getGenre() const
{
    return getValueForTagWithPath("category.value");
}

std::optional<std::string> QVContentEntryInfoTVChannelShedule::getSeriesId() const
{
    return getValueForTagWithPath("seriesId");
}

std::optional<std::string> QVContentEntryInfoTVChannelShedule::getChannelId() const
{
    return getValueForTagWithPath("channelId");
}

std::optional<platform::Date> QVContentEntryInfoTVChannelShedule::sheduleStartDate() const
{
    std::lock_guard guard(scheduleLock_);
    return sheduleStartDate_;
}

void QVContentEntryInfoTVChannelShedule::setSheduleStartDate(std::optional<platform::Date> date)
{
    std::lock_guard guard(scheduleLock_);
    sheduleStartDate_ = date;
}

std::optional<platform::Date> QVContentEntryInfoTVChannelShedule::sheduleEndDate() const
{
    std::lock_guard guard(scheduleLock_);
    return sheduleEndDate_;
}

void QVContentEntryInfoTVChannelShedule::setSheduleEndDate(std::optional<platform::Date> date)
{
    std::lock_guard guard(scheduleLock_);
    sheduleEndDate_ = date;
}

double QVContentEntryInfoTVChannelShedule::sheduleDuration() const
{
    std::lock_guard guard(scheduleLock_);
    return sheduleDuration_;
}

void QVContentEntryInfoTVChannelShedule::setSheduleDuration(double duration)
{
    std::lock_guard guard(scheduleLock_);
    sheduleDuration_ = duration;
}
