#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Result.h"
#include "platform/RunLoop.h"
#include "platform/UDPSocketDelegate.h"

namespace platform {

class Thread;
class UDPSocket;

inline constexpr const char* kUDPSocketErrorDomain = "PlatformUDPSocketErrorDomain";
enum UDPSocketErrorCode : int64_t {
    kUDPSocketErrorBadParameter = 1,  // an address that is not a numeric IPv4 address
    kUDPSocketErrorSocket = 2,  // the system refused (userInfo "errno")
    kUDPSocketErrorTimedOut = 3,  // a receive waited for its whole time-out
    kUDPSocketErrorClosed = 4,
};

// An IPv4 UDP socket owned by the thread that makes it: every call is made on that thread, and every
// callback arrives through that thread's run loop (in the modes given), which the owner runs. A
// receiver thread of the socket's own reads datagrams and hands them over; datagrams longer than
// maxDatagramSize are dropped. Time-outs of receives are run-loop delays (they read the Clock).
class UDPSocket : public std::enable_shared_from_this<UDPSocket> {
public:
    static std::shared_ptr<UDPSocket> udpSocket(
        std::weak_ptr<UDPSocketDelegate> delegate, std::vector<std::string> modes = { kDefaultRunLoopMode });
    ~UDPSocket();

    void setDelegate(std::weak_ptr<UDPSocketDelegate> delegate) { delegate_ = std::move(delegate); }
    // Datagrams above this size are dropped unread (default 65507, the largest IPv4 datagram).
    void setMaxDatagramSize(size_t bytes) { maxDatagramSize_.store(bytes); }

    Result<void> enableBroadcast(bool enable);
    // Binds to a numeric IPv4 address ("" for every local address) and a port (0: any free one).
    Result<void> bind(const std::string& address, uint16_t port);
    uint16_t localPort() const;
    std::string localAddress() const;

    // Sends one datagram to a numeric IPv4 address; the outcome comes back to the delegate with the
    // tag. `timeout` is accepted for the callers' sake; a datagram is never queued behind others.
    void send(const std::string& data, const std::string& host, uint16_t port, double timeout, long tag);
    // Hands the next datagram (one already arrived, or the next to come) to the delegate with the tag;
    // when none comes within `timeout` seconds (negative: no limit) the delegate hears of that.
    void receive(double timeout, long tag);
    // Hands every datagram to the delegate (tag 0) until close.
    void beginReceiving();

    // Stops the receiver thread and closes the socket; the delegate is told (udpSocketDidClose)
    // through the run loop, and nothing else arrives after it.
    void close();
    bool isClosed() const { return fd_ < 0; }

private:
    UDPSocket(std::weak_ptr<UDPSocketDelegate> delegate, std::vector<std::string> modes);
    bool open();
    void startReceiver();
    void stopReceiver();
    void datagramArrived(std::string data, std::string host, uint16_t port);
    void deliverPending();
    void receiveTimedOut();
    void callLater(std::function<void(UDPSocketDelegate&, UDPSocket&)> call);

    std::weak_ptr<UDPSocketDelegate> delegate_;
    const std::vector<std::string> modes_;
    std::shared_ptr<RunLoop> owner_;
    int fd_ = -1;
    int wakeFd_ = -1;
    std::atomic<size_t> maxDatagramSize_ { 65507 };  // read by the receiver thread
    std::shared_ptr<Thread> receiver_;

    struct Arrived {
        std::string data;
        std::string host;
        uint16_t port;
    };
    std::deque<Arrived> arrived_;  // owner thread only
    bool receivePending_ = false;  // owner thread only
    bool receiveAlways_ = false;  // owner thread only
    long receiveTag_ = 0;  // owner thread only
    RunLoop::PerformId receiveTimeout_ = 0;
};

}  // namespace platform
