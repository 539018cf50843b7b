#pragma once

#include <string>

class RSDevice;

// What the tile of one recorder in the programme detail's device picker shows: its name and its
// icon by recorder type, state and selection. The tile never refuses a selection; a set-top box
// that is not running keeps its warning icon whatever the selection.
struct DVRDeviceTileContent {
    std::string name;
    std::string icon;  // empty: none

    static DVRDeviceTileContent forDevice(const RSDevice* device, bool selected);
};
