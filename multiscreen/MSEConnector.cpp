/*
 * Runs a background thread that announces the tablet on the local network, lists the screens that
 * say hello, and carries commands to and from them over UDP. Outgoing commands are queued on that
 * thread's run loop, which opens their sockets. Shared state sits behind mseLock_; the socket
 * callbacks change it under the lock, collect follow-up work in an Outcome and run it after
 * unlocking, because posting a notification waits for the main thread. Each version-1 exchange
 * stays in mseCommands_ from its send until a callback completes it and a queued cleanup removes
 * it.
 */
#include "multiscreen/MSEConnector.h"

#include <algorithm>

#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEJson.h"
#include "multiscreen/MSEPeerInput.h"
#include "multiscreen/MSEPlayStatus.h"
#include "multiscreen/MSEV2Device.h"
#include "platform/Clock.h"
#include "platform/DeviceFacts.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"

using platform::Value;

namespace {
constexpr double kSendTimeout = 5.0;
// The callbacks ignore the tag and recognise a socket by its address in memory, so the tags do not
// have to be unique.
constexpr long kSendTag = -1;
constexpr long kListenerTag = 0;
}  // namespace

// A command with the socket opened for its one exchange.
struct MSEConnector::Pending {
    std::shared_ptr<MSECommand> command;
    Socket socket;
    bool refused = false;  // a received push whose get URI is refused: acknowledged, then refused
};

// What a locked step hands on after the lock is released, in order: device-list changes, posts,
// refusals.
struct MSEConnector::Outcome {
    std::vector<std::function<void()>> actions;
    // Actions must hold what they use by value or shared pointer, since they run after the locked
    // block has ended and its locals are gone.
    void then(std::function<void()> action) { actions.push_back(std::move(action)); }
};

std::shared_ptr<MSEConnector> MSEConnector::mseConnectorForListenerPort(uint16_t port)
{
    return mseConnectorForListenerPort(port, Options());
}

// The connector has to be owned by a shared_ptr from the start, because starting the thread and
// queueing a command both call shared_from_this().
std::shared_ptr<MSEConnector> MSEConnector::mseConnectorForListenerPort(uint16_t port, Options options)
{
    return std::shared_ptr<MSEConnector>(new MSEConnector(port, std::move(options)));
}

// Members are initialised in declaration order, so options_ must be declared before deviceList_,
// which reads it. The parameter of nearly the same name has already been moved from by then.
MSEConnector::MSEConnector(uint16_t port, Options options)
    : listenerPort_(port)
    , options_(std::move(options))
    , deviceList_(options_.deviceList ? options_.deviceList : MSEDeviceList::singleton())
{
    if (options_.deviceName.empty()) options_.deviceName = platform::DeviceFacts::name();
}

// An address source given in the options wins over the Wi-Fi lookup. No result means there is no
// network to work on, and listenerWorker ends at once.
std::optional<std::string> MSEConnector::ownAddress() const
{
    if (options_.unicastAddress) return options_.unicastAddress();
    auto wifi = platform::DeviceFacts::current().wifiAddress();
    if (!wifi) return std::nullopt;
    return wifi->address;
}

