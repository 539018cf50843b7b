/*
 * Turns a rating text into the resource name of its badge and loads that image; a rating without a
 * usable name gives nothing before any image is looked for.
 */
#include "client/util/RatingMap.h"

#include "platform/Files.h"

std::optional<std::string> RatingMap::ratingResourceName(const std::string& rating, int ratingType)
{
    std::string name;
    if (ratingType == 0 && rating == "NR") {
        name = "tvnr";
    } else {
        // "TV-14" becomes "tv14", while "PG+" gives nothing because of the plus sign. "NR" of
        // another type comes through here too and becomes "nr".
        for (unsigned char c : rating) {
            if (c == '-') continue;
            if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return std::nullopt;
            name += char(c);
        }
    }
    if (name.empty()) return std::nullopt;
    return "Rating.bundle/rating_" + name;
}

std::optional<graphics::Image> RatingMap::ratingAsImage(const std::string& rating, int ratingType)
{
    auto name = ratingResourceName(rating, ratingType);
    if (!name) return std::nullopt;
    return graphics::Image::fromFile((platform::Files::resourcesDirectory() / "images" / (*name + ".png")).string());
}
