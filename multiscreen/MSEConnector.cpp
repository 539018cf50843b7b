#include "multiscreen/MSEConnector.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEJson.h"
#include "multiscreen/MSEPeerInput.h"
#include "multiscreen/MSEPlayStatus.h"
#include "multiscreen/MSEV2Device.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"

using platform::Value;

namespace {

// The first IPv4 address (or its broadcast address) of a wireless interface; nothing on a machine
// without one, so such a machine never broadcasts.
std::optional<std::string> wirelessIPv4(bool broadcast)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name) continue;
        if (entry->ifa_flags & IFF_LOOPBACK) continue;
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::path("/sys/class/net") / entry->ifa_name / "wireless", ignored))
            continue;
        const sockaddr* address = entry->ifa_addr;
        if (broadcast) {
            if (!(entry->ifa_flags & IFF_BROADCAST) || !entry->ifa_broadaddr) continue;
            address = entry->ifa_broadaddr;
        }
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text))
            found = text;
    }
    freeifaddrs(list);
    return found;
}

bool toSockaddr(const std::string& host, uint16_t port, sockaddr_in& out)
{
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    if (host.empty()) {
        out.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    return inet_pton(AF_INET, host.c_str(), &out.sin_addr) == 1;
}

}  // namespace

// One IPv4 datagram socket of the connector, served by the connector's thread.
struct MSEConnector::Socket {
    int fd = -1;
    bool receiving = false;
    platform::RunLoop::PerformId receiveTimeout = 0;

    ~Socket() { close(); }
    void close()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
        receiving = false;
    }

    static std::shared_ptr<Socket> open(const std::string& bindAddress, uint16_t port, bool broadcast)
    {
        auto socket = std::make_shared<Socket>();
        socket->fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket->fd < 0) return nullptr;
        if (broadcast) {
            int on = 1;
            setsockopt(socket->fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        }
        if (!bindAddress.empty() || port != 0) {
            sockaddr_in local;
            if (!toSockaddr(bindAddress, port, local)) return nullptr;
            if (::bind(socket->fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return nullptr;
        }
        return socket;
    }

    bool send(const std::string& data, const std::string& host, uint16_t port) const
    {
        sockaddr_in remote;
        if (fd < 0 || !toSockaddr(host, port, remote) || host.empty()) return false;
        ssize_t sent = ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&remote), sizeof remote);
        return sent == ssize_t(data.size());
    }
};

// A command with the socket opened for its one exchange.
struct MSEConnector::Pending {
    std::shared_ptr<MSECommand> command;
    std::shared_ptr<Socket> socket;
};

// What a locked step hands on after the lock is released, in order: device-list changes, posts,
// refusals.
struct MSEConnector::Outcome {
    std::vector<std::function<void()>> actions;
    void then(std::function<void()> action) { actions.push_back(std::move(action)); }
};

std::shared_ptr<MSEConnector> MSEConnector::mseConnectorForListenerPort(uint16_t port)
{
    return mseConnectorForListenerPort(port, Options());
}

std::shared_ptr<MSEConnector> MSEConnector::mseConnectorForListenerPort(uint16_t port, Options options)
{
    return std::shared_ptr<MSEConnector>(new MSEConnector(port, std::move(options)));
}

MSEConnector::MSEConnector(uint16_t port, Options options)
    : listenerPort_(port)
    , options_(std::move(options))
    , deviceList_(options_.deviceList ? options_.deviceList : MSEDeviceList::singleton())
{
}

MSEConnector::~MSEConnector() = default;

std::string MSEConnector::customerID() const
{
    std::lock_guard guard(mseLock_);
    return customerID_;
}

std::string MSEConnector::currentDeviceId() const
{
    std::lock_guard guard(mseLock_);
    return currentDeviceId_;
}

std::vector<std::shared_ptr<MSEDevice>> MSEConnector::mseDevices() const
{
    std::lock_guard guard(mseLock_);
    return mseDevices_;
}

bool MSEConnector::isOwnAddress(const std::string& host) const
{
    std::lock_guard guard(mseLock_);
    return host == unicastAddress_;
}

void MSEConnector::postNotification(const std::string& name, const std::shared_ptr<MSECommand>& command)
{
    Value::Dictionary userInfo;
    if (command) {
        std::shared_ptr<MSEGenericCommand> generic = command;
        userInfo[kCommandKey] = Value(platform::ObjectRef(generic));
    }
    platform::onMainThread(
        [&] { platform::NotificationCenter::defaultCenter().post(name, nullptr, Value(std::move(userInfo))); },
        platform::Wait::Yes);
}