std::optional<std::string> MSEConnector::ownBroadcastAddress() const
{
    if (options_.broadcastAddress) return options_.broadcastAddress();
    auto wifi = platform::DeviceFacts::current().wifiAddress();
    if (!wifi) return std::nullopt;
    return wifi->broadcast;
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

// Call this without mseLock_ held. It blocks until the main thread has delivered the notification,
// and the main thread may itself be waiting for the lock in customerID() or mseDevices(), which
// would be a deadlock.
void MSEConnector::postNotification(const std::string& name, const std::shared_ptr<MSECommand>& command)
{
    Value::Dictionary userInfo;
    if (command) {
        std::shared_ptr<MSEGenericCommand> generic = command;
        userInfo[kCommandKey] = Value(platform::ObjectRef(generic));
    }
    // The lambda borrows name and userInfo by reference; that holds only because Wait::Yes keeps
    // this call from returning before the lambda has run.
    platform::onMainThread(
        [&] { platform::NotificationCenter::defaultCenter().post(name, nullptr, Value(std::move(userInfo))); },
        platform::Wait::Yes);
}

// Runs the collected actions in the order they were added, with mseLock_ released, since they may
// post to the main thread or take the lock again through sendCommand.
void MSEConnector::finish(Outcome& outcome)
{
    for (auto& action : outcome.actions)
        action();
    outcome.actions.clear();
}

// True means that the thread was started, not that its sockets opened. Until the worker has set
// isActive_, sendCommand reports a failed send. The call is refused off the main thread, without a
// customer id, or while an earlier thread still runs.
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
    // The join happens between two locked blocks so that the lock is not held while waiting for
    // another thread. That gap is why listenerThread_ is tested again below.
    if (ended) ended->join();
    std::lock_guard guard(mseLock_);
    if (listenerThread_) return false;
    customerID_ = *customerId;
    currentDeviceId_ = deviceId;
    // The thread's function owns a reference, so the connector stays alive until the worker has
    // returned, even if its other owners let go.
    auto self = shared_from_this();
    listenerThread_
        = platform::Thread::start("MSE Commands", [self](platform::Thread& thread) { self->listenerWorker(thread); });
    return true;
}

// Shuts down in a fixed order: mark inactive, cancel, wake the thread, wait for it, and only then
// report the exchanges left over. Reporting after the join means that the thread can no longer
// complete one of them meanwhile.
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
        // The worker may not have stored its run loop yet when stop begins, so the wake-up is
        // tried again on each pass until there is a loop to wake. The flag keeps it from being
        // queued more than once.
        bool woken = false;
        while (!thread->isFinished()) {
            if (!woken) {
                std::lock_guard guard(mseLock_);
                if (threadLoop_) {
                    // Ends the thread's wait for its sockets, whatever the clock says.
                    threadLoop_->perform([] {}, 0, { platform::kDefaultRunLoopMode, kSocketRunLoopMode });
                    woken = true;
                }
            }
            // With the current time as its limit, this looks at the main loop without settling
            // into a wait; when there was nothing to do, the yield gives the worker a chance to
            // run. A plain join here could hang, because the worker may be inside
            // postNotification, waiting for this very thread.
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
        // Copied and not moved, since the posting below must run unlocked; the list itself is
        // cleared afterwards.
        pending = mseCommands_;
    }
    for (auto& entry : pending)
        postNotification(kFailedToSendCommandNotification, entry->command);
    std::lock_guard guard(mseLock_);
    mseCommands_.clear();
    mseDevices_.clear();  // the shared list keeps them
    return true;
}

// Takes only this connector's own devices out of the shared list. The private list is emptied
// first and under the lock, the shared one after the lock is released.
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

// Gives null when the socket could not be opened or bound, so callers must test the result. Port 0
// lets the system choose a free port, which leaves the listener's port alone. The delegate is held
// weakly and so does not keep the connector alive.
MSEConnector::Socket MSEConnector::newSocket(bool withDelegate)
{
    std::weak_ptr<platform::UDPSocketDelegate> delegate;
    if (withDelegate) delegate = std::weak_ptr<MSEConnector>(weak_from_this());
    auto socket = platform::UDPSocket::udpSocket(delegate, { kSocketRunLoopMode });
    if (socket->isClosed()) return nullptr;
    if (!options_.bindAddress.empty() && !socket->bind(options_.bindAddress, 0)) return nullptr;
    return socket;
}

// Called with mseLock_ held, at startup and again after a listener error. listenerUDPSocket_ is
// set only on success; a failed bind leaves it as it was, which is empty in both of those cases.
bool MSEConnector::openListener()
{
    auto listener
        = platform::UDPSocket::udpSocket(std::weak_ptr<MSEConnector>(weak_from_this()), { kSocketRunLoopMode });
    listener->setMaxDatagramSize(options_.maximumDatagram);  // larger datagrams are dropped unread
    auto bound = listener->bind(options_.bindAddress, listenerPort_);
    if (!bound) {
        platform::log("MSEConnector - cannot bind the listener: %s", bound.error().description().c_str());
        listener->setDelegate({});
        listener->close();
        return false;
    }
    // The -1 asks for a wait without a time limit. One call covers one datagram, so the receive
    // callback has to arm it again.
    listener->receive(-1, kListenerTag);
    listenerUDPSocket_ = std::move(listener);
    return true;
}

