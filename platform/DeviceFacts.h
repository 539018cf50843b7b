#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace platform {

// An IPv4 address of an interface, in dotted form.
struct InterfaceAddress {
    std::string interfaceName;
    std::string address;
    std::optional<std::string> broadcast;  // only on interfaces that broadcast
    friend bool operator==(const InterfaceAddress&, const InterfaceAddress&) = default;
};

// What the system says about the machine it runs on: the model and family strings in the back
// office's vocabulary, the device name, the per-installation vendor identifier, and interface
// addresses. Nothing here guesses an interface: the Wi-Fi interface is a wireless one (or the one the
// settings name) and the cellular interface exists only when the settings name it, so a machine
// without them answers nothing and callers send nothing. Thread-safe.
class DeviceFacts {
public:
    struct Settings {
        std::string model = "iPad3,4";  // QV_DEVICE_MODEL
        std::string family = "iPad";  // QV_DEVICE_FAMILY
        std::string wifiInterface;  // QV_WIFI_INTERFACE; empty: the first wireless interface
        std::string cellularInterface;  // QV_CELLULAR_INTERFACE; empty: none
        std::filesystem::path sysClassNet = "/sys/class/net";  // where "<if>/wireless" marks Wi-Fi
        // The defaults, overridden by the environment variables named above.
        static Settings fromEnvironment();
    };

    // Facts with the settings of the environment.
    static DeviceFacts& current();

    explicit DeviceFacts(Settings settings);

    const std::string& model() const { return settings_.model; }
    const std::string& family() const { return settings_.family; }
    // The host name.
    static std::string name();

    // A random UUID in upper-case text form, made once per installation and kept in the documents
    // folder; the same text on every call.
    static Result<std::string> vendorIdentifier();

    // The Wi-Fi interface's name: the configured one, else the first (by name) wireless interface
    // that is up and has an IPv4 address.
    std::optional<std::string> wifiInterfaceName() const;
    std::optional<InterfaceAddress> wifiAddress() const;
    std::optional<InterfaceAddress> cellularAddress() const;
    // The IPv4 address of a named interface.
    static std::optional<InterfaceAddress> addressOfInterface(const std::string& name);
    // The hardware address of a named interface, when it has one.
    static std::optional<std::array<uint8_t, 6>> macAddress(const std::string& interfaceName);

private:
    Settings settings_;
};

}  // namespace platform