void MSEConnector::finish(Outcome& outcome)
{
    for (auto& action : outcome.actions)
        action();
    outcome.actions.clear();
}

bool MSEConnector::startWithCustomerId(const std::string* customerId, const std::string& deviceId)
{
    platform::log("MSEConnector - Starting the MSE Thread");
    std::shared_ptr<platform::Thread> ended;
    {
        std::lock_guard guard(mseLock_);
        if (!platform::isMainThread() || !customerId) return false;
        if (listenerThread_) {
            if (!listenerThread_->isFinished()) return false;
            ended = std::move(listenerThread_);  // it ended by itself: forget it
            threadLoop_.reset();
        }
    }
    if (ended) ended->join();
    std::lock_guard guard(mseLock_);
    if (listenerThread_) return false;
    customerID_ = *customerId;
    currentDeviceId_ = deviceId;
    auto self = shared_from_this();
    listenerThread_
        = platform::Thread::start("MSE Commands", [self](platform::Thread& thread) { self->listenerWorker(thread); });
    return true;
}

bool MSEConnector::stop()
{
    platform::log("MSEConnector - Stoping the MSE Thread");
    if (!platform::isMainThread()) return false;
    std::shared_ptr<platform::Thread> thread;
    {
        std::lock_guard guard(mseLock_);
        isActive_.store(false);
        thread = listenerThread_;
        if (thread) thread->cancel();
    }
    if (thread) {
        // Keep main-thread work flowing: the thread may be waiting for a delivery on this thread.
        auto& mainLoop = platform::RunLoop::main();
        while (!thread->isFinished()) {
            std::shared_ptr<platform::RunLoop> loop;
            {
                std::lock_guard guard(mseLock_);
                loop = threadLoop_;
            }
            if (loop) loop->wakeUp();
            if (!mainLoop.runMode(platform::kDefaultRunLoopMode, platform::Clock::current().now()))
                std::this_thread::yield();
        }
        thread->join();
    }
    std::vector<std::shared_ptr<Pending>> pending;
    {
        std::lock_guard guard(mseLock_);
        if (listenerThread_ == thread) {
            listenerThread_.reset();
            threadLoop_.reset();
        }
        pending = mseCommands_;
    }
    for (auto& entry : pending)
        postNotification(kFailedToSendCommandNotification, entry->command);
    std::lock_guard guard(mseLock_);
    mseCommands_.clear();
    mseDevices_.clear();  // the shared list keeps them
    return true;
}

void MSEConnector::resetList()
{
    std::vector<std::shared_ptr<MSEGenericDevice>> taken;
    {
        std::lock_guard guard(mseLock_);
        taken.assign(mseDevices_.begin(), mseDevices_.end());
        mseDevices_.clear();
    }
    deviceList_->removeDeviceList(taken);
}

bool MSEConnector::openListener()
{
    auto listener = Socket::open(options_.bindAddress, listenerPort_, false);
    if (!listener) {
        platform::log(
            "MSEConnector - cannot bind the listener port %u: %s", unsigned(listenerPort_), std::strerror(errno));
        return false;
    }
    listener->receiving = true;  // no time-out
    listenerUDPSocket_ = std::move(listener);
    return true;
}

