#include <fstream>

#include <gtest/gtest.h>

#include "client/reports/DeviceReportManager.h"
#include "platform/PropertyList.h"
#include "testing/TempFolder.h"

using platform::Value;

namespace {

Value storedEntry(const std::filesystem::path& file, const std::string& device, const std::string& customer)
{
    auto stored = platform::PropertyList::readFile(file);
    return stored ? (*stored)[device][customer] : Value();
}

}  // namespace

TEST(DeviceReportTest, FirstStartWritesTheAnonymousEntry)
{
    qvtest::TempFolder folder;
    const auto file = folder / "DeviceReports.plist";
    auto manager = DeviceReportManager::deviceReportManagerWithFilePath(file);
    EXPECT_EQ(
        storedEntry(file, "-1", "-1"), Value(Value::Dictionary { { "playbackCounter", 0 }, { "playbackTime", 0 } }));
    auto snapshot = manager->getReportData(false);
    EXPECT_EQ(snapshot.deviceId, "-1");
    EXPECT_EQ(snapshot.customerId, "-1");
}

TEST(DeviceReportTest, TheLargerOfStoredAndReportedTotalsWins)
{
    qvtest::TempFolder folder;
    const auto file = folder / "DeviceReports.plist";
    {
        auto manager = DeviceReportManager::deviceReportManagerWithFilePath(file);
        manager->startupWithCounter(10, 100, "dev", "cust");
        manager->storeReportDataOnSafeLocation();
    }
    auto manager = DeviceReportManager::deviceReportManagerWithFilePath(file);
    manager->startupWithCounter(7, 250, "dev", "cust");
    EXPECT_EQ(manager->currentSessionCounter(), 10);
    EXPECT_EQ(manager->currentSessionTime(), 250);
    manager->startupWithCounter(std::nullopt, std::nullopt, "dev", "cust");  // absent values keep the stored ones
    EXPECT_EQ(manager->currentSessionCounter(), 10);
    EXPECT_EQ(manager->currentSessionTime(), 250);
}

TEST(DeviceReportTest, CountersAndTimesPerDeviceAndCustomerSurviveAReload)
{
    qvtest::TempFolder folder;
    const auto file = folder / "DeviceReports.plist";
    {
        auto manager = DeviceReportManager::deviceReportManagerWithFilePath(file);
        manager->startupWithCounter(3, 40, "dev", "alice");
        manager->incrementPlaybackCounter(1);  // also one second of playback
        EXPECT_EQ(manager->currentSessionCounter(), 4);
        EXPECT_EQ(manager->currentSessionTime(), 41);
        manager->incrementPlaybackTime(5);
        manager->storeReportDataOnSafeLocation();

        manager->startupWithCounter(0, 0, "dev", "bob");
        manager->incrementPlaybackCounter(2);
        manager->storeReportDataOnSafeLocation();
        manager->startupWithCounter(0, 0, "tab2", "alice");
        manager->incrementPlaybackTime(int64_t(1) << 40);  // 64-bit totals
        manager->storeReportDataOnSafeLocation();
    }
    EXPECT_EQ(storedEntry(file, "dev", "alice"),
        Value(Value::Dictionary { { "playbackCounter", 4 }, { "playbackTime", 46 } }));
    EXPECT_EQ(
        storedEntry(file, "dev", "bob"), Value(Value::Dictionary { { "playbackCounter", 2 }, { "playbackTime", 1 } }));
    EXPECT_EQ(storedEntry(file, "tab2", "alice")["playbackTime"], Value(int64_t(1) << 40));

    auto reloaded = DeviceReportManager::deviceReportManagerWithFilePath(file);
    reloaded->startupWithCounter(std::nullopt, std::nullopt, "dev", "alice");
    EXPECT_EQ(reloaded->currentSessionCounter(), 4);
    EXPECT_EQ(reloaded->currentSessionTime(), 46);
    EXPECT_TRUE(reloaded->deviceReportInfo()["-1"]["-1"].isDictionary());
}

TEST(DeviceReportTest, ResetSnapshotReportsAChangeOnce)
{
    qvtest::TempFolder folder;
    auto manager = DeviceReportManager::deviceReportManagerWithFilePath(folder / "DeviceReports.plist");
    manager->startupWithCounter(1, 2, "d", "c");
    auto first = manager->getReportData(true);
    EXPECT_TRUE(first.dataUpdated);
    EXPECT_EQ(first.playbackCounter, 1);
    EXPECT_EQ(first.playbackTime, 2);
    EXPECT_FALSE(manager->getReportData(true).dataUpdated);
    manager->incrementPlaybackTime(5);
    EXPECT_TRUE(manager->getReportData(false).dataUpdated);
    EXPECT_EQ(first.playbackTime, 2);  // a snapshot does not follow the totals
}

TEST(DeviceReportTest, UnreadableFileStartsAnEmptyStore)
{
    qvtest::TempFolder folder;
    const auto file = folder / "DeviceReports.plist";
    std::ofstream(file) << "not a property list";
    auto manager = DeviceReportManager::deviceReportManagerWithFilePath(file);
    EXPECT_EQ(manager->deviceReportInfo().size(), 1u);
    EXPECT_TRUE(storedEntry(file, "-1", "-1").isDictionary());
}
