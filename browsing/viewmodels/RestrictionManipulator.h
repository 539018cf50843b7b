#pragma once

#include <memory>

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"

// The manipulator that leaves everything unchanged; the base of the parental and unplayable ones.
class RestrictionManipulator : public RestrictionManipulatorProtocol {
public:
    static std::shared_ptr<RestrictionManipulator> restrictionManipulator();

    void applyPosterManipulation(ContentPosterProtocol& viewModel) const override;
    std::optional<std::string> shortStringManipulation(const std::optional<std::string>& text) const override;
    std::optional<std::string> longStringManipulation(const std::optional<std::string>& text) const override;
};
