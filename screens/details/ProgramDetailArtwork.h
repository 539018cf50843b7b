#pragma once

#include <string>

#include "graphics/Image.h"

// The images of the programme detail popover, its schedules list and its recorder tiles: the
// recording marks ("REC", "REC_Disabled", "REC_Ser", "REC_SubItem...", 32 x 32), the row actions
// ("Remove_Item", "Add_Item", "Remove_SubItem", "Add_SubItem", 32 x 32), the row borders
// ("REC_Schedule_Row", "REC_Schedule_Selected", stretchable), the recorder icons ("DVR_Icon_...",
// "NDVR_Icon_...", "WHDVR_Icon_Selected", 48 x 48), the record button's backgrounds
// ("Button_REC_...", "Button_Sched_...", "Button_Sched-Series_...", "Button_Sched-Warn_..." with
// "Normal", "Over", "Pressed"; stretchable), "Device_Container_Normal" and the posters
// "Poster_default_epg" and "Poster_parental". The application's image of that name among its
// resources wins; else the one drawn here (once, at twice the point size). Unknown names give the
// null image. Main thread.
class ProgramDetailArtwork {
public:
    static graphics::Image imageNamed(const std::string& name);

    static constexpr double kMarkSide = 32;
    static constexpr double kDeviceIconSide = 48;
};
