#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

// A screen of the household on the loopback network: a UDP peer bound to a 127.0.0.x address that
// speaks the multiscreen protocol in version 1 and version 2 as a set-top box does. It records
// every datagram it receives, on its listening socket and on the extra sockets it sends requests
// from (an acknowledgement must come back to the port the request came from). A reader thread of
// its own receives; nothing here waits for the main thread, so tests pump the main loop while they
// wait for what the box received.
class FakeSetTopBox {
public:
    struct Datagram {
        std::string data;
        std::string fromHost;
        uint16_t fromPort = 0;
        uint16_t toPort = 0;  // the box's local port it arrived on
    };

    // Binds `address` (a 127.0.0.x address) at `port` (0: an ephemeral port).
    explicit FakeSetTopBox(std::string address, uint16_t port = 0);
    ~FakeSetTopBox();
    FakeSetTopBox(const FakeSetTopBox&) = delete;
    FakeSetTopBox& operator=(const FakeSetTopBox&) = delete;

    const std::string& address() const { return address_; }
    uint16_t port() const { return port_; }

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
    void readLoop();
    int openSocket(uint16_t port);

    const std::string address_;
    uint16_t port_ = 0;
    int wakeFd_ = -1;
    mutable std::mutex lock_;
    std::vector<int> sockets_;  // guarded by lock_; the first is the listening socket
    std::vector<Datagram> received_;  // guarded by lock_
    bool stopping_ = false;  // guarded by lock_
    std::thread reader_;
};

}  // namespace qvtest
