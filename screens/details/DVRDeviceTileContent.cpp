/*
 * Picks a recorder tile's name and icon from the device type; for a set-top box the running state
 * is tested before the selection.
 */
#include "screens/details/DVRDeviceTileContent.h"

#include "scheduler/RSDevice.h"
#include "shell/Localized.h"
#include "shell/ScreenText.h"

DVRDeviceTileContent DVRDeviceTileContent::forDevice(const RSDevice* device, bool selected)
{
    DVRDeviceTileContent c;
    // A null device gives empty strings for both name and icon.
    if (!device) return c;
    switch (device->deviceType) {
    case RSDevice::kSetTopBox:
        // A device without a name gives an empty text, not an error.
        c.name = screenText(device->deviceName.value_or(""));
        if (!device->isRunning())
            c.icon = "DVR_Icon_Warning";
        else
            c.icon = selected ? "DVR_Icon_Selected" : "DVR_Icon_Normal";
        break;
    case RSDevice::kNetworkRecorder:
        c.name = localized("RS_NDVR");
        c.icon = selected ? "NDVR_Icon_Selected" : "NDVR_Icon_Normal";
        break;
    case RSDevice::kWholeHomeRecorder:
        c.name = localized("RS_WHDVR");
        c.icon = "WHDVR_Icon_Selected";  // always: it is the one target while it is on
        break;
    default:
        // Any other type keeps its own name and leaves the icon empty.
        c.name = screenText(device->deviceName.value_or(""));
        break;
    }
    return c;
}
