#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/UDPSocket.h"
#include "platform/Value.h"

class MSECommand;
class MSEDevice;
class MSEDeviceList;
namespace platform {
class Thread;
class Timer;
}  // namespace platform

// The local-network multiscreen transport: finds the household's screens on the Wi-Fi subnet and
// exchanges commands with them over UDP, in version-1 text and version-2 JSON. All network work
// runs on the connector's own thread "MSE Commands": it broadcasts a version-2 discover and hellos,
// says hello again every 60 s, drops screens silent for more than 180 s (a sweep every 90 s),
// acknowledges version-1 pushes and pulls to the sender's source port, and hands accepted pushes,
// pulls and notifications on through "mseConnectorCommandArrivedNotification" (the command, an
// ObjectRef to std::shared_ptr<MSEGenericCommand>, under "mseConnectorCommandKey"), posted on the
// main thread. The screens it hears go to the shared device list.
//
// The tablet announces itself in version 2 only (no version-1 broadcast); commands to a screen go
// out in the screen's version, a version-1 command from a socket of its own on the connector's
// thread. Every timer reads the platform clock.
//
// start, stop and resetList are called on the main thread. The connector never holds its lock
// while it calls the device list or posts a notification, and `stop` keeps the main run loop going
// while it waits for the thread, so deliveries the thread waits for still happen.
class MSEConnector : public platform::UDPSocketDelegate, public std::enable_shared_from_this<MSEConnector> {
public:
    using Dictionary = platform::Value::Dictionary;
    using AddressProvider = std::function<std::optional<std::string>()>;

    struct Options {
        // The tablet's own address and the subnet's broadcast address; by default those of the
        // Wi-Fi interface as the platform's device facts know it (a wireless interface only: a
        // machine without Wi-Fi has none, and then nothing is sent).
        AddressProvider unicastAddress;
        AddressProvider broadcastAddress;
        // The local address every socket binds (empty: every local address).
        std::string bindAddress;
        std::string deviceName;  // the name the user gave the tablet (empty: the device facts' name)
        std::string deviceTypeWord = "IPAD";  // "IPAD" on a tablet, "IPHONE" otherwise
        double helloInterval = 60;
        double sweepInterval = 90;
        double staleAfter = 180;  // a device heard longer ago than this is dropped by the sweep
        double answerWait = 5;  // how long an own command waits for its answer
        double slice = 0.05;  // longest wait of one pass of the thread for its sockets
        size_t maximumDevices = 64;
        size_t maximumDatagram = 8192;  // larger datagrams are dropped
        std::shared_ptr<MSEDeviceList> deviceList;  // null: the shared list
    };

    static inline const std::string kCommandArrivedNotification = "mseConnectorCommandArrivedNotification";
    static inline const std::string kCommandSendNotification = "mseConnectorCommandSendNotification";
    static inline const std::string kFailedToSendCommandNotification = "mseConnectorFailedToSendCommandNotification";
    static inline const std::string kCommandKey = "mseConnectorCommandKey";
    static inline const std::string kSocketRunLoopMode = "mseSocketRunLoopMode";

    static std::shared_ptr<MSEConnector> mseConnectorForListenerPort(uint16_t port);
    static std::shared_ptr<MSEConnector> mseConnectorForListenerPort(uint16_t port, Options options);
    ~MSEConnector();

    // Starts the thread "MSE Commands". False off the main thread, without a customer id, or while a
    // thread runs; a thread that has ended by itself (no Wi-Fi at login, a failed bind) is forgotten
    // first, so the connector can be started again.
    bool startWithCustomerId(const std::string* customerId, const std::string& deviceId);
    bool startWithCustomerId(const std::string& customerId, const std::string& deviceId)
    {
        return startWithCustomerId(&customerId, deviceId);
    }
    // Ends the thread and the pending commands (each posted as failed) and empties the connector's
    // own devices; the shared list is not told. False off the main thread or when no thread was
    // recorded.
    bool stop();
    // Takes all the connector's devices out of itself and out of the shared list.
    void resetList();

