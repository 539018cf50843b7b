#pragma once

#include <optional>
#include <string>

#include "graphics/Image.h"

// The badge image of a parental rating, from the application's resources
// ("images/Rating.bundle/rating_<name>.png").
class RatingMap {
public:
    // "Rating.bundle/rating_" followed by "tvnr" (type 0 and rating exactly "NR") or the rating in
    // lower case, with every "-" removed. Nothing unless what remains is [a-z0-9]+, so a rating
    // text never names a file outside the badge folder.
    static std::optional<std::string> ratingResourceName(const std::string& rating, int ratingType);
    static std::optional<graphics::Image> ratingAsImage(const std::string& rating, int ratingType);
};
