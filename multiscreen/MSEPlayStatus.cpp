/*
 * Maps a play status code, held as text, to a readable word by searching a fixed table.
 */
#include "multiscreen/MSEPlayStatus.h"

#include <array>
#include <utility>

std::string MSEPlayStatus::name(const std::string& status)
{
    static const std::array<std::pair<const char*, const char*>, 10> names { {
        { "-1", "ErrorUnknown" },
        { "0", "OK" },
        { "1", "StandBy" },
        { "2", "ParentalControl" },
        { "3", "NotPurchased" },
        { "4", "RestrictedForPlay" },
        { "5", "NoContent" },
        { "6", "CannotExecute" },
        { "7", "RequestRejected" },
        { "8", "ContentTechnicallyUnplayable" },
    } };
    for (auto& [code, text] : names) {
        // Compares characters, not numbers, so "00" does not match "0".
        if (status == code) return text;
    }
    // A code outside the table gives an empty string.
    return {};
}
