#pragma once

#include <optional>
#include <string>

// The date texts of the remote scheduler. Outgoing dates are UTC with a literal "Z"
// ("2013-05-01T18:30:00Z"); incoming ones have every "Z" read as "+0000" and then carry a numeric
// zone offset ("2013-05-01T20:30:00+0200"). Locale-independent.
class RSDateFormat {
public:
    // Seconds since 1970 of a reply date, or nothing when the text does not match the pattern.
    static std::optional<double> parseReplyDate(const std::string& text);
    // The outgoing text of a time (seconds since 1970; the fraction is dropped).
    static std::string formatRequestDate(double secondsSince1970);
};
