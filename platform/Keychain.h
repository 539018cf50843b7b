#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace platform {

class KeychainBackend;

// Errors of the keychain, with the statuses the callers know.
inline constexpr const char* kKeychainErrorDomain = "QVKeychainUtilsErrorDomain";
enum KeychainStatus : int64_t {
    kKeychainStatusItemNotFound = -25300,  // never reported as an error by this class
    kKeychainStatusNotAvailable = -25291,  // no secret service answers
    kKeychainStatusParameter = -50,
    kKeychainStatusInternal = -26276,  // the secret service failed the operation
};

// Generic-password items keyed by (service, account), the value kept as the item's secret (never as
// a plain attribute, never in a plain file). Backed by the Secret Service (libsecret) on the session
// bus; QV_KEYCHAIN_BACKEND=memory selects a process-wide in-memory store (tests). Where no secret
// service answers, reads find nothing and writes fail with kKeychainStatusNotAvailable, and the
// caller carries on without stored values. Thread-safe; calls block the calling thread.
class Keychain {
public:
    // The stored value, or nothing when there is no such item ("not found" is not an error).
    static Result<std::optional<std::string>> read(const std::string& service, const std::string& account);
    // Adds the item or replaces its value.
    static Result<void> store(const std::string& service, const std::string& account, const std::string& value);
    // Removes the item; a missing item is no error.
    static Result<void> remove(const std::string& service, const std::string& account);

    // The backend chosen by the environment (made on first use).
    static KeychainBackend& backend();
};

}  // namespace platform
