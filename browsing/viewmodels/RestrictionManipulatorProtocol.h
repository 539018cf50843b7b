#pragma once

#include <optional>
#include <string>

class ContentPosterProtocol;

// Rewrites what a view model shows when its content may not be shown unchanged. View models
// pass their title and texts through the string operations and, where they have a poster, let
// the manipulator rewrite it. Manipulators keep no state about the view models they rewrite.
class RestrictionManipulatorProtocol {
public:
    virtual ~RestrictionManipulatorProtocol() = default;

    virtual void applyPosterManipulation(ContentPosterProtocol& viewModel) const = 0;
    virtual std::optional<std::string> shortStringManipulation(const std::optional<std::string>& text) const = 0;
    virtual std::optional<std::string> longStringManipulation(const std::optional<std::string>& text) const = 0;
};