    // Sends a version-2 object to one screen, from the connector's thread (without waiting).
    bool sendCommandV2(const Dictionary& command, const std::string& host);
    // Sends a version-1 command to the screen at `ip`, from the connector's thread (without
    // waiting): true when it was handed over. A command that cannot go out (no running, active
    // thread; a field holding "|" or a line break) answers false; that, and a send that fails on
    // the thread, posts "mseConnectorFailedToSendCommandNotification" with the command.
    bool sendCommand(const std::shared_ptr<MSECommand>& command, const std::string& ip);
    // Sends nothing and answers false: the tablet announces itself in version 2 only.
    bool broadcastCommand(const std::shared_ptr<MSECommand>& command);
    std::shared_ptr<MSECommand> createPushContentCommand(const std::string& uri, double position);
    std::shared_ptr<MSECommand> createPopContentCommand();
    std::shared_ptr<MSECommand> createKeyPressedCommand(int32_t keyCode);

    std::string customerID() const;
    std::string currentDeviceId() const;
    uint16_t listenerPort() const { return listenerPort_; }
    bool isActive() const { return isActive_.load(); }
    std::vector<std::shared_ptr<MSEDevice>> mseDevices() const;

    // UDPSocketDelegate: the connector's sockets report on its thread.
    void udpSocketDidSendDataWithTag(platform::UDPSocket& socket, long tag) override;
    void udpSocketDidNotSendDataWithTag(platform::UDPSocket& socket, long tag, const platform::Error& error) override;
    void udpSocketDidReceiveData(platform::UDPSocket& socket, const std::string& data, long tag,
        const std::string& host, uint16_t port) override;
    void udpSocketDidNotReceiveDataWithTag(
        platform::UDPSocket& socket, long tag, const platform::Error& error) override;

private:
    using Socket = std::shared_ptr<platform::UDPSocket>;
    struct Pending;
    struct Outcome;

    MSEConnector(uint16_t port, Options options);
    void listenerWorker(platform::Thread& thread);
    Socket newSocket(bool withDelegate);
    bool openListener();
    void sayHello();
    void sayHelloV2();
    void discoverV2();
    void sayBye();
    void removeOldDevices();
    bool broadcastV2Command(const Dictionary& command);
    void sendDataV2FromListenerThread(const std::string& data, const std::string& host);
    bool sendFromListenerThreadCommand(const std::shared_ptr<MSECommand>& command);
    std::shared_ptr<MSECommand> parseJSONCommandV2(const Dictionary& object, const std::string& host, Outcome& outcome);
    void receivedV1(const std::string& data, const std::string& host, uint16_t port, Outcome& outcome);
    bool dropV2Socket(platform::UDPSocket& socket);  // caller holds mseLock_
    std::shared_ptr<Pending> pendingFor(platform::UDPSocket& socket);  // caller holds mseLock_
    void finish(Outcome& outcome);
    void scheduleCleanup();
    void cleanupCompleatedCommands();
    void postNotification(const std::string& name, const std::shared_ptr<MSECommand>& command);
    std::optional<std::string> ownAddress() const;
    std::optional<std::string> ownBroadcastAddress() const;
    void closeAll();

    const uint16_t listenerPort_;
    Options options_;
    const std::shared_ptr<MSEDeviceList> deviceList_;

    mutable std::recursive_mutex mseLock_;
    std::string customerID_;  // guarded by mseLock_
    std::string currentDeviceId_;  // guarded by mseLock_
    std::vector<std::shared_ptr<MSEDevice>> mseDevices_;  // guarded by mseLock_
    std::vector<std::shared_ptr<Pending>> mseCommands_;  // guarded by mseLock_
    std::shared_ptr<platform::Thread> listenerThread_;  // guarded by mseLock_
    std::shared_ptr<platform::RunLoop> threadLoop_;  // guarded by mseLock_
    std::string unicastAddress_;  // guarded by mseLock_
    std::string broadcastAddress_;  // guarded by mseLock_
    Socket listenerUDPSocket_;  // guarded by mseLock_
    Socket broadcastSendSocket_;  // guarded by mseLock_
    std::vector<Socket> mseV2OpenSockets_;  // guarded by mseLock_
    std::vector<std::shared_ptr<platform::Timer>> timers_;  // guarded by mseLock_
    std::atomic<bool> isActive_ { false };
};
