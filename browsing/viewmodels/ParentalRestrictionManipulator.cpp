/*
 * Replaces texts and poster with preset values that are read afresh at each call, so a replacement
 * set later affects the next masking but not view models already masked.
 */
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"

#include "browsing/viewmodels/ContentPosterProtocol.h"

std::shared_ptr<ParentalRestrictionManipulator> ParentalRestrictionManipulator::restrictionManipulatorWithImage(
    std::optional<graphics::Image> image, std::optional<std::string> shortDescription,
    std::optional<std::string> longDescription)
{
    auto manipulator = std::make_shared<ParentalRestrictionManipulator>();
    manipulator->setImage(std::move(image));
    manipulator->setRestrictedShort(std::move(shortDescription));
    manipulator->setRestrictedLong(std::move(longDescription));
    return manipulator;
}

void ParentalRestrictionManipulator::applyPosterManipulation(ContentPosterProtocol& viewModel) const
{
    // Set even when no picture is held: the absent value clears the old poster instead of leaving
    // it visible.
    viewModel.setPosterImage(image());
    viewModel.setPosterIsCollectedFromProvider(false);
}

// The argument is ignored, so an absent text also yields the replacement; callers that want absent
// to stay absent must test before calling.
std::optional<std::string> ParentalRestrictionManipulator::shortStringManipulation(
    const std::optional<std::string>&) const
{
    return restrictedShort();
}

std::optional<std::string> ParentalRestrictionManipulator::longStringManipulation(
    const std::optional<std::string>&) const
{
    return restrictedLong();
}
