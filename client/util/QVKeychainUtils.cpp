#include "client/util/QVKeychainUtils.h"

#include <atomic>

#include "platform/Keychain.h"
#include "platform/KeychainBackend.h"
#include "platform/Log.h"

namespace {

platform::Error keychainError(const platform::Error& cause)
{
    return platform::Error(platform::kKeychainErrorDomain, cause.code);
}

void logMissingSecretServiceOnce()
{
    static std::atomic<bool> logged { false };
    if (!logged.exchange(true))
        platform::log("Keychain: no secret service answers; values are not remembered on this system");
}

}  // namespace

std::optional<std::string> QVKeychainUtils::getSecureStringForKey(
    const std::string& key, const std::string& serviceName, std::optional<platform::Error>* error)
{
    return getSecureStringForKey(key, serviceName, error, platform::Keychain::backend());
}

std::optional<std::string> QVKeychainUtils::getSecureStringForKey(const std::string& key,
    const std::string& serviceName, std::optional<platform::Error>* error, platform::KeychainBackend& keychain)
{
    if (error) error->reset();
    auto read = keychain.read(serviceName, key);
    if (!read) {
        if (read.error().code == platform::kKeychainStatusItemNotFound) return std::nullopt;
        if (error) *error = keychainError(read.error());
        return std::nullopt;
    }
    return *read;
}

bool QVKeychainUtils::storeSecureString(const std::optional<std::string>& value, const std::string& key,
    const std::string& serviceName, bool updateExisting, std::optional<platform::Error>* error)
{
    return storeSecureString(value, key, serviceName, updateExisting, error, platform::Keychain::backend());
}

bool QVKeychainUtils::storeSecureString(const std::optional<std::string>& value, const std::string& key,
    const std::string& serviceName, bool updateExisting, std::optional<platform::Error>* error,
    platform::KeychainBackend& keychain)
{
    if (!value) return false;
    auto existing = getSecureStringForKey(key, serviceName, error, keychain);
    if (error) {
        if (*error && (*error)->code != 0) return false;
        error->reset();
    }
    if (existing && (*existing == *value || !updateExisting)) return true;
    auto stored = keychain.store(serviceName, key, *value);
    if (stored) return true;
    if (stored.error().code == platform::kKeychainStatusNotAvailable) logMissingSecretServiceOnce();
    if (error) *error = keychainError(stored.error());
    return false;
}
