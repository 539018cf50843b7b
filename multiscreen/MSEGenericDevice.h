#pragma once

#include <cstdint>
#include <string>

class MSEGenericCommand;

// Kinds of device, by the transport they are heard through. Where two kinds describe one physical
// screen, the shared device list shows the one of higher priority.
inline constexpr int32_t kMSEDevicePriority = 1;  // local network, version-1 text
inline constexpr int32_t kMSCSDevicePriority = 2;  // control server
inline constexpr int32_t kMSEV2DevicePriority = 3;  // local network, version-2 JSON

// Device types, as both wire formats carry them by word (see MSEDevice::deviceTypeStringForType).
enum MSEDeviceType : int32_t {
    kMSEDeviceTypeUnknown = 0,
    kMSEDeviceTypeSTB = 1,
    kMSEDeviceTypePC = 2,
    kMSEDeviceTypeIPad = 3,
    kMSEDeviceTypeIPhone = 4,
    kMSEDeviceTypeAndroidTablet = 5,
    kMSEDeviceTypeAndroidPhone = 6,
};

// A screen of the household that the tablet can pair with, whatever transport it is known by.
// The operations are called on the main thread; sends are handed to the transport's own thread.
class MSEGenericDevice {
public:
    virtual ~MSEGenericDevice() = default;

    virtual std::string deviceName() const = 0;
    virtual int32_t deviceType() const = 0;
    virtual std::string deviceTypeAsString() const = 0;
    virtual int32_t priority() const = 0;
    virtual bool deviceSupportsSoftRemoteControll() const = 0;
    // Push: play the item with this get URI on the screen, from `position` seconds.
    virtual void pushContentWithURI(const std::string& uri, double position) = 0;
    // Pull: ask the screen to push back what it plays.
    virtual void popContent() = 0;
    // Answers a push or pull received from this screen with a play status ("0", "6", ...).
    virtual void replayToMSECommand(const MSEGenericCommand& command, const std::string& status) = 0;
    virtual void keyPressed(int32_t keyCode) = 0;
};
