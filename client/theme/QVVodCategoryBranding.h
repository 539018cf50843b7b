#pragma once

#include <optional>
#include <string>

#include "graphics/Image.h"

// The branding of one on-demand root category, read from "VodRootCategoryInfo.plist". A value:
// each image is absent when the theme has none.
struct QVVodCategoryBranding {
    std::string name;
    std::string contentId;
    std::optional<graphics::Image> bgImage;
    std::optional<graphics::Image> topImage;
    std::optional<graphics::Image> selectedState;
    std::optional<graphics::Image> normalState;
};
