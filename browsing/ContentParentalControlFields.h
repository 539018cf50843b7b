/*
 * Stores a rating as two optional texts, a number and six flags, each in an atomic field of its
 * own. No lock spans several fields, so a reader may see a new rating beside the old rating type
 * while another thread sets both. Code that needs a matching set has to provide its own lock.
 */
#pragma once

#include <utility>

#include "browsing/AtomicField.h"
#include "browsing/ContentParentalControlProtocol.h"

// The stored fields of ContentParentalControlProtocol; each getter and setter is individually atomic.
class ContentParentalControlFields : public ContentParentalControlProtocol {
public:
    // Returned by value, so a later setRating() does not change the text a caller already holds.
    std::optional<std::string> rating() const override { return rating_.get(); }
    void setRating(std::optional<std::string> value) override { rating_.set(std::move(value)); }
    std::optional<std::string> ratingType() const override { return ratingType_.get(); }
    void setRatingType(std::optional<std::string> value) override { ratingType_.set(std::move(value)); }
    int32_t ratingId() const override { return ratingId_.get(); }
    void setRatingId(int32_t value) override { ratingId_.set(value); }
    bool restricted() const override { return restricted_.get(); }
    void setRestricted(bool value) override { restricted_.set(value); }
    // The flags are independent: setting violenceRating leaves fantasyViolenceRating and
    // restricted as they were.
    bool suggestiveDialogRating() const override { return suggestiveDialogRating_.get(); }
    void setSuggestiveDialogRating(bool value) override { suggestiveDialogRating_.set(value); }
    bool languageRating() const override { return languageRating_.get(); }
    void setLanguageRating(bool value) override { languageRating_.set(value); }
    bool sexRating() const override { return sexRating_.get(); }
    void setSexRating(bool value) override { sexRating_.set(value); }
    bool violenceRating() const override { return violenceRating_.get(); }
    void setViolenceRating(bool value) override { violenceRating_.set(value); }
    bool fantasyViolenceRating() const override { return fantasyViolenceRating_.get(); }
    void setFantasyViolenceRating(bool value) override { fantasyViolenceRating_.set(value); }

private:
    // No value and an empty text are different states, and both can be stored.
    AtomicField<std::optional<std::string>> rating_;
    AtomicField<std::optional<std::string>> ratingType_;
    AtomicField<int32_t> ratingId_;
    AtomicField<bool> restricted_;
    AtomicField<bool> suggestiveDialogRating_;
    AtomicField<bool> languageRating_;
    AtomicField<bool> sexRating_;
    AtomicField<bool> violenceRating_;
    AtomicField<bool> fantasyViolenceRating_;
};
