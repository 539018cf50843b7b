/*
 * Tests the keychain helper and the device identity built on it, mostly against an in-memory
 * keychain that counts its calls and fails on demand. The helper's tests settle when a write
 * happens and how errors are reported. The derivation tests check the pure functions on known
 * values, and the last group changes the vendor identifier, the keychain's state or the hardware
 * address between calls to see which source decides the address. The write count shows whether a
 * stored identity was left alone.
 */
#include <gtest/gtest.h>

#include <regex>

#include "client/util/DeviceIdentity.h"
#include "client/util/QVKeychainUtils.h"
#include "platform/Keychain.h"
#include "platform/KeychainBackend.h"
#include "platform/Md5.h"

namespace {

// An in-memory keychain whose reads or writes can be made to fail with a given status.
class FlakyKeychain : public platform::KeychainBackend {
public:
    platform::Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override
    {
        // Counted before the failure is decided, so failed attempts count too; store does the
        // same.
        ++reads;
        // A set status makes every read fail until it is reset. The stored items stay untouched,
        // so they can be read again afterwards.
        if (readStatus) return platform::Error(platform::kKeychainErrorDomain, *readStatus);
        return store_->read(service, account);
    }
    platform::Result<void> store(
        const std::string& service, const std::string& account, const std::string& value) override
    {
        ++writes;
        if (storeStatus) return platform::Error(platform::kKeychainErrorDomain, *storeStatus);
        return store_->store(service, account, value);
    }
    platform::Result<void> remove(const std::string& service, const std::string& account) override
    {
        return store_->remove(service, account);
    }

    std::optional<int64_t> readStatus;
    std::optional<int64_t> storeStatus;
    int reads = 0;
    int writes = 0;

private:
    std::unique_ptr<platform::KeychainBackend> store_ = platform::KeychainBackend::memory();
};

// Each byte equals its own index, which makes the folded result easy to work out by hand.
constexpr const char* kZeroToFifteen = "00010203-0405-0607-0809-0A0B0C0D0E0F";
// Folds to 5A4BB4A5EEEE, for example F0 ^ 96 ^ 3C = 5A in the first place, so it cannot be
// mistaken for the other identifier's address.
constexpr const char* kOtherIdentifier = "F0E1D2C3-B4A5-9687-7869-5A4B3C2D1E0F";

// Goes through the same keychain, so it counts as a read and finds nothing while readStatus is
// set.
std::optional<std::string> storedIdentity(FlakyKeychain& keychain)
{
    return QVKeychainUtils::getSecureStringForKey(
        DeviceIdentity::kFirstIdentifierKey, DeviceIdentity::kServiceName, nullptr, keychain);
}

// The sources read vendor and hardware at the time of each call, so a test can change them between
// calls on one identity. They hold the fixture's own address, so it must stay where it was built.
// identity comes last because it refers to the members above it.
struct IdentityFixture {
    FlakyKeychain keychain;
    std::optional<std::string> vendor = kZeroToFifteen;
    std::optional<std::array<uint8_t, 6>> hardware;
    DeviceIdentity identity { DeviceIdentity::Sources {
        [this] { return vendor; }, [this] { return hardware; }, &keychain } };
};

}  // namespace

TEST(KeychainUtils, StoresReadsAndKeepsOrReplacesByTheUpdateFlag)
{
    FlakyKeychain keychain;
    // Starts with an old error to show that a successful call clears it.
    std::optional<platform::Error> error = platform::Error("stale", 1);
    EXPECT_EQ(QVKeychainUtils::getSecureStringForKey("k", "svc", &error, keychain), std::nullopt);
    EXPECT_FALSE(error) << "a missing item is no error";

    // No value is refused with false. The count of 1 after the next call shows that nothing was
    // written here.
    EXPECT_FALSE(QVKeychainUtils::storeSecureString(std::nullopt, "k", "svc", true, &error, keychain));
    EXPECT_TRUE(QVKeychainUtils::storeSecureString("one", "k", "svc", false, &error, keychain));
    EXPECT_EQ(keychain.writes, 1);

    EXPECT_TRUE(QVKeychainUtils::storeSecureString("one", "k", "svc", true, &error, keychain));
    EXPECT_EQ(keychain.writes, 1) << "the same value is not written again";

    // With the update flag off an existing item is kept, and the call still reports success. True
    // therefore does not mean that the given value is the one stored.
    EXPECT_TRUE(QVKeychainUtils::storeSecureString("two", "k", "svc", false, &error, keychain));
    EXPECT_EQ(QVKeychainUtils::getSecureStringForKey("k", "svc", &error, keychain), "one");

    EXPECT_TRUE(QVKeychainUtils::storeSecureString("two", "k", "svc", true, &error, keychain));
    EXPECT_EQ(QVKeychainUtils::getSecureStringForKey("k", "svc", &error, keychain), "two");
}

TEST(KeychainUtils, ReportsKeychainFailuresInItsDomain)
{
    FlakyKeychain keychain;
    keychain.readStatus = platform::kKeychainStatusInternal;
    std::optional<platform::Error> error;
    EXPECT_EQ(QVKeychainUtils::getSecureStringForKey("k", "svc", &error, keychain), std::nullopt);
    ASSERT_TRUE(error);
    // The fake keychain fails in the platform's own domain; the helper passes the status on under
    // its domain.
    EXPECT_TRUE(error->is("QVKeychainUtilsErrorDomain", platform::kKeychainStatusInternal));
    // Storing looks at the existing item first, which is why a failing read is enough to stop it.
    EXPECT_FALSE(QVKeychainUtils::storeSecureString("v", "k", "svc", true, &error, keychain));
    EXPECT_EQ(keychain.writes, 0) << "a failed read with an error out-argument writes nothing";

    // Reads work again, so this failure can only come from the write.
    keychain.readStatus.reset();
    keychain.storeStatus = platform::kKeychainStatusNotAvailable;
    EXPECT_FALSE(QVKeychainUtils::storeSecureString("v", "k", "svc", true, &error, keychain));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is("QVKeychainUtilsErrorDomain", platform::kKeychainStatusNotAvailable));
}

