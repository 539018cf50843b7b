/*
 * Plays a screen over loopback UDP: a reader thread polls the box's sockets, records what arrives
 * and answers discovers, while callers send and query from threads of their own. lock_ is not
 * recursive, so the reader releases it before answerTo and send, which take it themselves. A write
 * to wakeFd_ gets the reader out of its endless poll when a socket is added or the box is
 * destroyed. The descriptors in sockets_ are closed only by the destructor, after the reader has
 * ended, so one copied under the lock stays usable outside it.
 */
#include "demo/DemoSetTopBox.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace demo {

namespace {

// Text that is no dotted IPv4 address leaves sin_addr zeroed, and openSocket then refuses it, as 0
// is not 127.
sockaddr_in addressOf(const std::string& host, uint16_t port)
{
    sockaddr_in out {};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    inet_pton(AF_INET, host.c_str(), &out.sin_addr);
    return out;
}

// Asks the kernel rather than the caller, so a socket bound with port 0 yields the ephemeral port
// it was really given.
uint16_t localPort(int fd)
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

// `more` holds the command's own fields, or null for none; the common fields are written last and
// win over same-named ones. nlohmann::json sorts keys and dumps without spaces, so v2Discover("c",
// "d") gives {"Command":"Discover","CustomerID":"c","DeviceID":"d","ProtocolVersion":"2.0"}, which
// matters to needles given to find and count.
std::string v2(const char* command, const std::string& customerId, const std::string& deviceId, nlohmann::json more)
{
    nlohmann::json object = more.is_object() ? std::move(more) : nlohmann::json::object();
    object["Command"] = command;
    object["CustomerID"] = customerId;
    object["DeviceID"] = deviceId;
    object["ProtocolVersion"] = "2.0";
    return object.dump();
}

}  // namespace

DemoSetTopBox::DemoSetTopBox(std::string address, uint16_t port)
    : address_(std::move(address))
{
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    int fd = openSocket(port);
    if (fd >= 0) {
        port_ = localPort(fd);
        sockets_.push_back(fd);
    }
    // Started last: the reader uses port_ without the lock, which holds because it is not changed
    // after this point.
    reader_ = std::thread([this] { readLoop(); });
}

DemoSetTopBox::~DemoSetTopBox()
{
    {
        // The flag is set before the wake-up, so the reader, once woken, finds it at the top of
        // its loop and returns; the sockets are closed only after the join, when nothing polls
        // them.
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
    reader_.join();
    for (int fd : sockets_)
        ::close(fd);
    ::close(wakeFd_);
}

int DemoSetTopBox::openSocket(uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    auto local = addressOf(address_, port);
    if ((ntohl(local.sin_addr.s_addr) >> 24) != 127) {  // loopback only: an address elsewhere binds nothing
        ::close(fd);
        return -1;
    }
    // Asked for before bind, so that even the first datagram queued carries the kernel timestamp
    // that readLoop sorts by.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void DemoSetTopBox::readLoop()
{
    std::vector<char> buffer(65536);
    for (;;) {
        // Rebuilt each round, so sockets added by sendFromNewPort join in; index 0 is the wake-up
        // descriptor.
        std::vector<pollfd> fds { { wakeFd_, POLLIN, 0 } };
        {
            std::lock_guard guard(lock_);
            if (stopping_) return;
            for (int fd : sockets_)
                fds.push_back({ fd, POLLIN, 0 });
        }
        if (::poll(fds.data(), fds.size(), -1) <= 0) continue;
        // Reading resets the eventfd counter to zero; left unread, it would keep poll returning at
        // once.
        if (fds[0].revents & POLLIN) {
            uint64_t count;
            [[maybe_unused]] auto got = ::read(wakeFd_, &count, sizeof count);
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            sockaddr_in from {};
            iovec part { buffer.data(), buffer.size() };
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))] = {};
            msghdr message {};
            message.msg_name = &from;
            message.msg_namelen = sizeof from;
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            ssize_t n = ::recvmsg(fds[i].fd, &message, 0);
            if (n < 0) continue;
            int64_t arrivedNs = 0;
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS) continue;
                timespec stamp {};
                std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                arrivedNs = int64_t(stamp.tv_sec) * 1000000000 + stamp.tv_nsec;
            }
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
            std::string data(buffer.data(), size_t(n));
            std::optional<std::string> answer = answerTo(data);
            {
                std::lock_guard guard(lock_);
                // Datagrams read in one round from several sockets go in the order they arrived.
                Datagram datagram { data, text, ntohs(from.sin_port), localPort(fds[i].fd), arrivedNs };
                // upper_bound puts equal stamps behind those already there: with 10, 20, 20
                // recorded, a new 20 goes last and a 15 goes second.
                auto later = std::upper_bound(received_.begin(), received_.end(), arrivedNs,
                    [](int64_t stamp, const Datagram& other) { return stamp < other.arrivedNs; });
                received_.insert(later, std::move(datagram));
            }
            if (answer) send(*answer, text, port_);
        }
    }
}

void DemoSetTopBox::answerDiscovery(
    const std::string& customerId, const std::string& deviceId, const std::string& name, const std::string& type)
{
    std::lock_guard guard(lock_);
    identity_ = Identity { customerId, deviceId, name, type };
}