// The body of the thread: publish the run loop, open the sockets, announce the tablet, then
// alternate between timers and sockets until cancelled. It also ends by itself when there is no
// address or the sockets fail, and startWithCustomerId can then start a new thread.
void MSEConnector::listenerWorker(platform::Thread& thread)
{
    platform::log("MSEConnector - listenerWorker startup");
    auto loop = platform::RunLoop::currentShared();
    {
        std::lock_guard guard(mseLock_);
        threadLoop_ = loop;
    }
    auto unicast = ownAddress();
    if (!unicast) return;  // no Wi-Fi: nothing is sent, the thread ends by itself
    auto broadcast = ownBroadcastAddress();
    {
        std::lock_guard guard(mseLock_);
        unicastAddress_ = *unicast;
        broadcastAddress_ = broadcast.value_or("");
        broadcastSendSocket_ = newSocket(false);  // its sends are not followed
        if (broadcastSendSocket_ && !broadcastSendSocket_->enableBroadcast(true)) broadcastSendSocket_.reset();
        // Without a broadcast address no listener is opened, so the test below fails and the
        // connector stays inactive.
        if (broadcast) openListener();
        // Both sockets are needed. If one is missing no timer is scheduled, and the loop further
        // down finds no next fire date and ends the thread after its first look.
        if (broadcastSendSocket_ && listenerUDPSocket_) {
            isActive_.store(true);
            // Each repeating timer holds a reference to the connector through its lambda, so
            // closeAll must invalidate the timers and clear the list to let it go.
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
    // The first round goes out at once, because a repeating timer would first fire only after a
    // full helloInterval.
    if (!thread.isCancelled()) {
        discoverV2();
        sayHelloV2();
        broadcastCommand(MSECommand::mseCommandDiscovery(MSECommand::discoveryFields(customerID())));
        sayHello();
        // Timers in the default mode, sockets in their own; the default mode is only looked at (a
        // manual clock would hold a wait there), the socket mode is waited on for one slice.
        while (!thread.isCancelled()) {
            loop->runMode(platform::kDefaultRunLoopMode, platform::Clock::current().now());
            // A timer just run may have taken long enough for stop() to cancel; checking again
            // here avoids entering another socket wait.
            if (thread.isCancelled()) break;
            if (loop->nextFireDate(platform::kDefaultRunLoopMode) < 0) break;  // no timers: the thread ends
            loop->runMode(kSocketRunLoopMode, platform::Clock::current().now() + options_.slice);
        }
    }
    // On cancellation the sockets of open exchanges are closed, but their entries stay in
    // mseCommands_: stop() reads them after the join to post a failure for each.
    if (thread.isCancelled()) {
        std::lock_guard guard(mseLock_);
        for (auto& entry : mseCommands_) {
            if (!entry->socket) continue;
            entry->socket->setDelegate({});
            entry->socket->close();
        }
    }
    closeAll();
}

// Delegates are cleared before closing so that a socket being shut down does not call back into
// the connector. Sockets of version-1 exchanges are not handled here; the worker closes those
// itself when it was cancelled.
void MSEConnector::closeAll()
{
    std::lock_guard guard(mseLock_);
    for (auto& timer : timers_)
        timer->invalidate();
    timers_.clear();
    for (auto& socket : mseV2OpenSockets_) {
        socket->setDelegate({});
        socket->close();
    }
    mseV2OpenSockets_.clear();
    for (auto* socket : { &listenerUDPSocket_, &broadcastSendSocket_ }) {
        if (!*socket) continue;
        (*socket)->setDelegate({});
        (*socket)->close();
        socket->reset();
    }
    isActive_.store(false);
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

// This needs the broadcast socket, which closeAll releases, so a goodbye has to be sent before
// stop(); afterwards the call does nothing.
void MSEConnector::sayBye()
{
    broadcastV2Command(MSECommand::byeByeObject(customerID(), currentDeviceId()));
}

// False means that nothing was handed to the socket: the object could not be serialized, or there
// is no send socket or broadcast address. A true result says nothing about arrival.
bool MSEConnector::broadcastV2Command(const Dictionary& command)
{
    auto text = MSEJson::serialize(command);
    if (!text) {
        platform::log("Got an error: %s", text.error().description().c_str());
        return false;
    }
    std::lock_guard guard(mseLock_);
    if (!broadcastSendSocket_ || broadcastAddress_.empty()) return false;
    broadcastSendSocket_->send(*text, broadcastAddress_, listenerPort_, kSendTimeout, kSendTag);
    return true;
}

// False is returned only when the object cannot be serialized. True covers both a queued send and
// one dropped for want of a thread, so it must not be read as proof of sending.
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
    loop->perform([self, data = std::move(*text), host] { self->sendDataV2FromListenerThread(data, host); }, 0,
        { platform::kDefaultRunLoopMode, kSocketRunLoopMode });
    return true;
}

// Runs later than the call that queued it, so isActive_ is checked here and not only by the
// caller. The socket stays in mseV2OpenSockets_ until its sent or failed callback drops it, and no
// receive is started on it.
void MSEConnector::sendDataV2FromListenerThread(const std::string& data, const std::string& host)
{
    std::lock_guard guard(mseLock_);
    if (!isActive_.load()) {
        platform::log("MSE Connector is not Active");
        return;
    }
    // A socket of its own, so the listener's pending receive is never disturbed.
    auto socket = newSocket(true);
    if (!socket) return;
    mseV2OpenSockets_.push_back(socket);
    socket->send(data, host, listenerPort_, kSendTimeout, kSendTag);
    platform::log("MSE V2 Connector - Sending to device with IP %s", MSEPeerInput::printable(host).c_str());
}

// Checks and addresses the command, then queues it. True means queued; a failure after that is
// reported only by the failed-to-send notification. False comes with the same notification, except
// for a null command, which is ignored silently.
bool MSEConnector::sendCommand(const std::shared_ptr<MSECommand>& command, const std::string& ip)
{
    if (!command) return false;
    // The loop doubles as the permission to send: it stays null for a field with a separator, an
    // inactive connector or an empty address, and all of these meet in the one failure branch
    // below.
    std::shared_ptr<platform::RunLoop> loop;
    {
        std::lock_guard guard(mseLock_);
        // The fields go out joined by "|" without escaping: a field holding the separator (or a
        // line break) would become fields of its own at the screen.
        bool framed = true;
        for (const auto& field : command->cmdParams().value_or(MSECommand::Fields {}))
            framed = framed && field.find_first_of("|\r\n") == std::string::npos;
        if (!framed) {
            platform::log("MSEConnector - a version-1 field holds a separator; not sent");
        } else if (isActive_.load() && threadLoop_ && !ip.empty()) {
            loop = threadLoop_;
            std::shared_ptr<MSEDevice> device;
            for (auto& known : mseDevices_) {
                if (known->deviceIP() == ip) {
                    device = known;
                    break;
                }
            }
            // A screen not (or no longer) listed is addressed all the same, by a device of its own.
            if (!device)
                device = std::make_shared<MSEDevice>(
                    ip, std::string(), kMSEDeviceTypeUnknown, platform::Clock::current().now(), weak_from_this());
            // The device must be attached before the command is queued, because
            // sendFromListenerThreadCommand takes the target address from it.
            command->setDevice(device);
        }
    }
    if (!loop) {
        postNotification(kFailedToSendCommandNotification, command);
        return false;
    }
    auto self = shared_from_this();
    loop->perform([self, command] { self->sendFromListenerThreadCommand(command); }, 0,
        { platform::kDefaultRunLoopMode, kSocketRunLoopMode });
    return true;
}

bool MSEConnector::broadcastCommand(const std::shared_ptr<MSECommand>&)
{
    return false;  // the tablet announces itself in version 2 only
}

// The customer id and a fresh random number are fixed when the command is created, not when it is
// sent, so sending the same object twice repeats the number.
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

// Second half of sendCommand, on the listener thread. An inactive connector, a device of another
// kind, a command without fields or a socket that will not open all leave sent false, and the
// failure is posted once the lock is released.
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
            entry->socket = newSocket(true);
            if (entry->socket) {
                // Registered before the send, since the callbacks find the exchange by looking its
                // socket up in this list.
                mseCommands_.push_back(entry);
                // Only a command that wants an answer listens for one, so its exchange ends with
                // an answer or when answerWait runs out. The others end as soon as the datagram
                // has gone out.
                if (command->waitForAck()) entry->socket->receive(options_.answerWait, kSendTag);
                command->setCmdSend(false);
                platform::log("MSEConnecotr - Sending to device with IP %s", device->deviceIP().c_str());
                entry->socket->send(
                    command->cmd().value_or(""), device->deviceIP(), listenerPort_, kSendTimeout, kSendTag);
                sent = true;
            }
        }
    }
    if (!sent) postNotification(kFailedToSendCommandNotification, command);
    return sent;
}

