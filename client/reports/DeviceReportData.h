#pragma once

#include <cstdint>
#include <string>

// A snapshot of the playback totals of one device and customer; it never changes afterwards.
struct DeviceReportData {
    int64_t playbackCounter = 0;
    int64_t playbackTime = 0;  // seconds
    std::string deviceId;
    std::string customerId;
    bool dataUpdated = false;
};
