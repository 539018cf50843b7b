#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class RSDevice;
class RSManager;

// One request to the remote scheduler and its outcome. Built on the main thread, handed to one
// background thread for the exchange, then read on the main thread again; never shared between
// two threads at once.
class RSTask {
public:
    enum Kind : int32_t {
        kLogin = 1,
        kListDVR = 2,
        kBrowseRecordTasks = 3,
        kBrowseRecordAssets = 4,
        kCreateSingle = 5,
        kCreateSeries = 6,
        kDeleteRecordTask = 7,
        kDeleteRecordSchedule = 8,
        kDeleteRecordedAsset = 9,
        kEnableRecordTask = 10,
        kDisableRecordTask = 11,
        kListChannels = 12,
    };
    // Status codes of outcomes that are not HTTP statuses.
    static constexpr int32_t kStatusTransportFailure = -1001;
    static constexpr int32_t kStatusNotJSON = -1002;
    static constexpr int32_t kStatusConflict = 1000;
    static constexpr int32_t kStatusSessionLost = 413;

    // "RSTask_<kind>": the request type of a kind.
    static std::string getRequestTypeFromRSTaskType(int32_t taskType);
    std::string getRequestType() const { return getRequestTypeFromRSTaskType(taskType); }

    int32_t taskType = 0;
    int32_t taskId = 0;
    std::shared_ptr<RSDevice> rsDevice;
    std::string requestURL;  // query values already percent-encoded
    std::string requestMethod;
    std::string requestBody;  // never logged: the login's holds the password
    // Before the exchange the session cookie to send (nothing for the login); after it the
    // name=value parts of the reply's "Set-Cookie" headers, nothing when it had none. Never logged.
    std::optional<std::string> requestCookie;
    int32_t statusCode = 0;
    std::shared_ptr<const nlohmann::json> response;  // the parsed reply, null when none
    bool responseIsJSON = true;
    void (RSManager::*exceuteSelector)(std::shared_ptr<RSTask>) = nullptr;
    double executionTime = 0;
    // The manager's login session the task was built in; results of an ended session are not
    // applied to the store.
    uint64_t sessionGeneration = 0;
};