// Caller holds mseLock_. The result also tells the callbacks which kind of socket they were given:
// true means a version-2 send, which is now finished and needs nothing more.
bool MSEConnector::dropV2Socket(platform::UDPSocket& socket)
{
    auto found = std::find_if(
        mseV2OpenSockets_.begin(), mseV2OpenSockets_.end(), [&](const Socket& s) { return s.get() == &socket; });
    if (found == mseV2OpenSockets_.end()) return false;
    (*found)->setDelegate({});
    (*found)->close();
    mseV2OpenSockets_.erase(found);
    return true;
}

std::shared_ptr<MSEConnector::Pending> MSEConnector::pendingFor(platform::UDPSocket& socket)
{
    for (auto& entry : mseCommands_) {
        if (entry->socket.get() == &socket) return entry;
    }
    return nullptr;
}

// For a command that waits for an answer this does nothing, and the exchange stays open. For one
// that does not, the send is the end of the exchange, and what follows depends on whether it was
// an own command, an acknowledged request or a refused push.
void MSEConnector::udpSocketDidSendDataWithTag(platform::UDPSocket& socket, long)
{
    Outcome outcome;
    {
        std::lock_guard guard(mseLock_);
        if (!dropV2Socket(socket)) {
            auto entry = pendingFor(socket);
            if (entry && !entry->command->waitForAck()) {
                entry->command->setCmdSend(true);
                entry->socket->setDelegate({});
                entry->socket->close();
                entry->command->setCompleated(true);
                auto command = entry->command;
                if (entry->refused) {
                    // Receipt is acknowledged first, as the protocol wants; then the push is refused.
                    if (auto device = command->device())
                        outcome.then(
                            [device, command] { device->replayToMSECommand(*command, MSEPlayStatus::CannotExecute); });
                } else {
                    // An acknowledged push or pull of a screen is announced now; an own command is sent.
                    std::string name
                        = command->incommingCommand() ? kCommandArrivedNotification : kCommandSendNotification;
                    outcome.then([this, command, name] { postNotification(name, command); });
                }
            }
        }
    }
    finish(outcome);
    scheduleCleanup();
}

