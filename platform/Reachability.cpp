/*
 * Finds the kind of network interface that traffic to a host, or to the internet, would leave
 * through, and reports changes. A host name becomes addresses, an address a kernel route, the
 * route an interface name, and that name a status. A started monitor repeats this: a main-loop
 * timer calls poll(), which asks the source on a background thread, and update() compares the
 * answer with the last one and posts a change on the main thread. lock_ guards the state these
 * threads share and is not held while the source is asked.
 */
#include "platform/Reachability.h"

#include <arpa/inet.h>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"

namespace platform {

namespace {

bool exists(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0;
}

// The sysfs check comes before the name prefixes, so a wireless interface counts as Wi-Fi whatever
// it is called. rfind(prefix, 0) matches only at the start of the name: rmnet0 is cellular, while
// eth0 matches nothing and reaches the last line.
NetworkStatus statusOfInterface(const std::string& name)
{
    if (name.empty()) return NetworkStatus::NotReachable;
    const std::string sys = "/sys/class/net/" + name;
    if (exists(sys + "/wireless") || exists(sys + "/phy80211")) return NetworkStatus::ReachableViaWiFi;
    for (const char* prefix : { "wwan", "rmnet", "ccmni", "pdp", "ppp" }) {
        if (name.rfind(prefix, 0) == 0) return NetworkStatus::ReachableViaWWAN;
    }
    return NetworkStatus::ReachableViaWiFi;  // wired and loopback count as the local network
}

// The interface holding a local address, or empty.
std::string interfaceOf(const sockaddr* local)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string name;
    for (ifaddrs* entry = list; entry && name.empty(); entry = entry->ifa_next) {
        // An entry may have no address, and the families must agree before the casts below are
        // valid.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != local->sa_family || !(entry->ifa_flags & IFF_UP))
            continue;
        if (local->sa_family == AF_INET) {
            auto* a = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            auto* b = reinterpret_cast<const sockaddr_in*>(local);
            if (a->sin_addr.s_addr == b->sin_addr.s_addr) name = entry->ifa_name;
        } else if (local->sa_family == AF_INET6) {
            auto* a = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            auto* b = reinterpret_cast<const sockaddr_in6*>(local);
            if (std::memcmp(&a->sin6_addr, &b->sin6_addr, sizeof a->sin6_addr) == 0) name = entry->ifa_name;
        }
    }
    freeifaddrs(list);
    return name;
}

// The interface of the kernel's route to the address: connect() on a UDP socket picks the route
// and the local address without sending anything.
std::string routeInterface(const sockaddr* address, socklen_t length)
{
    int fd = ::socket(address->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    std::string name;
    // connect() fails when the kernel has no route, which leaves name empty and ends up as
    // NotReachable.
    if (::connect(fd, address, length) == 0) {
        sockaddr_storage local {};
        socklen_t localLength = sizeof local;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
            name = interfaceOf(reinterpret_cast<sockaddr*>(&local));
    }
    ::close(fd);
    return name;
}

// The interface of a default route (IPv4, then IPv6), or empty.
std::string defaultRouteInterface()
{
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the column titles
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags;
        fields >> name >> destination >> gateway >> flags;
        // The flags are hexadecimal text: 0003 parses to 3, and 3 & 1 is nonzero, so that route is
        // up.
        if (destination == "00000000" && (std::stoul(flags, nullptr, 16) & 0x1))  // RTF_UP
            return name;
    }
    std::ifstream routes6("/proc/net/ipv6_route");
    while (std::getline(routes6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, references, use, flags, name;
        fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> references >> use >> flags
            >> name;
        if (destination == std::string(32, '0') && prefix == "00" && name != "lo"
            && !(std::stoul(flags, nullptr, 16) & 0x0200))  // not a reject route
            return name;
    }
    return {};
}

class SystemSource : public ReachabilityStatusSource {
public:
    NetworkStatus status(const std::string& host) override
    {
        if (host.empty()) return statusOfInterface(defaultRouteInterface());
        addrinfo hints {};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host.c_str(), "9", &hints, &found) != 0 || !found) return NetworkStatus::NotReachable;
        NetworkStatus status = NetworkStatus::NotReachable;
        // The first address that has a route decides. If a name gives an IPv6 address without a
        // route and then an IPv4 one through eth0, the first pass yields NotReachable, the second
        // ReachableViaWiFi, and the loop ends.
        for (addrinfo* entry = found; entry && status == NetworkStatus::NotReachable; entry = entry->ai_next)
            status = statusOfInterface(routeInterface(entry->ai_addr, entry->ai_addrlen));
        freeaddrinfo(found);
        return status;
    }
};

}  // namespace

