#pragma once

#include <string>

#include "graphics/Image.h"

// The guide's own images, drawn once and kept: "REC", "REC_Disabled", "REC_Ser",
// "REC_Ser_Disabled", "REC_Warning" (44 x 44 recording marks), "gridcel_divider" (3 x 36),
// "timeslot_divider" (4 x 34), "gridcel_selected" (a frame with 5-point cap insets), "progress"
// (a programme's elapsed part, stretched to its width) and "bg_day", "bg_day_selected" (the day
// buttons). Any other name answers a null image. Main thread.
class GuideArtwork {
public:
    static graphics::Image imageNamed(const std::string& name);
    // The image of a recording mark code 1-5; null for 0 and any other code.
    static graphics::Image recordingMarkImage(int recordingStatus);
};