std::optional<std::string> DemoSetTopBox::answerTo(const std::string& data) const
{
    std::optional<Identity> identity;
    {
        std::lock_guard guard(lock_);
        identity = identity_;
    }
    if (!identity) return std::nullopt;
    // Version 1 must match to the last byte. It carries no device id, so a box cannot tell its own
    // discover from another's and answers both.
    if (data == v1Discover(identity->customerId)) return v1Hello(identity->customerId, identity->name, identity->type);
    // With exceptions off, text that is not JSON gives a discarded value, which is no object and
    // is dropped below.
    auto object = nlohmann::json::parse(data, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    auto text = [&object](const char* key) {
        auto found = object.find(key);
        return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    if (text("Command") != "Discover" || text("CustomerID") != identity->customerId) return std::nullopt;
    if (text("DeviceID") == identity->deviceId) return std::nullopt;  // its own
    return v2Hello(identity->customerId, identity->deviceId, identity->name, identity->type);
}

bool DemoSetTopBox::send(const std::string& datagram, const std::string& host, uint16_t port)
{
    int fd;
    {
        std::lock_guard guard(lock_);
        if (sockets_.empty()) return false;
        fd = sockets_.front();
    }
    auto remote = addressOf(host, port);
    return ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&remote), sizeof remote)
        == ssize_t(datagram.size());
}

// The socket joins sockets_ before the datagram leaves, and it stays there until the destructor
// even if sending fails. A reply that beats the reader's next poll waits in the socket's queue.
uint16_t DemoSetTopBox::sendFromNewPort(const std::string& datagram, const std::string& host, uint16_t port)
{
    int fd = openSocket(0);
    if (fd < 0) return 0;
    {
        std::lock_guard guard(lock_);
        sockets_.push_back(fd);
    }
    uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);  // the reader polls it from now on
    auto remote = addressOf(host, port);
    if (::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&remote), sizeof remote)
        != ssize_t(datagram.size()))
        return 0;
    return localPort(fd);
}

std::vector<DemoSetTopBox::Datagram> DemoSetTopBox::received() const
{
    std::lock_guard guard(lock_);
    return received_;
}

// Needles are plain, case-sensitive substrings in any order; an empty list matches the first
// datagram, and toPort 0 means any port.
std::optional<DemoSetTopBox::Datagram> DemoSetTopBox::find(
    const std::vector<std::string>& needles, uint16_t toPort) const
{
    std::lock_guard guard(lock_);
    for (auto& datagram : received_) {
        if (toPort && datagram.toPort != toPort) continue;
        bool all = true;
        for (auto& needle : needles)
            all = all && datagram.data.find(needle) != std::string::npos;
        if (all) return datagram;
    }
    return std::nullopt;
}

// Counts by the same rule as find, over all local ports: an empty list counts every datagram.
size_t DemoSetTopBox::count(const std::vector<std::string>& needles) const
{
    std::lock_guard guard(lock_);
    size_t n = 0;
    for (auto& datagram : received_) {
        bool all = true;
        for (auto& needle : needles)
            all = all && datagram.data.find(needle) != std::string::npos;
        n += all;
    }
    return n;
}

void DemoSetTopBox::clear()
{
    std::lock_guard guard(lock_);
    received_.clear();
}

std::string DemoSetTopBox::v1Hello(const std::string& customerId, const std::string& name, const std::string& type)
{
    return "MSE_cmd_Hello|" + customerId + "|" + name + "|" + type;
}

std::string DemoSetTopBox::v1Discover(const std::string& customerId)
{
    return "MSE_cmd_Discover|" + customerId;
}

std::string DemoSetTopBox::v1Push(
    const std::string& customerId, const std::string& uri, const std::string& position, const std::string& random)
{
    return "MSE_cmd_PushContent|" + customerId + "|" + uri + "|" + position + "|" + random;
}

std::string DemoSetTopBox::v1Pull(const std::string& customerId, const std::string& random)
{
    return "MSE_cmd_PullContent|" + customerId + "|" + random;
}

std::string DemoSetTopBox::v2Hello(
    const std::string& customerId, const std::string& deviceId, const std::string& name, const std::string& type)
{
    return v2("Hello", customerId, deviceId, { { "Type", type }, { "DeviceName", name } });
}

std::string DemoSetTopBox::v2Discover(const std::string& customerId, const std::string& deviceId)
{
    return v2("Discover", customerId, deviceId, nullptr);
}

std::string DemoSetTopBox::v2Push(const std::string& customerId, const std::string& deviceId, const std::string& uri,
    const std::string& position, const std::string& random)
{
    return v2(
        "PushContent", customerId, deviceId, { { "URI", uri }, { "Position", position }, { "RandomNum", random } });
}

std::string DemoSetTopBox::v2Pull(const std::string& customerId, const std::string& deviceId, const std::string& random)
{
    return v2("PullContent", customerId, deviceId, { { "RandomNum", random } });
}

std::string DemoSetTopBox::v2Notification(
    const std::string& customerId, const std::string& deviceId, const std::string& status, const std::string& random)
{
    return v2("Notification", customerId, deviceId, { { "PlayStatus", status }, { "RandomNum", random } });
}

std::string DemoSetTopBox::v2ByeBye(const std::string& customerId, const std::string& deviceId)
{
    return v2("ByeBye", customerId, deviceId, nullptr);
}

}  // namespace demo
