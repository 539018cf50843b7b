/*
 * Implements two stores for secrets keyed by service and account: a locked map in memory, and the
 * Secret Service reached through libsecret's blocking calls. The second looks for a session bus
 * before each operation and then sorts failures into two kinds. When the bus or service is
 * missing, reads find nothing, removals succeed and only storing fails; when the operation itself
 * fails, an error is returned. GError objects are freed on each path, either directly or by
 * keychainError.
 */
#include "platform/KeychainBackend.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <libsecret/secret.h>

#include "platform/Keychain.h"
#include "platform/Log.h"

namespace platform {

namespace {

class MemoryBackend : public KeychainBackend {
public:
    Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override
    {
        std::lock_guard guard(lock_);
        auto found = items_.find({ service, account });
        // The outer Result is a success; the empty optional inside it says that there is no such
        // item.
        if (found == items_.end()) return std::optional<std::string>();
        return std::optional<std::string>(found->second);
    }
    Result<void> store(const std::string& service, const std::string& account, const std::string& value) override
    {
        std::lock_guard guard(lock_);
        // Inserts the item or overwrites the value already under the same pair.
        items_[{ service, account }] = value;
        return {};
    }
    Result<void> remove(const std::string& service, const std::string& account) override
    {
        std::lock_guard guard(lock_);
        // Erasing a key that is not in the map does nothing, so a missing item still counts as
        // success.
        items_.erase({ service, account });
        return {};
    }

private:
    std::mutex lock_;
    std::map<std::pair<std::string, std::string>, std::string> items_;  // guarded by lock_
};

const SecretSchema* genericPasswordSchema()
{
    // Static, because callers keep using the returned pointer. The name is stored with items and
    // matched on lookup, so changing it would hide items saved before. The entry with a null name
    // ends the attribute list.
    static const SecretSchema schema = {
        "com.quorvel.tablet.GenericPassword",
        SECRET_SCHEMA_NONE,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// Takes ownership of the GError: the message is copied first, then the error is freed, so callers
// must not touch it afterwards. A null error gives an Error without a description.
Error keychainError(int64_t status, GError* error)
{
    Value::Dictionary info;
    if (error) {
        info[kLocalizedDescriptionKey] = Value(std::string(error->message));
        g_error_free(error);
    }
    return Error(kKeychainErrorDomain, status, std::move(info));
}

// An error of the bus (no service, no bus) rather than of the operation.
bool serviceMissing(const GError* error)
{
    // Errors in other domains, such as libsecret's own, count as failures of the operation.
    return error && (error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR);
}

class SecretServiceBackend : public KeychainBackend {
public:
    Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override
    {
        if (!sessionBusPresent())
            return std::optional<std::string>();  // nothing can be stored either: nothing is found
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(
            genericPasswordSchema(), nullptr, &error, "service", service.c_str(), "account", account.c_str(), nullptr);
        if (error) {
            if (serviceMissing(error)) {
                g_error_free(error);
                return std::optional<std::string>();
            }
            return keychainError(kKeychainStatusInternal, error);
        }
        // No error and no secret means that the lookup worked but matched nothing.
        if (!secret) return std::optional<std::string>();
        std::string value(secret);
        // Memory from a libsecret lookup has to go back through this function, so the value is
        // copied out first.
        secret_password_free(secret);
        return std::optional<std::string>(std::move(value));
    }

    Result<void> store(const std::string& service, const std::string& account, const std::string& value) override
    {
        if (!sessionBusPresent()) return Error(kKeychainErrorDomain, kKeychainStatusNotAvailable);
        GError* error = nullptr;
        // The service is passed twice: first as the label shown for the item, then as a lookup
        // attribute. An existing item with the same attributes is replaced.
        gboolean stored
            = secret_password_store_sync(genericPasswordSchema(), SECRET_COLLECTION_DEFAULT, service.c_str(),
                value.c_str(), nullptr, &error, "service", service.c_str(), "account", account.c_str(), nullptr);
        // serviceMissing reads the error while the arguments are evaluated, before keychainError
        // frees it.
        if (error)
            return keychainError(serviceMissing(error) ? kKeychainStatusNotAvailable : kKeychainStatusInternal, error);
        if (!stored) return Error(kKeychainErrorDomain, kKeychainStatusInternal);
        return {};
    }

    Result<void> remove(const std::string& service, const std::string& account) override
    {
        if (!sessionBusPresent()) return {};
        GError* error = nullptr;
        // The return value is ignored because it is also false when nothing matched; only the
        // error tells of a failure.
        secret_password_clear_sync(
            genericPasswordSchema(), nullptr, &error, "service", service.c_str(), "account", account.c_str(), nullptr);
        if (error) {
            if (serviceMissing(error)) {
                g_error_free(error);
                return {};
            }
            return keychainError(kKeychainStatusInternal, error);
        }
        return {};
    }
};

}  // namespace

std::unique_ptr<KeychainBackend> KeychainBackend::memory()
{
    return std::make_unique<MemoryBackend>();
}

std::unique_ptr<KeychainBackend> KeychainBackend::secretService()
{
    return std::make_unique<SecretServiceBackend>();
}

bool KeychainBackend::sessionBusPresent()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A named address is taken at its word, without a check that anything listens there. Callers
    // must still handle a service that does not answer.
    if (address && *address) return true;
    // The bus at its conventional place, when the environment does not name it.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // For user id 1000 without a runtime folder this gives /run/user/1000/bus.
    std::string path
        = runtime && *runtime ? std::string(runtime) + "/bus" : "/run/user/" + std::to_string(getuid()) + "/bus";
    struct stat info { };
    // A plain file or folder at that path does not count as a bus.
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace platform
