/*
 * Checks the device facts against the machine the tests run on, with a temporary folder standing
 * in for the sysfs tree so that a test decides which interfaces count as wireless. The addresses
 * themselves still come from the real interface list, which is why the loopback interface serves
 * as the known one. The identifier test works on the file in the documents folder and goes through
 * creation, reuse and replacement in that order.
 */
#include "platform/DeviceFacts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"
#include "testing/TempFolder.h"

using platform::DeviceFacts;
namespace fs = std::filesystem;

namespace {

class DeviceFactsTest : public testing::Test {
protected:

    // Settings whose "wireless" markers live in a folder of the test's own.
    DeviceFacts::Settings fakeSysfs(std::initializer_list<const char*> wireless)
    {
        // The interface names stay empty here, so the lookup depends on the markers alone until a
        // test sets a name.
        DeviceFacts::Settings s;
        s.sysClassNet = root_ / "net";
        fs::create_directories(s.sysClassNet);
        for (const char* name : wireless)
            fs::create_directories(s.sysClassNet / name / "wireless");
        return s;
    }

    qvtest::TempFolder folder_ {"qvdevice"};
    // Declared after folder_ because members are initialised in declaration order and this one
    // reads from it.
    const fs::path root_ = folder_.path();
};

}  // namespace

TEST_F(DeviceFactsTest, ModelAndFamilyDefaultToTheBackOfficesVocabularyAndNameIsTheHostName)
{
    // Cleared first, so that values from the surrounding environment can't hide the defaults.
    unsetenv("QV_DEVICE_MODEL");
    unsetenv("QV_DEVICE_FAMILY");
    auto defaults = DeviceFacts::Settings::fromEnvironment();
    EXPECT_EQ(DeviceFacts(defaults).model(), "iPad3,4");
    EXPECT_EQ(DeviceFacts(defaults).family(), "iPad");

    setenv("QV_DEVICE_MODEL", "iPad2,1", 1);
    EXPECT_EQ(DeviceFacts(DeviceFacts::Settings::fromEnvironment()).model(), "iPad2,1");
    unsetenv("QV_DEVICE_MODEL");

    char host[256] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(DeviceFacts::name(), host);
}

TEST_F(DeviceFactsTest, VendorIdentifierIsAStableUuidKeptInThePrivateDocumentsFile)
{
    auto first = DeviceFacts::vendorIdentifier();
    ASSERT_TRUE(first.ok()) << first.error().description();
    ASSERT_EQ(first->size(), 36u);
    // Index 14 is the first digit of the third group: 8 digits, a dash, 4 digits and a dash come
    // before it.
    EXPECT_EQ((*first)[14], '4');  // a random (version 4) UUID
    EXPECT_EQ(first->find_first_of("abcdef"), std::string::npos);  // upper case
    EXPECT_EQ(DeviceFacts::vendorIdentifier().valueOr(""), *first);

    const fs::path file = *platform::Files::documentsDirectory() / ".vendorIdentifier";
    struct stat st { };
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A damaged file is replaced by a new identifier rather than handed out.
    std::ofstream(file) << "not a uuid";
    auto replaced = DeviceFacts::vendorIdentifier();
    ASSERT_TRUE(replaced.ok());
    EXPECT_NE(*replaced, *first);
    EXPECT_EQ(replaced->size(), 36u);
    // The replacement has been written back, so the next call reads it instead of making a third
    // identifier.
    EXPECT_EQ(DeviceFacts::vendorIdentifier().valueOr(""), *replaced);
}

TEST_F(DeviceFactsTest, WithoutAWirelessInterfaceThereIsNoWifiAndNoCellularUnlessNamed)
{
    DeviceFacts facts(fakeSysfs({}));
    // The machine's interfaces are still listed, but the empty marker folder makes none of them
    // wireless.
    EXPECT_EQ(facts.wifiInterfaceName(), std::nullopt);
    EXPECT_EQ(facts.wifiAddress(), std::nullopt);
    EXPECT_EQ(facts.cellularAddress(), std::nullopt);
}

TEST_F(DeviceFactsTest, TheWifiInterfaceIsAWirelessOneOrTheNamedOne)
{
    // The loopback interface stands in for a wireless one: it is the one interface every test
    // machine has up with a known address.
    DeviceFacts wireless(fakeSysfs({ "lo" }));
    EXPECT_EQ(wireless.wifiInterfaceName(), "lo");
    auto address = wireless.wifiAddress();
    ASSERT_TRUE(address);
    EXPECT_EQ(address->address, "127.0.0.1");
    EXPECT_EQ(address->broadcast, std::nullopt);  // loopback does not broadcast

    // There are no markers in this setup, so the result rests on the configured name alone.
    auto named = fakeSysfs({});
    named.wifiInterface = "lo";
    named.cellularInterface = "lo";
    DeviceFacts configured(named);
    EXPECT_EQ(configured.wifiAddress().value_or(platform::InterfaceAddress {}).address, "127.0.0.1");
    EXPECT_EQ(configured.cellularAddress().value_or(platform::InterfaceAddress {}).address, "127.0.0.1");

    // A configured name that doesn't exist gives nothing, with no search for another interface.
    named.wifiInterface = "no-such-if0";
    EXPECT_EQ(DeviceFacts(named).wifiAddress(), std::nullopt);
}

TEST_F(DeviceFactsTest, MacAddressOnlyForInterfacesWithHardware)
{
    // Loopback reports a hardware address of six zero bytes, which counts as none; the second name
    // matches no entry at all.
    EXPECT_EQ(DeviceFacts::macAddress("lo"), std::nullopt);
    EXPECT_EQ(DeviceFacts::macAddress("no-such-if0"), std::nullopt);
}
