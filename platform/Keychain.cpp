/*
 * Forwards keychain calls to one process-wide backend, which the environment selects on first use;
 * the results and errors of that backend are passed on unchanged.
 */
#include "platform/Keychain.h"

#include <cstdlib>
#include <cstring>

#include "platform/KeychainBackend.h"

namespace platform {

KeychainBackend& Keychain::backend()
{
    // A static local is initialised once even when threads race here. Changing the variable after
    // the first call therefore has no effect, so a test has to set it before touching the
    // keychain.
    static std::unique_ptr<KeychainBackend> chosen = [] {
        const char* name = std::getenv("QV_KEYCHAIN_BACKEND");
        // Only the exact text "memory" selects the in-memory store; an unset variable or another
        // value selects the Secret Service.
        if (name && std::strcmp(name, "memory") == 0) return KeychainBackend::memory();
        return KeychainBackend::secretService();
    }();
    return *chosen;
}

Result<std::optional<std::string>> Keychain::read(const std::string& service, const std::string& account)
{
    return backend().read(service, account);
}

Result<void> Keychain::store(const std::string& service, const std::string& account, const std::string& value)
{
    return backend().store(service, account, value);
}

Result<void> Keychain::remove(const std::string& service, const std::string& account)
{
    return backend().remove(service, account);
}

}  // namespace platform