void MSEConnector::listenerWorker(platform::Thread& thread)
{
    platform::log("MSEConnector - listenerWorker startup");
    auto loop = platform::RunLoop::currentShared();
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int wakeFd = wakeFd_;
    loop->setWakeHandler([wakeFd] {
        uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wakeFd, &one, sizeof one);
    });
    {
        std::lock_guard guard(mseLock_);
        threadLoop_ = loop;
    }

    auto unicast = options_.unicastAddress ? options_.unicastAddress() : wirelessIPv4(false);
    if (unicast) {
        auto broadcast = options_.broadcastAddress ? options_.broadcastAddress() : wirelessIPv4(true);
        {
            std::lock_guard guard(mseLock_);
            unicastAddress_ = *unicast;
            broadcastAddress_ = broadcast.value_or("");
            broadcastSendSocket_ = Socket::open(options_.bindAddress, 0, true);
            if (broadcast) openListener();
            if (broadcastSendSocket_ && listenerUDPSocket_) {
                isActive_.store(true);
                auto self = shared_from_this();
                const std::vector<std::string> modes { platform::kDefaultRunLoopMode };
                timers_.push_back(loop->scheduleTimer(
                    options_.helloInterval, true, [self](platform::Timer&) { self->sayHello(); }, modes));
                timers_.push_back(loop->scheduleTimer(
                    options_.helloInterval, true, [self](platform::Timer&) { self->sayHelloV2(); }, modes));
                timers_.push_back(loop->scheduleTimer(
                    options_.sweepInterval, true, [self](platform::Timer&) { self->removeOldDevices(); }, modes));
                platform::log("MSEConnector timers sheduled");
            } else {
                isActive_.store(false);
            }
        }
        if (!thread.isCancelled()) {
            discoverV2();
            sayHelloV2();
            broadcastCommand(MSECommand::mseCommandDiscovery(MSECommand::discoveryFields(customerID())));
            sayHello();
            while (!thread.isCancelled()) {
                loop->runMode(platform::kDefaultRunLoopMode, platform::Clock::current().now());
                if (thread.isCancelled()) break;
                if (loop->nextFireDate(platform::kDefaultRunLoopMode) < 0) break;  // no timers: the thread ends
                serveSockets();
            }
        }
    }
    if (thread.isCancelled()) {
        std::lock_guard guard(mseLock_);
        for (auto& entry : mseCommands_) {
            if (entry->socket) entry->socket->close();
        }
    }
    closeAll();
    loop->setWakeHandler(nullptr);
    ::close(wakeFd_);
    wakeFd_ = -1;
}

void MSEConnector::closeAll()
{
    std::lock_guard guard(mseLock_);
    for (auto& timer : timers_)
        timer->invalidate();
    timers_.clear();
    if (listenerUDPSocket_) listenerUDPSocket_->close();
    listenerUDPSocket_.reset();
    if (broadcastSendSocket_) broadcastSendSocket_->close();
    broadcastSendSocket_.reset();
    isActive_.store(false);
}

void MSEConnector::serveSockets()
{
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<Socket>> sockets;
    fds.push_back({ wakeFd_, POLLIN, 0 });
    {
        std::lock_guard guard(mseLock_);
        if (listenerUDPSocket_ && listenerUDPSocket_->receiving) sockets.push_back(listenerUDPSocket_);
        for (auto& entry : mseCommands_) {
            if (entry->socket && entry->socket->receiving) sockets.push_back(entry->socket);
        }
    }
    for (auto& socket : sockets)
        fds.push_back({ socket->fd, POLLIN, 0 });
    const int waitMs = std::max(1, int(options_.slice * 1000));
    if (::poll(fds.data(), fds.size(), waitMs) <= 0) return;
    if (fds[0].revents & POLLIN) {
        uint64_t count;
        [[maybe_unused]] auto got = ::read(wakeFd_, &count, sizeof count);
    }
    std::vector<char> buffer(65536);
    for (size_t i = 1; i < fds.size(); ++i) {
        auto& socket = sockets[i - 1];
        if (fds[i].revents & POLLIN) {
            sockaddr_in from {};
            socklen_t length = sizeof from;
            ssize_t n = ::recvfrom(
                socket->fd, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0) continue;
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
            if (size_t(n) > options_.maximumDatagram || size_t(n) > buffer.size()) {
                platform::log("MSEConnector - dropped a datagram of %zd bytes from %s", n, text);
                continue;
            }
            received(*socket, std::string(buffer.data(), size_t(n)), text, ntohs(from.sin_port));
        } else if (fds[i].revents & (POLLERR | POLLNVAL)) {
            receiveTimedOut(socket);
        }
    }
}

void MSEConnector::discoverV2()
{
    broadcastV2Command(MSECommand::discoverObject(customerID(), currentDeviceId()));
}

void MSEConnector::sayHelloV2()
{
    broadcastV2Command(
        MSECommand::helloObject(customerID(), currentDeviceId(), options_.deviceTypeWord, options_.deviceName));
}

void MSEConnector::sayHello()
{
    broadcastCommand(MSECommand::mseCommandHello(
        MSECommand::helloFields(customerID(), options_.deviceName, options_.deviceTypeWord)));
}

void MSEConnector::sayBye()
{
    broadcastV2Command(MSECommand::byeByeObject(customerID(), currentDeviceId()));
}

bool MSEConnector::broadcastV2Command(const Dictionary& command)
{
    auto text = MSEJson::serialize(command);
    if (!text) {
        platform::log("Got an error: %s", text.error().description().c_str());
        return false;
    }
    std::lock_guard guard(mseLock_);
    if (!broadcastSendSocket_ || broadcastAddress_.empty()) return false;
    return broadcastSendSocket_->send(*text, broadcastAddress_, listenerPort_);
}

