#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "scheduler/RSChannelInfo.h"
#include "scheduler/RSDevice.h"
#include "scheduler/RSRecordTask.h"
#include "scheduler/RSRecordTaskInformation.h"
#include "scheduler/RSRecordTasksGroup.h"
#include "scheduler/RSTask.h"

class RSTaskUpdateAllSchedules;

// The one client of the remote-scheduler web service: logs in, learns channels and recorders, keeps
// the record tasks and recorded assets of every recorder filed by channel, refreshes them every
// `refreshTimeInterval` seconds and carries out the user's recording operations.
//
// Threads: every public operation, every result and every notification is on the main thread. Each
// exchange runs on a one-shot background thread that touches only its own task. Pauses and the
// periodic refresh are delayed performs on the main run loop, so they follow the platform clock.
//
// Notifications (object: the manager; user info "RSTask" → ObjectRef of the std::shared_ptr<RSTask>):
// "rsManagerLoginFinished" after each login attempt, "rsManagerContentIsUpdated" after each refresh,
// "rsTaskFinishedNotification" once for every user operation that was executed (also when it
// finishes while the manager is stopped).
//
// A lost session (status 413) stops the manager and logs in again after a pause of 2, 4, then 8 s
// on the clock; any success on the new session resets the count. When the session is lost a fourth
// time in a row, the manager stays stopped and posts "rsManagerLoginFinished" with the task that was
// answered 413, so the application learns that the remote scheduler is gone.
class RSManager : public std::enable_shared_from_this<RSManager> {
public:
    using TaskStore = std::map<std::string, std::vector<std::shared_ptr<RSRecordTask>>>;

    static constexpr const char* kLoginFinishedNotification = "rsManagerLoginFinished";
    static constexpr const char* kContentIsUpdatedNotification = "rsManagerContentIsUpdated";
    static constexpr const char* kTaskFinishedNotification = "rsTaskFinishedNotification";
    static constexpr const char* kTaskKey = "RSTask";
    // A session lost (413) is followed by at most this many new logins in a row.
    static constexpr int kMaxReconnectAttempts = 3;

    static std::shared_ptr<RSManager> rsManager();
    ~RSManager();

    // --- Request builders: a new task, or null where the request cannot be made. `server` is a base
    // URL ending in "/"; the cookie of every task but the login is the current session cookie.
    std::shared_ptr<RSTask> createLoginTaskToServer(
        const std::string& server, const std::string& userId, const std::string& password);
    std::shared_ptr<RSTask> createListDVRTaskToServer(const std::string& server, const std::string& sessionId);
    std::shared_ptr<RSTask> createListChannelsTaskToServer(const std::string& server, const std::string& sessionId);
    std::shared_ptr<RSTask> createBrowseRecordTasks(
        const std::string& server, const std::string& sessionId, std::shared_ptr<RSDevice> device);
    std::shared_ptr<RSTask> createBrowseRecordAssets(
        const std::string& server, const std::string& sessionId, std::shared_ptr<RSDevice> device);
    // Null also when the channel id is not an integer: nothing would tell the service which channel.
    std::shared_ptr<RSTask> createSingleRecordTask(const std::string& server, const std::string& sessionId,
        platform::Date startDate, double duration, const std::string& title, const std::string& channelId,
        const std::string& channelType, std::shared_ptr<RSDevice> device);
    std::shared_ptr<RSTask> createSeriesRecordTask(const std::string& server, const std::string& sessionId,
        platform::Date startDate, double duration, const std::string& title, const std::optional<std::string>& seriesId,
        const std::string& channelId, const std::string& channelType, std::shared_ptr<RSDevice> device);
    std::shared_ptr<RSTask> deleteSingleRecordTask(const std::string& server, const std::string& sessionId,
        const std::string& taskId, const std::string& recordScheduleId,
        const std::optional<std::string>& additionalStatusInfo, const std::optional<std::string>& deviceId);
    std::shared_ptr<RSTask> deleteSeriesRecordTask(const std::string& server, const std::string& sessionId,
        const std::string& taskId, const std::string& recordScheduleId,
        const std::optional<std::string>& additionalStatusInfo, const std::optional<std::string>& deviceId);
    std::shared_ptr<RSTask> deleteSingleRecordAsset(const std::string& server, const std::string& sessionId,
        const std::string& taskId, const std::optional<std::string>& deviceId);
    std::shared_ptr<RSTask> createEnableRecordingTask(const std::string& server, const std::string& sessionId,
        const std::string& recordingId, const std::optional<std::string>& deviceId);
    std::shared_ptr<RSTask> createDisableRecordingTask(const std::string& server, const std::string& sessionId,
        const std::string& recordingId, const std::optional<std::string>& deviceId);

    // One exchange on the calling thread; files the outcome into the task. Returns the transport
    // error, if any (the task's status already says it).
    static std::optional<platform::Error> doSyncRequestToWS(RSTask& task);

