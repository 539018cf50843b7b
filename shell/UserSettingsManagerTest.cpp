/*
 * Exercises UserSettingsManager against real property list files, a real UserDefaults store and
 * the platform keychain. A fixture clears what earlier tests left in shared places, fills an
 * Environment, and creates the manager through start(); restart() replaces the manager and the
 * defaults store, so later answers come from what was persisted. Tests adjust the Environment
 * before start(), drive the setters and getters, then often inspect the stored bytes or keychain
 * entries directly. The parameterized fixtures run one body over a table of cases. Secrets get
 * special attention: they may live in memory or in the keychain, but not in the settings file.
 */
#include "shell/UserSettingsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/Keychain.h"
#include "platform/KeychainBackend.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

// The keychain service the manager stores its credentials under. SetUp clears its three accounts,
// and tests read them back through it, so it has to match the manager's own name.
constexpr const char* kService = "customerInfo";

std::string fileBytes(const fs::path& path)
{
    // A file that cannot be opened yields an empty string, the same as an empty file. A check that
    // some text is absent therefore proves something only if the file is known to have content.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sets or, for a null value, unsets an environment variable for the lifetime of the object, then
// restores the former state. Only the pointer to the name is kept, so the name must outlive the
// object; string literals do.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value)
        : name_(name)
    {
        // The old value is copied because setenv may invalidate the pointer from getenv. If the
        // variable was not set, old_ stays empty and the destructor unsets it again, which differs
        // from restoring an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironmentVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The process's keychain, with a failure injected for one account.
class FailingKeychain : public platform::KeychainBackend {
public:
    // Takes effect only together with failReads or failStores. Calls for other accounts still go
    // to the process's keychain, so a test can let a sequence succeed up to a chosen account.
    std::string failingAccount;
    bool failReads = false;
    bool failStores = false;
    // Accounts passed on to the keychain by store(), in call order. An injected failure returns
    // before the entry is added, so refused stores do not show up here.
    std::vector<std::string> stored;

    platform::Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override
    {
        if (failReads && account == failingAccount)
            return platform::Error(platform::kKeychainErrorDomain, platform::kKeychainStatusInternal);
        return platform::Keychain::read(service, account);
    }
    platform::Result<void> store(
        const std::string& service, const std::string& account, const std::string& value) override
    {
        if (failStores && account == failingAccount)
            return platform::Error(platform::kKeychainErrorDomain, platform::kKeychainStatusInternal);
        stored.push_back(account);
        return platform::Keychain::store(service, account, value);
    }
    platform::Result<void> remove(const std::string& service, const std::string& account) override
    {
        return platform::Keychain::remove(service, account);
    }
};

}  // namespace

class UserSettingsTest : public testing::Test {
protected:
    // Works in a fresh folder per test, but the documents directory and the keychain are shared
    // between tests, so their leftovers are removed first. XDG_CONFIG_HOME has to be set before
    // the tests run.
    void SetUp() override
    {
        std::string pattern = (fs::path(std::getenv("XDG_CONFIG_HOME")) / "settings-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // writable buffer; the string holds the real folder name only afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder_ = pattern;
        documents_ = *platform::Files::documentsDirectory();
        fs::remove_all(documents_ / "customSettings.plist");
        for (const char* account : { "accountID", "password", "rsPassword" })
            ASSERT_TRUE(platform::Keychain::remove(kService, account));
        defaults_ = std::make_unique<platform::UserDefaults>(folder_ / "defaults.plist");
        environment_.userDefaults = defaults_.get();
    }

    // The shared manager goes first because its environment holds a raw pointer to the defaults
    // store, which is destroyed next.
    void TearDown() override
    {
        UserSettingsManager::resetSharedManagerForTesting();
        defaults_.reset();
        fs::remove_all(folder_);
    }

    // A new instance, as after a restart of the application (the user defaults store is re-read).
    std::shared_ptr<UserSettingsManager> start()
    {
        // The environment is handed over here, so changes to environment_ reach the manager only
        // if made before this call. Changing it later requires another start().
        UserSettingsManager::resetSharedManagerForTesting(environment_);
        return UserSettingsManager::sharedManager();
    }
    // Drops the shared manager before its defaults store is replaced, then points the environment
    // at the new store. The old store is destroyed here, so preferences must not be used through a
    // manager pointer obtained earlier; take the returned one.
    std::shared_ptr<UserSettingsManager> restart()
    {
        UserSettingsManager::resetSharedManagerForTesting();
        defaults_ = std::make_unique<platform::UserDefaults>(folder_ / "defaults.plist");
        environment_.userDefaults = defaults_.get();
        return start();
    }

    fs::path settingsFile() const { return documents_ / "customSettings.plist"; }
    // Writes the file without going through the manager. Tests call it before start() or
    // restart(), so that the new instance finds the contents.
    void writeSettingsFile(Value::Dictionary contents)
    {
        ASSERT_TRUE(platform::PropertyList::writeFile(
            settingsFile(), Value(std::move(contents)), platform::PropertyListFormat::Xml));
    }
    // A file that cannot be read gives a default Value instead of ending the test, so a comparison
    // with an expected value fails at the caller.
    Value readSettingsFile() const
    {
        auto read = platform::PropertyList::readFile(settingsFile());
        if (!read) return Value();
        return std::move(read).value();
    }

    fs::path folder_;
    fs::path documents_;
    std::unique_ptr<platform::UserDefaults> defaults_;
    // Holds non-owning pointers to the defaults store and, in some tests, to a keychain backend.
    UserSettingsManager::Environment environment_;
};

// Defaults and preferences

TEST_F(UserSettingsTest, RegistersTheDefaultsOfTheSettingsResource)
{
    // No settings bundle is set in the environment, so these values come from the resource the
    // manager uses by default. The bundle table below shows that auto logon is false when nothing
    // is registered.
    auto settings = start();
    EXPECT_TRUE(settings->getAutoLogonUser());
    EXPECT_FALSE(settings->getAskForCredentialsNextTime());
    EXPECT_EQ(settings->getDefaultLanguage(), std::nullopt);  // "System_default"
    EXPECT_EQ(defaults_->valueForKey("applicationLanguage_preference"), Value("System_default"));
    EXPECT_EQ(defaults_->valueForKey("askForCredentialsNextTime_preference"), Value(0));
    EXPECT_EQ(settings->getBuildNumber(), "");
    // Registered defaults are never written to the store.
    auto stored = platform::PropertyList::readFile(folder_ / "defaults.plist");
    // Both outcomes are fine: no store file at all, or a file without the registered key.
    EXPECT_TRUE(!stored || !stored->contains("autologon_preference"));
}

// One settings resource and the answers expected after loading it. With nothing registered, auto
// logon is false and the language is nothing.
struct BundleCase {
    const char* name;
    const char* contents;  // nullptr: no file at all
    bool autoLogon;
    std::optional<std::string> language;
};

class SettingsBundleTest : public UserSettingsTest, public testing::WithParamInterface<BundleCase> { };

TEST_P(SettingsBundleTest, RegistersOnlySpecifiersWithKeyAndDefaultValue)
{
    const auto& c = GetParam();
    fs::path bundle = folder_ / "Root.plist";
    // For a null contents the path is still set below but names a file that does not exist, which
    // is the case under test.
    if (c.contents) writeBytes(bundle, c.contents);
    environment_.settingsBundle = bundle;
    auto settings = start();
    EXPECT_EQ(settings->getAutoLogonUser(), c.autoLogon) << c.name;
    EXPECT_EQ(settings->getDefaultLanguage(), c.language) << c.name;
    EXPECT_FALSE(settings->getAskForCredentialsNextTime()) << c.name;
}

// Wraps the body in a property list with one top-level dictionary. It relies on the joining of
// adjacent string literals, so the argument must be a literal, not a variable.
#define PLIST(body) "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" body "</dict></plist>"

// In the last row the array has four entries: a key without a default, a default without a key, a
// plain string, and a complete specifier. Only the fourth registers, so auto logon stays false
// although its key was named, while the language becomes "en". The bad entries must not end the
// loop before it.
INSTANTIATE_TEST_SUITE_P(Table, SettingsBundleTest,
    testing::Values(BundleCase { "no settings resource", nullptr, false, std::nullopt },
        BundleCase { "not a property list", "garbage", false, std::nullopt },
        BundleCase { "no specifier array", PLIST("<key>Other</key><array/>"), false, std::nullopt },
        BundleCase { "specifiers without a key or a default are skipped",
            PLIST("<key>PreferenceSpecifiers</key><array>"
                  "<dict><key>Key</key><string>autologon_preference</string></dict>"
                  "<dict><key>DefaultValue</key><true/></dict>"
                  "<string>not a specifier</string>"
                  "<dict><key>Key</key><string>applicationLanguage_preference</string>"
                  "<key>DefaultValue</key><string>en</string></dict>"
                  "</array>"),
            false, std::string("en") }));

// The preference is changed directly in the store while the same manager stays in use, so the
// getter has to consult the store on each call rather than remember its first answer.
TEST_F(UserSettingsTest, LanguageIsNothingForTheDeviceLanguageAndWhenMissing)
{
    environment_.settingsBundle = folder_ / "missing.plist";
    auto settings = start();
    EXPECT_EQ(settings->getDefaultLanguage(), std::nullopt);
    defaults_->setString("applicationLanguage_preference", "en");
    EXPECT_EQ(settings->getDefaultLanguage(), "en");
    defaults_->setString("applicationLanguage_preference", "System_default");
    EXPECT_EQ(settings->getDefaultLanguage(), std::nullopt);
}

TEST_F(UserSettingsTest, PreferenceSettersAreWrittenToTheStoreAtOnce)
{
    auto settings = start();
    EXPECT_TRUE(settings->setBuildNumber("1234"));
    EXPECT_TRUE(settings->setAskForCredentialsNextTime(true));
    EXPECT_TRUE(settings->getAskForCredentialsNextTime());

    // The file is read while the manager is still running, so a setter that merely waited for
    // shutdown to save would fail here.
    auto stored = platform::PropertyList::readFile(folder_ / "defaults.plist");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["buildNumber_preference"], Value("1234"));
    EXPECT_EQ((*stored)["askForCredentialsNextTime_preference"], Value(1));  // a number, not a boolean

    settings = restart();
    EXPECT_EQ(settings->getBuildNumber(), "1234");
    EXPECT_TRUE(settings->getAskForCredentialsNextTime());
    settings->setAskForCredentialsNextTime(false);
    EXPECT_EQ(defaults_->valueForKey("askForCredentialsNextTime_preference"), Value(0));
}

// Custom settings

TEST_F(UserSettingsTest, CustomSettingsSurviveARestart)
{
    auto settings = start();
    Value::Array accounts { Value(Value::Dictionary { { "accountID", "A1" }, { "login", "anna" } }) };
    EXPECT_TRUE(settings->setDeviceID("dev-42"));
    EXPECT_TRUE(settings->setLastUsedServer("https://bo.example"));
    EXPECT_TRUE(settings->setCustomerAccounts(accounts));
    EXPECT_TRUE(settings->setLastUsedLoginName("anna"));
    EXPECT_TRUE(settings->setLastPlayedObject(Value::Dictionary { { "contentId", "c1" } }, "A1"));

    // From here on the values can only come from disk, as the new instance shares no memory with
    // the one that set them.
    settings = restart();
    EXPECT_EQ(settings->getDeviceID(), "dev-42");
    EXPECT_EQ(settings->getLastUsedServer(), "https://bo.example");
    EXPECT_EQ(settings->getCustomerAccounts("https://bo.example"), accounts);
    EXPECT_EQ(settings->getLastUsedLoginName("https://bo.example"), "anna");
    // The extra parentheses keep the commas of the braced list from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(settings->getLastPlayedObjectForAccount("A1"), (Value::Dictionary { { "contentId", "c1" } }));

    EXPECT_TRUE(settings->setDeviceID(std::nullopt));  // nothing removes the key
    EXPECT_FALSE(readSettingsFile().contains("deviceId"));
    EXPECT_EQ(restart()->getDeviceID(), std::nullopt);
}

struct ServerCase {
    const char* name;
    std::optional<std::string> asked;
    bool answered;
};

class PerServerTest : public UserSettingsTest, public testing::WithParamInterface<ServerCase> { };

// Servers are compared as plain text, without any URL normalization. Accounts and login name are
// stored once, not per server, so this comparison is what keeps one server's data from being
// offered for another.
TEST_P(PerServerTest, AccountsAndLoginNameBelongToTheLastUsedServerOnly)
{
    const auto& c = GetParam();
    auto settings = start();
    Value::Array accounts { Value(Value::Dictionary { { "accountID", "A1" }, { "login", "anna" } }) };
    settings->setLastUsedServer("https://bo.example:4446");
    settings->setCustomerAccounts(accounts);
    settings->setLastUsedLoginName("anna");

    EXPECT_EQ(settings->getCustomerAccounts(c.asked).has_value(), c.answered) << c.name;
    EXPECT_EQ(settings->getLastUsedLoginName(c.asked).has_value(), c.answered) << c.name;
    if (c.answered) {
        EXPECT_EQ(settings->getCustomerAccounts(c.asked), accounts);
        EXPECT_EQ(settings->getLastUsedLoginName(c.asked), "anna");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PerServerTest,
    testing::Values(ServerCase { "the same text", "https://bo.example:4446", true },
        ServerCase { "different case", "https://BO.example:4446", false },
        ServerCase { "a trailing slash", "https://bo.example:4446/", false },
        ServerCase { "without the port", "https://bo.example", false },
        ServerCase { "no server", std::nullopt, false }));

// An absent last used server matches neither an empty server nor an absent one, so two missing
// values do not count as equal and the stored accounts stay hidden.
TEST_F(UserSettingsTest, WithoutALastUsedServerNothingIsAnsweredForAnyServer)
{
    auto settings = start();
    settings->setCustomerAccounts(Value::Array { Value(Value::Dictionary { { "login", "anna" } }) });
    settings->setLastUsedLoginName("anna");
    EXPECT_EQ(settings->getCustomerAccounts(""), std::nullopt);
    EXPECT_EQ(settings->getCustomerAccounts(std::nullopt), std::nullopt);
    EXPECT_EQ(settings->getLastUsedLoginName(""), std::nullopt);
}

// Unlike setDeviceID, where nothing removes the key, a missing login name is rejected and changes
// neither memory nor file.
TEST_F(UserSettingsTest, AMissingLoginNameIsRefusedAndKeepsTheStoredOne)
{
    auto settings = start();
    settings->setLastUsedServer("s");
    ASSERT_TRUE(settings->setLastUsedLoginName("anna"));
    EXPECT_FALSE(settings->setLastUsedLoginName(std::nullopt));
    EXPECT_EQ(settings->getLastUsedLoginName("s"), "anna");
    EXPECT_EQ(readSettingsFile()["lastLoginName"], Value("anna"));
    EXPECT_TRUE(settings->setLastUsedLoginName(""));  // empty is a name
    EXPECT_EQ(settings->getLastUsedLoginName("s"), "");
}

TEST_F(UserSettingsTest, GettersAnswerOnlyValuesOfTheirType)
{
    // Each value under test has the wrong type, while lastUsedServer is valid and equal to the
    // server asked for. Otherwise the server comparison alone would explain the missing accounts
    // and login name. For lastPlayedObject the outer dictionary is right and only the entry for A1
    // is wrong, so the inner type has to be checked as well.
    writeSettingsFile({ { "deviceId", 42 }, { "lastUsedServer", "s" }, { "customerAccounts", Value::Dictionary {} },
        { "lastLoginName", Value::Array {} },
        { "lastPlayedObject", Value::Dictionary { { "A1", "not a dictionary" } } } });
    auto settings = start();
    EXPECT_EQ(settings->getDeviceID(), std::nullopt);
    EXPECT_EQ(settings->getCustomerAccounts("s"), std::nullopt);
    EXPECT_EQ(settings->getLastUsedLoginName("s"), std::nullopt);
    EXPECT_EQ(settings->getLastPlayedObjectForAccount("A1"), std::nullopt);
    EXPECT_EQ(settings->getLastPlayedObjectForAccount(std::nullopt), std::nullopt);

    writeSettingsFile({ { "lastUsedServer", 7 } });
    EXPECT_EQ(restart()->getLastUsedServer(), std::nullopt);
}

TEST_F(UserSettingsTest, LastPlayedObjectsAreKeptPerAccount)
{
    auto settings = start();
    Value::Dictionary first { { "contentId", "c1" } };
    Value::Dictionary second { { "contentId", "c2" } };
    EXPECT_FALSE(settings->setLastPlayedObject(std::nullopt, "A1"));
    EXPECT_FALSE(settings->setLastPlayedObject(first, std::nullopt));
    // SetUp removed the file, so its absence shows that the two refused calls wrote nothing, not
    // even an empty dictionary.
    EXPECT_FALSE(fs::exists(settingsFile()));

    EXPECT_TRUE(settings->setLastPlayedObject(first, "A1"));
    EXPECT_TRUE(settings->setLastPlayedObject(second, "A2"));
    EXPECT_EQ(settings->getLastPlayedObjectForAccount("A1"), first);
    EXPECT_EQ(settings->getLastPlayedObjectForAccount("A2"), second);
    EXPECT_EQ(settings->getLastPlayedObjectForAccount("A3"), std::nullopt);
    // On disk the objects are nested by account ID under a single key, so saving A2 has to extend
    // that dictionary and not replace it.
    EXPECT_EQ(readSettingsFile()["lastPlayedObject"]["A1"], Value(first));
}

// The stored string cannot take an entry for an account, so the setter starts a new dictionary
// instead of failing; the result holds only A1.
TEST_F(UserSettingsTest, ALastPlayedValueThatIsNoDictionaryIsReplaced)
{
    writeSettingsFile({ { "lastPlayedObject", "junk" } });
    auto settings = start();
    EXPECT_TRUE(settings->setLastPlayedObject(Value::Dictionary { { "contentId", "c1" } }, "A1"));
    EXPECT_EQ(readSettingsFile()["lastPlayedObject"],
        Value(Value::Dictionary { { "A1", Value::Dictionary { { "contentId", "c1" } } } }));
}

TEST_F(UserSettingsTest, AValueTheFileCannotHoldIsRefusedAndLaterWritesGoOn)
{
    auto settings = start();
    // A property list has no null, so this dictionary cannot be written. The refused value must
    // also leave memory: deviceId goes into the same file, and a leftover null would stand in the
    // way of the next save.
    EXPECT_FALSE(settings->setLastPlayedObject(Value::Dictionary { { "broken", Value() } }, "A1"));
    EXPECT_EQ(settings->getLastPlayedObjectForAccount("A1"), std::nullopt);
    EXPECT_TRUE(settings->setDeviceID("dev-1"));
    EXPECT_EQ(readSettingsFile()["deviceId"], Value("dev-1"));
}

TEST_F(UserSettingsTest, TheSettingsFileIsPrivateToTheUser)
{
    writeSettingsFile({ { "deviceId", "old" } });
    // The existing file starts out readable by others, so the check below shows that saving
    // tightens the mode and does not merely keep the old one.
    ASSERT_EQ(::chmod(settingsFile().c_str(), 0644), 0);
    auto settings = start();
    ASSERT_TRUE(settings->setDeviceID("new"));
    struct stat info { };
    ASSERT_EQ(::stat(settingsFile().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permission bits,
    // including set-user-ID and the like, for an exact comparison with 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(readSettingsFile()["deviceId"], Value("new"));
}

struct CorruptCase {
    const char* name;
    std::string bytes;
};

class CorruptSettingsFileTest : public UserSettingsTest, public testing::WithParamInterface<CorruptCase> { };

// An existing but unusable file blocks every custom setter, so that the user's data is not
// overwritten by a nearly empty dictionary. This differs from having no file, where the setters
// create one.
TEST_P(CorruptSettingsFileTest, TurnsCustomSettingsOffAndLeavesTheFileAlone)
{
    const auto& c = GetParam();
    writeBytes(settingsFile(), c.bytes);
    auto settings = start();

    EXPECT_EQ(settings->getDeviceID(), std::nullopt) << c.name;
    EXPECT_EQ(settings->getLastUsedServer(), std::nullopt) << c.name;
    EXPECT_FALSE(settings->setLastUsedServer("s")) << c.name;
    // Asked again after the refused setter, because a value kept only in memory would look stored
    // until the next start.
    EXPECT_EQ(settings->getLastUsedServer(), std::nullopt) << c.name;
    EXPECT_FALSE(settings->setDeviceID("dev")) << c.name;
    EXPECT_FALSE(settings->setCustomerAccounts(Value::Array {})) << c.name;
    EXPECT_FALSE(settings->setLastUsedLoginName("anna")) << c.name;
    EXPECT_FALSE(settings->setLastPlayedObject(Value::Dictionary { { "contentId", "c1" } }, "A1")) << c.name;
    EXPECT_EQ(settings->getLastPlayedObjectForAccount("A1"), std::nullopt) << c.name;
    EXPECT_FALSE(settings->keepUserCustomSettings()) << c.name;
    // Compared byte for byte after all the refused setters and keepUserCustomSettings(), so even a
    // rewrite with equal meaning would be noticed.
    EXPECT_EQ(fileBytes(settingsFile()), c.bytes) << c.name;

    // The rest of the settings work on.
    EXPECT_TRUE(settings->getAutoLogonUser()) << c.name;
    settings->setAccountID("A1");
    settings->setPassword("pw");
    EXPECT_TRUE(settings->keepSecureData()) << c.name;
}

// An existing file of zero bytes counts as corrupt, not as absent. The array row is a well-formed
// property list, so parsing alone is not enough; the top level must be a dictionary. In the last
// row the length 11 is the 8 characters of "bplist00" plus 3 more bytes.
INSTANTIATE_TEST_SUITE_P(Table, CorruptSettingsFileTest,
    testing::Values(CorruptCase { "not a property list", "\x01\x02 not a plist" }, CorruptCase { "empty", "" },
        CorruptCase { "truncated XML", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>deviceId</key>" },
        CorruptCase { "an array, not a dictionary",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>" },
        CorruptCase { "truncated binary", std::string("bplist00\xd1\x01\x02", 11) }));

// Secrets

TEST_F(UserSettingsTest, AccountPasswordsAndPinsNeverReachTheSettingsFile)
{
    auto settings = start();
    // The two accounts carry their secrets under three different keys: password, pin and
    // accountPassword. Each of them has to be filtered out on saving.
    Value::Array accounts {
        Value(Value::Dictionary { { "accountID", "A1" }, { "login", "anna" }, { "accountType", "primary" },
            { "password", "anna-pass-7731" }, { "pin", "4711-9" } }),
        Value(Value::Dictionary { { "accountID", "A2" }, { "login", "ben" }, { "accountPassword", "ben-pass-5512" } }),
    };
    settings->setLastUsedServer("s");
    ASSERT_TRUE(settings->setCustomerAccounts(accounts));

    // Searches the raw bytes and not the parsed values, so a secret would be found under whatever
    // key it had been written.
    std::string bytes = fileBytes(settingsFile());
    for (const char* secret : { "anna-pass-7731", "4711-9", "ben-pass-5512" })
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    EXPECT_EQ(settings->getCustomerAccounts("s"), accounts);  // in memory for this run

    // The saved copy lacks only the secret entries; accountID, login and accountType come back
    // unchanged.
    EXPECT_EQ(restart()->getCustomerAccounts("s"),
        (Value::Array {
            Value(Value::Dictionary { { "accountID", "A1" }, { "login", "anna" }, { "accountType", "primary" } }),
            Value(Value::Dictionary { { "accountID", "A2" }, { "login", "ben" } }) }));
}

TEST_F(UserSettingsTest, CredentialsGoToTheKeychainAndNotToTheFile)
{
    auto settings = start();
    settings->setAccountID("A1");
    settings->setPassword("hunter2-secret");
    settings->setRsPassword("rs-secret-0815");
    platform::Error error;
    ASSERT_TRUE(settings->keepSecureData(&error));
    settings->setDeviceID("dev");  // the settings file is written too

    EXPECT_EQ(platform::Keychain::read(kService, "accountID").valueOr({}), "A1");
    EXPECT_EQ(platform::Keychain::read(kService, "password").valueOr({}), "hunter2-secret");
    EXPECT_EQ(platform::Keychain::read(kService, "rsPassword").valueOr({}), "rs-secret-0815");
    std::string bytes = fileBytes(settingsFile());
    // Without this check a missing file would read as an empty string and the two searches below
    // would pass without proving anything.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("hunter2-secret"), std::string::npos);
    EXPECT_EQ(bytes.find("rs-secret-0815"), std::string::npos);

    settings = restart();
    EXPECT_EQ(settings->accountID(), "A1");
    EXPECT_EQ(settings->password(), "hunter2-secret");
    EXPECT_EQ(settings->rsPassword(), "rs-secret-0815");
}

TEST_F(UserSettingsTest, KeepingCredentialsNeedsAnAccountAndAPassword)
{
    FailingKeychain keychain;
    environment_.keychain = &keychain;
    auto settings = start();
    platform::Error error;
    settings->setPassword("pw");
    EXPECT_FALSE(settings->keepSecureData(&error));
    // An empty domain tells a refusal for incomplete credentials from a keychain failure, which
    // fills in the error.
    EXPECT_TRUE(error.domain.empty());
    settings->setAccountID("A1");
    settings->setPassword(std::nullopt);
    EXPECT_FALSE(settings->keepSecureData(&error));

    settings->setPassword("pw");
    EXPECT_TRUE(settings->keepSecureData(&error));  // no remote-scheduler password: not stored
    // The list covers the earlier calls too, so it also shows that the two refused attempts stored
    // nothing, not even the one value that was present.
    EXPECT_THAT(keychain.stored, testing::ElementsAre("accountID", "password"));
    EXPECT_TRUE(settings->keepSecureData());  // unchanged values are not written again
    EXPECT_EQ(keychain.stored.size(), 2u);
}

// Credentials are handled in the order accountID, password, rsPassword. Failing the middle one
// shows both sides: the first is processed, the last is not reached.
TEST_F(UserSettingsTest, AKeychainErrorEndsLoadingAndKeepingEarly)
{
    ASSERT_TRUE(platform::Keychain::store(kService, "accountID", "A1"));
    ASSERT_TRUE(platform::Keychain::store(kService, "rsPassword", "rs"));
    FailingKeychain keychain;
    keychain.failingAccount = "password";
    keychain.failReads = true;
    environment_.keychain = &keychain;
    auto settings = start();
    EXPECT_EQ(settings->accountID(), "A1");
    EXPECT_EQ(settings->rsPassword(), std::nullopt);  // after the failed read: not read

    platform::Error error;
    // Loading during start() has no way to return its error, so the load is repeated here to look
    // at it.
    EXPECT_FALSE(settings->loadSecureData(&error));
    EXPECT_TRUE(error.is(platform::kKeychainErrorDomain, platform::kKeychainStatusInternal));

    // Reads work again and stores for the password fail. The account ID is unchanged, the password
    // store fails, and the new rsPassword stays out of the keychain, which still holds "rs".
    // Memory keeps the new password all the same.
    keychain.failReads = false;
    keychain.failStores = true;
    settings->setPassword("pw");
    settings->setRsPassword("rs-new");
    EXPECT_FALSE(settings->keepSecureData(&error));
    EXPECT_TRUE(error.is(platform::kKeychainErrorDomain, platform::kKeychainStatusInternal));
    EXPECT_EQ(platform::Keychain::read(kService, "rsPassword").valueOr({}), "rs");  // not reached
    EXPECT_EQ(settings->password(), "pw");
}

TEST_F(UserSettingsTest, WithoutASecretServiceCredentialsStayInMemoryAndOneLineSaysSo)
{
    fs::path runtime = folder_ / "runtime";
    fs::create_directories(runtime);
    // Both ways to the session bus are closed: the address variable is unset, and the runtime
    // directory, where the bus socket is looked up otherwise, is an empty folder.
    ScopedEnvironmentVariable bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", runtime.c_str());
    auto secretService = platform::KeychainBackend::secretService();
    environment_.keychain = secretService.get();

    // Capturing begins before start() because loading already touches the keychain. The single
    // line expected below covers loading and keeping together, so the message must not be repeated
    // per operation.
    testing::internal::CaptureStderr();
    auto settings = start();
    settings->setAccountID("A1");
    settings->setPassword("hunter2-secret");
    platform::Error error;
    bool kept = settings->keepSecureData(&error);
    // Makes sure a settings file is written while the password is held in memory, so the search
    // through the directories below has something to examine.
    settings->setDeviceID("dev");
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(kept);
    EXPECT_TRUE(error.is(platform::kKeychainErrorDomain, platform::kKeychainStatusNotAvailable));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_THAT(log, testing::ContainsRegex("[Kk]eychain"));
    EXPECT_EQ(log.find("hunter2-secret"), std::string::npos);
    EXPECT_EQ(settings->password(), "hunter2-secret");  // carries on for this run
    EXPECT_EQ(settings->getDeviceID(), "dev");

    // Looks through every regular file under the data, configuration and cache directories, in
    // case the password was written to some fallback file. All three variables have to be set.
    for (const char* variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
        for (const auto& entry : fs::recursive_directory_iterator(std::getenv(variable))) {
            if (!entry.is_regular_file()) continue;
            EXPECT_EQ(fileBytes(entry.path()).find("hunter2-secret"), std::string::npos) << entry.path();
        }
}

// Back-office server

struct AddressCase {
    // The configured text, also expected unchanged as the field text, followed by the address with
    // a scheme and the host without one.
    const char* configured;
    const char* address;
    const char* host;
};

class ServerAddressTest : public UserSettingsTest, public testing::WithParamInterface<AddressCase> { };

TEST_P(ServerAddressTest, AnswersTheConfiguredAddressWithAndWithoutItsScheme)
{
    const auto& c = GetParam();
    environment_.serverAddress = c.configured;
    auto settings = start();
    EXPECT_EQ(settings->getServerAddress(), c.address) << c.configured;
    EXPECT_EQ(settings->getServerHost(), c.host) << c.configured;
    EXPECT_EQ(settings->getServerFieldText(), c.configured);
    // The setters report success but change nothing; the getters below still answer from the
    // configured address.
    EXPECT_TRUE(settings->setServerAddress("https://elsewhere.example"));
    EXPECT_TRUE(settings->setServerFieldText("elsewhere"));
    EXPECT_EQ(settings->getServerAddress(), c.address);
    EXPECT_EQ(settings->getServerFieldText(), c.configured);
}

INSTANTIATE_TEST_SUITE_P(Table, ServerAddressTest,
    testing::Values(AddressCase { "https://bo.example", "https://bo.example", "bo.example" },
        AddressCase { "http://bo.example", "http://bo.example", "bo.example" },
        AddressCase { "bo.example", "https://bo.example", "bo.example" },
        AddressCase { "http://a.example/http://b", "http://a.example/http://b", "a.example/b" },
        AddressCase { "ftp://bo.example", "https://ftp://bo.example", "ftp://bo.example" }));

TEST_F(UserSettingsTest, ThePortIsEmptyWhenItIsZero)
{
    // With no port configured in the test the answer is "4446"; a configured "0" gives an empty
    // string instead. As with the address, the setter returns true without effect.
    EXPECT_EQ(start()->getServerPort(), "4446");
    environment_.serverPort = "0";
    auto settings = start();
    EXPECT_EQ(settings->getServerPort(), "");
    EXPECT_TRUE(settings->setServerPort("8080"));
    EXPECT_EQ(settings->getServerPort(), "");
}

// The instance

TEST_F(UserSettingsTest, EveryThreadGetsTheOneInstance)
{
    // Only resets, without fetching the instance, so that the threads below compete to create it.
    UserSettingsManager::resetSharedManagerForTesting(environment_);
    // Sized up front so that each thread fills its own element and the vector never reallocates;
    // the slots need no lock.
    std::vector<std::shared_ptr<UserSettingsManager>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] {
            seen[i] = UserSettingsManager::sharedManager();
            for (int n = 0; n < 20; ++n) {
                // Eight threads make 20 saves each, all changing the same nested dictionary under
                // different accounts. If reading, extending and storing it were not one locked
                // step, one thread could overwrite another's entry.
                seen[i]->setLastPlayedObject(Value::Dictionary { { "n", n } }, "A" + std::to_string(i));
                (void)seen[i]->getLastPlayedObjectForAccount("A0");
            }
        });
    for (auto& thread : threads)
        thread.join();
    std::set<UserSettingsManager*> distinct;
    for (const auto& manager : seen)
        distinct.insert(manager.get());
    EXPECT_EQ(distinct.size(), 1u);
    // The last value of n in each loop is 19, so each account must end with it.
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[0]->getLastPlayedObjectForAccount("A" + std::to_string(i)), (Value::Dictionary { { "n", 19 } }));
    // The file must hold all 8 accounts as well, which shows that the saves did not overtake each
    // other with an older state.
    EXPECT_EQ(readSettingsFile()["lastPlayedObject"].size(), seen.size());
}
