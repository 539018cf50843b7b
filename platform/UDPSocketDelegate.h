#pragma once

#include <cstdint>
#include <string>

#include "platform/Error.h"

namespace platform {

class UDPSocket;

// Told what happens to a socket's sends and receives. Called on the owner thread, through its run
// loop in the socket's modes; the socket keeps the delegate alive for the call.
class UDPSocketDelegate {
public:
    virtual ~UDPSocketDelegate() = default;
    virtual void udpSocketDidSendDataWithTag(UDPSocket& socket, long tag) { }
    virtual void udpSocketDidNotSendDataWithTag(UDPSocket& socket, long tag, const Error& error) { }
    virtual void udpSocketDidReceiveData(
        UDPSocket& socket, const std::string& data, long tag, const std::string& host, uint16_t port)
    {
    }
    virtual void udpSocketDidNotReceiveDataWithTag(UDPSocket& socket, long tag, const Error& error) { }
    virtual void udpSocketDidClose(UDPSocket& socket) { }
};

}  // namespace platform
