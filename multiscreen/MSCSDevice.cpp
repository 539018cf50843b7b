/*
 * Turns calls on a control-server device into command dictionaries and hands them to the connector
 * with the target's device id. In each payload customerId_ and currentDeviceId_ name the sender,
 * while deviceId_ serves as the address and as the identity for comparison. Comparison is double
 * dispatch: isEqualToDevice passes this object to the other side, whose isEqualToMSCSDevice then
 * works with the concrete type.
 */
#include "multiscreen/MSCSDevice.h"

#include <array>

#include "multiscreen/MSCSConnector.h"
#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEV2Device.h"
#include "platform/Log.h"

MSCSDevice::MSCSDevice(std::string deviceName, std::string deviceId, std::string deviceTypeString,
    std::weak_ptr<MSCSConnector> connector, std::string currentDeviceId, std::string customerId)
    : deviceName_(std::move(deviceName))
    , deviceId_(std::move(deviceId))
    , deviceTypeString_(std::move(deviceTypeString))
    , connector_(std::move(connector))
    , currentDeviceId_(std::move(currentDeviceId))
    , customerId_(std::move(customerId))
{
}

int32_t MSCSDevice::deviceType() const
{
    // The match is exact, case included: "IPAD" gives kMSEDeviceTypeIPad, while "ipad" or an empty
    // string ends up as kMSEDeviceTypeUnknown.
    static const std::array<std::pair<const char*, int32_t>, 6> order { {
        { "STB", kMSEDeviceTypeSTB },
        { "IPAD", kMSEDeviceTypeIPad },
        { "IPHONE", kMSEDeviceTypeIPhone },
        { "ANDROID_TABLET", kMSEDeviceTypeAndroidTablet },
        { "ANDROID_PHONE", kMSEDeviceTypeAndroidPhone },
        { "PC", kMSEDeviceTypePC },
    } };
    for (auto& [text, type] : order) {
        if (deviceTypeString_ == text) return type;
    }
    return kMSEDeviceTypeUnknown;
}

void MSCSDevice::write(const platform::Value::Dictionary& payload) const
{
    // The locked pointer keeps the connector alive for the whole call.
    if (auto connector = connector_.lock()) connector->writeCommandDictionary(payload, deviceId_);
}

void MSCSDevice::pushContentWithURI(const std::string& uri, double position)
{
    platform::log("Pushing content");
    write(MSECommand::pushContentObject(
        customerId_, currentDeviceId_, uri, position, MSECommand::randomNumberAsString()));
}

void MSCSDevice::popContent()
{
    platform::log("Popping content");
    write(MSECommand::pullContentObject(customerId_, currentDeviceId_, MSECommand::randomNumberAsString()));
}

void MSCSDevice::keyPressed(int32_t keyCode)
{
    platform::log("keyPressed content");
    write(MSECommand::remoteKeyObject(customerId_, currentDeviceId_, keyCode, MSECommand::randomNumberAsString()));
}

void MSCSDevice::replayToMSECommand(const MSEGenericCommand& command, const std::string& status)
{
    // getCmdRandomNumber returns "0" for other types, so without this check a notification would
    // go out with a number that belongs to no request.
    const int32_t type = command.cmdType();
    if (type != kMSECommandTypePushContent && type != kMSECommandTypePullContent) {
        platform::log("MSE Invalid Command type for replay to");
        return;
    }
    write(MSECommand::notificationObject(customerId_, currentDeviceId_, command.getCmdRandomNumber(), status));
}

bool MSCSDevice::isEqualToDevice(const MSEDeviceEquality& other) const
{
    return other.isEqualToMSCSDevice(*this);
}

bool MSCSDevice::isEqualToMSEDevice(const MSEDevice&) const
{
    return false;
}

bool MSCSDevice::isEqualToMSEv2Device(const MSEV2Device& other) const
{
    // Empty ids match nothing, so two devices without an id stay distinct.
    return !deviceId_.empty() && deviceId_ == other.deviceId();
}

bool MSCSDevice::isEqualToMSCSDevice(const MSCSDevice& other) const
{
    return !deviceId_.empty() && deviceId_ == other.deviceId_;
}
