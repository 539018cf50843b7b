#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Value.h"

// One record task (a scheduled, running or disabled recording) or one recorded asset of the remote
// scheduler: the same class serves both, told apart by `isFromAssetsList`. A plain value made and
// read on the main thread; the lookups hand out copies, which callers may change.
class RSRecordTask {
public:
    RSRecordTask() = default;
    // From one "recordTask" element of a browse or create reply.
    static std::shared_ptr<RSRecordTask> initTaskWithDictionary(const nlohmann::json& element);
    // From one "recording" element of a recorded-assets reply.
    static std::shared_ptr<RSRecordTask> initAssetWithDictionary(const nlohmann::json& element);
    std::shared_ptr<RSRecordTask> copy() const { return std::make_shared<RSRecordTask>(*this); }

    static bool isValidTaskStatus(const std::optional<std::string>& status);
    static bool isValidAssetStatus(const std::optional<std::string>& status);

    // 1 complete, 5 failed (assets); 4 disabled, 3 waiting, 2 recording (tasks); 0 anything else.
    int calculateTaskStatus() const;
    bool isTaskCompleated() const;
    bool isTaskFailed() const;
    bool isTaskDisabled() const;
    bool isTaskPending() const;
    bool isTaskRecordingInProgress() const;

    bool isSeriesRecordTask() const;
    bool isFromTheSameRecordingSeries(const RSRecordTask& other) const;
    bool isSameRecording(const RSRecordTask& other) const { return taskId == other.taskId; }
    // Attributes under "title", "channelName", "deviceName": each present key must equal the own
    // value (a missing own value never matches); other keys are ignored.
    bool matchGroupCriteria(const platform::Value::Dictionary& attributes) const;

    // Three-way comparisons (<0, 0, >0) for sorting; names compare case-insensitively, missing as "".
    int compareByTitleUp(const RSRecordTask& other) const;
    int compareByTitleDown(const RSRecordTask& other) const { return other.compareByTitleUp(*this); }
    int compareByChannelUp(const RSRecordTask& other) const;
    int compareByChannelDown(const RSRecordTask& other) const { return other.compareByChannelUp(*this); }
    int compareByDeviceUp(const RSRecordTask& other) const;
    int compareByDeviceDown(const RSRecordTask& other) const { return other.compareByDeviceUp(*this); }
    int compareByDateUp(const RSRecordTask& other) const;
    int compareByDateDown(const RSRecordTask& other) const { return other.compareByDateUp(*this); }

    std::string description() const;

    std::string taskId;
    std::string scheduleId;
    std::optional<platform::Date> startDate;
    std::optional<platform::Date> endDate;
    std::string title;
    double startTimeInterval = 0;
    double endTimeInterval = 0;
    std::optional<std::string> channelId;
    std::optional<std::string> channelName;
    std::optional<std::string> deviceId;
    std::optional<std::string> deviceName;
    int32_t deviceType = 0;
    std::optional<std::string> genre;
    std::optional<std::string> cast;
    std::optional<std::string> directedBy;
    bool isFromAssetsList = false;
    std::optional<std::string> pathToPlayback;  // only an HTTP live-streaming playlist (".m3u8")
    std::optional<std::string> parentalRating;
    std::optional<std::string> additionalStatusInfo;  // "SINGLE_PROGRAM" or "SERIES_PROGRAM"
    std::optional<std::string> seriesId;
    std::optional<std::string> taskStatus;
    bool isValid = false;

private:
    void fillCommon(const nlohmann::json& element, const char* startKey, const char* durationKey);
};