bool MSEConnector::sendCommandV2(const Dictionary& command, const std::string& host)
{
    auto text = MSEJson::serialize(command);
    if (!text) {
        platform::log("Got an error: %s", text.error().description().c_str());
        return false;
    }
    std::shared_ptr<platform::RunLoop> loop;
    {
        std::lock_guard guard(mseLock_);
        loop = threadLoop_;
    }
    if (!loop) return true;  // no thread: dropped
    auto self = shared_from_this();
    loop->perform([self, data = std::move(*text), host] { self->sendDataV2FromListenerThread(data, host); });
    return true;
}

void MSEConnector::sendDataV2FromListenerThread(const std::string& data, const std::string& host)
{
    std::lock_guard guard(mseLock_);
    if (!isActive_.load()) {
        platform::log("MSE Connector is not Active");
        return;
    }
    // A socket of its own, so the listener's pending receive is never disturbed.
    auto socket = Socket::open(options_.bindAddress, 0, false);
    if (!socket) return;
    socket->send(data, host, listenerPort_);
    platform::log("MSE V2 Connector - Sending to device with IP %s", MSEPeerInput::printable(host).c_str());
    socket->close();
}

bool MSEConnector::sendCommand(const std::shared_ptr<MSECommand>&, const std::string&)
{
    return false;  // the tablet sends no version-1 command but the acknowledgement
}

bool MSEConnector::broadcastCommand(const std::shared_ptr<MSECommand>&)
{
    return false;
}

std::shared_ptr<MSECommand> MSEConnector::createPushContentCommand(const std::string& uri, double position)
{
    return MSECommand::mseCommandPushContent(
        MSECommand::pushContentFields(customerID(), uri, position, MSECommand::randomNumberAsString()));
}

std::shared_ptr<MSECommand> MSEConnector::createPopContentCommand()
{
    return MSECommand::mseCommandPopContent(
        MSECommand::pullContentFields(customerID(), MSECommand::randomNumberAsString()));
}

std::shared_ptr<MSECommand> MSEConnector::createKeyPressedCommand(int32_t keyCode)
{
    return MSECommand::mseCommandKeyPressed(MSECommand::remoteKeyFields(customerID(), keyCode));
}

bool MSEConnector::sendFromListenerThreadCommand(const std::shared_ptr<MSECommand>& command)
{
    bool sent = false;
    {
        std::lock_guard guard(mseLock_);
        auto device = command->mseDevice();
        if (!isActive_.load()) {
            platform::log("MSE Connector is not Active");
        } else if (device && command->createCmdBufferFromParameters()) {
            auto entry = std::make_shared<Pending>();
            entry->command = command;
            entry->socket = Socket::open(options_.bindAddress, 0, false);
            if (entry->socket) {
                mseCommands_.push_back(entry);
                command->setCmdSend(false);
                platform::log("MSEConnecotr - Sending to device with IP %s", device->deviceIP().c_str());
                sent = entry->socket->send(command->cmd().value_or(""), device->deviceIP(), listenerPort_);
                if (sent && command->waitForAck()) {
                    entry->socket->receiving = true;
                    std::weak_ptr<Socket> weak = entry->socket;
                    auto self = shared_from_this();
                    entry->socket->receiveTimeout = platform::RunLoop::current().perform(
                        [self, weak] {
                            if (auto socket = weak.lock()) self->receiveTimedOut(socket);
                        },
                        options_.answerWait);
                } else {
                    entry->socket->close();
                    command->setCompleated(true);
                    command->setCmdSend(sent);
                }
            }
        }
    }
    if (!sent)
        postNotification(kFailedToSendCommandNotification, command);
    else if (!command->waitForAck())
        postNotification(kCommandSendNotification, command);
    cleanupCompleatedCommands();
    return sent;
}

void MSEConnector::receiveTimedOut(const std::shared_ptr<Socket>& socket)
{
    Outcome outcome;
    {
        std::lock_guard guard(mseLock_);
        if (socket == listenerUDPSocket_) {
            listenerUDPSocket_->close();
            listenerUDPSocket_.reset();
            isActive_.store(false);
            auto unicast = options_.unicastAddress ? options_.unicastAddress() : wirelessIPv4(false);
            if (unicast) {
                unicastAddress_ = *unicast;
                if (openListener()) isActive_.store(true);
            }
        }
        for (auto& entry : mseCommands_) {
            if (entry->socket != socket) continue;
            entry->socket->close();
            entry->command->setCompleated(true);
            auto command = entry->command;
            outcome.then([this, command] { postNotification(kFailedToSendCommandNotification, command); });
            break;
        }
    }
    finish(outcome);
    cleanupCompleatedCommands();
}

