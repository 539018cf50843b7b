#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "multiscreen/MSCSAccessInfo.h"
#include "multiscreen/MSCSLoginInfo.h"
#include "multiscreen/MSCSReadResponse.h"
#include "platform/Result.h"
#include "platform/Value.h"

class MSCSDevice;
class MSCSTokenProvider;
class MSEDeviceList;
namespace platform {
class RunLoop;
}

// The control-server client: reaches the household's screens through the operator's multiscreen
// control server. After a start it asks the back office for a token (through the token provider),
// registers the tablet, lists the customer's devices into the shared device list and keeps one
// long-polling read open, through which devices send commands; it writes commands to them.
//
// Each step after a reply runs on a one-shot background thread of its own. Every start and stop
// begins a new generation, and so does giving up after too many failed reads; each completion
// checks its generation before it chains the next step, so a stopped client never starts a read
// loop or changes the device list with old credentials. Commands are posted on the main thread as
// "mseConnectorCommandArrivedNotification" with the command (an ObjectRef to std::shared_ptr<MSEGenericCommand>) under
// "mseConnectorCommandKey". The token and the session cookie are never logged.
class MSCSConnector : public std::enable_shared_from_this<MSCSConnector> {
public:
    struct Options {
        std::shared_ptr<MSCSTokenProvider> tokenProvider;
        std::shared_ptr<MSEDeviceList> deviceList;  // null: the shared list
        std::string deviceName;  // the name the user gave the tablet (empty: the device facts' name)
        std::string deviceTypeWord = "IPAD";  // "IPAD" on a tablet, "IPHONE" otherwise
        double listAndReadTimeout = 90;  // a long poll may stay open that long
        double requestTimeout = 60;  // register and write
        double minimumEmptyReadInterval = 1;  // reads that bring nothing start at least this far apart
        std::vector<double> reTokenBackoff { 1, 2, 4, 8 };  // before the new token after the n-th failure
        int maximumReadFailures = 4;  // one more ends the loop
    };

    static inline const std::string kCommandArrivedNotification = "mseConnectorCommandArrivedNotification";
    static inline const std::string kCommandKey = "mseConnectorCommandKey";

    static std::shared_ptr<MSCSConnector> mscsConnector(Options options);

    // "<application identifier>.mscsErrorDomain"; the identifier is a setting.
    static std::string errorDomain();
    static void setApplicationIdentifier(std::string identifier);

    // Stores the login info and starts the chain on a background thread. Without an info, or with
    // one that lacks the back-office address, the stored info is cleared and the error (code 1) is
    // answered; nothing is requested.
    platform::Result<void> startWithLoginInfo(const std::optional<MSCSLoginInfo>& loginInfo);
    // Ends the read loop and every step in flight at its next check; the devices stay in the shared
    // list.
    void stop();
    // Takes every control-server device out of the shared list.
    void resetList();
    // Writes a command to one listed device (on a background thread; failures are only logged).
    void writeCommandDictionary(const platform::Value::Dictionary& command, const std::string& receiverDeviceId);

    // The devices of the last list reply (the tablet itself left out).
    std::vector<std::shared_ptr<MSCSDevice>> devices() const;
    int numberOfReadFailures() const { return numberOfReadFailures_.load(); }
    // Background steps still running (a stopped client's steps end at their next check, a read in
    // flight when its reply comes).
    int runningSteps() const { return runningSteps_.load(); }
    std::optional<std::string> backofficeBaseUrl() const;

private:
    explicit MSCSConnector(Options options);

    bool isCurrent(uint64_t generation) const;
    bool isCurrentLoop(uint64_t generation, uint64_t loop) const;
    void getNewToken(uint64_t generation);
    void registerDevice(uint64_t generation);
    void listDevices(uint64_t generation);
    void longPollingRead(uint64_t generation, uint64_t loop);
    void readFailed(uint64_t generation, uint64_t loop, const std::string& description);
    void parseMSCSResponse(uint64_t generation, const std::vector<MSCSReadResponse>& entries);
    // With a generation, only while it is current (checked under the lock that guards the swap).
    void updateDeviceList(
        std::vector<std::shared_ptr<MSCSDevice>> newList, std::optional<uint64_t> generation = std::nullopt);
    // Waits until the platform clock reads `until`; false when the generation ended meanwhile.
    bool waitOnClock(double until, uint64_t generation);
    void later(std::function<void()> step);

    // POSTs a JSON object to the control server; the reply body as JSON for a 2xx status, else an
    // error.
    platform::Result<platform::Value> post(
        const std::string& call, const platform::Value::Dictionary& body, double timeout) const;

    Options options_;
    const std::shared_ptr<MSEDeviceList> deviceList_;
    mutable std::recursive_mutex mscsLock_;
    std::atomic<int> numberOfReadFailures_ { 0 };
    std::atomic<int> runningSteps_ { 0 };
    std::optional<MSCSLoginInfo> backofficeLoginInfo_;  // guarded by mscsLock_
    std::optional<std::string> backofficeBaseUrl_;  // guarded by mscsLock_
    std::vector<std::shared_ptr<MSCSDevice>> devices_;  // guarded by mscsLock_
    MSCSAccessInfo accessInfo_;  // guarded by mscsLock_
    uint64_t generation_ = 0;  // guarded by mscsLock_; bumped by every start and stop
    uint64_t readLoop_ = 0;  // guarded by mscsLock_; the one read loop that may go on
    std::vector<std::shared_ptr<platform::RunLoop>> waiters_;  // guarded by mscsLock_
};
