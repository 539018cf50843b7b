#include "screens/multiscreen/MSECommandDelivery.h"

#include "multiscreen/MSECommandReadiness.h"
#include "multiscreen/MSEConnector.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/NotificationCenter.h"

bool MSECommandDelivery::send(MSEGenericDevice& device, const std::function<void(MSEGenericDevice&)>& command)
{
    if (auto* readiness = dynamic_cast<const MSECommandReadiness*>(&device); readiness && !readiness->canSendCommands())
        return false;
    // The connector posts a refusal on the calling thread before the send returns; a failure on its
    // own thread reaches the main thread only once this call is over, so it is not mistaken for ours.
    bool refused = false;
    auto token
        = platform::NotificationCenter::defaultCenter().addObserver(MSEConnector::kFailedToSendCommandNotification,
            nullptr, [&refused](const platform::Notification&) { refused = true; });
    command(device);
    return !refused;
}
