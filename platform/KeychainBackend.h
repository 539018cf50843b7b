#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/Result.h"

namespace platform {

// Where Keychain keeps its items. Implementations are thread-safe.
class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;
    virtual Result<std::optional<std::string>> read(const std::string& service, const std::string& account) = 0;
    virtual Result<void> store(const std::string& service, const std::string& account, const std::string& value) = 0;
    virtual Result<void> remove(const std::string& service, const std::string& account) = 0;

    // The in-memory store (its items live as long as the process) and the Secret Service one.
    static std::unique_ptr<KeychainBackend> memory();
    static std::unique_ptr<KeychainBackend> secretService();
    // Whether a session bus is there to ask a secret service at all (nothing is contacted).
    static bool sessionBusPresent();
};

}  // namespace platform
