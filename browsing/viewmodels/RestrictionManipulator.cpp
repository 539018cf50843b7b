/*
 * Implements the neutral manipulator: texts come back as equal copies, absent ones stay absent,
 * and the poster is not touched, so derived classes override only what they change.
 */
#include "browsing/viewmodels/RestrictionManipulator.h"

std::shared_ptr<RestrictionManipulator> RestrictionManipulator::restrictionManipulator()
{
    return std::make_shared<RestrictionManipulator>();
}

void RestrictionManipulator::applyPosterManipulation(ContentPosterProtocol&) const { }

std::optional<std::string> RestrictionManipulator::shortStringManipulation(const std::optional<std::string>& text) const
{
    return text;
}

std::optional<std::string> RestrictionManipulator::longStringManipulation(const std::optional<std::string>& text) const
{
    return text;
}
