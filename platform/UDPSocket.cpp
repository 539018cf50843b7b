/*
 * Runs an IPv4 datagram socket from two threads. A receiver thread polls the descriptor and posts
 * each accepted datagram to the run loop of the thread that built the socket, where
 * datagramArrived queues it and deliverPending matches it with a pending receive or with
 * beginReceiving. Sends go out directly in the caller's thread and only their outcome is posted.
 * The queue and the receive flags have no lock because they belong to the owner thread, and fd_
 * doubles as the open or closed mark.
 */
#include "platform/UDPSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Thread.h"

namespace platform {

namespace {

constexpr size_t kMaxWaitingDatagrams = 256;  // beyond this, newly arrived ones are dropped

Error socketError(const char* what, int err)
{
    return Error(kUDPSocketErrorDomain, kUDPSocketErrorSocket,
        { { "errno", Value(int64_t(err)) },
            { kLocalizedDescriptionKey, Value(std::string(what) + ": " + std::strerror(err)) } });
}

// Empty text means every local address, which suits bind; send refuses an empty host itself.
// inet_pton takes dotted-decimal text only, so "localhost" fails.
bool ipv4Address(const std::string& text, in_addr* address)
{
    if (text.empty()) {
        address->s_addr = htonl(INADDR_ANY);
        return true;
    }
    return inet_pton(AF_INET, text.c_str(), address) == 1;
}

}  // namespace

std::shared_ptr<UDPSocket> UDPSocket::udpSocket(
    std::weak_ptr<UDPSocketDelegate> delegate, std::vector<std::string> modes)
{
    auto socket = std::shared_ptr<UDPSocket>(new UDPSocket(std::move(delegate), std::move(modes)));
    // weak_from_this only yields a usable pointer once a shared_ptr owns the object, so opening
    // and starting come after construction. If open fails, the caller still gets a socket, one
    // that reports itself closed.
    if (socket->open()) socket->startReceiver();
    return socket;
}

UDPSocket::UDPSocket(std::weak_ptr<UDPSocketDelegate> delegate, std::vector<std::string> modes)
    : delegate_(std::move(delegate))
    , modes_(std::move(modes))
    , owner_(RunLoop::currentShared())
{
}

UDPSocket::~UDPSocket()
{
    if (fd_ >= 0) {
        // The receiver uses both descriptor numbers and this object, so it is joined before either
        // goes away. No udpSocketDidClose is sent from here.
        stopReceiver();
        ::close(fd_);
        ::close(wakeFd_);
    }
    owner_->cancelPerforms(this);
}

bool UDPSocket::open()
{
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    int on = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    return true;
}

void UDPSocket::startReceiver()
{
    // The thread gets copies of the descriptors, since close() overwrites the members, and a weak
    // pointer, so that it does not keep the socket alive. Through `this` it reads only the atomic
    // size limit; stopReceiver joins it before the object is destroyed.
    std::weak_ptr<UDPSocket> weak = weak_from_this();
    const int fd = fd_;
    const int wakeFd = wakeFd_;
    std::shared_ptr<RunLoop> owner = owner_;
    std::vector<std::string> modes = modes_;
    receiver_ = Thread::start("UDP receiver", [this, weak, fd, wakeFd, owner, modes](Thread& thread) {
        std::vector<char> buffer;
        while (!thread.isCancelled()) {
            pollfd fds[2] = { { fd, POLLIN, 0 }, { wakeFd, POLLIN, 0 } };
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            // The wake descriptor is never read, so once written it stays readable and a wake sent
            // before this poll began is not lost.
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            const size_t limit = maxDatagramSize_.load();
            buffer.resize(limit + 1);
            sockaddr_in from {};
            socklen_t fromLength = sizeof from;
            // MSG_TRUNC: the datagram's real length, so that an oversized one is recognised and dropped.
            ssize_t length = ::recvfrom(fd, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT,
                reinterpret_cast<sockaddr*>(&from), &fromLength);
            // Also covers poll announcing a datagram that the kernel then discards: the read
            // returns at once without data. With a limit of 100, a 101-byte datagram reports 101
            // and is dropped, while length 0 is a valid empty datagram and goes on.
            if (length < 0 || size_t(length) > limit) continue;
            char host[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &from.sin_addr, host, sizeof host);
            std::string data(buffer.data(), size_t(length));
            uint16_t port = ntohs(from.sin_port);
            owner->perform(
                [weak, data = std::move(data), host = std::string(host), port]() mutable {
                    if (auto socket = weak.lock()) socket->datagramArrived(std::move(data), std::move(host), port);
                },
                0, modes, this);
        }
    });
}

void UDPSocket::stopReceiver()
{
    if (!receiver_) return;
    // The flag alone would go unnoticed, because the receiver sleeps in poll without a time-out;
    // the write to the eventfd wakes it, and join waits until it has left its loop.
    receiver_->cancel();
    uint64_t one = 1;
    ssize_t ignored = ::write(wakeFd_, &one, sizeof one);
    (void)ignored;
    receiver_->join();
    receiver_.reset();
}

void UDPSocket::callLater(std::function<void(UDPSocketDelegate&, UDPSocket&)> call)
{
    std::weak_ptr<UDPSocket> weak = weak_from_this();
    owner_->perform(
        [weak, call = std::move(call)] {
            auto socket = weak.lock();
            if (!socket) return;
            if (auto delegate = socket->delegate_.lock()) call(*delegate, *socket);
        },
        0, modes_, this);
}

Result<void> UDPSocket::enableBroadcast(bool enable)
{
    if (fd_ < 0) return Error(kUDPSocketErrorDomain, kUDPSocketErrorClosed);
    int on = enable ? 1 : 0;
    if (setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) return socketError("setsockopt", errno);
    return {};
}

Result<void> UDPSocket::bind(const std::string& address, uint16_t port)
{
    if (fd_ < 0) return Error(kUDPSocketErrorDomain, kUDPSocketErrorClosed);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (!ipv4Address(address, &local.sin_addr)) return Error(kUDPSocketErrorDomain, kUDPSocketErrorBadParameter);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return socketError("bind", errno);
    return {};
}

uint16_t UDPSocket::localPort() const
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
    return ntohs(local.sin_port);
}

