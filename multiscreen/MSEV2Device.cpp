/*
 * Sends version-2 commands to one screen and decides whether another device record means the same
 * screen. Each sending method fetches the connector, builds a command object carrying the customer
 * id and this device's own id, and hands it to the connector with the screen's address. Equality
 * is double dispatch: isEqualToDevice calls back into the other object, which picks the comparison
 * for this type.
 */
#include "multiscreen/MSEV2Device.h"

#include "multiscreen/MSCSDevice.h"
#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEConnector.h"
#include "platform/Log.h"

MSEV2Device::MSEV2Device(std::string deviceIP, std::string deviceName, int32_t deviceType, std::string deviceId,
    double lastCheckInTime, std::weak_ptr<MSEConnector> connector)
    : MSEDevice(std::move(deviceIP), std::move(deviceName), deviceType, lastCheckInTime, std::move(connector))
    , deviceId_(std::move(deviceId))
{
}

void MSEV2Device::pushContentWithURI(const std::string& uri, double position)
{
    // When there is no connector, the call ends here: nothing is sent and the caller isn't told.
    // The other sending methods do the same.
    auto connector = mseConnector();
    if (!connector) return;
    connector->sendCommandV2(MSECommand::pushContentObject(connector->customerID(), connector->currentDeviceId(), uri,
                                 position, MSECommand::randomNumberAsString()),
        deviceIP_);
}

void MSEV2Device::popContent()
{
    auto connector = mseConnector();
    if (!connector) return;
    connector->sendCommandV2(MSECommand::pullContentObject(connector->customerID(), connector->currentDeviceId(),
                                 MSECommand::randomNumberAsString()),
        deviceIP_);
}

void MSEV2Device::keyPressed(int32_t keyCode)
{
    auto connector = mseConnector();
    if (!connector) return;
    connector->sendCommandV2(MSECommand::remoteKeyObject(connector->customerID(), connector->currentDeviceId(), keyCode,
                                 MSECommand::randomNumberAsString()),
        deviceIP_);
}

// Answers a push or pull with a notification; a command of any other type is logged and dropped.
void MSEV2Device::replayToMSECommand(const MSEGenericCommand& command, const std::string& status)
{
    const int32_t type = command.cmdType();
    if (type != kMSECommandTypePushContent && type != kMSECommandTypePullContent) {
        platform::log("MSE Invalid Command type for replay to");
        return;
    }
    auto connector = mseConnector();
    if (!connector) return;
    // The notification repeats the random number of the command being answered, where the other
    // methods draw a fresh one, so the answer can be matched to its command.
    connector->sendCommandV2(MSECommand::notificationObject(connector->customerID(), connector->currentDeviceId(),
                                 command.getCmdRandomNumber(), status),
        deviceIP_);
}

bool MSEV2Device::isEqualToDevice(const MSEDeviceEquality& other) const
{
    return other.isEqualToMSEv2Device(*this);
}

// A plain MSEDevice is compared by address, the two below by device id. Two empty values don't
// count as equal, so devices of unknown identity stay apart.
bool MSEV2Device::isEqualToMSEDevice(const MSEDevice& other) const
{
    return !deviceIP_.empty() && deviceIP_ == other.deviceIP();
}

bool MSEV2Device::isEqualToMSEv2Device(const MSEV2Device& other) const
{
    return !deviceId_.empty() && deviceId_ == other.deviceId_;
}

bool MSEV2Device::isEqualToMSCSDevice(const MSCSDevice& other) const
{
    return !deviceId_.empty() && deviceId_ == other.deviceId();
}

bool MSEV2Device::isOfMyKind(const MSEGenericDevice& other) const
{
    // Also true for classes derived from MSEV2Device.
    return dynamic_cast<const MSEV2Device*>(&other) != nullptr;
}
