#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QVContentEntry;

// The parental-level getters shared by assets, programmes, bundles and channels: they read the
// "parentalLevel." tags of the entry's content tree. A boolean is true only for the text "true".
class QVParentalLevelReadings {
public:
    virtual ~QVParentalLevelReadings() = default;

    std::optional<std::string> getRating() const;
    std::optional<std::string> getRatingType() const;
    int32_t getRatingId() const;
    bool getSuggestiveDialogRating() const;
    bool getLanguageRating() const;
    bool getSexRating() const;
    bool getViolenceRating() const;
    bool getFantasyViolenceRating() const;
    bool getRestricted() const;

protected:
    // The entry whose tree is read (the object itself).
    virtual const QVContentEntry& readingsEntry() const = 0;
};