// A send that failed ends the exchange even if the command was waiting for an answer, as none can
// come.
void MSEConnector::udpSocketDidNotSendDataWithTag(platform::UDPSocket& socket, long, const platform::Error& error)
{
    Outcome outcome;
    {
        std::lock_guard guard(mseLock_);
        if (!dropV2Socket(socket)) {
            if (auto entry = pendingFor(socket)) {
                entry->socket->setDelegate({});
                entry->socket->close();
                entry->command->setCompleated(true);
                auto command = entry->command;
                // A failed acknowledgement is neither posted nor announced.
                if (!command->incommingCommand())
                    outcome.then([this, command] { postNotification(kFailedToSendCommandNotification, command); });
            }
        }
    }
    finish(outcome);
    scheduleCleanup();
}

// On the listener this means an error; on the socket of a command it usually means that answerWait
// passed without an answer, which is posted as a failed send although the datagram may have
// arrived.
void MSEConnector::udpSocketDidNotReceiveDataWithTag(platform::UDPSocket& socket, long, const platform::Error& error)
{
    Outcome outcome;
    {
        std::lock_guard guard(mseLock_);
        if (!dropV2Socket(socket)) {
            if (listenerUDPSocket_ && listenerUDPSocket_.get() == &socket) {
                // The listener never times out: this is a socket error. Rebuild it once, now.
                listenerUDPSocket_->setDelegate({});
                listenerUDPSocket_->close();
                listenerUDPSocket_.reset();
                // Inactive while there is no listener, so sends are refused. If the address is
                // gone or the bind fails it stays that way, because nothing here tries again.
                isActive_.store(false);
                if (auto unicast = ownAddress()) {
                    unicastAddress_ = *unicast;
                    if (openListener()) isActive_.store(true);
                }
            } else if (auto entry = pendingFor(socket)) {
                entry->socket->setDelegate({});
                entry->socket->close();
                entry->command->setCompleated(true);
                auto command = entry->command;
                outcome.then([this, command] { postNotification(kFailedToSendCommandNotification, command); });
            }
        }
    }
    finish(outcome);
    scheduleCleanup();
}

