#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform {
class KeychainBackend;
class UserDefaults;
}  // namespace platform

// The application's settings and what it remembers between runs, in three stores:
// - the standard user defaults: "buildNumber_preference", "applicationLanguage_preference",
//   "autologon_preference" and "askForCredentialsNextTime_preference", with defaults registered
//   from the preference specifiers of resources/settings/Root.plist;
// - "customSettings.plist" in the documents directory (mode 0600): device identifier, customer
//   accounts, last login name, last used server, last played item per account;
// - the keychain service "customerInfo": account identifier, password, remote-scheduler password.
//   Secrets never go to a file: without a secret service they stay in memory for the run.
// The configured back-office address and port are answered here too; they are not settable.
//
// One instance per process (`sharedManager`). Every operation takes the instance's recursive lock,
// so any thread may call; callers that update several fields as one step (account identifier,
// password, keychain write) additionally hold `instanceLock()`, which nothing else takes.
class UserSettingsManager {
public:
    // What a fresh instance reads. Production uses the defaults; tests point it elsewhere.
    struct Environment {
        platform::UserDefaults* userDefaults = nullptr;  // the standard user defaults when null
        platform::KeychainBackend* keychain = nullptr;  // the process's keychain backend when null
        std::optional<std::filesystem::path> settingsBundle;  // resources/settings/Root.plist when absent
        std::optional<std::string> serverAddress;  // $QV_BACKOFFICE_ADDRESS, else the built-in address
        std::optional<std::string> serverPort;  // $QV_BACKOFFICE_PORT when set, else "4446"
    };

    static std::shared_ptr<UserSettingsManager> sharedManager();

    // Tests only (production never calls it): forgets the instance, so that the next
    // `sharedManager()` builds a new one from `environment` and the stores as they are then. The
    // pointers of `environment` must outlive that instance; holders of the old one keep it alive.
    static void resetSharedManagerForTesting(Environment environment);
    static void resetSharedManagerForTesting();

    UserSettingsManager(const UserSettingsManager&) = delete;
    UserSettingsManager& operator=(const UserSettingsManager&) = delete;

    // The critical section of callers that must update several fields together.
    std::recursive_mutex& instanceLock() { return instanceLock_; }
    platform::UserDefaults& userDefaults() { return *userDefaults_; }

    // Files and keychain.
    // Reads "customSettings.plist" when it exists. A file that is not a readable dictionary turns the
    // custom settings off for the rest of the run (getters answer nothing, setters change nothing)
    // and is left as it is. Always true.
    bool loadUserCustomSettings();
    // Writes the custom settings to "customSettings.plist" atomically with mode 0600; the customer
    // accounts keep only "accountID", "login" and "accountType" there. False when the custom
    // settings are off or the write failed (logged).
    bool keepUserCustomSettings();
    // Reads "accountID", "password" and "rsPassword" of "customerInfo" into the fields, stopping at
    // the first keychain error (then false, `error` set when given). A missing item leaves its field
    // empty and is no error.
    bool loadSecureData(platform::Error* error = nullptr);
    // Stores the account identifier, the password and, when present, the remote-scheduler password
    // in "customerInfo", stopping at the first failure. False with no account identifier or no
    // password, or on a keychain error (`error` set when given, one line logged); the fields keep
    // their values either way.
    bool keepSecureData(platform::Error* error = nullptr);

    // Preferences.
    bool setBuildNumber(const std::string& buildNumber);
    std::optional<std::string> getBuildNumber();
    // The string table name of the chosen interface language; nothing for the device language.
    std::optional<std::string> getDefaultLanguage();
    bool getAutoLogonUser();
    bool getAskForCredentialsNextTime();
    bool setAskForCredentialsNextTime(bool ask);

    // Custom settings. Setting nothing removes the key. A setter answers false when the custom
    // settings are off, and for a value a property list cannot hold (nothing is then stored).
    std::optional<std::string> getDeviceID();
    bool setDeviceID(const std::optional<std::string>& deviceId);
    std::optional<std::string> getLastUsedServer();
    bool setLastUsedServer(const std::optional<std::string>& server);
    // The accounts, only when `server` is exactly the last used server. Passwords and PINs of the
    // accounts set in this run are answered too; after a restart only the kept keys remain.
    std::optional<platform::Value::Array> getCustomerAccounts(const std::optional<std::string>& server);
    bool setCustomerAccounts(const std::optional<platform::Value::Array>& accounts);
    // The last login name, only when `server` is exactly the last used server.
    std::optional<std::string> getLastUsedLoginName(const std::optional<std::string>& server);
    // No name: false, and the stored name stays.
    bool setLastUsedLoginName(const std::optional<std::string>& loginName);
    std::optional<platform::Value::Dictionary> getLastPlayedObjectForAccount(
        const std::optional<std::string>& accountId);
    // Either argument missing: false, nothing stored. Other accounts keep their entries.
    bool setLastPlayedObject(
        const std::optional<platform::Value::Dictionary>& object, const std::optional<std::string>& accountId);

    // Back-office server, always as configured.
    std::string getServerAddress();  // with "https://" in front when it has no http(s) scheme
    std::string getServerHost();  // without its scheme
    std::string getServerPort();  // empty when the port is 0 or not a number
    std::string getServerFieldText();  // as configured
    bool setServerAddress(const std::string&) { return true; }
    bool setServerPort(const std::string&) { return true; }
    bool setServerFieldText(const std::string&) { return true; }

    // Plain fields; the keychain is touched only by `loadSecureData` and `keepSecureData`.
    std::optional<std::string> accountID();
    void setAccountID(std::optional<std::string> accountId);
    std::optional<std::string> password();
    void setPassword(std::optional<std::string> password);
    std::optional<std::string> rsPassword();
    void setRsPassword(std::optional<std::string> rsPassword);
    std::optional<std::string> currencyCharacter();
    void setCurrencyCharacter(std::optional<std::string> currencyCharacter);

private:
    explicit UserSettingsManager(Environment environment);

    void initializeUserSettingsManager();
    void registerDefaultsFromSettingsBundle();
    std::optional<std::filesystem::path> customSettingsPath();
    // Stores `value` (null: removes) under `key` and writes the file; with userSettingsLock_ held.
    bool storeCustomSetting(const std::string& key, platform::Value value);
    const platform::Value& customSetting(const std::string& key) const;  // with userSettingsLock_ held
    bool storeSecureString(const std::optional<std::string>& value, const std::string& key, platform::Error* error);
    void flushUserDefaults();

    const Environment environment_;
    platform::UserDefaults* const userDefaults_;
    platform::KeychainBackend* const keychain_;
    std::recursive_mutex instanceLock_;

    std::recursive_mutex userSettingsLock_;
    // Nothing while the custom settings are off (an unreadable file).
    std::optional<platform::Value::Dictionary> userCustomSettings_;  // guarded by userSettingsLock_
    std::optional<std::string> accountID_;  // guarded by userSettingsLock_
    std::optional<std::string> password_;  // guarded by userSettingsLock_
    std::optional<std::string> rsPassword_;  // guarded by userSettingsLock_
    std::optional<std::string> currencyCharacter_;  // guarded by userSettingsLock_
};
