#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browsing/viewmodels/RestrictionManipulator.h"
#include "graphics/Image.h"
#include "platform/AtomicField.h"

// Masks content that parental control reports as restricted: every text becomes the replacement
// text whatever it was, and the poster becomes the replacement picture (none when there is none),
// marked as not collected from the back office. Screens make it with the localised
// "PARENTAL_RESTRICTION_TXT" as both texts and the "Poster_parental" picture.
class ParentalRestrictionManipulator : public RestrictionManipulator {
public:
    // A caller that has no picture yet passes none and sets it later with setImage().
    static std::shared_ptr<ParentalRestrictionManipulator> restrictionManipulatorWithImage(
        std::optional<graphics::Image> image, std::optional<std::string> shortDescription,
        std::optional<std::string> longDescription);

    void applyPosterManipulation(ContentPosterProtocol& viewModel) const override;
    std::optional<std::string> shortStringManipulation(const std::optional<std::string>& text) const override;
    std::optional<std::string> longStringManipulation(const std::optional<std::string>& text) const override;

    std::optional<graphics::Image> image() const { return image_.get(); }
    void setImage(std::optional<graphics::Image> value) { image_.set(std::move(value)); }
    std::optional<std::string> restrictedShort() const { return restrictedShort_.get(); }
    void setRestrictedShort(std::optional<std::string> value) { restrictedShort_.set(std::move(value)); }
    std::optional<std::string> restrictedLong() const { return restrictedLong_.get(); }
    void setRestrictedLong(std::optional<std::string> value) { restrictedLong_.set(std::move(value)); }

private:
    platform::AtomicField<std::optional<graphics::Image>> image_;
    platform::AtomicField<std::optional<std::string>> restrictedShort_;
    platform::AtomicField<std::optional<std::string>> restrictedLong_;
};