    // --- Session.
    void loginRSUser(const std::string& userId, const std::string& password, const std::string& server);
    bool isRunning() const { return isRunning_; }
    bool isWHDVREnabled() const { return isWHDVREnabled_; }
    bool isDVREnabled() const { return isDVREnabled_; }
    bool isRSDVREnabled() const { return isRSDVREnabled_; }
    // Not running any more; forgets address, credentials, session cookie, recorders and recordings.
    void stop();
    // Stops, then logs in again at once with the same address and credentials.
    void reconnect();

    // --- User operations: a task built but not started, or null when not running (or not possible).
    std::shared_ptr<RSTask> prepareRecordSingleProgramWithStartTime(platform::Date startDate, double duration,
        const std::string& title, const std::string& channelId, const std::string& channelType,
        std::shared_ptr<RSDevice> device);
    std::shared_ptr<RSTask> prepareRecordSeriesProgramWithStartTime(platform::Date startDate, double duration,
        const std::string& title, const std::optional<std::string>& seriesId, const std::string& channelId,
        const std::string& channelType, std::shared_ptr<RSDevice> device);
    std::shared_ptr<RSTask> prepareEnableRecording(const RSRecordTask& task);
    std::shared_ptr<RSTask> prepareDisableRecording(const RSRecordTask& task);
    std::shared_ptr<RSTask> prepareDeleteSingleRecording(const RSRecordTask& task);
    std::shared_ptr<RSTask> prepareDeleteSeriesRecording(const RSRecordTask& task);
    // Runs the task's start step on a new background thread and returns at once.
    void executeSingleRSTask(std::shared_ptr<RSTask> task);
    void executeArrayOfRSTasks(std::vector<std::shared_ptr<RSTask>> tasks);

    // Starts a refresh that reports `masterTask` when done (at once when not running).
    void refreshScheduledRecordings(std::shared_ptr<RSTask> masterTask);
    // Starts a refresh without a master task, only when none is running.
    void refreshScheduledRecordings();

    // --- Lookups (copies; nothing instead of an empty array).
    std::optional<std::vector<std::shared_ptr<RSRecordTask>>> getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(
        double start, double end, const std::optional<std::string>& channelId,
        const std::optional<std::string>& seriesId) const;
    std::optional<std::vector<std::shared_ptr<RSRecordTask>>> getAllRemoteSchedulesForTimeWindowWithStartDateDuration(
        platform::Date start, double duration, const std::optional<std::string>& channelId,
        const std::optional<std::string>& seriesId) const;
    std::optional<std::vector<std::shared_ptr<RSRecordTask>>> getAllRemoteSchedulesForTimeWindowWithStartDateEndDate(
        platform::Date start, platform::Date end, const std::optional<std::string>& channelId,
        const std::optional<std::string>& seriesId) const;
    // 0 none, 1 enabled single, 2 disabled single, 3 enabled series, 4 disabled series, 5 several enabled.
    static int calculateRecordingStatusFromTasks(const std::vector<std::shared_ptr<RSRecordTask>>* tasks);
    std::optional<std::vector<RSRecordTaskInformation>> getDetailInformationFromRSRecordTasks(
        const std::vector<std::shared_ptr<RSRecordTask>>& tasks) const;
    std::optional<std::vector<RSRecordTaskInformation>> getDetailInformationAsSingleTaskFromRSRecordTasks(
        const std::vector<std::shared_ptr<RSRecordTask>>& tasks) const;
    std::optional<std::vector<std::shared_ptr<RSDevice>>> listOfAllDevices(bool includeNetworkRecorder) const;
    std::optional<std::vector<std::shared_ptr<RSDevice>>> listOfRecordableDevices(bool includeNetworkRecorder) const;
    std::shared_ptr<RSDevice> getWHDVRDevice() const;
    // Only the keys of the filter count ("title", "channelName", "deviceName"); null: one group each.
    std::optional<std::vector<std::shared_ptr<RSRecordTasksGroup>>> groupRecordingsWithFilter(
        const std::optional<platform::Value::Dictionary>& filter) const;

    std::shared_ptr<RSDevice> findDeviceWithDeviceId(const std::optional<std::string>& deviceId) const;
    // Whether a create reply names conflicts ("recordTasks" → "recordTask", one of them with "conflicts").
    static bool isConflictExist(const nlohmann::json* response);

    // --- State, for the screens and tests.
    const std::optional<std::string>& server() const { return server_; }
    const std::optional<std::string>& sessionId() const { return sessionId_; }
    const std::optional<std::vector<std::shared_ptr<RSDevice>>>& listOfDVRDevices() const { return listOfDVRDevices_; }
    const std::optional<std::map<std::string, std::shared_ptr<RSChannelInfo>>>& listOfChannels() const
    {
        return listOfChannels_;
    }
    const TaskStore& listOfRecordTasks() const { return listOfRecordTasks_; }
    const TaskStore& listOfRecordAssets() const { return listOfRecordAssets_; }
    uint32_t runningRefreshTasksCount() const { return runningRefreshTasksCount_; }
    double refreshTimeInterval() const { return refreshTimeInterval_; }
    void setRefreshTimeInterval(double seconds) { refreshTimeInterval_ = seconds; }
    // Background steps started and not yet handed back to the main thread (tests wait for 0).
    int backgroundStepsInFlight() const { return inFlight_->load(); }

