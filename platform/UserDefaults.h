#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/Result.h"
#include "platform/Value.h"

namespace platform {

// The application's preferences: a persistent domain kept in a property list of the app's own
// (written atomically, mode 0600) over a volatile domain of registered defaults. A lookup answers the
// persistent value, else the registered one. Changes stay in memory until `synchronize()`, which
// writes them and takes in what was changed in the file from outside since (a change made here and
// not yet written wins over the file for its key). Thread-safe.
class UserDefaults {
public:
    // $XDG_CONFIG_HOME/quorvel-tablet/defaults.plist, opened on first use.
    static UserDefaults& standard();

    explicit UserDefaults(std::filesystem::path storePath);
    ~UserDefaults();  // writes pending changes
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Merges `defaults` into the registered domain (never written anywhere).
    void registerDefaults(const Value::Dictionary& defaults);

    // The value, or null when neither domain holds the key.
    Value valueForKey(const std::string& key) const;
    // Numbers (non-zero), and the strings "YES", "true" and "1" (any case) are true; false otherwise.
    bool boolForKey(const std::string& key) const;
    // Numbers (reals truncated), booleans, and strings holding a decimal number; 0 otherwise.
    int64_t integerForKey(const std::string& key) const;
    double realForKey(const std::string& key) const;
    // Strings, and numbers in their decimal form; nothing otherwise.
    std::optional<std::string> stringForKey(const std::string& key) const;

    // Setting null removes the key. A value the store cannot hold (an object reference, a null inside
    // a container, a string with a NUL character) is refused: false, and nothing changes.
    bool setValue(const std::string& key, Value value);
    bool setBool(const std::string& key, bool value) { return setValue(key, Value(value)); }
    bool setInteger(const std::string& key, int64_t value) { return setValue(key, Value(value)); }
    bool setReal(const std::string& key, double value) { return setValue(key, Value(value)); }
    bool setString(const std::string& key, std::string value) { return setValue(key, Value(std::move(value))); }
    void removeValueForKey(const std::string& key);

    // Re-reads the store and writes the pending changes. An unreadable store counts as empty (it is
    // then replaced); a failed write keeps the changes pending and reports the error.
    Result<void> synchronize();

    const std::filesystem::path& storePath() const { return path_; }

private:
    void loadIfNeeded() const;  // with lock_ held
    Value lookup(const std::string& key) const;

    const std::filesystem::path path_;
    mutable std::mutex lock_;
    mutable bool loaded_ = false;  // guarded by lock_
    mutable Value::Dictionary persistent_;  // guarded by lock_
    Value::Dictionary registered_;  // guarded by lock_
    std::set<std::string> pending_;  // keys changed since the last write; guarded by lock_
};

}  // namespace platform
