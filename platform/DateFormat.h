#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace platform {

// The fields of a date in the Gregorian calendar of a time zone. `weekday` runs from 1 (Sunday)
// to 7 (Saturday); `month` from 1 to 12.
struct CalendarComponents {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
    friend bool operator==(const CalendarComponents&, const CalendarComponents&) = default;
};

// Dates as people read them, through ICU. A locale is an ICU/POSIX name ("en_US", "de_DE"), a time
// zone an Olson name ("Europe/Berlin", "UTC"); an empty name means the process's own (the
// environment's locale, the system time zone). A formatter is cheap to copy (copies share it) and
// safe to use from several threads.
class DateFormat {
public:
    // The current time of the platform clock, in seconds since 1970.
    static double now();

    // The locale's own pattern for a template of fields ("EMdjmmazzz", "MMMd", "jmma"), chosen by
    // ICU's pattern generator: order, separators and 12/24-hour style follow the locale.
    static DateFormat withTemplate(
        const std::string& fieldTemplate, const std::string& locale = {}, const std::string& timeZone = {});
    // The locale's short time style, no date.
    static DateFormat shortTime(const std::string& locale = {}, const std::string& timeZone = {});
    // A fixed pattern ("yyyy'-'MM'-'dd'T'HH':'mm':'ssZ"); use the locale "en_US_POSIX" for wire formats.
    static DateFormat withPattern(
        const std::string& pattern, const std::string& locale = {}, const std::string& timeZone = {});
    static std::string patternForTemplate(const std::string& fieldTemplate, const std::string& locale = {});

    // Empty when the formatter could not be made.
    std::string format(Date date) const;
    // The date the whole text stands for (strict: no trailing text, no out-of-range fields).
    std::optional<Date> parse(const std::string& text) const;
    std::string pattern() const;
    bool isValid() const { return impl_ != nullptr; }

    static CalendarComponents components(Date date, const std::string& timeZone = {});
    static CalendarComponents utcComponents(Date date) { return components(date, "UTC"); }
    // The date of the given fields (weekday ignored) in the time zone.
    static std::optional<Date> dateFromComponents(const CalendarComponents& fields, const std::string& timeZone = {});

    struct Impl;

private:
    explicit DateFormat(std::shared_ptr<Impl> impl)
        : impl_(std::move(impl))
    {
    }
    std::shared_ptr<Impl> impl_;
};

// Numbers on the wire are read and written in the C locale whatever the user's locale: "1.5",
// never "1,5". Parsing takes the whole text (no blanks, no trailing characters).
std::optional<int64_t> parseWireInteger(std::string_view text);
std::optional<double> parseWireReal(std::string_view text);
std::string wireText(int64_t number);
std::string wireText(double number);  // the shortest text that reads back to the same double

}  // namespace platform
