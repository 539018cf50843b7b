#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace demo {

// A screen of the household on the loopback network: a UDP peer bound to a 127.0.0.x address that
// speaks the multiscreen protocol in version 1 and version 2 as a set-top box does. Once told who it
// is (answerDiscovery), it answers a discover of its household with a hello, as the demo
// operator's box does; it sends nothing else of itself. It records every datagram it receives, on
// its listening socket and on the extra sockets it sends requests from (an acknowledgement must
// come back to the port the request came from). A reader thread of its own receives; nothing here
// waits for the main thread, so a test pumps the main loop while it waits for what the box received.
class DemoSetTopBox {
public:
    struct Datagram {
        std::string data;
        std::string fromHost;
        uint16_t fromPort = 0;
        uint16_t toPort = 0;  // the box's local port it arrived on
        int64_t arrivedNs = 0;  // when the kernel queued it: received() is in this order across sockets
    };

    // Binds `address` (a 127.0.0.x address) at `port` (0: an ephemeral port). An address outside
    // 127.0.0.0/8, or one that cannot be bound, leaves the box without a socket: port() is 0.
    explicit DemoSetTopBox(std::string address, uint16_t port = 0);
    ~DemoSetTopBox();
    DemoSetTopBox(const DemoSetTopBox&) = delete;
    DemoSetTopBox& operator=(const DemoSetTopBox&) = delete;

    const std::string& address() const { return address_; }
    uint16_t port() const { return port_; }

    // From now on a discover (either version) of `customerId` is answered with a hello of the same
    // version, sent to the protocol's port (this box's own) at the discovering address.
    void answerDiscovery(const std::string& customerId, const std::string& deviceId, const std::string& name,
        const std::string& type = "STB");

    // Sends from the listening socket.
    bool send(const std::string& datagram, const std::string& host, uint16_t port);
    // Sends from a new socket of the box's address; answers its local port (0 on failure). Replies
    // to that port are recorded like the others.
    uint16_t sendFromNewPort(const std::string& datagram, const std::string& host, uint16_t port);

    std::vector<Datagram> received() const;
    // The first datagram received whose text contains every needle, optionally on one local port.
    std::optional<Datagram> find(const std::vector<std::string>& needles, uint16_t toPort = 0) const;
    size_t count(const std::vector<std::string>& needles) const;
    void clear();

    // Version-1 messages ("|"-separated).
    static std::string v1Hello(const std::string& customerId, const std::string& name, const std::string& type = "STB");
    static std::string v1Discover(const std::string& customerId);
    static std::string v1Push(
        const std::string& customerId, const std::string& uri, const std::string& position, const std::string& random);
    static std::string v1Pull(const std::string& customerId, const std::string& random);
    // Version-2 messages (JSON objects, "ProtocolVersion" "2.0").
    static std::string v2Hello(const std::string& customerId, const std::string& deviceId, const std::string& name,
        const std::string& type = "STB");
    static std::string v2Discover(const std::string& customerId, const std::string& deviceId);
    static std::string v2Push(const std::string& customerId, const std::string& deviceId, const std::string& uri,
        const std::string& position, const std::string& random);
    static std::string v2Pull(const std::string& customerId, const std::string& deviceId, const std::string& random);
    static std::string v2Notification(const std::string& customerId, const std::string& deviceId,
        const std::string& status, const std::string& random);
    static std::string v2ByeBye(const std::string& customerId, const std::string& deviceId);

private:
    struct Identity {
        std::string customerId;
        std::string deviceId;
        std::string name;
        std::string type;
    };
    void readLoop();
    // The hello that answers `data`, or nothing when it is no discover of the household.
    std::optional<std::string> answerTo(const std::string& data) const;
    int openSocket(uint16_t port);

    const std::string address_;
    uint16_t port_ = 0;
    int wakeFd_ = -1;
    mutable std::mutex lock_;
    std::vector<int> sockets_;  // guarded by lock_; the first is the listening socket
    std::vector<Datagram> received_;  // guarded by lock_
    bool stopping_ = false;  // guarded by lock_
    std::optional<Identity> identity_;  // guarded by lock_
    std::thread reader_;
};

}  // namespace demo
