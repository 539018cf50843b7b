/*
 * Formats and parses dates through ICU, splits dates into calendar fields and back, and converts
 * wire numbers without regard to locale. The factories build an ICU formatter and put it in a
 * shared Impl, or return a DateFormat without one when that fails; format, parse and pattern then
 * give an empty result. Template patterns come from generators cached per locale, calendar work
 * from one calendar kept per thread. ICU counts time in milliseconds, the platform's Date in
 * seconds, so each crossing multiplies or divides by 1000.
 */
#include "platform/DateFormat.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "platform/Clock.h"

namespace platform {

// Lock and formatter live together so that copies of a DateFormat, which share one Impl, also
// share the lock.
struct DateFormat::Impl {
    std::mutex lock;  // ICU formatters are not safe for concurrent use
    std::unique_ptr<icu::SimpleDateFormat> format;  // guarded by lock
};

namespace {

icu::Locale localeNamed(const std::string& name)
{
    return name.empty() ? icu::Locale::getDefault() : icu::Locale::createCanonical(name.c_str());
}

// The caller owns the returned zone and must delete it or pass it to an ICU call that adopts it.
icu::TimeZone* zoneNamed(const std::string& name)
{
    if (name.empty()) return icu::TimeZone::createDefault();
    return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name));
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Pattern generators are costly to make: one per locale, kept for the process.
std::string bestPattern(const std::string& fieldTemplate, const std::string& localeName)
{
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
    icu::Locale locale = localeNamed(localeName);
    // Held to the end of the function, so it covers the use of the generator as well as the map
    // lookup.
    std::lock_guard guard(lock);
    // The key is the resolved locale's name: with en_US as default, "" and "en_US" share one
    // generator, and a changed default selects another entry.
    auto& generator = generators[locale.getName()];
    UErrorCode status = U_ZERO_ERROR;
    if (!generator) {
        generator.reset(icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            // The entry stays in the map but empty, so the next call for this locale tries again.
            generator.reset();
            return {};
        }
    }
    status = U_ZERO_ERROR;
    icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString::fromUTF8(fieldTemplate), status);
    if (U_FAILURE(status)) return {};
    return utf8(pattern);
}

// A calendar in the zone, kept by the thread for the next call in the same zone: making one costs
// many times what reading a date with it does. The default zone is looked up at every call.
icu::GregorianCalendar* calendarIn(const std::string& timeZone)
{
    // Being private to the thread, it needs no lock. The returned pointer is good only until this
    // thread asks for a different zone, and must not be passed to another thread.
    thread_local std::unique_ptr<icu::GregorianCalendar> kept;
    std::unique_ptr<icu::TimeZone> zone(zoneNamed(timeZone));
    if (!zone) return nullptr;
    if (kept && kept->getTimeZone() == *zone) return kept.get();
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the zone, hence release().
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(), icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) return nullptr;
    kept = std::move(calendar);
    return kept.get();
}

}  // namespace

double DateFormat::now()
{
    return Clock::current().now();
}

DateFormat DateFormat::withPattern(const std::string& pattern, const std::string& locale, const std::string& timeZone)
{
    UErrorCode status = U_ZERO_ERROR;
    auto format
        = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), localeNamed(locale), status);
    if (U_FAILURE(status)) return DateFormat(nullptr);
    format->adoptTimeZone(zoneNamed(timeZone));
    // Non-lenient parsing refuses out-of-range fields: month 13 fails instead of rolling into the
    // next January.
    format->setLenient(false);
    auto impl = std::make_shared<Impl>();
    impl->format = std::move(format);
    return DateFormat(std::move(impl));
}

DateFormat DateFormat::withTemplate(
    const std::string& fieldTemplate, const std::string& locale, const std::string& timeZone)
{
    std::string pattern = bestPattern(fieldTemplate, locale);
    if (pattern.empty()) return DateFormat(nullptr);
    return withPattern(pattern, locale, timeZone);
}

DateFormat DateFormat::shortTime(const std::string& locale, const std::string& timeZone)
{
    std::unique_ptr<icu::DateFormat> generic(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, localeNamed(locale)));
    // The factory returns the base type, while Impl needs a SimpleDateFormat. The cast gives null
    // for any other kind and for a failed creation, and both end as an invalid DateFormat.
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(generic.get());
    if (!simple) return DateFormat(nullptr);
    // Ownership moves to the typed pointer below; without the release both pointers would delete
    // the same object.
    generic.release();
    std::unique_ptr<icu::SimpleDateFormat> format(simple);
    format->adoptTimeZone(zoneNamed(timeZone));
    format->setLenient(false);
    auto impl = std::make_shared<Impl>();
    impl->format = std::move(format);
    return DateFormat(std::move(impl));
}

