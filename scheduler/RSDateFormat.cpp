/*
 * Converts between the scheduler's date texts and seconds since 1970 with its own digit reader and
 * calendar arithmetic, so neither locale nor local time zone plays a part. Parsing moves one
 * position through the text from field to field, then checks the ranges and only then computes.
 */
#include "scheduler/RSDateFormat.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Reads exactly count digits and moves at past them only on success; on failure value may hold a
// partial number.
bool readDigits(const std::string& text, size_t& at, int count, int& value)
{
    if (at + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool readLiteral(const std::string& text, size_t& at, char literal)
{
    if (at >= text.size() || text[at] != literal) return false;
    ++at;
    return true;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian), without the C library's time zone.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // January and February count as months of the year before, which puts the leap day at the end
    // of the year. For 2013-05-01 the result is 5 * 146097 + 4809 - 719468 = 15826.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

std::optional<double> RSDateFormat::parseReplyDate(const std::string& original)
{
    std::string text;
    for (char c : original) {
        if (c == 'Z')
            text += "+0000";
        else
            text += c;
    }
    size_t at = 0;
    int year, month, day, hour, minute, second, zoneHours, zoneMinutes;
    if (!readDigits(text, at, 4, year) || !readLiteral(text, at, '-') || !readDigits(text, at, 2, month)
        || !readLiteral(text, at, '-') || !readDigits(text, at, 2, day) || !readLiteral(text, at, 'T')
        || !readDigits(text, at, 2, hour) || !readLiteral(text, at, ':') || !readDigits(text, at, 2, minute)
        || !readLiteral(text, at, ':') || !readDigits(text, at, 2, second))
        return std::nullopt;
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const int sign = text[at++] == '-' ? -1 : 1;
    // The position must now be at the end, so trailing characters make the whole text invalid.
    if (!readDigits(text, at, 2, zoneHours) || !readDigits(text, at, 2, zoneMinutes) || at != text.size())
        return std::nullopt;
    static const int kDaysInMonth[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The month has to be checked before it is used as an index into the table.
    if (month < 1 || month > 12 || day < 1) return std::nullopt;
    const int monthDays = kDaysInMonth[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
    if (day > monthDays || hour > 23 || minute > 59 || second > 59 || zoneHours > 23 || zoneMinutes > 59)
        return std::nullopt;
    const int64_t days = daysFromCivil(year, unsigned(month), unsigned(day));
    const int64_t local = days * 86400 + hour * 3600 + minute * 60 + second;
    // The offset is subtracted to reach UTC: 20:30 at +0200 becomes 18:30.
    return double(local - sign * (zoneHours * 3600 + zoneMinutes * 60));
}

std::string RSDateFormat::formatRequestDate(double secondsSince1970)
{
    // Rounds down, so -0.5 becomes -1 and not 0, which keeps times before 1970 in the right
    // second.
    const time_t seconds = time_t(std::floor(secondsSince1970));
    struct tm utc { };
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
        utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}
