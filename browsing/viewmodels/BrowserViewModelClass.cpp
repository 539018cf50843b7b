/*
 * Stores the class-level facts of a view model and builds its poster tag names from the class
 * name, so classes need different names to keep their posters apart.
 */
#include "browsing/viewmodels/BrowserViewModelClass.h"

BrowserViewModelClass::BrowserViewModelClass(std::string name, int32_t representedQVContentEntry, bool hasPoster)
    : name_(std::move(name))
    , representedQVContentEntry_(representedQVContentEntry)
    , hasPoster_(hasPoster)
{
}

std::optional<std::string> BrowserViewModelClass::postProcessedPosterDataTagName() const
{
    if (!hasPoster_) return std::nullopt;
    return name_ + "_thumbnail_data";
}

std::optional<std::string> BrowserViewModelClass::postProcessedPosterScaleTagName() const
{
    if (!hasPoster_) return std::nullopt;
    return name_ + "_thumbnail_scale";
}

std::optional<std::string> BrowserViewModelClass::rawPosterTagNameForPostProcessedPosterTagName(
    const std::string& tag) const
{
    // hasPoster_ is tested first because without a poster the data tag name is empty and must not
    // be dereferenced.
    if (!hasPoster_ || tag != *postProcessedPosterDataTagName()) return std::nullopt;
    return std::string("thumbnail");
}
