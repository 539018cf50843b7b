#pragma once

// Whether a command handed to a device now can go out at all: its transport is there and running.
// A yes promises no delivery (a datagram may still be lost, a write may still fail); a no means the
// command would be dropped unsent. A capability of devices, tested with dynamic_cast; a device
// without it is taken to send. Main thread.
class MSECommandReadiness {
public:
    virtual ~MSECommandReadiness() = default;
    virtual bool canSendCommands() const = 0;
};
