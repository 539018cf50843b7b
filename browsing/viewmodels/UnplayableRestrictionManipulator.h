#pragma once

#include <memory>
#include <optional>

#include "browsing/viewmodels/RestrictionManipulator.h"
#include "graphics/Image.h"
#include "platform/AtomicField.h"
#include "platform/Value.h"

// Marks content that cannot be played: texts stay as they are, and the poster (or, without one,
// the replacement picture) gets the overlay picture drawn over it at alpha 0.8. The result is a
// bitmap of the poster's size in points at one pixel per point, whatever the display scale.
class UnplayableRestrictionManipulator : public RestrictionManipulator {
public:
    // Keeps both pictures and the PNG encoding of the replacement picture.
    static std::shared_ptr<UnplayableRestrictionManipulator> restrictionManipulatorWithImage(
        std::optional<graphics::Image> image, std::optional<graphics::Image> missingImageReplacement);

    void applyPosterManipulation(ContentPosterProtocol& viewModel) const override;

    std::optional<graphics::Image> image() const { return image_.get(); }
    void setImage(std::optional<graphics::Image> value) { image_.set(std::move(value)); }
    std::optional<graphics::Image> missingImage() const { return missingImage_.get(); }
    void setMissingImage(std::optional<graphics::Image> value) { missingImage_.set(std::move(value)); }
    std::optional<platform::Data> missingImageData() const { return missingImageData_.get(); }
    void setMissingImageData(std::optional<platform::Data> value) { missingImageData_.set(std::move(value)); }

private:
    platform::AtomicField<std::optional<graphics::Image>> image_;
    platform::AtomicField<std::optional<graphics::Image>> missingImage_;
    platform::AtomicField<std::optional<platform::Data>> missingImageData_;
};
