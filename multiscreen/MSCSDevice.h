#pragma once

#include <memory>
#include <string>

#include "multiscreen/MSECommandReadiness.h"
#include "multiscreen/MSEDeviceEquality.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/Value.h"

class MSCSConnector;

// A screen known through the control server; its identity is its device id. Made from a list
// reply and never changed afterwards, so any thread may read it. It writes through its connector
// (weak: a device outliving its connector sends nothing).
class MSCSDevice : public MSEGenericDevice, public MSEDeviceEquality, public MSECommandReadiness {
public:
    MSCSDevice(std::string deviceName, std::string deviceId, std::string deviceTypeString,
        std::weak_ptr<MSCSConnector> connector, std::string currentDeviceId, std::string customerId);

    const std::string& deviceId() const { return deviceId_; }
    const std::string& deviceTypeString() const { return deviceTypeString_; }
    const std::string& currentDeviceId() const { return currentDeviceId_; }
    const std::string& customerId() const { return customerId_; }

    // MSEGenericDevice
    std::string deviceName() const override { return deviceName_; }
    int32_t deviceType() const override;
    std::string deviceTypeAsString() const override { return deviceTypeString_; }
    int32_t priority() const override { return kMSCSDevicePriority; }
    bool deviceSupportsSoftRemoteControll() const override { return deviceType() == kMSEDeviceTypeSTB; }
    void pushContentWithURI(const std::string& uri, double position) override;
    void popContent() override;
    void replayToMSECommand(const MSEGenericCommand& command, const std::string& status) override;
    void keyPressed(int32_t keyCode) override;

    // MSEDeviceEquality
    bool isEqualToDevice(const MSEDeviceEquality& other) const override;
    bool isEqualToMSEDevice(const MSEDevice& other) const override;
    bool isEqualToMSEv2Device(const MSEV2Device& other) const override;
    bool isEqualToMSCSDevice(const MSCSDevice& other) const override;

    // MSECommandReadiness: the connector that listed the device is still there (its writes report
    // no outcome, so this is all that is known before sending).
    bool canSendCommands() const override { return !connector_.expired(); }

private:
    void write(const platform::Value::Dictionary& payload) const;

    const std::string deviceName_;
    const std::string deviceId_;
    const std::string deviceTypeString_;
    const std::weak_ptr<MSCSConnector> connector_;
    const std::string currentDeviceId_;
    const std::string customerId_;
};