void MSEConnector::cleanupCompleatedCommands()
{
    std::lock_guard guard(mseLock_);
    std::erase_if(mseCommands_, [](const std::shared_ptr<Pending>& entry) { return entry->command->compleated(); });
}

void MSEConnector::received(Socket& socket, const std::string& data, const std::string& host, uint16_t port)
{
    Outcome outcome;
    {
        std::lock_guard guard(mseLock_);
        platform::log("MSEConnector - received from %s: %s", host.c_str(), MSEPeerInput::printable(data).c_str());
        if (&socket == listenerUDPSocket_.get()) {
            if (auto object = MSEJson::parseObject(data)) {
                auto command = parseJSONCommandV2(*object, host, outcome);
                if (command) outcome.then([this, command] { postNotification(kCommandArrivedNotification, command); });
            } else {
                receivedV1(data, host, port, outcome);
            }
        } else {
            for (auto& entry : mseCommands_) {
                if (entry->socket.get() != &socket) continue;
                entry->command->setCmdResponse(data);
                if (entry->socket->receiveTimeout) platform::RunLoop::current().cancel(entry->socket->receiveTimeout);
                entry->socket->close();
                entry->command->setCompleated(true);
                auto command = entry->command;
                outcome.then([this, command] { postNotification(kCommandSendNotification, command); });
                break;
            }
        }
    }
    finish(outcome);
    cleanupCompleatedCommands();
}

void MSEConnector::receivedV1(const std::string& data, const std::string& host, uint16_t port, Outcome& outcome)
{
    auto command = MSECommand::mseCommandFromData(data, nullptr);
    if (!command) return;
    const bool own = host == unicastAddress_;
    const int32_t type = command->cmdType();
    const auto fields = command->cmdParams().value_or(MSECommand::Fields {});
    if (type == kMSECommandTypeDiscovery) {
        if (own) return;
        platform::log("receivied Discovery from %s - will send hello", host.c_str());
        sendCommand(MSECommand::mseCommandHello(
                        MSECommand::helloFields(customerID_, options_.deviceName, options_.deviceTypeWord)),
            host);
        return;
    }
    if (own || fields.size() < 2 || fields[1] != customerID_) return;
    const double now = platform::Clock::current().now();
    std::shared_ptr<MSEDevice> device;
    for (auto& known : mseDevices_) {
        if (known->deviceIP() == host) {
            device = known;
            break;
        }
    }
    if (device) device->setLastCheckInTime(now);
    if (type == kMSECommandTypeHello) {
        if (device) return;
        if (mseDevices_.size() >= options_.maximumDevices) {
            platform::log("MSEConnector - device list full, %s ignored", host.c_str());
            return;
        }
        auto created = std::make_shared<MSEDevice>(
            host, fields[2], MSEDevice::deviceTypeFromString(fields[3]), now, weak_from_this());
        mseDevices_.push_back(created);
        outcome.then([this, created] { deviceList_->addDevice(created); });
        return;
    }
    if (!device) return;  // a push or pull from a screen never heard: not even acknowledged
    command->setDevice(device);
    if (type == kMSECommandTypePushContent && !command->getUri()) {
        platform::log("MSEConnector - pushed URI refused");
        outcome.then([device, command] { device->replayToMSECommand(*command, MSEPlayStatus::CannotExecute); });
        return;
    }
    auto entry = std::make_shared<Pending>();
    entry->command = command;
    entry->socket = Socket::open(options_.bindAddress, 0, false);
    command->setWaitForAck(false);
    mseCommands_.push_back(entry);
    const bool sent = entry->socket && entry->socket->send(command->cmdResponse().value_or(""), host, port);
    if (entry->socket) entry->socket->close();
    command->setCmdSend(sent);
    command->setCompleated(true);
    // Announced once the acknowledgement has gone out; a failed acknowledgement is not announced.
    if (sent) outcome.then([this, command] { postNotification(kCommandArrivedNotification, command); });
}