std::string UDPSocket::localAddress() const
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return {};
    char host[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &local.sin_addr, host, sizeof host);
    return host;
}

// sendto runs at once, so success means the kernel took the datagram, not that it arrived.
// MSG_DONTWAIT turns a full send buffer into a reported error instead of a wait.
void UDPSocket::send(const std::string& data, const std::string& host, uint16_t port, double timeout, long tag)
{
    Error failure;
    bool failed = true;
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    if (fd_ < 0) {
        failure = Error(kUDPSocketErrorDomain, kUDPSocketErrorClosed);
    } else if (host.empty() || !ipv4Address(host, &to.sin_addr)) {
        failure = Error(kUDPSocketErrorDomain, kUDPSocketErrorBadParameter);
    } else if (::sendto(fd_, data.data(), data.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
        failure = socketError("sendto", errno);
    } else {
        failed = false;
    }
    if (failed)
        callLater(
            [tag, failure](UDPSocketDelegate& d, UDPSocket& s) { d.udpSocketDidNotSendDataWithTag(s, tag, failure); });
    else
        callLater([tag](UDPSocketDelegate& d, UDPSocket& s) { d.udpSocketDidSendDataWithTag(s, tag); });
}

void UDPSocket::receive(double timeout, long tag)
{
    if (fd_ < 0) {
        callLater([tag](UDPSocketDelegate& d, UDPSocket& s) {
            d.udpSocketDidNotReceiveDataWithTag(s, tag, Error(kUDPSocketErrorDomain, kUDPSocketErrorClosed));
        });
        return;
    }
    // A new receive replaces a pending one: the old time-out goes and the old tag is overwritten
    // without a callback.
    if (receiveTimeout_) owner_->cancel(receiveTimeout_);
    receiveTimeout_ = 0;
    receivePending_ = true;
    receiveTag_ = tag;
    std::weak_ptr<UDPSocket> weak = weak_from_this();
    if (timeout >= 0) {
        receiveTimeout_ = owner_->perform(
            [weak] {
                if (auto socket = weak.lock()) socket->receiveTimedOut();
            },
            timeout, modes_, this);
    }
    if (!arrived_.empty()) {
        owner_->perform(
            [weak] {
                if (auto socket = weak.lock()) socket->deliverPending();
            },
            0, modes_, this);
    }
}

void UDPSocket::beginReceiving()
{
    // Datagrams already waiting are handed over before this call returns.
    receiveAlways_ = true;
    deliverPending();
}

void UDPSocket::datagramArrived(std::string data, std::string host, uint16_t port)
{
    if (fd_ < 0 || arrived_.size() >= kMaxWaitingDatagrams) return;
    arrived_.push_back({ std::move(data), std::move(host), port });
    deliverPending();
}

void UDPSocket::deliverPending()
{
    // The conditions are read again on each turn because the delegate may call receive() or
    // close() from its callback. With two datagrams waiting and one receive tagged 7, the first
    // goes out with tag 7, receivePending_ drops, and the second stays queued.
    while ((receivePending_ || receiveAlways_) && !arrived_.empty() && fd_ >= 0) {
        Arrived next = std::move(arrived_.front());
        arrived_.pop_front();
        long tag = 0;
        if (!receiveAlways_) {
            tag = receiveTag_;
            receivePending_ = false;
            if (receiveTimeout_) owner_->cancel(receiveTimeout_);
            receiveTimeout_ = 0;
        }
        auto self = shared_from_this();  // the delegate may drop its last reference in the call
        if (auto delegate = delegate_.lock())
            delegate->udpSocketDidReceiveData(*this, next.data, tag, next.host, next.port);
    }
}

void UDPSocket::receiveTimedOut()
{
    receiveTimeout_ = 0;
    if (!receivePending_) return;
    receivePending_ = false;
    if (auto delegate = delegate_.lock())
        delegate->udpSocketDidNotReceiveDataWithTag(
            *this, receiveTag_, Error(kUDPSocketErrorDomain, kUDPSocketErrorTimedOut));
}

void UDPSocket::close()
{
    if (fd_ < 0) return;
    stopReceiver();
    ::close(fd_);
    ::close(wakeFd_);
    fd_ = -1;
    wakeFd_ = -1;
    // Cancelling comes before the announcement is posted under the same key, otherwise the
    // announcement would be cancelled too. Send outcomes still queued go with the rest.
    owner_->cancelPerforms(this);
    receivePending_ = false;
    receiveAlways_ = false;
    receiveTimeout_ = 0;
    arrived_.clear();
    callLater([](UDPSocketDelegate& d, UDPSocket& s) { d.udpSocketDidClose(s); });
}

}  // namespace platform