    // The cookie to send back: the name=value part of each "Set-Cookie" header, joined with "; ".
    static std::optional<std::string> sessionCookieFromSetCookie(const std::vector<std::string>& setCookieHeaders);

private:
    RSManager() = default;
    using Step = void (RSManager::*)(std::shared_ptr<RSTask>);

    std::shared_ptr<RSTask> newTask(
        int32_t kind, const std::string& server, const std::string& path, const std::string& method);
    std::string cookieForTasks() const;
    void runInBackground(std::shared_ptr<RSTask> task);
    // Makes the exchange and hands the task to `finish` on the main thread.
    void exchangeThenFinish(std::shared_ptr<RSTask> task, Step finish);
    bool isCurrent(const RSTask& task) const { return task.sessionGeneration == session_.load(); }
    void noteOutcome(const RSTask& task);
    void postTask(const char* name, const std::shared_ptr<RSTask>& task);
    void cancelPeriodicRefresh();
    void startLogin(const std::string& userId, const std::string& password, const std::string& server);
    void reconnectAfterSessionLost(std::shared_ptr<RSTask> task);
    void listChannels();
    void listDVRs();
    void startRefreshThread(std::shared_ptr<RSTaskUpdateAllSchedules> batch, uint64_t generation);
    std::shared_ptr<RSTaskUpdateAllSchedules> createRefreshAllSchedulesTask(std::shared_ptr<RSTask> masterTask);
    void applyBrowseReply(const RSTask& task, bool assets);
    void removeAllRecordTasksFrom(TaskStore& store, const RSDevice* device);
    void addToStore(TaskStore& store, std::shared_ptr<RSRecordTask> recording);

    // Start steps (background thread).
    void loginStart(std::shared_ptr<RSTask> task);
    void listChannelsStart(std::shared_ptr<RSTask> task);
    void listDVRStart(std::shared_ptr<RSTask> task);
    void createSingleRecordTaskStart(std::shared_ptr<RSTask> task);
    void createSeriesRecordTaskStart(std::shared_ptr<RSTask> task);
    void enableRecordingTaskStart(std::shared_ptr<RSTask> task);
    void disableRecordingTaskStart(std::shared_ptr<RSTask> task);
    void deleteSingleRecordTaskStart(std::shared_ptr<RSTask> task);
    void deleteSeriesRecordTaskStart(std::shared_ptr<RSTask> task);
    void deleteSingleRecordAssetStart(std::shared_ptr<RSTask> task);
    void refreshAllSchedulesTaskStart(std::shared_ptr<RSTaskUpdateAllSchedules> batch, uint64_t generation);

    // Finish steps (main thread).
    void loginReplied(std::shared_ptr<RSTask> task);
    void loginFinished(std::shared_ptr<RSTask> task);
    void listChannelsFinished(std::shared_ptr<RSTask> task);
    void listDVRFinished(std::shared_ptr<RSTask> task);
    void browseRecordTasksFinished(std::shared_ptr<RSTask> task);
    void browseRecordAssetsFinished(std::shared_ptr<RSTask> task);
    void refreshAllSchedulesTaskStartFinished(std::shared_ptr<RSTaskUpdateAllSchedules> batch);
    void createSingleRecordTaskFinished(std::shared_ptr<RSTask> task);
    void createSeriesRecordTaskFinished(std::shared_ptr<RSTask> task);
    void enableRecordingTaskFinished(std::shared_ptr<RSTask> task);
    void disableRecordingTaskFinished(std::shared_ptr<RSTask> task);
    void deleteSingleRecordTaskFinished(std::shared_ptr<RSTask> task);
    void deleteSeriesRecordTaskFinished(std::shared_ptr<RSTask> task);
    void deleteSingleRecordAssetFinished(std::shared_ptr<RSTask> task);

    // All state below is read and written on the main thread only, except `session_` (also read by
    // refresh threads) and `inFlight_`.
    std::optional<std::string> server_;
    std::optional<std::string> sessionId_;
    std::optional<std::string> userId_;
    std::optional<std::string> password_;
    bool isWHDVREnabled_ = false;
    bool isDVREnabled_ = false;
    bool isRSDVREnabled_ = false;
    bool isRunning_ = false;
    uint32_t runningRefreshTasksCount_ = 0;
    double refreshTimeInterval_ = 300;
    std::optional<std::vector<std::shared_ptr<RSDevice>>> listOfDVRDevices_;
    std::optional<std::map<std::string, std::shared_ptr<RSChannelInfo>>> listOfChannels_;
    std::optional<std::map<std::string, std::shared_ptr<RSDevice>>> listOfDeviceNames_;
    TaskStore listOfRecordTasks_;
    TaskStore listOfRecordAssets_;
    int reconnectAttempts_ = 0;  // new logins after a lost session since the last success
    std::atomic<uint64_t> session_ { 0 };  // changes with every login and stop
    std::shared_ptr<std::atomic<int>> inFlight_ = std::make_shared<std::atomic<int>>(0);
};
