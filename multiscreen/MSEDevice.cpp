#include "multiscreen/MSEDevice.h"

#include <array>

#include "multiscreen/MSCSDevice.h"
#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEConnector.h"
#include "multiscreen/MSEV2Device.h"
#include "platform/Log.h"

MSEDevice::MSEDevice(std::string deviceIP, std::string deviceName, int32_t deviceType, double lastCheckInTime,
    std::weak_ptr<MSEConnector> connector)
    : deviceIP_(std::move(deviceIP))
    , deviceName_(std::move(deviceName))
    , deviceType_(deviceType)
    , lastCheckInTime_(lastCheckInTime)
    , connector_(std::move(connector))
{
}

int32_t MSEDevice::deviceTypeFromString(const std::string* word)
{
    if (!word) return kMSEDeviceTypeUnknown;
    static const std::array<std::pair<const char*, int32_t>, 6> order { {
        { "STB", kMSEDeviceTypeSTB },
        { "PC", kMSEDeviceTypePC },
        { "IPAD", kMSEDeviceTypeIPad },
        { "IPHONE", kMSEDeviceTypeIPhone },
        { "ANDROID_PHONE", kMSEDeviceTypeAndroidPhone },
        { "ANDROID_TABLET", kMSEDeviceTypeAndroidTablet },
    } };
    for (auto& [text, type] : order) {
        if (*word == text) return type;
    }
    return kMSEDeviceTypeUnknown;
}

std::string MSEDevice::deviceTypeStringForType(int32_t type)
{
    switch (type) {
    case kMSEDeviceTypeSTB:
        return "STB";
    case kMSEDeviceTypePC:
        return "PC";
    case kMSEDeviceTypeIPad:
        return "IPAD";
    case kMSEDeviceTypeIPhone:
        return "IPHONE";
    case kMSEDeviceTypeAndroidTablet:
        return "ANDROID_TABLET";
    case kMSEDeviceTypeAndroidPhone:
        return "ANDROID_PHONE";
    default:
        return "DEVICE_UNKNOWN";
    }
}

void MSEDevice::pushContentWithURI(const std::string& uri, double position)
{
    auto connector = mseConnector();
    if (!connector) return;
    connector->sendCommand(connector->createPushContentCommand(uri, position), deviceIP_);
}

void MSEDevice::popContent()
{
    auto connector = mseConnector();
    if (!connector) return;
    connector->sendCommand(connector->createPopContentCommand(), deviceIP_);
}

void MSEDevice::keyPressed(int32_t keyCode)
{
    auto connector = mseConnector();
    if (!connector) return;
    connector->sendCommand(connector->createKeyPressedCommand(keyCode), deviceIP_);
}

bool MSEDevice::canSendCommands() const
{
    auto connector = mseConnector();
    return connector && connector->isActive();
}

void MSEDevice::replayToMSECommand(const MSEGenericCommand&, const std::string&)
{
    // The connector acknowledged the version-1 push or pull when it arrived.
    platform::log("Notification command is unsuported for MSE pipe devices");
}

bool MSEDevice::isEqualToDevice(const MSEDeviceEquality& other) const
{
    return other.isEqualToMSEDevice(*this);
}

bool MSEDevice::isEqualToMSEDevice(const MSEDevice& other) const
{
    return !deviceIP_.empty() && deviceIP_ == other.deviceIP_;
}

bool MSEDevice::isEqualToMSEv2Device(const MSEV2Device& other) const
{
    return !deviceIP_.empty() && deviceIP_ == other.deviceIP();
}

bool MSEDevice::isEqualToMSCSDevice(const MSCSDevice&) const
{
    return false;
}

bool MSEDevice::isOfMyKind(const MSEGenericDevice& other) const
{
    return dynamic_cast<const MSEDevice*>(&other) != nullptr;
}

bool MSEDevice::isEqual(const MSEGenericDevice& other) const
{
    if (!isOfMyKind(other)) return false;
    return !deviceIP_.empty() && static_cast<const MSEDevice&>(other).deviceIP_ == deviceIP_;
}

bool MSEDevice::isEqualTo(const MSEDevice& other) const
{
    return deviceIP_ == other.deviceIP_ && deviceName_ == other.deviceName_ && deviceType_ == other.deviceType_;
}
