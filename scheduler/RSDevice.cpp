#include "scheduler/RSDevice.h"

#include "scheduler/RSJson.h"

namespace {

// An address or a port may come as text or as a number; both are formatted into the id.
std::optional<std::string> textOf(const nlohmann::json& element, const char* key)
{
    return RSJson::numberOrStringMember(element, key);
}

}  // namespace

RSDevice::RSDevice(const nlohmann::json& element)
{
    deviceName = RSJson::stringMember(element, "name");
    deviceId = deviceName;
    deviceState = RSJson::stringMember(element, "state");
    canRecord = RSJson::boolMember(element, "hasDVRCapability") && RSJson::boolMember(element, "isPVREnabled");
    deviceType = kSetTopBox;
    auto address = textOf(element, "rsDeviceIp");
    auto port = textOf(element, "rsDevicePort");
    if (address && port) {
        deviceId = *address + ":" + *port;
    } else if (deviceName && *deviceName == "Network DVR") {
        canRecord = true;
        deviceType = kNetworkRecorder;
    }
}