std::string DateFormat::patternForTemplate(const std::string& fieldTemplate, const std::string& locale)
{
    return bestPattern(fieldTemplate, locale);
}

std::string DateFormat::format(Date date) const
{
    if (!impl_) return {};
    std::lock_guard guard(impl_->lock);
    icu::UnicodeString text;
    impl_->format->format(UDate(date.secondsSince1970 * 1000.0), text);
    return utf8(text);
}

std::optional<Date> DateFormat::parse(const std::string& text) const
{
    if (!impl_) return std::nullopt;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    std::lock_guard guard(impl_->lock);
    icu::ParsePosition position(0);
    UDate parsed = impl_->format->parse(input, position);
    // ICU stops quietly at the first character it can't use, so success also requires that the
    // position reached the end of the input.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return Date { parsed / 1000.0 };
}

std::string DateFormat::pattern() const
{
    if (!impl_) return {};
    std::lock_guard guard(impl_->lock);
    icu::UnicodeString pattern;
    impl_->format->toPattern(pattern);
    return utf8(pattern);
}

CalendarComponents DateFormat::components(Date date, const std::string& timeZone)
{
    CalendarComponents c;
    auto calendar = calendarIn(timeZone);
    if (!calendar) return c;
    UErrorCode status = U_ZERO_ERROR;
    // Rounds down to a whole second, before 1970 too: -0.5 becomes -1, which reads as 1969-12-31
    // 23:59:59 UTC.
    calendar->setTime(UDate(std::floor(date.secondsSince1970) * 1000.0), status);
    // One status runs through all the reads; ICU calls do nothing once it holds a failure, so a
    // single check at the end is enough.
    auto field = [&](UCalendarDateFields f) { return calendar->get(f, status); };
    c.year = field(UCAL_EXTENDED_YEAR);
    // ICU counts months from 0, so January is 0 there and 1 here; dateFromComponents subtracts the
    // 1 again.
    c.month = field(UCAL_MONTH) + 1;
    c.day = field(UCAL_DATE);
    c.hour = field(UCAL_HOUR_OF_DAY);
    c.minute = field(UCAL_MINUTE);
    c.second = field(UCAL_SECOND);
    c.weekday = field(UCAL_DAY_OF_WEEK);
    if (U_FAILURE(status)) return CalendarComponents {};
    return c;
}

std::optional<Date> DateFormat::dateFromComponents(const CalendarComponents& fields, const std::string& timeZone)
{
    auto calendar = calendarIn(timeZone);
    if (!calendar) return std::nullopt;
    // The kept calendar still holds fields from earlier calls; clearing them leaves the date to
    // the fields set below.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, fields.year);
    calendar->set(UCAL_MONTH, fields.month - 1);
    calendar->set(UCAL_DATE, fields.day);
    calendar->set(UCAL_HOUR_OF_DAY, fields.hour);
    calendar->set(UCAL_MINUTE, fields.minute);
    calendar->set(UCAL_SECOND, fields.second);
    UErrorCode status = U_ZERO_ERROR;
    // The calendar is lenient by default, unlike the formatters, so out-of-range fields carry
    // over: month 13 of 2025 gives January 2026.
    UDate time = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date { time / 1000.0 };
}

std::optional<int64_t> parseWireInteger(std::string_view text)
{
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Skips a plus sign only when something other than a minus follows. "+7" reads as 7, while "+"
    // and "+-5" keep their plus and are refused by from_chars.
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-')  // from_chars takes no '+'
        ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // A number too large for 64 bits sets ec, and leftover characters as in "1.5" or "5 " leave
    // stop short of the end; both give no value.
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> parseWireReal(std::string_view text)
{
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so the finite check is what turns them away.
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string wireText(int64_t number)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion can't run
    // out of room.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, end);
}

std::string wireText(double number)
{
    // Shortest round-trip text needs at most 24 characters, as in -2.2250738585072014e-308.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, end);
}

}  // namespace platform
