#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One recorder of the remote scheduler: a set-top box (1), the network recorder (2) or the
// whole-home recorder (3); 0 only before it is filled. A plain value, used on the main thread.
class RSDevice {
public:
    static constexpr int32_t kSetTopBox = 1;
    static constexpr int32_t kNetworkRecorder = 2;
    static constexpr int32_t kWholeHomeRecorder = 3;

    RSDevice() = default;
    // One "stb" element of the recorder list.
    explicit RSDevice(const nlohmann::json& element);

    std::optional<std::string> deviceId;  // "address:port" of a set-top box, the name otherwise
    std::optional<std::string> deviceName;
    std::optional<std::string> deviceState;  // "RUNNING" when in service
    int32_t deviceType = 0;
    bool canRecord = false;

    bool isRunning() const { return deviceState && *deviceState == "RUNNING"; }
};