std::shared_ptr<MSECommand> MSEConnector::parseJSONCommandV2(
    const Dictionary& object, const std::string& host, Outcome& outcome)
{
    auto member = [&object](const char* key) -> const std::string* {
        auto found = object.find(key);
        return found == object.end() ? nullptr : found->second.string();
    };
    const std::string* customer = member("CustomerID");
    if (!customer || *customer != customerID_ || host == unicastAddress_) return nullptr;
    const std::string* word = member("Command");
    const std::string command = word ? *word : std::string();
    const std::string* deviceId = member("DeviceID");
    auto firstAt = [this, &host]() -> std::shared_ptr<MSEDevice> {
        for (auto& known : mseDevices_) {
            if (known->deviceIP() == host) return known;
        }
        return nullptr;
    };
    auto v2Named = [this, deviceId, &host]() -> std::shared_ptr<MSEV2Device> {
        if (!deviceId) return nullptr;
        for (auto& known : mseDevices_) {
            auto v2 = std::dynamic_pointer_cast<MSEV2Device>(known);
            if (v2 && v2->deviceId() == *deviceId) return v2->deviceIP() == host ? v2 : nullptr;
        }
        return nullptr;
    };
    if (command == "Discover") {
        platform::log("Discover");
        sendCommandV2(
            MSECommand::helloObject(customerID_, currentDeviceId_, options_.deviceTypeWord, options_.deviceName), host);
        return nullptr;
    }
    if (command == "Hello") {
        platform::log("Hello");
        const double now = platform::Clock::current().now();
        auto known = firstAt();
        if (std::dynamic_pointer_cast<MSEV2Device>(known)) {
            known->setLastCheckInTime(now);
            return nullptr;
        }
        if (!deviceId || deviceId->empty()) return nullptr;  // a version-2 screen is known by its id
        if (known) {
            std::erase(mseDevices_, known);
            outcome.then([this, known] { deviceList_->removeDevice(known); });
        } else if (mseDevices_.size() >= options_.maximumDevices) {
            platform::log("MSEConnector - device list full, %s ignored", host.c_str());
            return nullptr;
        }
        const std::string* type = member("Type");
        const std::string* name = member("DeviceName");
        auto created = std::make_shared<MSEV2Device>(host, name ? *name : std::string(),
            MSEDevice::deviceTypeFromString(type), *deviceId, now, weak_from_this());
        mseDevices_.push_back(created);
        outcome.then([this, created] { deviceList_->addDevice(created); });
        return nullptr;
    }
    if (command == "PushContent" || command == "PullContent") {
        const bool push = command == "PushContent";
        platform::log(push ? "Push Content" : "Pull content");
        std::shared_ptr<MSEV2Device> device;
        for (auto& known : mseDevices_) {
            auto v2 = std::dynamic_pointer_cast<MSEV2Device>(known);
            if (v2 && v2->deviceIP() == host) {
                device = v2;
                break;
            }
        }
        if (!device) return nullptr;
        auto created = push ? MSECommand::mseCommandPushContentWithDictionary(object)
                            : MSECommand::mseCommandPopContentWithDictionary(object);
        created->setDevice(device);
        created->setIncommingCommand(true);
        if (push && !created->getUri()) {
            platform::log("MSEConnector - pushed URI refused");
            outcome.then([device, created] { device->replayToMSECommand(*created, MSEPlayStatus::CannotExecute); });
            return nullptr;
        }
        return created;
    }
    if (command == "ByeBye") {
        // Only the screen itself may say it leaves.
        if (auto leaving = v2Named()) {
            std::erase(mseDevices_, std::static_pointer_cast<MSEDevice>(leaving));
            outcome.then([this, leaving] { deviceList_->removeDevice(leaving); });
        }
        return nullptr;
    }
    if (command == "Notification") {
        platform::log("Notification Command");
        if (!v2Named()) return nullptr;  // only from the address of the screen it names
        auto created = MSECommand::mseCommandNotificationWithDictionary(object);
        created->setIncommingCommand(true);
        return created;
    }
    platform::log("Error parsing JSON MSE command");
    return nullptr;
}

void MSEConnector::removeOldDevices()
{
    std::vector<std::shared_ptr<MSEGenericDevice>> taken;
    {
        std::lock_guard guard(mseLock_);
        const double cutoff = platform::Clock::current().now() - options_.staleAfter;
        for (auto& device : mseDevices_) {
            if (device->lastCheckInTime() < cutoff) taken.push_back(device);
        }
        std::erase_if(
            mseDevices_, [cutoff](const std::shared_ptr<MSEDevice>& d) { return d->lastCheckInTime() < cutoff; });
    }
    deviceList_->removeDeviceList(taken);
}
