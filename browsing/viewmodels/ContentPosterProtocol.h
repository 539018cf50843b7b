#pragma once

#include <optional>
#include <string>

#include "graphics/Image.h"

// The poster of a view model. posterIsCollectedFromProvider is true when the poster came from the
// back office (false for a placeholder or no poster).
//
// The tag names belong to the view model's class: browsers store a fetched poster and its scale
// in the entry's raw data under them, so later snapshots of the same class find it.
// A capability of view models, tested with dynamic_cast.
class ContentPosterProtocol {
public:
    virtual ~ContentPosterProtocol() = default;

    virtual std::optional<graphics::Image> posterImage() const = 0;
    virtual void setPosterImage(std::optional<graphics::Image> value) = 0;
    virtual bool posterIsCollectedFromProvider() const = 0;
    virtual void setPosterIsCollectedFromProvider(bool value) = 0;

    // "<class>_thumbnail_data" and "<class>_thumbnail_scale".
    virtual std::string postProcessedPosterDataTagName() const = 0;
    virtual std::string postProcessedPosterScaleTagName() const = 0;
    // "thumbnail" (the tag path naming the back office's poster) for the class's data tag name,
    // nothing for any other tag.
    virtual std::optional<std::string> rawPosterTagNameForPostProcessedPosterTagName(const std::string& tag) const = 0;
};
