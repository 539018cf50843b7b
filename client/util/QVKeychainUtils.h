#pragma once

#include <optional>
#include <string>

#include "platform/Error.h"

namespace platform {
class KeychainBackend;
}

// Strings kept in the platform keychain, one generic-password item per (service, key), the value
// held as the item's secret. Thread-safe; calls block the calling thread.
//
// Without a secret service, reads find nothing and storing fails with the keychain's error
// ("QVKeychainUtilsErrorDomain", kKeychainStatusNotAvailable): callers then carry on without
// remembered values. Nothing is ever written to a plain file.
class QVKeychainUtils {
public:
    // The stored string, or nothing. A missing item is no error; any other failure sets `error`
    // (when given) to "QVKeychainUtilsErrorDomain" with the keychain status as code. `error` is
    // cleared first.
    static std::optional<std::string> getSecureStringForKey(
        const std::string& key, const std::string& serviceName, std::optional<platform::Error>* error = nullptr);
    static std::optional<std::string> getSecureStringForKey(const std::string& key, const std::string& serviceName,
        std::optional<platform::Error>* error, platform::KeychainBackend& keychain);

    // Stores the value and answers whether the item now holds a value the caller accepts: an equal
    // value, or any value when `updateExisting` is false (the stored one is then kept). No value
    // answers false. A failed read (other than "not found") answers false without writing when
    // the caller asked for the error; without an error out-argument the write is still tried.
    static bool storeSecureString(const std::optional<std::string>& value, const std::string& key,
        const std::string& serviceName, bool updateExisting, std::optional<platform::Error>* error = nullptr);
    static bool storeSecureString(const std::optional<std::string>& value, const std::string& key,
        const std::string& serviceName, bool updateExisting, std::optional<platform::Error>* error,
        platform::KeychainBackend& keychain);
};
