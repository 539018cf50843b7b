#pragma once

#include <functional>

class MSEGenericDevice;

// Hands one command to a paired device and answers whether it left the tablet's hands. A device
// whose transport is not there or not running (MSECommandReadiness) is not asked at all; a UDP
// command that the connector refuses on the spot ("mseConnectorFailedToSendCommandNotification"
// posted while it is handed over) counts as not sent. What the transport meets later on its own
// thread, or what the other screen makes of the command, is not known here. Main thread.
class MSECommandDelivery {
public:
    // Runs `command` with the device unless the device cannot send; false when nothing went out.
    static bool send(MSEGenericDevice& device, const std::function<void(MSEGenericDevice&)>& command);
};
