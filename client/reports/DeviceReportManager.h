#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "client/reports/DeviceReportData.h"
#include "platform/Value.h"

// Counts playback starts and playback seconds per device and customer, keeps them in
// "DeviceReports.plist" in the caches folder (device id -> customer id -> "playbackCounter",
// "playbackTime") and hands out snapshots for the playback-statistics report. The file is written
// only by storeReportDataOnSafeLocation(), atomically. Thread-safe.
class DeviceReportManager {
public:
    static constexpr const char* kFileName = "DeviceReports.plist";

    // The store in the caches folder, started with the pair "-1" / "-1" and written once.
    static std::shared_ptr<DeviceReportManager> deviceReportManager();
    // The same over another file (tests).
    static std::shared_ptr<DeviceReportManager> deviceReportManagerWithFilePath(std::filesystem::path path);

    // Makes the pair current; the totals become the larger of the stored values and the given
    // ones (an absent value keeps the stored one).
    void startupWithCounter(std::optional<int64_t> counter, std::optional<int64_t> time, const std::string& deviceId,
        const std::string& customerId);
    // The counter grows by n and the playback time by one second.
    void incrementPlaybackCounter(int64_t n);
    void incrementPlaybackTime(int64_t seconds);
    void storeReportDataOnSafeLocation();
    // With reset, `dataUpdated` is false afterwards.
    DeviceReportData getReportData(bool reset);

    const std::filesystem::path& initFilePath() const { return initFilePath_; }
    platform::Value deviceReportInfo() const;
    int64_t currentSessionCounter() const;
    int64_t currentSessionTime() const;
    std::string deviceID() const;
    std::string customerID() const;
    bool dataUpdated() const;

private:
    explicit DeviceReportManager(std::filesystem::path path);
    platform::Value& currentEntry();  // with managerLock_ held

    const std::filesystem::path initFilePath_;
    mutable std::recursive_mutex managerLock_;
    platform::Value deviceReportInfo_;  // guarded by managerLock_
    int64_t currentSessionCounter_ = 0;  // guarded by managerLock_
    int64_t currentSessionTime_ = 0;  // guarded by managerLock_
    std::string deviceID_ = "-1";  // guarded by managerLock_
    std::string customerID_ = "-1";  // guarded by managerLock_
    bool dataUpdated_ = false;  // guarded by managerLock_
};
