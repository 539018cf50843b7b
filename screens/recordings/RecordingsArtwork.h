#pragma once

#include <string>

#include "graphics/Image.h"

// The images of the recordings list and the recorded-asset detail, by the names the screens use
// ("Cell_Done", "Cell_Tree_Recording", "Row_Background_Master", "Device_Icon_NDVR",
// "Poster_default_vod", ...): the application's image of that name among its resources, or else
// the one drawn here (once, at twice the point size). Kept once made. An unknown name gives the
// null image. Thread-safe.
class RecordingsArtwork {
public:
    static graphics::Image imageNamed(const std::string& name);

    // Sizes in points.
    static constexpr double kButtonSide = 44;  // status, group and action buttons
    static constexpr double kDeviceIconSide = 24;
    static constexpr double kRowHeight = 56;  // row backgrounds
};
