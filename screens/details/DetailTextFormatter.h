#pragma once

#include <optional>
#include <string>

#include "platform/Value.h"

class BrowserViewModel;

// The detail screens whose texts differ.
enum class DetailTextScreen {
    AssetPopover,  // the on-demand asset popover
    ProgrammePopover,  // the programme detail popover of the guide
    RecordedAsset,  // the recorded-asset detail
};

// The texts the detail screens show about an item: the rating line with the TV parental-guideline
// flags, the duration in hours and minutes, the start date and time, the description with the
// director and the cast, and the title. Each is a function of the view model (after any parental
// mask was applied to a copy) and the selected language; texts of the back office go through
// screenText(). Any thread may call them.
class DetailTextFormatter {
public:
    // The localised text of `key` followed by ": ".
    static std::string labelPrefix(const std::string& key);

    // The rating, with the localised "RAITING" label before it when asked, then for a rating type
    // "TV" or "CHANNEL_TV" one blank and the letters of the flags set (sex, language, violence,
    // dialogue, fantasy violence). Nothing for an item without a rating.
    static std::optional<std::string> ratingLine(const BrowserViewModel& item, bool withLabelPrefix);

    // "1 hr, 30 min", "45 min", "3 hours", "1 hour" in the selected language; seconds are dropped and
    // less than a minute (or no sensible number) is the empty text.
    static std::string durationText(double seconds);

    // The weekday, month, day, hour, minutes, day period and time-zone name of `date`, in the order
    // and the 12- or 24-hour style of the locale. Empty names mean the process's own locale and
    // the device's time zone.
    static std::string startText(platform::Date date, const std::string& locale = {}, const std::string& timeZone = {});

    // The description view's text: the description, then the director and the cast, each labelled.
    static std::string descriptionText(const BrowserViewModel& item, DetailTextScreen screen);

    // The title line. Nothing where the screen keeps its placeholder (a programme without a title).
    static std::optional<std::string> titleText(const BrowserViewModel& item, DetailTextScreen screen);
};