// Completed entries are removed by a task queued on the loop and not in the callback itself, which
// was handed a reference to a socket that the entry owns.
void MSEConnector::scheduleCleanup()
{
    auto self = shared_from_this();
    platform::RunLoop::current().perform(
        [self] { self->cleanupCompleatedCommands(); }, 0, { platform::kDefaultRunLoopMode, kSocketRunLoopMode });
}

void MSEConnector::cleanupCompleatedCommands()
{
    std::lock_guard guard(mseLock_);
    std::erase_if(mseCommands_, [](const std::shared_ptr<Pending>& entry) { return entry->command->compleated(); });
}

// On the listener a datagram that parses as a JSON object is version 2, and anything else is tried
// as version-1 text. On the socket of a command, the first datagram is stored unparsed as its
// response and ends the exchange.
void MSEConnector::udpSocketDidReceiveData(
    platform::UDPSocket& socket, const std::string& data, long, const std::string& host, uint16_t port)
{
    Outcome outcome;
    {
        std::lock_guard guard(mseLock_);
        platform::log("MSEConnector - received from %s: %s", host.c_str(), MSEPeerInput::printable(data).c_str());
        if (listenerUDPSocket_ && listenerUDPSocket_.get() == &socket) {
            if (auto object = MSEJson::parseObject(data)) {
                auto command = parseJSONCommandV2(*object, host, outcome);
                if (command) outcome.then([this, command] { postNotification(kCommandArrivedNotification, command); });
            } else {
                receivedV1(data, host, port, outcome);
            }
            // Each receive delivers one datagram. Without this call, made for ignored datagrams
            // too, the listener would fall silent after the first one.
            listenerUDPSocket_->receive(-1, kListenerTag);
        } else if (auto entry = pendingFor(socket)) {
            entry->command->setCmdResponse(data);
            entry->socket->setDelegate({});
            entry->socket->close();
            entry->command->setCompleated(true);
            auto command = entry->command;
            outcome.then([this, command] { postNotification(kCommandSendNotification, command); });
        }
    }
    finish(outcome);
    scheduleCleanup();
}

