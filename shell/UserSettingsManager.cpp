/*
 * Keeps the application's settings in memory and moves them to and from user defaults, a property
 * list file and the keychain. `sharedManager` builds the one instance under a class-wide lock and
 * loads all three stores before handing it out. After that, custom settings are read from a
 * dictionary in memory, and a change goes through `storeCustomSetting`, which rewrites the whole
 * file. Credentials change only in memory until `keepSecureData` is called. The server getters
 * work from the environment alone and share no mutable state of the instance.
 */
#include "shell/UserSettingsManager.h"

#include <cstdlib>
#include <utility>

#include "client/util/QVKeychainUtils.h"
#include "platform/Files.h"
#include "platform/Keychain.h"
#include "platform/KeychainBackend.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr const char* kCustomSettingsFileName = "customSettings.plist";
constexpr const char* kKeychainService = "customerInfo";

// These texts are also what the specifiers in the settings bundle must carry as "Key": a default
// registered under another text never reaches the getters below.
constexpr const char* kBuildNumberKey = "buildNumber_preference";
constexpr const char* kApplicationLanguageKey = "applicationLanguage_preference";
constexpr const char* kAutoLogonKey = "autologon_preference";
constexpr const char* kAskForCredentialsNextTimeKey = "askForCredentialsNextTime_preference";
constexpr const char* kSystemDefaultLanguage = "System_default";

constexpr const char* kDeviceIdKey = "deviceId";
constexpr const char* kCustomerAccountsKey = "customerAccounts";
constexpr const char* kLastLoginNameKey = "lastLoginName";
constexpr const char* kLastUsedServerKey = "lastUsedServer";
// Holds a dictionary from account identifier to the item that account played last, unlike the
// plain strings beside it.
constexpr const char* kLastPlayedObjectKey = "lastPlayedObject";

// The demo back office on this machine; a deployment names its own in $QV_BACKOFFICE_ADDRESS.
constexpr const char* kBuiltInServerAddress = "https://127.0.0.1";
// Text rather than a number, because `getServerPort` answers text and uses an empty string for no
// port.
constexpr const char* kServerPort = "4446";

// Guards the instance slot and the pending environment. It is not recursive, so a function that
// holds it must not call `sharedManager` or the reset that takes an environment.
std::mutex& classLock()
{
    static std::mutex lock;
    return lock;
}

// Never destroyed: threads still running at exit may use the instance.
std::shared_ptr<UserSettingsManager>& instanceSlot()
{
    static auto* slot = new std::shared_ptr<UserSettingsManager>();
    return *slot;
}