std::shared_ptr<ReachabilityStatusSource> ReachabilityStatusSource::system()
{
    static auto source = std::make_shared<SystemSource>();
    return source;
}

std::shared_ptr<Reachability> Reachability::reachabilityWithHostName(const std::string& host)
{
    return reachabilityWithSource(ReachabilityStatusSource::system(), host);
}

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection()
{
    return reachabilityWithSource(ReachabilityStatusSource::system(), "");
}

std::shared_ptr<Reachability> Reachability::reachabilityWithSource(
    std::shared_ptr<ReachabilityStatusSource> source, const std::string& host)
{
    return std::shared_ptr<Reachability>(new Reachability(std::move(source), host));
}

Reachability::Reachability(std::shared_ptr<ReachabilityStatusSource> source, std::string host)
    : source_(std::move(source))
    , host_(std::move(host))
{
}

Reachability::~Reachability()
{
    // The run loop holds its own reference to the timer, so dropping timer_ alone would leave it
    // scheduled.
    stopNotifier();
}

NetworkStatus Reachability::currentReachabilityStatus()
{
    // Asked before taking the lock: a slow name lookup under it would block poll() on the main
    // thread.
    NetworkStatus status = source_->status(host_);
    std::lock_guard guard(lock_);
    // Sets the baseline only once. Overwriting it would hide from update() a change that this call
    // happened to see first.
    if (!lastStatus_) lastStatus_ = status;
    return status;
}

bool Reachability::startNotifier()
{
    std::weak_ptr<Reachability> weak = weak_from_this();
    std::lock_guard guard(lock_);
    if (timer_) return true;
    // The timer holds the monitor weakly, so a running notifier does not keep it alive.
    timer_ = RunLoop::main().scheduleTimer(kPollInterval, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->poll();
    });
    return true;
}

void Reachability::stopNotifier()
{
    std::shared_ptr<Timer> timer;
    {
        std::lock_guard guard(lock_);
        // Moved out under the lock, so a second stop finds null and does nothing; invalidate()
        // then runs without lock_ held.
        timer = std::move(timer_);
    }
    if (timer) timer->invalidate();
}

void Reachability::poll()
{
    {
        std::lock_guard guard(lock_);
        // A lookup slower than the poll interval must not pile up threads, so ticks are skipped
        // until update() clears polling_. A null timer_ means the notifier was stopped after this
        // tick began.
        if (polling_ || !timer_) return;
        polling_ = true;
    }
    // The source may resolve a name: never on the main thread.
    std::weak_ptr<Reachability> weak = weak_from_this();
    // The thread gets its own copies and uses no member while it waits, since the monitor may be
    // destroyed meanwhile.
    auto source = source_;
    std::string host = host_;
    Thread::detach("Reachability", [weak, source, host] {
        NetworkStatus status = source->status(host);
        if (auto self = weak.lock()) self->update(status);
    });
}

void Reachability::update(NetworkStatus status)
{
    bool changed = false;
    {
        std::lock_guard guard(lock_);
        polling_ = false;
        // The first answer has nothing to compare with and only sets the baseline. An answer that
        // arrives while the notifier is stopped is stored but not announced, as timer_ is null
        // then.
        changed = lastStatus_.has_value() && *lastStatus_ != status && timer_;
        lastStatus_ = status;
    }
    if (!changed) return;
    std::weak_ptr<Reachability> weak = weak_from_this();
    onMainThread([weak] {
        if (auto self = weak.lock())
            NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, self.get());
    });
}

}  // namespace platform
