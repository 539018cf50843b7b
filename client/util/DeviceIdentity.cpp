/*
 * Derives the device address and the global identifier from a chain of sources. macAddress asks
 * for the current vendor identifier first; without one it writes out the Wi-Fi address and never
 * touches the keychain. With one, a valid stored identifier takes precedence over the current one,
 * and the chosen text goes through uuidBytes and deviceAddressFromIdentifier. The global
 * identifier is computed from that result on every call.
 */
#include "client/util/DeviceIdentity.h"

#include <cstdio>

#include "client/util/QVKeychainUtils.h"
#include "platform/DeviceFacts.h"
#include "platform/Keychain.h"
#include "platform/KeychainBackend.h"
#include "platform/Md5.h"

namespace {

// Returns -1 for any other character, which callers test for before they combine two digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string hexBytes(const uint8_t* bytes, size_t count)
{
    std::string text;
    // Two digits and the terminating zero.
    char two[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(two, sizeof two, "%02X", bytes[i]);
        text += two;
    }
    return text;
}

}  // namespace

DeviceIdentity& DeviceIdentity::current()
{
    // Built on the first call; the language makes this initialisation run once even with several
    // threads. The null keychain is resolved to the platform's on each macAddress call.
    static DeviceIdentity identity(Sources { []() -> std::optional<std::string> {
                                                auto identifier = platform::DeviceFacts::vendorIdentifier();
                                                if (!identifier) return std::nullopt;
                                                return *identifier;
                                            },
        []() -> std::optional<std::array<uint8_t, 6>> {
            auto name = platform::DeviceFacts::current().wifiInterfaceName();
            if (!name) return std::nullopt;
            return platform::DeviceFacts::macAddress(*name);
        },
        nullptr });
    return identity;
}

DeviceIdentity::DeviceIdentity(Sources sources)
    : sources_(std::move(sources))
{
}

std::optional<std::string> DeviceIdentity::macAddress() const
{
    auto current = sources_.vendorIdentifier ? sources_.vendorIdentifier() : std::nullopt;
    if (!current) {
        auto hardware = sources_.wifiHardwareAddress ? sources_.wifiHardwareAddress() : std::nullopt;
        if (!hardware) return std::nullopt;
        return hexBytes(hardware->data(), hardware->size());
    }

    auto& keychain = sources_.keychain ? *sources_.keychain : platform::Keychain::backend();
    std::optional<platform::Error> error;
    auto stored = QVKeychainUtils::getSecureStringForKey(kFirstIdentifierKey, kServiceName, &error, keychain);
    if (stored) {
        // Text that does not parse falls through to the current identifier below.
        if (auto bytes = uuidBytes(*stored)) return deviceAddressFromIdentifier(*bytes);
    }
    // Parsed before anything is stored, so a malformed vendor identifier is never written.
    auto bytes = uuidBytes(*current);
    if (!bytes) return std::nullopt;
    if (!error) {
        // Nothing stored, or text that is no identifier: this one becomes the device's first.
        QVKeychainUtils::storeSecureString(*current, kFirstIdentifierKey, kServiceName, true, nullptr, keychain);
    }
    // The result of the store is not looked at: the address is returned even if the write failed,
    // and the next call tries again.
    return deviceAddressFromIdentifier(*bytes);
}

std::optional<std::string> DeviceIdentity::uniqueGlobalDeviceIdentifier() const
{
    return globalIdentifierForAddress(macAddress());
}

std::optional<std::array<uint8_t, 16>> DeviceIdentity::uuidBytes(std::string_view text)
{
    if (text.size() != 36) return std::nullopt;
    std::array<uint8_t, 16> bytes {};
    size_t byte = 0;
    for (size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int high = hexDigit(text[i]);
        // i + 1 stays in range: the length is 36 and the groups between hyphens have even lengths,
        // so the last pair is 34 and 35. The remaining 32 digits fill exactly 16 bytes.
        int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[byte++] = static_cast<uint8_t>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

std::string DeviceIdentity::deviceAddressFromIdentifier(const std::array<uint8_t, 16>& bytes)
{
    // For bytes 00 to 0F the first place is 00 ^ 06 ^ 0C = 0A. Places 0 to 3 combine three bytes,
    // places 4 and 5 only two.
    uint8_t folded[6] = {};
    for (size_t i = 0; i < bytes.size(); ++i)
        folded[i % 6] ^= bytes[i];
    return hexBytes(folded, 6);
}

std::optional<std::string> DeviceIdentity::globalIdentifierForAddress(const std::optional<std::string>& address)
{
    if (!address || address->empty()) return std::nullopt;
    // The digest is taken over the twelve characters of text, not over the six bytes they stand
    // for.
    return platform::Md5::hexDigest(*address);
}
