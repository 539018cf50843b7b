#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Timer;

enum class NetworkStatus { NotReachable, ReachableViaWiFi, ReachableViaWWAN };

// Posted on the main thread, the monitor (Reachability*) as sender, when a started monitor finds
// the status changed.
inline const std::string kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

// Answers the status of a target: a host name, or the internet connection when the host is empty.
// Called on a background thread; must be thread-safe.
class ReachabilityStatusSource {
public:
    virtual ~ReachabilityStatusSource() = default;
    virtual NetworkStatus status(const std::string& host) = 0;

    // The system's answer: whether a route to the host exists (a name is resolved, then a UDP
    // connect() asks the kernel for the route; no packet is sent), or for the internet whether a
    // default route exists. Via a wireless interface or any other non-cellular one: Wi-Fi; via a
    // mobile-broadband interface: cellular.
    static std::shared_ptr<ReachabilityStatusSource> system();
};

// Watches whether a host (or the internet) can be reached. The status is read on demand; a started
// notifier re-reads it every kPollInterval seconds (a main-run-loop timer, on the Clock) on a
// background thread and posts kReachabilityChangedNotification on a change. Thread-safe.
class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    static constexpr double kPollInterval = 2.0;

    static std::shared_ptr<Reachability> reachabilityWithHostName(const std::string& host);
    static std::shared_ptr<Reachability> reachabilityForInternetConnection();
    // A monitor reading another source (tests drive a fake one).
    static std::shared_ptr<Reachability> reachabilityWithSource(
        std::shared_ptr<ReachabilityStatusSource> source, const std::string& host);
    ~Reachability();

    // Asks the source now (blocks for a name resolution).
    NetworkStatus currentReachabilityStatus();
    // Always false here: no connection is ever brought up on demand.
    bool connectionRequired() const { return false; }

    bool startNotifier();
    void stopNotifier();

    const std::string& host() const { return host_; }

private:
    Reachability(std::shared_ptr<ReachabilityStatusSource> source, std::string host);
    void poll();
    void update(NetworkStatus status);

    const std::shared_ptr<ReachabilityStatusSource> source_;
    const std::string host_;
    std::mutex lock_;
    std::optional<NetworkStatus> lastStatus_;  // guarded by lock_
    std::shared_ptr<Timer> timer_;  // guarded by lock_
    bool polling_ = false;  // guarded by lock_: an evaluation is under way
};

}  // namespace platform
