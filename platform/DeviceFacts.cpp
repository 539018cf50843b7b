/*
 * Answers questions about the host from three sources: environment variables for the settings, a
 * small file for the identifier, and a fresh getifaddrs snapshot for each interface query. The
 * Wi-Fi and cellular lookups first settle on an interface name, then search for it among the
 * interfaces that are up with an IPv4 address. An interface that can't be found comes out as an
 * empty optional, while trouble with the identifier comes out as an Error. The identifier file is
 * shared between calls, so a mutex serialises its use within the process.
 */
#include "platform/DeviceFacts.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"

namespace platform {

namespace {

constexpr const char* kVendorIdentifierFile = ".vendorIdentifier";

// Owns one getifaddrs snapshot. Names and addresses in the list point into it, so callers copy
// what they need before this goes out of scope. A failed call leaves the list null and loops over
// it simply run zero times.
struct IfAddrs {
    ifaddrs* list = nullptr;
    IfAddrs()
    {
        if (getifaddrs(&list) != 0) list = nullptr;
    }
    ~IfAddrs()
    {
        if (list) freeifaddrs(list);
    }
};

std::string dotted(const sockaddr* address)
{
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) return {};
    return text;
}

// The IPv4 addresses of interfaces that are up, by interface name (the first address of each).
std::map<std::string, InterfaceAddress> upIPv4Interfaces()
{
    std::map<std::string, InterfaceAddress> found;
    IfAddrs addrs;
    for (ifaddrs* a = addrs.list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !a->ifa_name || !(a->ifa_flags & IFF_UP)) continue;
        // The list has one entry per address, so an interface with two IPv4 addresses comes up
        // twice.
        if (found.count(a->ifa_name)) continue;
        InterfaceAddress entry { a->ifa_name, dotted(a->ifa_addr), std::nullopt };
        // The flag has to be tested first: on a point-to-point link the same field holds the
        // peer's address instead.
        if ((a->ifa_flags & IFF_BROADCAST) && a->ifa_broadaddr && a->ifa_broadaddr->sa_family == AF_INET)
            entry.broadcast = dotted(a->ifa_broadaddr);
        if (!entry.address.empty()) found.emplace(entry.interfaceName, std::move(entry));
    }
    return found;
}

// Accepts the 8-4-4-4-12 layout with hex digits of either case; the version and variant digits are
// not checked.
bool isUuidText(const std::string& text)
{
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

Result<std::string> randomUuid()
{
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1)
        return Error("PlatformDeviceErrorDomain", 1, { { kLocalizedDescriptionKey, Value("no random bytes") } });
    // The low four bits stay random: 0xAB becomes 0x4B, so the third group starts with 4.
    b[6] = (b[6] & 0x0F) | 0x40;  // version 4
    // The low six bits stay random: 0xFF becomes 0xBF, so the fourth group starts with 8, 9, A or
    // B.
    b[8] = (b[8] & 0x3F) | 0x80;  // RFC 4122 variant
    // 32 hex digits, 4 dashes and the closing NUL make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
        b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return std::string(text);
}

}  // namespace

DeviceFacts::Settings DeviceFacts::Settings::fromEnvironment()
{
    Settings s;
    auto take = [](const char* variable, std::string& into) {
        // A variable that is set but empty counts as unset, so the default stays.
        if (const char* v = std::getenv(variable); v && v[0]) into = v;
    };
    take("QV_DEVICE_MODEL", s.model);
    take("QV_DEVICE_FAMILY", s.family);
    take("QV_WIFI_INTERFACE", s.wifiInterface);
    take("QV_CELLULAR_INTERFACE", s.cellularInterface);
    return s;
}

DeviceFacts& DeviceFacts::current()
{
    // Built on the first call, so later changes to the environment are not seen here. It is never
    // deleted and so stays usable while other statics are destroyed at exit.
    static DeviceFacts* instance = new DeviceFacts(Settings::fromEnvironment());
    return *instance;
}

DeviceFacts::DeviceFacts(Settings settings)
    : settings_(std::move(settings))
{
}

std::string DeviceFacts::name()
{
    // The last byte is kept out of the call and stays zero, so a truncated name is still
    // terminated.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return {};
    return host;
}

Result<std::string> DeviceFacts::vendorIdentifier()
{
    static std::mutex lock;
    // Held across both the read and the write; otherwise two threads on a first run could each
    // make and return a different identifier.
    std::lock_guard guard(lock);
    auto documents = Files::documentsDirectory();
    if (!documents) return documents.error();
    auto path = Files::joinInside(*documents, kVendorIdentifierFile);
    if (!path) return path.error();
    // The stored text is 36 characters and a newline, 37 bytes, well under the cap. A file that
    // can't be read, is larger or holds something else falls through to a new identifier.
    if (auto stored = Files::readFile(*path, 64)) {
        std::string text = *stored;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        if (isUuidText(text)) return text;
    }
    auto made = randomUuid();
    if (!made) return made;
    // An identifier that could not be stored is not returned, since the next call would make a
    // different one.
    if (auto written = Files::writeFileAtomically(*path, *made + "\n", 0600); !written) return written.error();
    return made;
}

std::optional<std::string> DeviceFacts::wifiInterfaceName() const
{
    auto up = upIPv4Interfaces();
    if (!settings_.wifiInterface.empty()) {
        // A configured name needs no wireless marker, but it must be up with an IPv4 address. If
        // it isn't, no other interface is tried.
        if (up.count(settings_.wifiInterface)) return settings_.wifiInterface;
        return std::nullopt;
    }
    for (const auto& [name, address] : up) {  // std::map: in name order
        // The name becomes a path component below, and these names would lead the lookup to
        // another folder.
        if (name.find('/') != std::string::npos || name == "." || name == "..") continue;
        struct stat st { };
        if (::stat((settings_.sysClassNet / name / "wireless").c_str(), &st) == 0) return name;
    }
    return std::nullopt;
}

std::optional<InterfaceAddress> DeviceFacts::wifiAddress() const
{
    auto name = wifiInterfaceName();
    if (!name) return std::nullopt;
    return addressOfInterface(*name);
}

std::optional<InterfaceAddress> DeviceFacts::cellularAddress() const
{
    if (settings_.cellularInterface.empty()) return std::nullopt;
    return addressOfInterface(settings_.cellularInterface);
}

std::optional<InterfaceAddress> DeviceFacts::addressOfInterface(const std::string& name)
{
    // This is a new snapshot, so an interface that went down after its name was chosen gives an
    // empty result.
    auto up = upIPv4Interfaces();
    if (auto found = up.find(name); found != up.end()) return found->second;
    return std::nullopt;
}

std::optional<std::array<uint8_t, 6>> DeviceFacts::macAddress(const std::string& interfaceName)
{
    IfAddrs addrs;
    for (ifaddrs* a = addrs.list; a; a = a->ifa_next) {
        // Hardware addresses come in AF_PACKET entries, separate from the AF_INET entries of the
        // same interface.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || !a->ifa_name || interfaceName != a->ifa_name)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        if (link->sll_halen != 6) continue;
        std::array<uint8_t, 6> mac {};
        std::memcpy(mac.data(), link->sll_addr, 6);
        bool allZero = true;
        for (auto b : mac)
            allZero = allZero && b == 0;
        if (allZero)  // the loopback and virtual interfaces without hardware
            return std::nullopt;
        return mac;
    }
    return std::nullopt;
}

}  // namespace platform
