#pragma once

#include <string>

std::string localizedString(const std::string& key);

// Not asked for: another function, a plain literal, comments and a raw string.
inline std::string notKeys()
{
    // localized("MISSING_F")
    /* localized("MISSING_G")
       over two lines */
    const char* raw = R"(localized("MISSING_H"))";
    return localizedString("MISSING_D") + "MISSING_E" + raw;
}

// The headings of the columns, by position (localized-keys).
inline const char* const kHeadings[] = {
    "PRESENT",
    "MISSING_T1",
    "not a key",
    "Poster_default_vod",
    "MISSING_Mixed_Case",
};
inline const char* const kOther[] = { "MISSING_U" };
