#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class KeychainBackend;
}

// The device address the system sends to the back office and the multiscreen control server:
// twelve upper-case hexadecimal digits folded from the first vendor identifier the application
// was ever given (kept in the keychain, service "QuorvelVendor", so that it survives a
// re-installation), or the Wi-Fi hardware address where there is no vendor identifier; and the
// global device identifier, the MD5 digest of that address. Nothing is held between calls.
// Thread-safe.
//
// The stored identity is written only when the keychain has no such item or holds text that is
// not a UUID. Any other keychain failure uses the current vendor identifier for that one call
// and leaves the stored item alone, so a passing keychain error never changes the address.
class DeviceIdentity {
public:
    static constexpr const char* kServiceName = "QuorvelVendor";
    static constexpr const char* kFirstIdentifierKey = "FirstGeneratedIdentifierForVendor";

    struct Sources {
        // The system's current vendor identifier in UUID text form; nothing on a system without one.
        std::function<std::optional<std::string>()> vendorIdentifier;
        // The Wi-Fi interface's hardware address, for systems without vendor identifiers.
        std::function<std::optional<std::array<uint8_t, 6>>()> wifiHardwareAddress;
        // Where the first identifier is kept; null for the platform keychain.
        platform::KeychainBackend* keychain = nullptr;
    };

    // The identity of this machine: the platform's vendor identifier and Wi-Fi interface.
    static DeviceIdentity& current();

    explicit DeviceIdentity(Sources sources);

    // The device address, or nothing when it cannot be determined.
    std::optional<std::string> macAddress() const;
    // 32 lower-case hexadecimal digits; nothing when the address is missing or empty.
    std::optional<std::string> uniqueGlobalDeviceIdentifier() const;

    // The 16 bytes of a UUID text (8-4-4-4-12 hexadecimal digits, either case); nothing otherwise.
    static std::optional<std::array<uint8_t, 16>> uuidBytes(std::string_view text);
    // The 16 bytes folded into 6 by exclusive or in rows of six, each written "%02X".
    static std::string deviceAddressFromIdentifier(const std::array<uint8_t, 16>& bytes);
    static std::optional<std::string> globalIdentifierForAddress(const std::optional<std::string>& address);

private:
    Sources sources_;
};
