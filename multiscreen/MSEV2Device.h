#pragma once

#include "multiscreen/MSEDevice.h"

// A screen heard on the local network through version-2 JSON; its identity is the device id it
// announced in its hello. The address is kept for sending.
class MSEV2Device : public MSEDevice {
public:
    MSEV2Device(std::string deviceIP, std::string deviceName, int32_t deviceType, std::string deviceId,
        double lastCheckInTime, std::weak_ptr<MSEConnector> connector);

    const std::string& deviceId() const { return deviceId_; }

    int32_t priority() const override { return kMSEV2DevicePriority; }
    void pushContentWithURI(const std::string& uri, double position) override;
    void popContent() override;
    void replayToMSECommand(const MSEGenericCommand& command, const std::string& status) override;
    void keyPressed(int32_t keyCode) override;

    bool isEqualToDevice(const MSEDeviceEquality& other) const override;
    bool isEqualToMSEDevice(const MSEDevice& other) const override;
    bool isEqualToMSEv2Device(const MSEV2Device& other) const override;
    bool isEqualToMSCSDevice(const MSCSDevice& other) const override;

protected:
    bool isOfMyKind(const MSEGenericDevice& other) const override;

private:
    const std::string deviceId_;
};
