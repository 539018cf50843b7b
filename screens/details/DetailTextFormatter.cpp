/*
 * Builds the strings the detail screens show for one item. Functions that take the item probe it
 * with dynamic_cast for the protocol they need, so an item without that protocol is handled like
 * one whose values are absent. Values of the item pass through screenText() and fixed words
 * through localized() before they are joined. The screen argument decides how absent or empty
 * values appear, and nothing is kept between calls.
 */
#include "screens/details/DetailTextFormatter.h"

#include <cmath>
#include <cstdint>

#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentDetailInfoProtocol.h"
#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "browsing/viewmodels/DetailEntryInfoCastAndDirectedByProtocol.h"
#include "platform/DateFormat.h"
#include "shell/Localized.h"
#include "shell/ScreenText.h"

namespace {

// A description is longer than a title; the description view scrolls.
constexpr std::size_t kDescriptionMaxCodePoints = 4096;

constexpr const char* kNoDataAvailable = "NO_DATA_AVAILABLE";

}  // namespace

std::string DetailTextFormatter::labelPrefix(const std::string& key)
{
    return localized(key) + ": ";
}

std::optional<std::string> DetailTextFormatter::ratingLine(const BrowserViewModel& item, bool withLabelPrefix)
{
    // The cast gives null for an item that has no parental data at all, which ends in the same "no
    // line" result as a missing rating.
    auto* parental = dynamic_cast<const ContentParentalControlProtocol*>(&item);
    if (!parental) return std::nullopt;
    auto rating = parental->rating();
    if (!rating) return std::nullopt;
    std::string line = (withLabelPrefix ? labelPrefix("RAITING") : std::string()) + screenText(*rating);
    const auto type = parental->ratingType();
    // The comparison is exact, so "tv" gets no flags. The blank is added before the flags are
    // looked at, so "TV-14" without flags becomes "TV-14 ".
    if (type && (*type == "TV" || *type == "CHANNEL_TV")) {
        line += " ";
        if (parental->sexRating()) line += localized("PARENTAL_FLAG_SEX");
        if (parental->languageRating()) line += localized("PARENTAL_FLAG_LANG");
        if (parental->violenceRating()) line += localized("PARENTAL_FLAG_VIOLENT");
        if (parental->suggestiveDialogRating()) line += localized("PARENTAL_FLAG_DIALOG");
        if (parental->fantasyViolenceRating()) line += localized("PARENTAL_FLAG_F_VIOLENT");
    }
    return line;
}

std::string DetailTextFormatter::durationText(double seconds)
{
    // Also keeps the conversion below defined: a duration beyond any programme is no duration.
    if (!std::isfinite(seconds) || seconds < 60 || seconds > 1e12) return {};
    const auto total = static_cast<int64_t>(seconds);
    // Hours are not folded into days: 86460 seconds is 1441 minutes, which leaves 1 minute here
    // and 24 hours below.
    const int64_t minutes = (total / 60) % 60;
    const int64_t hours = total / 3600;
    if (minutes != 0 && hours != 0)
        return std::to_string(hours) + " " + localized("HOURS_AS_STRING_SHORT") + ", " + std::to_string(minutes) + " "
            + localized("MINUTES_AS_STRING_SHORT");
    if (minutes != 0) return std::to_string(minutes) + " " + localized("MINUTES_AS_STRING_SHORT");
    if (hours >= 2) return std::to_string(hours) + " " + localized("HOURS_AS_STRING_FULL");
    // Minutes are 0 and hours are 1 here, as with 3659 seconds; both cannot be 0 because less than
    // 60 seconds has already returned.
    return localized("ONE_HOUR_AS_STRING");
}

std::string DetailTextFormatter::startText(platform::Date date, const std::string& locale, const std::string& timeZone)
{
    // The template lists fields rather than a fixed pattern; "j" takes the hour style of the
    // locale, giving 1:05 PM for en_US and 14:05 for de_DE.
    return platform::DateFormat::withTemplate("EMdjmmazzz", locale, timeZone).format(date);
}

std::string DetailTextFormatter::descriptionText(const BrowserViewModel& item, DetailTextScreen screen)
{
    std::optional<std::string> detail;
    if (auto* info = dynamic_cast<const ContentDetailInfoProtocol*>(&item)) detail = info->detailInfo();
    std::optional<std::string> director, cast;
    if (auto* credits = dynamic_cast<const DetailEntryInfoCastAndDirectedByProtocol*>(&item)) {
        director = credits->directedBy();
        cast = credits->cast();
    }

    std::string text;
    switch (screen) {
    case DetailTextScreen::AssetPopover:
        // Presence alone counts on this screen: an absent value leaves no line, while an empty
        // director still gives "Director: ".
        if (detail) text += screenText(*detail, kDescriptionMaxCodePoints) + "\n\r";
        if (director) text += labelPrefix("DIRECTED_BY") + screenText(*director) + "\n";
        if (cast) text += labelPrefix("CAST") + screenText(*cast) + "\n";
        break;
    case DetailTextScreen::ProgrammePopover:
        // The description and the cast always leave something on this screen, a placeholder if
        // need be; the director's line is simply dropped when absent.
        text += (detail ? screenText(*detail, kDescriptionMaxCodePoints) : localized(kNoDataAvailable)) + "\n\r";
        if (director) text += labelPrefix("DIRECTED_BY") + screenText(*director) + "\n";
        text += cast ? labelPrefix("CAST") + screenText(*cast) : localized(kNoDataAvailable);
        break;
    case DetailTextScreen::RecordedAsset:
        // The description is not used here, and an empty director or cast counts as absent.
        if (director && !director->empty()) text += labelPrefix("DIRECTED_BY") + screenText(*director) + "\n";
        text += cast && !cast->empty() ? labelPrefix("CAST") + screenText(*cast) : localized(kNoDataAvailable);
        break;
    }
    return text;
}

std::optional<std::string> DetailTextFormatter::titleText(const BrowserViewModel& item, DetailTextScreen screen)
{
    auto title = item.title();
    switch (screen) {
    case DetailTextScreen::AssetPopover:
        // An empty text, unlike nullopt, is a value to show, so the caller can tell it from "keep
        // the placeholder".
        return title ? screenText(*title) : std::string();
    case DetailTextScreen::ProgrammePopover:
        if (!title) return std::nullopt;
        return screenText(*title);
    case DetailTextScreen::RecordedAsset:
        if (!title || title->empty()) return localized("RS_SCHEDULE_NO_TITLE");
        return screenText(*title);
    }
    return std::nullopt;
}
