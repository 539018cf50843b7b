#pragma once

class MSEDevice;
class MSEV2Device;
class MSCSDevice;

// Whether two devices stand for one physical screen, across kinds (double dispatch):
// `isEqualToDevice` hands the question to the other device, choosing the operation by its own kind.
// Version-1 devices are known by address, version-2 and control-server devices by device id; a
// version-1 device is the same screen as a version-2 device at its address, never a control-server
// device. A missing value equals nothing.
class MSEDeviceEquality {
public:
    virtual ~MSEDeviceEquality() = default;

    virtual bool isEqualToDevice(const MSEDeviceEquality& other) const = 0;
    virtual bool isEqualToMSEDevice(const MSEDevice& other) const = 0;
    virtual bool isEqualToMSEv2Device(const MSEV2Device& other) const = 0;
    virtual bool isEqualToMSCSDevice(const MSCSDevice& other) const = 0;
};
