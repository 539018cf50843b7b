#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The parental data of an item: its rating, the kind of rating and the content flags.
// A capability of view models, tested with dynamic_cast.
class ContentParentalControlProtocol {
public:
    virtual ~ContentParentalControlProtocol() = default;

    virtual std::optional<std::string> rating() const = 0;
    virtual void setRating(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> ratingType() const = 0;
    virtual void setRatingType(std::optional<std::string> value) = 0;
    virtual int32_t ratingId() const = 0;
    virtual void setRatingId(int32_t value) = 0;
    virtual bool restricted() const = 0;
    virtual void setRestricted(bool value) = 0;
    virtual bool suggestiveDialogRating() const = 0;
    virtual void setSuggestiveDialogRating(bool value) = 0;
    virtual bool languageRating() const = 0;
    virtual void setLanguageRating(bool value) = 0;
    virtual bool sexRating() const = 0;
    virtual void setSexRating(bool value) = 0;
    virtual bool violenceRating() const = 0;
    virtual void setViolenceRating(bool value) = 0;
    virtual bool fantasyViolenceRating() const = 0;
    virtual void setFantasyViolenceRating(bool value) = 0;
};
