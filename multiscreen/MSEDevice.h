#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "multiscreen/MSECommandReadiness.h"
#include "multiscreen/MSEDeviceEquality.h"
#include "multiscreen/MSEGenericDevice.h"

class MSEConnector;

// A screen heard on the local network through version-1 text; its identity is its IPv4 address.
// Name, type and address are fixed at creation; the check-in time is the only field that changes
// and it is atomic, so the main thread may read a device while the connector's thread works on it.
class MSEDevice : public MSEGenericDevice,
                  public MSEDeviceEquality,
                  public MSECommandReadiness,
                  public std::enable_shared_from_this<MSEDevice> {
public:
    MSEDevice(std::string deviceIP, std::string deviceName, int32_t deviceType, double lastCheckInTime,
        std::weak_ptr<MSEConnector> connector);

    // "STB", "PC", "IPAD", "IPHONE", "ANDROID_PHONE", "ANDROID_TABLET" by exact comparison; else 0.
    static int32_t deviceTypeFromString(const std::string* word);
    static int32_t deviceTypeFromString(const std::string& word) { return deviceTypeFromString(&word); }
    // The word of a type; "DEVICE_UNKNOWN" outside 1 to 6.
    static std::string deviceTypeStringForType(int32_t type);

    const std::string& deviceIP() const { return deviceIP_; }
    double lastCheckInTime() const { return lastCheckInTime_.load(); }
    void setLastCheckInTime(double time) { lastCheckInTime_.store(time); }
    std::shared_ptr<MSEConnector> mseConnector() const { return connector_.lock(); }

    // MSEGenericDevice
    std::string deviceName() const override { return deviceName_; }
    int32_t deviceType() const override { return deviceType_; }
    std::string deviceTypeAsString() const override { return deviceTypeStringForType(deviceType_); }
    int32_t priority() const override { return kMSEDevicePriority; }
    bool deviceSupportsSoftRemoteControll() const override { return deviceType_ == kMSEDeviceTypeSTB; }
    void pushContentWithURI(const std::string& uri, double position) override;
    void popContent() override;
    void replayToMSECommand(const MSEGenericCommand& command, const std::string& status) override;
    void keyPressed(int32_t keyCode) override;

    // MSEDeviceEquality
    bool isEqualToDevice(const MSEDeviceEquality& other) const override;
    bool isEqualToMSEDevice(const MSEDevice& other) const override;
    bool isEqualToMSEv2Device(const MSEV2Device& other) const override;
    bool isEqualToMSCSDevice(const MSCSDevice& other) const override;

    // MSECommandReadiness: the connector that heard the device is still there and its thread runs.
    bool canSendCommands() const override;

    // Array membership: the other device is of this device's class or one derived from it, at the
    // same address. Not symmetric: a version-1 device is equal to a version-2 device at its address,
    // a version-2 device is not equal to a version-1 device.
    bool isEqual(const MSEGenericDevice& other) const;
    // Address, name and type.
    bool isEqualTo(const MSEDevice& other) const;

protected:
    virtual bool isOfMyKind(const MSEGenericDevice& other) const;
    const std::string deviceIP_;
    const std::string deviceName_;
    const int32_t deviceType_;
    std::atomic<double> lastCheckInTime_;
    const std::weak_ptr<MSEConnector> connector_;
};