// The environment the next instance is built from. It is copied at construction and stays in place
// until the next reset; with no reset it is a default one.
UserSettingsManager::Environment& pendingEnvironment()
{
    static auto* environment = new UserSettingsManager::Environment();
    return *environment;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // `compare` clamps the range to the length of the text, so a text shorter than the prefix is
    // simply unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// `part` must not be empty: an empty one is found at every position and the loop would not end.
std::string removingEvery(std::string text, const std::string& part)
{
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// What of an account may rest in a file: its passwords and PINs stay in memory.
Value persistableAccounts(const Value& accounts)
{
    // A list of what may stay, so a key added to the accounts later is left out of the file until
    // it is named here. An account with "accountID", "login" and "password" is written with the
    // first two.
    static const char* const kKeptKeys[] = { "accountID", "login", "accountType" };
    if (!accounts.isArray()) return accounts;
    Value::Array kept;
    for (const auto& account : *accounts.array()) {
        // An entry that is not a dictionary is dropped, so the written list can be shorter than
        // the one in memory.
        if (!account.isDictionary()) continue;
        Value::Dictionary entry;
        for (const char* key : kKeptKeys)
            if (account.contains(key)) entry[key] = account[key];
        kept.emplace_back(std::move(entry));
    }
    return Value(std::move(kept));
}

// A value the settings file can hold (no null, no object reference anywhere inside).
bool writable(const Value& value)
{
    // Finds out by a trial write whose output is thrown away, in the same XML format that
    // `keepUserCustomSettings` uses.
    return platform::PropertyList::write(value, platform::PropertyListFormat::Xml).ok();
}

// A null or a value of another type reads as nothing, so a damaged entry looks like a missing one
// to the getters.
std::optional<std::string> stringOf(const Value& value)
{
    if (const auto* s = value.string()) return *s;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<UserSettingsManager> UserSettingsManager::sharedManager()
{
    // Held through construction and loading, so a second thread waits here and never gets an
    // instance whose stores are still being read.
    std::lock_guard guard(classLock());
    auto& slot = instanceSlot();
    if (!slot) {
        // The constructor is private, which rules out `std::make_shared`.
        slot.reset(new UserSettingsManager(pendingEnvironment()));
        slot->initializeUserSettingsManager();
    }
    return slot;
}

void UserSettingsManager::resetSharedManagerForTesting(Environment environment)
{
    std::lock_guard guard(classLock());
    instanceSlot().reset();
    // Set under the same lock as the slot is cleared, so no instance can be built from the old
    // environment in between.
    pendingEnvironment() = std::move(environment);
}

void UserSettingsManager::resetSharedManagerForTesting()
{
    // Takes no lock itself, since the overload it calls locks `classLock`, which a thread cannot
    // take twice.
    resetSharedManagerForTesting(Environment());
}

// The initializers read `environment_`, not the parameter, which has been moved from by then. This
// relies on `environment_` being declared before both pointers in the class.
UserSettingsManager::UserSettingsManager(Environment environment)
    : environment_(std::move(environment))
    , userDefaults_(environment_.userDefaults ? environment_.userDefaults : &platform::UserDefaults::standard())
    , keychain_(environment_.keychain ? environment_.keychain : &platform::Keychain::backend())
{
}

void UserSettingsManager::initializeUserSettingsManager()
{
    // The load methods called below take this lock again, which works because it is recursive.
    std::lock_guard guard(userSettingsLock_);
    registerDefaultsFromSettingsBundle();
    // Must come before the load: with no file yet, `loadUserCustomSettings` returns without
    // touching the field, and an empty optional would mean that custom settings are off.
    userCustomSettings_ = Value::Dictionary();
    loadUserCustomSettings();
    loadSecureData();
}

void UserSettingsManager::registerDefaultsFromSettingsBundle()
{
    fs::path bundle
        = environment_.settingsBundle.value_or(platform::Files::resourcesDirectory() / "settings" / "Root.plist");
    std::error_code missing;
    // The overload with an error code does not throw; a bundle that is missing or cannot be
    // examined just means no registered defaults.
    if (!fs::exists(bundle, missing)) return;
    auto root = platform::PropertyList::readFile(bundle);
    if (!root) {
        platform::log("settings defaults: cannot read %s (%s)", bundle.c_str(), root.error().description().c_str());
        return;
    }
    const auto* specifiers = (*root)["PreferenceSpecifiers"].array();
    if (!specifiers) return;
    Value::Dictionary defaults;
    for (const auto& specifier : *specifiers) {
        const auto* key = specifier["Key"].string();
        const auto& value = specifier["DefaultValue"];
        // Specifiers without a key or a default are skipped, and when a key occurs twice the later
        // default wins.
        if (key && !value.isNull()) defaults[*key] = value;
    }
    userDefaults_->registerDefaults(defaults);
}

std::optional<fs::path> UserSettingsManager::customSettingsPath()
{
    auto documents = platform::Files::documentsDirectory();  // made with its parents when missing
    if (!documents) {
        platform::log("custom settings: no documents folder (%s)", documents.error().description().c_str());
        return std::nullopt;
    }
    return *documents / kCustomSettingsFileName;
}

bool UserSettingsManager::loadUserCustomSettings()
{
    std::lock_guard guard(userSettingsLock_);
    auto path = customSettingsPath();
    if (!path) return true;
    std::error_code missing;
    // `symlink_status` looks at the link itself, so a link to a missing target counts as present.
    // It then fails to read and turns custom settings off, where a plain `exists` would take it
    // for a first run.
    if (!fs::exists(fs::symlink_status(*path, missing))) return true;
    auto read = platform::PropertyList::readFile(*path);
    if (!read || !read->isDictionary()) {
        // Left in place, unread and unwritten: it may still be recovered by hand.
        platform::log(
            "custom settings: %s is not a readable settings file; custom settings are off for this run", path->c_str());
        // The empty optional is the "off" mark that `customSetting`, `storeCustomSetting` and
        // `keepUserCustomSettings` check. It also keeps a later setter from overwriting the
        // unreadable file.
        userCustomSettings_.reset();
        return true;
    }
    userCustomSettings_ = std::move(*read->dictionary());
    return true;
}

bool UserSettingsManager::keepUserCustomSettings()
{
    std::lock_guard guard(userSettingsLock_);
    if (!userCustomSettings_) return false;
    auto path = customSettingsPath();
    if (!path) return false;
    // The accounts are stripped in a copy, so the full entries stay available in memory for this
    // run.
    Value::Dictionary persisted = *userCustomSettings_;
    if (auto accounts = persisted.find(kCustomerAccountsKey); accounts != persisted.end())
        accounts->second = persistableAccounts(accounts->second);
    auto written = platform::PropertyList::writeFile(
        *path, Value(std::move(persisted)), platform::PropertyListFormat::Xml, 0600);
    if (!written) {
        platform::log("custom settings: cannot write %s (%s)", path->c_str(), written.error().description().c_str());
        return false;
    }
    return true;
}

bool UserSettingsManager::loadSecureData(platform::Error* error)
{
    std::lock_guard guard(userSettingsLock_);
    // The order matters on an error: fields before the failing key already hold their new values,
    // the failing one and those after it keep the old. An error at "password" leaves `accountID_`
    // replaced and `rsPassword_` untouched.
    for (auto [key, field] : { std::pair { "accountID", &accountID_ }, std::pair { "password", &password_ },
             std::pair { "rsPassword", &rsPassword_ } }) {
        std::optional<platform::Error> failure;
        auto read = QVKeychainUtils::getSecureStringForKey(key, kKeychainService, &failure, *keychain_);
        if (failure) {
            platform::log("credentials: cannot read the keychain (%s %lld)", failure->domain.c_str(),
                static_cast<long long>(failure->code));
            if (error) *error = *failure;
            return false;
        }
        *field = std::move(read);  // a missing item leaves the field empty
    }
    return true;
}

bool UserSettingsManager::storeSecureString(
    const std::optional<std::string>& value, const std::string& key, platform::Error* error)
{
    std::optional<platform::Error> failure;
    // The answer is true only when the call reports success and also gives no error; the error is
    // copied out only if the caller passed a place for it.
    const bool stored = QVKeychainUtils::storeSecureString(value, key, kKeychainService, true, &failure, *keychain_);
    if (failure && error) *error = *failure;
    return stored && !failure;
}

bool UserSettingsManager::keepSecureData(platform::Error* error)
{
    std::lock_guard guard(userSettingsLock_);
    platform::Error failure;
    // The `&&` chain stops at the first failure, so items stored before it stay in the keychain.
    // An absent `rsPassword_` is skipped and counts as success.
    bool kept = storeSecureString(accountID_, "accountID", &failure)
        && storeSecureString(password_, "password", &failure)
        && (!rsPassword_ || storeSecureString(rsPassword_, "rsPassword", &failure));
    if (kept) return true;
    // An empty domain means that a store call answered false without giving an error; then nothing
    // is logged and `error` stays as it was.
    if (!failure.domain.empty()) {
        // The keychain itself says once per run that no secret service answers; any other error is said here.
        if (failure.code != platform::kKeychainStatusNotAvailable)
            platform::log("credentials: not kept in the keychain (%s %lld); they are used for this run only",
                failure.domain.c_str(), static_cast<long long>(failure.code));
        if (error) *error = failure;
    }
    return false;
}

void UserSettingsManager::flushUserDefaults()
{
    // A failed write is only logged, which is why the setters that call this still answer true.
    if (auto synced = userDefaults_->synchronize(); !synced)
        platform::log("user defaults: cannot write (%s)", synced.error().description().c_str());
}

bool UserSettingsManager::setBuildNumber(const std::string& buildNumber)
{
    std::lock_guard guard(userSettingsLock_);
    userDefaults_->setString(kBuildNumberKey, buildNumber);
    flushUserDefaults();
    return true;
}

std::optional<std::string> UserSettingsManager::getBuildNumber()
{
    std::lock_guard guard(userSettingsLock_);
    auto buildNumber = userDefaults_->stringForKey(kBuildNumberKey);
    flushUserDefaults();
    return buildNumber;
}

std::optional<std::string> UserSettingsManager::getDefaultLanguage()
{
    std::lock_guard guard(userSettingsLock_);
    auto language = userDefaults_->stringForKey(kApplicationLanguageKey);
    // An unset preference compares unequal to the text and is returned empty below, so both cases
    // mean the device language.
    if (language == kSystemDefaultLanguage) return std::nullopt;
    return language;
}

bool UserSettingsManager::getAutoLogonUser()
{
    std::lock_guard guard(userSettingsLock_);
    return userDefaults_->boolForKey(kAutoLogonKey);
}

bool UserSettingsManager::getAskForCredentialsNextTime()
{
    std::lock_guard guard(userSettingsLock_);
    return userDefaults_->boolForKey(kAskForCredentialsNextTimeKey);
}

bool UserSettingsManager::setAskForCredentialsNextTime(bool ask)
{
    std::lock_guard guard(userSettingsLock_);
    // Written as the integer 1 or 0 and read back through `boolForKey`.
    userDefaults_->setInteger(kAskForCredentialsNextTimeKey, ask ? 1 : 0);
    flushUserDefaults();
    return true;
}

const Value& UserSettingsManager::customSetting(const std::string& key) const
{
    // The result is a reference to a shared null or into the dictionary. It holds only until that
    // entry is erased or replaced, so callers copy what they need while they hold the lock.
    if (!userCustomSettings_) return Value::null();
    auto found = userCustomSettings_->find(key);
    return found == userCustomSettings_->end() ? Value::null() : found->second;
}

bool UserSettingsManager::storeCustomSetting(const std::string& key, Value value)
{
    if (!userCustomSettings_) return false;
    if (value.isNull()) {
        userCustomSettings_->erase(key);
    } else {
        // Checked before the dictionary is touched. The file is written as a whole, so one value
        // it cannot hold would make each later write fail for all keys.
        if (!writable(value)) {
            platform::log(
                "custom settings: refusing a value for \"%s\" that the settings file cannot hold", key.c_str());
            return false;
        }
        (*userCustomSettings_)[key] = std::move(value);
    }
    // The result is not passed on: a failed write is logged there, and the value still counts for
    // this run.
    keepUserCustomSettings();
    return true;
}

std::optional<std::string> UserSettingsManager::getDeviceID()
{
    std::lock_guard guard(userSettingsLock_);
    return stringOf(customSetting(kDeviceIdKey));
}

bool UserSettingsManager::setDeviceID(const std::optional<std::string>& deviceId)
{
    std::lock_guard guard(userSettingsLock_);
    // An absent identifier becomes a null value, which `storeCustomSetting` takes as a request to
    // remove the key.
    return storeCustomSetting(kDeviceIdKey, deviceId ? Value(*deviceId) : Value());
}

std::optional<std::string> UserSettingsManager::getLastUsedServer()
{
    std::lock_guard guard(userSettingsLock_);
    return stringOf(customSetting(kLastUsedServerKey));
}

bool UserSettingsManager::setLastUsedServer(const std::optional<std::string>& server)
{
    std::lock_guard guard(userSettingsLock_);
    return storeCustomSetting(kLastUsedServerKey, server ? Value(*server) : Value());
}

std::optional<Value::Array> UserSettingsManager::getCustomerAccounts(const std::optional<std::string>& server)
{
    auto lastUsed = getLastUsedServer();
    if (!server || !lastUsed || *server != *lastUsed) return std::nullopt;
    std::lock_guard guard(userSettingsLock_);
    if (const auto* accounts = customSetting(kCustomerAccountsKey).array()) return *accounts;
    return std::nullopt;
}

bool UserSettingsManager::setCustomerAccounts(const std::optional<Value::Array>& accounts)
{
    std::lock_guard guard(userSettingsLock_);
    return storeCustomSetting(kCustomerAccountsKey, accounts ? Value(*accounts) : Value());
}

std::optional<std::string> UserSettingsManager::getLastUsedLoginName(const std::optional<std::string>& server)
{
    auto lastUsed = getLastUsedServer();
    // The same rule as for the accounts: the login name is stored without its server and is
    // answered only for the last used one.
    if (!server || !lastUsed || *server != *lastUsed) return std::nullopt;
    std::lock_guard guard(userSettingsLock_);
    return stringOf(customSetting(kLastLoginNameKey));
}

bool UserSettingsManager::setLastUsedLoginName(const std::optional<std::string>& loginName)
{
    // Returns before `storeCustomSetting`, where a null would erase the stored name.
    if (!loginName) return false;
    std::lock_guard guard(userSettingsLock_);
    return storeCustomSetting(kLastLoginNameKey, Value(*loginName));
}

std::optional<Value::Dictionary> UserSettingsManager::getLastPlayedObjectForAccount(
    const std::optional<std::string>& accountId)
{
    if (!accountId) return std::nullopt;
    std::lock_guard guard(userSettingsLock_);
    if (const auto* entry = customSetting(kLastPlayedObjectKey)[*accountId].dictionary()) return *entry;
    return std::nullopt;
}

bool UserSettingsManager::setLastPlayedObject(
    const std::optional<Value::Dictionary>& object, const std::optional<std::string>& accountId)
{
    if (!object || !accountId) return false;
    std::lock_guard guard(userSettingsLock_);
    // A copy is changed and handed back whole, so a refused object leaves the stored dictionary as
    // it was.
    Value played = customSetting(kLastPlayedObjectKey);
    // Covers the first item ever played and a stored value of another type; both start from an
    // empty dictionary.
    if (!played.isDictionary()) played = Value::Dictionary();
    played.set(*accountId, Value(*object));
    return storeCustomSetting(kLastPlayedObjectKey, std::move(played));
}

namespace {

std::string configuredAddress(const std::optional<std::string>& configured)
{
    // An address given in the environment object wins even when it is empty, whereas an empty
    // process variable falls through to the built-in address.
    if (configured) return *configured;
    if (const char* address = std::getenv("QV_BACKOFFICE_ADDRESS"); address && address[0]) return address;
    return kBuiltInServerAddress;
}

}  // namespace

std::string UserSettingsManager::getServerAddress()
{
    std::string address = configuredAddress(environment_.serverAddress);
    if (startsWith(address, "http://") || startsWith(address, "https://")) return address;
    return "https://" + address;
}

std::string UserSettingsManager::getServerHost()
{
    std::string address = configuredAddress(environment_.serverAddress);
    if (startsWith(address, "http://")) return removingEvery(address, "http://");
    if (startsWith(address, "https://")) return removingEvery(address, "https://");
    return address;
}

std::string UserSettingsManager::getServerPort()
{
    std::string port = kServerPort;
    if (environment_.serverPort)
        port = *environment_.serverPort;
    else if (const char* configured = std::getenv("QV_BACKOFFICE_PORT"))
        port = configured;
    // The integer value of the text, as a leading decimal number: "0", "", "x" count as 0.
    return std::atoll(port.c_str()) != 0 ? port : std::string();
}

std::string UserSettingsManager::getServerFieldText()
{
    return configuredAddress(environment_.serverAddress);
}

std::optional<std::string> UserSettingsManager::accountID()
{
    std::lock_guard guard(userSettingsLock_);
    // The getters return copies made under the lock, so a caller's string does not change when
    // another thread sets the field.
    return accountID_;
}

void UserSettingsManager::setAccountID(std::optional<std::string> accountId)
{
    std::lock_guard guard(userSettingsLock_);
    accountID_ = std::move(accountId);
}

std::optional<std::string> UserSettingsManager::password()
{
    std::lock_guard guard(userSettingsLock_);
    return password_;
}

void UserSettingsManager::setPassword(std::optional<std::string> password)
{
    std::lock_guard guard(userSettingsLock_);
    password_ = std::move(password);
}

std::optional<std::string> UserSettingsManager::rsPassword()
{
    std::lock_guard guard(userSettingsLock_);
    return rsPassword_;
}

void UserSettingsManager::setRsPassword(std::optional<std::string> rsPassword)
{
    std::lock_guard guard(userSettingsLock_);
    rsPassword_ = std::move(rsPassword);
}

std::optional<std::string> UserSettingsManager::currencyCharacter()
{
    std::lock_guard guard(userSettingsLock_);
    return currencyCharacter_;
}

// Kept in memory alone: no load or store method touches this field, so it is empty at each start
// until someone sets it.
void UserSettingsManager::setCurrencyCharacter(std::optional<std::string> currencyCharacter)
{
    std::lock_guard guard(userSettingsLock_);
    currencyCharacter_ = std::move(currencyCharacter);
}