TEST(KeychainUtils, UsesTheProcessKeychainByDefault)
{
    EXPECT_TRUE(QVKeychainUtils::storeSecureString("value", "DefaultKey", "DefaultService", true));
    // The argument order differs: the helper takes the key before the service, the platform call
    // the service before the account.
    EXPECT_EQ(platform::Keychain::read("DefaultService", "DefaultKey").valueOr(std::nullopt), "value");
}

TEST(DeviceIdentityDerivation, FoldsTheIdentifierIntoTwelveHexDigits)
{
    auto bytes = DeviceIdentity::uuidBytes(kZeroToFifteen);
    ASSERT_TRUE(bytes);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((*bytes)[i], i);
    EXPECT_EQ(DeviceIdentity::deviceAddressFromIdentifier(*bytes), "0A0B04050E0E");
    EXPECT_EQ(DeviceIdentity::uuidBytes("00010203-0405-0607-0809-0a0b0c0d0e0f"), bytes) << "lower case";

    // The first, second and fourth texts have the wrong length (0, 33 and 37 characters). The
    // third has the right length and hyphens but ends in G, which is no hexadecimal digit.
    for (const char* bad : { "", "00010203040506070809-0A0B0C0D0E0F", "00010203-0405-0607-0809-0A0B0C0D0E0G",
             "00010203-0405-0607-0809-0A0B0C0D0E0F0" })
        EXPECT_EQ(DeviceIdentity::uuidBytes(bad), std::nullopt) << bad;
}

TEST(DeviceIdentityDerivation, GlobalIdentifierIsTheMd5OfTheAddress)
{
    EXPECT_EQ(DeviceIdentity::globalIdentifierForAddress("0A0B04050E0E"), platform::Md5::hexDigest("0A0B04050E0E"));
    auto global = DeviceIdentity::globalIdentifierForAddress("0A0B04050E0E");
    ASSERT_TRUE(global);
    // Lower case here, although the address that goes in is written in upper case.
    EXPECT_TRUE(std::regex_match(*global, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(DeviceIdentity::globalIdentifierForAddress(""), std::nullopt);
    EXPECT_EQ(DeviceIdentity::globalIdentifierForAddress(std::nullopt), std::nullopt);
}

TEST(DeviceIdentity, IsStoredOnceAndKeptWhenTheVendorIdentifierChanges)
{
    IdentityFixture f;
    EXPECT_EQ(f.identity.macAddress(), "0A0B04050E0E");
    EXPECT_EQ(storedIdentity(f.keychain), kZeroToFifteen);
    EXPECT_EQ(f.keychain.writes, 1);

    // As after a re-installation with a new vendor identifier: the stored one still decides, and
    // nothing is written.
    f.vendor = kOtherIdentifier;
    EXPECT_EQ(f.identity.macAddress(), "0A0B04050E0E");
    EXPECT_EQ(f.keychain.writes, 1);
    EXPECT_EQ(f.identity.uniqueGlobalDeviceIdentifier(), platform::Md5::hexDigest("0A0B04050E0E"));
}

TEST(DeviceIdentity, AReadErrorUsesTheCurrentIdentifierAndKeepsTheStoredOne)
{
    IdentityFixture f;
    ASSERT_EQ(f.identity.macAddress(), "0A0B04050E0E");
    f.vendor = kOtherIdentifier;
    f.keychain.readStatus = platform::kKeychainStatusInternal;
    // The read error hides the stored identifier and also blocks the write, because a write now
    // would replace the first identifier with this one.
    auto during = f.identity.macAddress();
    auto other = DeviceIdentity::deviceAddressFromIdentifier(*DeviceIdentity::uuidBytes(kOtherIdentifier));
    EXPECT_EQ(during, other) << "this call falls back to the current identifier";
    EXPECT_EQ(f.keychain.writes, 1) << "the stored identity is not overwritten";

    f.keychain.readStatus.reset();
    EXPECT_EQ(f.identity.macAddress(), "0A0B04050E0E") << "the address comes back once the keychain answers";
}

TEST(DeviceIdentity, ReplacesAStoredTextThatIsNoIdentifier)
{
    IdentityFixture f;
    // Put in directly, past the helper. The identity then has to replace it, which works only
    // because it stores with the update flag on.
    ASSERT_TRUE(f.keychain.store(DeviceIdentity::kServiceName, DeviceIdentity::kFirstIdentifierKey, "garbage"));
    EXPECT_EQ(f.identity.macAddress(), "0A0B04050E0E");
    EXPECT_EQ(storedIdentity(f.keychain), kZeroToFifteen);
}

TEST(DeviceIdentity, WithoutVendorIdentifiersUsesTheWifiHardwareAddress)
{
    IdentityFixture f;
    f.vendor.reset();
    // Both sources exist but give nothing, so there is no address and no digest of one.
    EXPECT_EQ(f.identity.macAddress(), std::nullopt);
    EXPECT_EQ(f.identity.uniqueGlobalDeviceIdentifier(), std::nullopt);
    f.hardware = std::array<uint8_t, 6> { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xfe };
    // The six bytes are written out as they are, without folding.
    EXPECT_EQ(f.identity.macAddress(), "001A2B3C4DFE");
    // The hardware address is never stored, so a vendor identifier that turns up later would still
    // become the first one.
    EXPECT_EQ(f.keychain.writes, 0);
}
