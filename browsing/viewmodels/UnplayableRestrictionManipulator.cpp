/*
 * Replaces a view model's poster with a bitmap that has the overlay drawn on top.
 */
#include "browsing/viewmodels/UnplayableRestrictionManipulator.h"

#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "graphics/ImageContext.h"

std::shared_ptr<UnplayableRestrictionManipulator> UnplayableRestrictionManipulator::restrictionManipulatorWithImage(
    std::optional<graphics::Image> image, std::optional<graphics::Image> missingImageReplacement)
{
    auto manipulator = std::make_shared<UnplayableRestrictionManipulator>();
    manipulator->setImage(std::move(image));
    // The PNG data must be made before the next line moves the picture away. Without a replacement
    // the data stays unset.
    if (missingImageReplacement) manipulator->setMissingImageData(missingImageReplacement->pngData());
    manipulator->setMissingImage(std::move(missingImageReplacement));
    return manipulator;
}

void UnplayableRestrictionManipulator::applyPosterManipulation(ContentPosterProtocol& viewModel) const
{
    if (!viewModel.posterImage()) {
        viewModel.setPosterImage(missingImage());
        // The replacement did not come from the provider, so the flag is cleared with it.
        viewModel.setPosterIsCollectedFromProvider(false);
    }
    // Read again, since the replacement may have just become the poster; it is still absent when
    // there is no replacement either.
    auto poster = viewModel.posterImage();
    auto overlay = image();
    // The poster's size wins: a 200x300 poster with a 100x100 overlay gives a 200x300 bitmap, with
    // the overlay drawn into the whole area. The overlay's size counts only without a poster.
    graphics::Size size = poster ? poster->size() : overlay ? overlay->size() : graphics::Size {};
    if (size.isEmpty()) {
        viewModel.setPosterImage(std::nullopt);  // nothing to draw on: the drawn bitmap would be empty
        return;
    }
    graphics::ImageContext context(size, 1.0);
    const graphics::Rect rect(0, 0, size.width, size.height);
    if (poster) context.drawImage(*poster, rect);
    if (overlay) context.drawImage(*overlay, rect, 0.8);
    auto drawn = context.makeImage();
    viewModel.setPosterImage(drawn.isNull() ? std::nullopt : std::optional(drawn));
}