// Caller holds mseLock_, so device-list changes and replies go into the outcome. A discovery is
// answered whatever customer id it carries; everything after that must name this connector's
// customer id and come from another address.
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
        auto hello = MSECommand::mseCommandHello(
            MSECommand::helloFields(customerID_, options_.deviceName, options_.deviceTypeWord));
        // sendCommand may post a failure and wait for the main thread, so it is deferred until the
        // lock is released.
        outcome.then([this, hello, host] { sendCommand(hello, host); });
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
    // Every version-1 message that gets this far counts as a sign of life, not only a hello, and
    // keeps the device from being swept.
    if (device) device->setLastCheckInTime(now);
    if (type == kMSECommandTypeHello) {
        if (device) return;
        if (mseDevices_.size() >= options_.maximumDevices) {
            platform::log("MSEConnector - device list full, %s ignored", host.c_str());
            return;
        }
        // Indexing 2 and 3 is in range because the parser accepts a hello only with exactly four
        // fields.
        auto created = std::make_shared<MSEDevice>(
            host, fields[2], MSEDevice::deviceTypeFromString(fields[3]), now, weak_from_this());
        mseDevices_.push_back(created);
        outcome.then([this, created] { deviceList_->addDevice(created); });
        return;
    }
    if (!device) return;  // a push or pull from a screen never heard: not even acknowledged
    command->setDevice(device);
    auto entry = std::make_shared<Pending>();
    entry->command = command;
    // A refused push still gets an entry: the receipt goes out first, and the sent callback sees
    // the flag and replies CannotExecute instead of announcing the command.
    if (type == kMSECommandTypePushContent && !command->getUri()) {
        platform::log("MSEConnector - pushed URI refused");
        entry->refused = true;
    }
    entry->socket = newSocket(true);
    if (!entry->socket) return;
    // The parser marks a push or pull as waiting, but here the acknowledgement is the last
    // datagram of the exchange. Left at true, the sent callback would skip the entry and the
    // command would never be announced.
    command->setWaitForAck(false);
    mseCommands_.push_back(entry);
    // To the port the request came from; announced once it has gone out (see the sent callback).
    entry->socket->send(command->cmdResponse().value_or(""), host, port, kSendTimeout, kSendTag);
}

// Caller holds mseLock_. The returned command is announced by the caller; null means there is
// nothing to announce, either because the message was handled here or because it was ignored.
std::shared_ptr<MSECommand> MSEConnector::parseJSONCommandV2(
    const Dictionary& object, const std::string& host, Outcome& outcome)
{
    // A missing member and one that is not a string both give null, so a number in CustomerID is
    // treated like no id at all.
    auto member = [&object](const char* key) -> const std::string* {
        auto found = object.find(key);
        return found == object.end() ? nullptr : found->second.string();
    };
    const std::string* customer = member("CustomerID");
    // Unlike version 1, even a discovery has to name the right customer here before it is
    // answered.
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
    // Finds a version-2 screen by its id and then requires the sender's address to match. For
    // example, a message naming a screen listed at one address but sent from another gives null.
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
        // sendCommandV2 takes mseLock_ again on this thread, so the lock has to be one that its
        // owner may take twice.
        sendCommandV2(
            MSECommand::helloObject(customerID_, currentDeviceId_, options_.deviceTypeWord, options_.deviceName), host);
        return nullptr;
    }
    if (command == "Hello") {
        platform::log("Hello");
        const double now = platform::Clock::current().now();
        auto known = firstAt();
        // A known version-2 screen only has its check-in time renewed; a new name or id in the
        // hello is not taken over. Of the JSON commands handled here only a hello renews that
        // time.
        if (std::dynamic_pointer_cast<MSEV2Device>(known)) {
            known->setLastCheckInTime(now);
            return nullptr;
        }
        if (!deviceId || deviceId->empty()) return nullptr;  // a version-2 screen is known by its id
        // A screen first heard in version 1 is replaced by a version-2 device at the same address.
        // This is allowed with a full list, since one entry leaves as one arrives; the removal is
        // queued before the addition, so the shared list does not see both.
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
        // A request from an address without a version-2 device is dropped unanswered, even if a
        // version-1 device is listed there.
        if (!device) return nullptr;
        auto created = push ? MSECommand::mseCommandPushContentWithDictionary(object)
                            : MSECommand::mseCommandPopContentWithDictionary(object);
        created->setDevice(device);
        created->setIncommingCommand(true);
        // The refusal is sent as a reply after the lock is released, and null is returned so that
        // the push is not announced as well.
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

// Drops devices not heard from within staleAfter. With a time of 1000 and a limit of 90 the cutoff
// is 910: a check-in at 909 goes, one at exactly 910 stays. Both passes use the same cutoff, so
// that the private and the shared list lose the same devices.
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
