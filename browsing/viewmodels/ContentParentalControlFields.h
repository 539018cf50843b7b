/*
 * Keeps the parental data of a view model as independent values, each in its own atomic cell. No
 * lock spans two of them, so a reader running beside a writer may see a new rating together with
 * the old rating type. Code that needs a consistent set should finish writing before it shares the
 * object.
 */
#pragma once

#include <utility>

#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentParentalControlProtocol; each getter and setter is individually atomic.
class ContentParentalControlFields : public ContentParentalControlProtocol {
public:
    // Returns its own copy of the text, which a later setRating does not alter.
    std::optional<std::string> rating() const override { return rating_.get(); }
    void setRating(std::optional<std::string> value) override { rating_.set(std::move(value)); }
    std::optional<std::string> ratingType() const override { return ratingType_.get(); }
    void setRatingType(std::optional<std::string> value) override { ratingType_.set(std::move(value)); }
    int32_t ratingId() const override { return ratingId_.get(); }
    void setRatingId(int32_t value) override { ratingId_.set(value); }
    bool restricted() const override { return restricted_.get(); }
    // Stored as given: changing the rating or its identifier does not recompute this flag, so a
    // writer has to set it as well.
    void setRestricted(bool value) override { restricted_.set(value); }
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
    platform::AtomicField<std::optional<std::string>> rating_;
    platform::AtomicField<std::optional<std::string>> ratingType_;
    platform::AtomicField<int32_t> ratingId_;
    platform::AtomicField<bool> restricted_;
    // The five content flags are separate and can be true in any combination; none is derived from
    // the rating text.
    platform::AtomicField<bool> suggestiveDialogRating_;
    platform::AtomicField<bool> languageRating_;
    platform::AtomicField<bool> sexRating_;
    platform::AtomicField<bool> violenceRating_;
    platform::AtomicField<bool> fantasyViolenceRating_;
};
