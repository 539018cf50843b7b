/*
 * Keeps a session with the remote scheduler and a local store of its channels, recorders and
 * recordings, and changes recordings on request. A login leads on to the channel list, the
 * recorder list and a refresh of the recordings, which then repeats at an interval. Requests block
 * on background threads, and their replies are handed to the main thread, where the lists are
 * changed. Each task carries the session number it was built under; a new login or a stop raises
 * the number, so late replies of an older session are dropped. User operations are prepared first,
 * then executed, and are reported by notification, usually after a refresh. Lookups read the store
 * without sending anything and hand out copies of recordings.
 */
#include "scheduler/RSManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "platform/URL.h"
#include "platform/URLConnection.h"
#include "scheduler/RSDateFormat.h"
#include "scheduler/RSJson.h"
#include "scheduler/RSTaskUpdateAllSchedules.h"

using nlohmann::json;

namespace {

// Tags of the manager's delayed performs on the main run loop.
const std::string kPeriodicRefreshTag = "periodicRefresh";
// Marks the wait before the recorder list is asked for. A new login and stop() both cancel it,
// because the delayed call itself checks only that the manager is running, not which session it
// belonged to.
const std::string kListDVRPauseTag = "listDVRPause";
const std::string kReconnectPauseTag = "reconnectPause";
// Marks waits that stop() and a new login leave in place. Those calls look after themselves: a
// late login report checks its session number, and a delayed refresh must still run to report the
// operation it was started for.
const std::string kPauseTag = "pause";

const std::vector<std::string> kCommonModes = { platform::kRunLoopCommonModes };

// Accepts a text only when all of it is a base 10 integer that fits 64 bits. "101" gives 101,
// while "", "+101", " 101", "101a" and a number too large give nothing.
std::optional<int64_t> integerChannelId(const std::string& text)
{
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The comparison with the end of the text is needed because from_chars stops at the first
    // character it cannot use without reporting an error: "12a" would otherwise pass as 12.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool hasHttpScheme(const std::string& url)
{
    auto startsWith = [&](const char* prefix) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (url.size() < n) return false;
        // The cast matters for bytes above 127: where char is signed they would be negative, which
        // tolower does not allow.
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// An absent value leaves the key out of the object altogether, so the service does not receive a
// JSON null.
void putIfPresent(json& object, const char* key, const std::optional<std::string>& value)
{
    if (value) object[key] = *value;
}

}  // namespace

// Each call makes a new manager; it is not a shared instance. The manager has to be owned by a
// shared_ptr, because its threads and delayed calls use shared_from_this and weak_from_this.
std::shared_ptr<RSManager> RSManager::rsManager()
{
    return std::shared_ptr<RSManager>(new RSManager());
}

// The delayed calls are registered under this address, so they are removed before the address can
// belong to another object.
RSManager::~RSManager()
{
    platform::RunLoop::main().cancelPerforms(this);
}

// ---------------------------------------------------------------------------------------------
// Request builders

std::optional<std::string> RSManager::sessionCookieFromSetCookie(const std::vector<std::string>& headers)
{
    // Keeps the part of each header before the first semicolon, trims it and joins the parts.
    // "A=1; Path=/" and "B=2; Secure" give "A=1; B=2". Cookies of the same name are all kept, and
    // nothing is returned when no header holds a pair.
    std::optional<std::string> cookie;
    for (const auto& header : headers) {
        std::string pair = header.substr(0, header.find(';'));
        const size_t first = pair.find_first_not_of(" \t");
        const size_t last = pair.find_last_not_of(" \t");
        // A blank part has no first character to start from, and substr would throw on that
        // position.
        if (first == std::string::npos) continue;
        pair = pair.substr(first, last - first + 1);
        if (pair.find('=') == std::string::npos) continue;  // not a cookie
        cookie = cookie ? *cookie + "; " + pair : pair;
    }
    return cookie;
}

std::string RSManager::cookieForTasks() const
{
    return sessionId_.value_or("");
}

// Fills what the requests have in common. Server and path are joined as they are, so the server
// address must end with a slash. The cookie and the session number are taken at this moment, which
// ties the task to the session it was built in even if it is sent later.
std::shared_ptr<RSTask> RSManager::newTask(
    int32_t kind, const std::string& server, const std::string& path, const std::string& method)
{
    auto task = std::make_shared<RSTask>();
    task->taskType = kind;
    task->taskId = 0;
    task->requestURL = server + path;
    task->requestMethod = method;
    task->requestCookie = cookieForTasks();
    task->sessionGeneration = session_.load();
    return task;
}

std::shared_ptr<RSTask> RSManager::createLoginTaskToServer(
    const std::string& server, const std::string& userId, const std::string& password)
{
    auto task = newTask(RSTask::kLogin, server, "UserManager/Login", "POST");
    // newTask has copied the cookie of the session before, if there was one, and startLogin does
    // not clear it. A login must not carry it.
    task->requestCookie.reset();
    task->requestBody = json { { "user", { { "username", userId }, { "password", password } } } }.dump();
    return task;
}

// The unnamed second argument is not used, here and in the builders below; the cookie comes from
// newTask.
std::shared_ptr<RSTask> RSManager::createListDVRTaskToServer(const std::string& server, const std::string&)
{
    return newTask(RSTask::kListDVR, server, "UserManager/ListDVR", "GET");
}

std::shared_ptr<RSTask> RSManager::createListChannelsTaskToServer(const std::string& server, const std::string&)
{
    return newTask(RSTask::kListChannels, server, "UserManager/ListChannels", "GET");
}

namespace {

// For the whole-home recorder the device id is left out, so the reply is taken to cover all
// recorders; removeAllRecordTasksFrom clears the whole store to match. The id is percent-encoded
// because ids can hold characters such as a colon.
std::string browseQuery(const RSDevice& device)
{
    std::string query = "?startingIndex=0&requestedCount=9999";
    if (device.deviceType != RSDevice::kWholeHomeRecorder)
        query += "&deviceId=" + platform::URL::encodeComponent(device.deviceId.value_or(""));
    return query;
}

}  // namespace

// Gives null for a missing recorder or one that cannot record. createRefreshAllSchedulesTask
// relies on that to leave such recorders out of its batch.
std::shared_ptr<RSTask> RSManager::createBrowseRecordTasks(
    const std::string& server, const std::string&, std::shared_ptr<RSDevice> device)
{
    if (!device || !device->canRecord) return nullptr;
    auto task = newTask(
        RSTask::kBrowseRecordTasks, server, "ScheduleManager/BrowseRecordTasks" + browseQuery(*device), "GET");
    // The recorder stays with the task so that applyBrowseReply knows whose stored recordings the
    // reply replaces. It is moved last, after the query has read it.
    task->rsDevice = std::move(device);
    return task;
}

std::shared_ptr<RSTask> RSManager::createBrowseRecordAssets(
    const std::string& server, const std::string&, std::shared_ptr<RSDevice> device)
{
    if (!device || !device->canRecord) return nullptr;
    auto task = newTask(
        RSTask::kBrowseRecordAssets, server, "ContentManager/BrowseRecordedAssets" + browseQuery(*device), "GET");
    task->rsDevice = std::move(device);
    return task;
}

namespace {

// Describes one broadcast by exact values: the start range and the duration range each have equal
// ends. The duration comes in seconds and is sent in milliseconds, so 1800 becomes 1800000.
json recordSchedule(platform::Date startDate, double duration, const std::string& title, int64_t channel,
    const RSDevice& device, bool series)
{
    const std::string start = RSDateFormat::formatRequestDate(startDate.secondsSince1970);
    const int64_t milliseconds = int64_t(duration * 1000);  // the fraction is dropped
    // The JSON library turns a braced list into an object when each element is a pair that begins
    // with a string. An element of another shape would turn that list into an array and change the
    // request.
    json schedule = {
        { "matchingStartDateTimeRanges", { { "start", start }, { "end", start } } },
        { "matchingDurationRanges", { { "start", milliseconds }, { "end", milliseconds } } },
        { "matchingChannelIds", { { "id", channel }, { "type", "DIGITAL" } } },
        { "additionalStatusInfo", series ? "SERIES_PROGRAM" : "SINGLE_PROGRAM" },
        { "matchingName", { { "type", "PROGRAM" }, { "subStringMatch", false }, { "name", title } } },
        { "title", title },
        { "objectClass", series ? "OBJECT_RECORDSCHEDULE_QUERY_CONTENTID" : "OBJECT_RECORDSCHEDULE_QUERY_CONTENTNAME" },
    };
    // The whole-home recorder is a local entry with a made-up id, so its id is not sent. For other
    // recorders the key is also missing when the id is unknown.
    if (device.deviceType != RSDevice::kWholeHomeRecorder) putIfPresent(schedule, "deviceId", device.deviceId);
    return schedule;
}

}  // namespace

// Null means that nothing can be sent: no recorder, one that cannot record, or a channel id that
// is not a whole number. The id is sent as a JSON number, which is why the text has to be
// converted first.
std::shared_ptr<RSTask> RSManager::createSingleRecordTask(const std::string& server, const std::string&,
    platform::Date startDate, double duration, const std::string& title, const std::string& channelId,
    const std::string&, std::shared_ptr<RSDevice> device)
{
    if (!device || !device->canRecord) return nullptr;
    auto channel = integerChannelId(channelId);
    if (!channel) {
        platform::log("Remote Scheduler - no recording for a channel id that is not a number");
        return nullptr;
    }
    auto task = newTask(RSTask::kCreateSingle, server, "ScheduleManager/CreateRecordSchedule", "POST");
    task->requestBody
        = json { { "recordSchedule", recordSchedule(startDate, duration, title, *channel, *device, false) } }.dump();
    task->rsDevice = std::move(device);
    return task;
}

// Builds on the same schedule as a single recording, in its series form, and adds matchingId.
// Without a series id, that object holds just its type.
std::shared_ptr<RSTask> RSManager::createSeriesRecordTask(const std::string& server, const std::string&,
    platform::Date startDate, double duration, const std::string& title, const std::optional<std::string>& seriesId,
    const std::string& channelId, const std::string&, std::shared_ptr<RSDevice> device)
{
    if (!device || !device->canRecord) return nullptr;
    auto channel = integerChannelId(channelId);
    if (!channel) {
        platform::log("Remote Scheduler - no recording for a channel id that is not a number");
        return nullptr;
    }
    auto task = newTask(RSTask::kCreateSeries, server, "ScheduleManager/CreateRecordSchedule", "POST");
    json schedule = recordSchedule(startDate, duration, title, *channel, *device, true);
    json matchingId = { { "type", "TRIBUNE" } };
    putIfPresent(matchingId, "id", seriesId);
    schedule["matchingId"] = matchingId;
    task->requestBody = json { { "recordSchedule", schedule } }.dump();
    task->rsDevice = std::move(device);
    return task;
}

// Removes one recording and leaves its schedule in place; deleteSeriesRecordTask removes the
// schedule itself. Optional fields that are absent are left out of the body.
std::shared_ptr<RSTask> RSManager::deleteSingleRecordTask(const std::string& server, const std::string&,
    const std::string& taskId, const std::string& recordScheduleId,
    const std::optional<std::string>& additionalStatusInfo, const std::optional<std::string>& deviceId)
{
    auto task = newTask(RSTask::kDeleteRecordTask, server, "ScheduleManager/DeleteRecordTask", "POST");
    json recordTask = { { "id", taskId }, { "recordScheduleID", recordScheduleId } };
    putIfPresent(recordTask, "additionalStatusInfo", additionalStatusInfo);
    putIfPresent(recordTask, "deviceId", deviceId);
    task->requestBody = json { { "recordTask", recordTask } }.dump();
    // Without this, a 200 reply whose body is not JSON would be turned into kStatusNotJSON and the
    // deletion would be reported as failed.
    task->responseIsJSON = false;
    task->rsDevice = findDeviceWithDeviceId(deviceId);
    return task;
}

// Needs only the schedule id and the recorder; the task id and the status text are accepted but
// not sent.
std::shared_ptr<RSTask> RSManager::deleteSeriesRecordTask(const std::string& server, const std::string&,
    const std::string&, const std::string& recordScheduleId, const std::optional<std::string>&,
    const std::optional<std::string>& deviceId)
{
    auto task = newTask(RSTask::kDeleteRecordSchedule, server, "ScheduleManager/DeleteRecordSchedule", "POST");
    json schedule = { { "id", recordScheduleId } };
    putIfPresent(schedule, "deviceId", deviceId);
    task->requestBody = json { { "recordSchedule", schedule } }.dump();
    task->responseIsJSON = false;
    task->rsDevice = findDeviceWithDeviceId(deviceId);
    return task;
}

// A finished recording is deleted by a GET with both ids in the address, so they are
// percent-encoded. A missing device id goes out as an empty parameter.
std::shared_ptr<RSTask> RSManager::deleteSingleRecordAsset(const std::string& server, const std::string&,
    const std::string& taskId, const std::optional<std::string>& deviceId)
{
    auto task = newTask(RSTask::kDeleteRecordedAsset, server,
        "ContentManager/DeleteRecordedAsset?deviceId=" + platform::URL::encodeComponent(deviceId.value_or(""))
            + "&objectId=" + platform::URL::encodeComponent(taskId),
        "GET");
    task->responseIsJSON = false;
    task->rsDevice = findDeviceWithDeviceId(deviceId);
    return task;
}

namespace {

// Enabling and disabling send the same body and differ only in the address, so both builders use
// this.
std::string recordTaskIdBody(const std::string& id, const std::optional<std::string>& deviceId)
{
    json recordTask = { { "id", id } };
    putIfPresent(recordTask, "deviceId", deviceId);
    return json { { "recordTask", recordTask } }.dump();
}

}  // namespace

std::shared_ptr<RSTask> RSManager::createEnableRecordingTask(const std::string& server, const std::string&,
    const std::string& recordingId, const std::optional<std::string>& deviceId)
{
    auto task = newTask(RSTask::kEnableRecordTask, server, "ScheduleManager/EnableRecordTask", "POST");
    task->requestBody = recordTaskIdBody(recordingId, deviceId);
    task->responseIsJSON = false;
    task->rsDevice = findDeviceWithDeviceId(deviceId);
    return task;
}

std::shared_ptr<RSTask> RSManager::createDisableRecordingTask(const std::string& server, const std::string&,
    const std::string& recordingId, const std::optional<std::string>& deviceId)
{
    auto task = newTask(RSTask::kDisableRecordTask, server, "ScheduleManager/DisableRecordTask", "POST");
    task->requestBody = recordTaskIdBody(recordingId, deviceId);
    task->responseIsJSON = false;
    task->rsDevice = findDeviceWithDeviceId(deviceId);
    return task;
}

// ---------------------------------------------------------------------------------------------
// The exchange

std::optional<platform::Error> RSManager::doSyncRequestToWS(RSTask& task)
{
    // The refusal is written into the status as well as returned. exchangeThenFinish drops the
    // returned error, and the finishing steps judge the outcome by statusCode alone.
    if (!hasHttpScheme(task.requestURL)) {
        platform::log("Remote Scheduler - refused to send to an address that is not http or https");
        task.statusCode = RSTask::kStatusTransportFailure;
        task.response.reset();
        return platform::Error(platform::kURLErrorDomain, platform::kURLErrorUnsupportedURL);
    }
    platform::URLRequest request;
    request.method = task.requestMethod;
    request.url = task.requestURL;
    request.timeout = 60;
    if (task.requestMethod == "POST") {
        request.headers = { { "Content-Type", "application/json;charset=UTF-8" }, { "Accept", "application/json" },
            { "Accept-Charset", "ISO-8859-1,utf-8;" }, { "Connection", "keep-alive" },
            { "Accept-Encoding", "gzip,deflate" } };
        request.body = task.requestBody;
    } else {
        request.headers = { { "Accept", "*/*" }, { "Accept-Charset", "ISO-8859-1,utf-8;" },
            { "Connection", "keep-alive" }, { "Accept-Encoding", "gzip,deflate" } };
    }
    // The header is sent even when there is no cookie, as for a login; it is then empty.
    request.headers.emplace_back("Cookie", task.requestCookie.value_or(""));

    // The measured time has a use beyond the log: refreshScheduledRecordings waits three times as
    // long before it browses after an operation.
    const double started = platform::Clock::current().now();
    auto reply = platform::URLConnection::send(request);
    task.executionTime = platform::Clock::current().now() - started;
    // The URL holds no secret: the password travels in the body, the session in the cookie.
    platform::log("Remote Schedule call %s is made for %f seconds", task.requestURL.c_str(), task.executionTime);

    if (!reply) {
        task.statusCode = RSTask::kStatusTransportFailure;
        task.response.reset();
        return reply.error();
    }
    const auto& response = reply.value().response;
    if (response.status <= 0) return std::nullopt;  // not an HTTP reply
    // From here on requestCookie holds the cookies of the reply, no longer those that were sent.
    // loginFinished takes the new session from this field.
    task.requestCookie = sessionCookieFromSetCookie(response.headerValues("Set-Cookie"));
    task.statusCode = response.status;
    // Clears the document of an earlier exchange, so a failed reply cannot be read together with
    // old data.
    task.response.reset();
    // A 200 reply that should be JSON but cannot be parsed gets its own status, so finishing steps
    // do not treat it as a success. For tasks that expect no JSON the body is ignored and response
    // stays null.
    if (task.statusCode == 200 && task.responseIsJSON) {
        auto document = RSJson::parse(reply.value().body);
        if (document)
            task.response = std::make_shared<const json>(std::move(*document));
        else
            task.statusCode = RSTask::kStatusNotJSON;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Threads and hand-offs

void RSManager::runInBackground(std::shared_ptr<RSTask> task)
{
    // Does nothing for a null task or one without a step. The prepare methods may return null, so
    // their result can be passed on without a check.
    if (!task || !task->exceuteSelector) return;
    // Counted before the thread starts, so there is no gap in which work is under way but not
    // counted. The thread lowers its own copy of the pointer to the counter once the step has
    // returned.
    ++*inFlight_;
    // The step is called through a raw pointer, so the thread holds a strong reference to keep the
    // manager alive until the step is done.
    auto self = shared_from_this();
    platform::Thread::detach("RSManager " + task->getRequestType(), [self, task, counter = inFlight_] {
        (self.get()->*task->exceuteSelector)(task);
        --*counter;
    });
}

// Runs on a background thread and blocks there for the whole exchange. The finishing step then
// runs on the main thread, where the lists may be changed; it is skipped if the manager is gone by
// then.
void RSManager::exchangeThenFinish(std::shared_ptr<RSTask> task, Step finish)
{
    doSyncRequestToWS(*task);
    platform::onMainThread([weak = weak_from_this(), task, finish] {
        if (auto self = weak.lock()) (self.get()->*finish)(task);
    });
}

// A login does not count as success here. If it did, a service that accepts each login and then
// loses the session would reset the count every time, and the manager would log in again without
// end.
void RSManager::noteOutcome(const RSTask& task)
{
    // Any success on the session means a new login after a lost session worked.
    if (task.statusCode == 200 && task.taskType != RSTask::kLogin && isCurrent(task)) reconnectAttempts_ = 0;
}

// Sends the task itself along, so an observer can read its status and recognise its own operation.
// The manager is the sender, which lets observers tell several managers apart.
void RSManager::postTask(const char* name, const std::shared_ptr<RSTask>& task)
{
    platform::Value::Dictionary info;
    info[kTaskKey] = platform::ObjectRef(task);
    platform::NotificationCenter::defaultCenter().post(name, this, platform::Value(std::move(info)));
}

void RSManager::cancelPeriodicRefresh()
{
    platform::RunLoop::main().cancelPerforms(this, kPeriodicRefreshTag);
}

// ---------------------------------------------------------------------------------------------
// Session

void RSManager::loginRSUser(const std::string& userId, const std::string& password, const std::string& server)
{
    // A login asked for from outside starts with the full number of attempts. The automatic one
    // goes straight to startLogin and so keeps its count.
    reconnectAttempts_ = 0;
    startLogin(userId, password, server);
}

// Drops everything that belonged to the session before and sends a login for the new one. The
// arguments must not refer to state that stop() has cleared, which is why both reconnect methods
// pass local copies.
void RSManager::startLogin(const std::string& userId, const std::string& password, const std::string& server)
{
    auto& loop = platform::RunLoop::main();
    cancelPeriodicRefresh();
    loop.cancelPerforms(this, kListDVRPauseTag);
    // A waiting reconnect would otherwise fire later and replace this login with the older name
    // and password.
    loop.cancelPerforms(this, kReconnectPauseTag);
    // Must come before the login task is built, because newTask stamps the number on it. With the
    // order reversed, the manager would take its own login reply for an outdated one.
    ++session_;
    // Set before the reply arrives, so a login under way already counts as running and reconnect()
    // will end it first. loginFinished sets it back when the login fails.
    isRunning_ = true;
    server_ = server;
    userId_ = userId;
    password_ = password;
    listOfDVRDevices_.reset();
    listOfDeviceNames_.reset();
    listOfChannels_.reset();
    listOfRecordTasks_.clear();
    listOfRecordAssets_.clear();
    auto task = createLoginTaskToServer(server, userId, password);
    task->exceuteSelector = &RSManager::loginStart;
    runInBackground(task);
}

void RSManager::loginStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::loginReplied);
}

// A successful login goes on at once, a failed one after two seconds. In that time another login
// may have started, so loginFinished checks the session itself.
void RSManager::loginReplied(std::shared_ptr<RSTask> task)
{
    if (task->statusCode == 200) {
        loginFinished(task);
        return;
    }
    // A failed login is reported after a pause, so a screen does not retry in a tight loop.
    platform::RunLoop::main().perform(
        [weak = weak_from_this(), task] {
            if (auto self = weak.lock()) self->loginFinished(task);
        },
        2.0, kCommonModes, this, kPauseTag);
}

// Reports the login and, if it worked, stores the session and starts loading. Observers are called
// before the cookie and the recorder flags are set, so they must not expect the new values yet.
void RSManager::loginFinished(std::shared_ptr<RSTask> task)
{
    if (!isCurrent(*task)) return;  // a later login or a stop took over
    postTask(kLoginFinishedNotification, task);
    // Checked a second time because the notification runs observers inside the call. Going on
    // after one of them had called stop() would bring the ended session back.
    if (!isCurrent(*task)) return;  // an observer logged in again or stopped
    if (task->statusCode != 200) {
        // Server, name and password are kept, so reconnect() can try the same login again.
        isRunning_ = false;
        return;
    }
    isRunning_ = true;
    // Has to come before listChannels, whose task copies the cookie when it is built.
    sessionId_ = task->requestCookie;
    // Points into the document held by the task. It stays null when the reply lacks one of the two
    // objects, and then all three services count as switched off.
    const json* customer = nullptr;
    if (task->response)
        if (auto user = RSJson::objectMember(*task->response, "user"))
            customer = RSJson::objectMember(*user, "customerData");
    isDVREnabled_ = customer && RSJson::boolMember(*customer, "isDVRServiceEnabled");
    isRSDVREnabled_ = customer && RSJson::boolMember(*customer, "isRSDVRServiceEnabled");
    isWHDVREnabled_ = customer && RSJson::boolMember(*customer, "isWHDVRServiceEnabled");
    listChannels();
}

// Ends the session locally; no request is sent. Threads already at work are not interrupted, but
// the raised session number makes a running refresh send no further browse and causes late replies
// to be ignored. Delayed reports of operations are still delivered.
void RSManager::stop()
{
    auto& loop = platform::RunLoop::main();
    cancelPeriodicRefresh();
    loop.cancelPerforms(this, kListDVRPauseTag);
    loop.cancelPerforms(this, kReconnectPauseTag);
    ++session_;
    server_.reset();
    userId_.reset();
    password_.reset();
    sessionId_.reset();  // the session must not outlive the manager's use of it
    listOfDVRDevices_.reset();
    listOfDeviceNames_.reset();
    listOfRecordTasks_.clear();
    listOfRecordAssets_.clear();
    isRunning_ = false;
}

void RSManager::reconnect()
{
    // Copied first, because stop() clears these members. Without a complete set, as after stop(),
    // nothing is started.
    auto server = server_;
    auto userId = userId_;
    auto password = password_;
    if (isRunning_) stop();
    if (server && userId && password) startLogin(*userId, *password, *server);
}

// Ends the lost session and logs in again after a growing pause, up to a limit. When several
// replies report the same loss, the first one raises the session number through stop(), and the
// others fail the check at the top.
void RSManager::reconnectAfterSessionLost(std::shared_ptr<RSTask> task)
{
    if (!task || !isCurrent(*task)) return;  // a reply of an ended session: the current one is fine
    auto server = server_;
    auto userId = userId_;
    auto password = password_;
    if (isRunning_) stop();
    if (!server || !userId || !password) return;  // stopped already: another reply of the same session
    // The count goes back to zero only after a successful request on a session, so reaching the
    // limit means that the new logins did not lead to a usable one. The login notification then
    // carries the task with its session-lost status.
    if (reconnectAttempts_ >= kMaxReconnectAttempts) {
        platform::log("Remote Scheduler - session lost again after %d new logins; stopped", reconnectAttempts_);
        reconnectAttempts_ = 0;
        if (task) postTask(kLoginFinishedNotification, task);
        return;
    }
    ++reconnectAttempts_;
    const double pause = std::ldexp(1.0, reconnectAttempts_);  // 2, 4, 8 seconds
    // During the pause the manager is not running, so prepare methods give null and lookups find
    // nothing. The tag lets stop() or another login call off the attempt.
    platform::RunLoop::main().perform(
        [weak = weak_from_this(), server, userId, password] {
            if (auto self = weak.lock()) self->startLogin(*userId, *password, *server);
        },
        pause, kCommonModes, this, kReconnectPauseTag);
}

// ---------------------------------------------------------------------------------------------
// Channels and recorders

void RSManager::listChannels()
{
    // This check also protects the dereference of server_: startLogin sets both and stop() clears
    // both, so a running manager has a server.
    if (!isRunning_) return;
    auto task = createListChannelsTaskToServer(*server_, cookieForTasks());
    task->exceuteSelector = &RSManager::listChannelsStart;
    runInBackground(task);
}

void RSManager::listChannelsStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::listChannelsFinished);
}

void RSManager::listChannelsFinished(std::shared_ptr<RSTask> task)
{
    if (!isCurrent(*task)) return;
    noteOutcome(*task);
    if (task->statusCode == 200 && task->response) {
        // Without a "channels" object in the reply, the list stays as it was. With one it is
        // replaced as a whole, even by an empty list.
        if (auto channels = RSJson::objectMember(*task->response, "channels")) {
            std::map<std::string, std::shared_ptr<RSChannelInfo>> list;
            for (auto element : RSJson::objectElements(*channels, "channel")) {
                auto channel = std::make_shared<RSChannelInfo>(*element);
                // Channels without an id cannot be looked up and are left out. Of two with the
                // same id, the later one wins.
                if (channel->channelId) list[*channel->channelId] = channel;
            }
            listOfChannels_ = std::move(list);
        }
    }
    // Any other failure still leads on to the recorders. Channel names are only an addition to the
    // recordings, which can be loaded without them.
    if (task->statusCode == RSTask::kStatusSessionLost)
        reconnectAfterSessionLost(task);
    else
        listDVRs();
}

// Asks for the recorders after a pause of five seconds. The manager may have stopped or
// disappeared by then, so the delayed call checks both again before it uses the server.
void RSManager::listDVRs()
{
    if (!isRunning_) return;
    cancelPeriodicRefresh();
    platform::RunLoop::main().perform(
        [weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self || !self->isRunning_) return;
            auto task = self->createListDVRTaskToServer(*self->server_, self->cookieForTasks());
            task->exceuteSelector = &RSManager::listDVRStart;
            self->runInBackground(task);
        },
        5.0, kCommonModes, this, kListDVRPauseTag);
}

void RSManager::listDVRStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::listDVRFinished);
}

// Rebuilds the recorder list and starts the first refresh of the session. A lost session is not a
// 200, so a reply leads either to the refresh or to the new login, not to both.
void RSManager::listDVRFinished(std::shared_ptr<RSTask> task)
{
    if (!isCurrent(*task)) return;
    noteOutcome(*task);
    if (task->statusCode == 200) {
        platform::log("%s", task->response ? task->response->dump().c_str() : "(null)");
        const json* stbs = task->response ? RSJson::objectMember(*task->response, "stBs") : nullptr;
        const json* stb = stbs ? RSJson::member(*stbs, "stb") : nullptr;
        // An empty array passes this check and gives empty lists, meaning that there are no
        // recorders. If the member is missing or has another type, the lists stay as they were.
        if (stb && (stb->is_object() || stb->is_array())) {
            listOfDVRDevices_.emplace();
            listOfDeviceNames_.emplace();
            for (auto element : RSJson::objectElements(*stbs, "stb")) {
                auto device = std::make_shared<RSDevice>(*element);
                // The id is the key for finding the recorder and the name is shown with its
                // recordings, so an entry needs both.
                if (!device->deviceId || !device->deviceName) continue;
                listOfDVRDevices_->push_back(device);
                (*listOfDeviceNames_)[*device->deviceId] = device;
            }
        }
        // Adds a local entry that stands for all recorders together. It is marked as running and
        // able to record so that the request builders accept it, and it is not added to the table
        // of names.
        if (isWHDVREnabled_ && listOfDVRDevices_) {
            auto wholeHome = std::make_shared<RSDevice>();
            wholeHome->deviceId = "WHDVR";
            wholeHome->deviceName = "WHDVR";
            wholeHome->deviceState = "RUNNING";
            wholeHome->deviceType = RSDevice::kWholeHomeRecorder;
            wholeHome->canRecord = true;
            listOfDVRDevices_->push_back(wholeHome);
        }
        // The form with an argument starts a refresh even if another one is counted as running;
        // the new recorder list has to be browsed in any case.
        refreshScheduledRecordings(nullptr);
    }
    if (task->statusCode == RSTask::kStatusSessionLost) reconnectAfterSessionLost(task);
}

// An absent id finds nothing, even if a listed recorder also had no id. The deletion and enabling
// tasks then simply carry no recorder.
std::shared_ptr<RSDevice> RSManager::findDeviceWithDeviceId(const std::optional<std::string>& deviceId) const
{
    if (!deviceId || !listOfDVRDevices_) return nullptr;
    for (auto& device : *listOfDVRDevices_)
        if (device->deviceId == deviceId) return device;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Refresh

void RSManager::refreshScheduledRecordings()
{
    // Used by the periodic timer. A refresh that is under way or waiting for its pause makes this
    // call do nothing, so timer calls do not pile up.
    if (runningRefreshTasksCount_ == 0) refreshScheduledRecordings(nullptr);
}

// Prepares the browse requests of one refresh, on the main thread and with the current cookie.
// Recordings and finished assets go into separate lists because different steps handle their
// replies.
std::shared_ptr<RSTaskUpdateAllSchedules> RSManager::createRefreshAllSchedulesTask(std::shared_ptr<RSTask> masterTask)
{
    auto batch = std::make_shared<RSTaskUpdateAllSchedules>();
    batch->masterTask = std::move(masterTask);
    auto add = [&](const std::shared_ptr<RSDevice>& device) {
        if (auto task = createBrowseRecordTasks(*server_, cookieForTasks(), device))
            batch->rsBrowseTasks.push_back(task);
        if (auto task = createBrowseRecordAssets(*server_, cookieForTasks(), device))
            batch->rsBrowseAssets.push_back(task);
    };
    // One browse of the whole-home entry replaces those of the single recorders. If that entry is
    // not there yet, add receives null, the builders refuse it and the batch stays empty.
    if (isWHDVREnabled_) {
        add(getWHDVRDevice());
    } else if (listOfDVRDevices_) {
        // Stopped recorders are not asked. Their recordings stay in the store as last seen, since
        // recordings are removed only when a reply for their recorder arrives.
        for (auto& device : *listOfDVRDevices_)
            if (device->isRunning() && device->canRecord) add(device);
    }
    return batch;
}

// Starts a refresh, either for its own sake or to finish a user operation. The operation given as
// masterTask is reported when the refresh ends, so an observer that reads the store then can see
// the effect.
void RSManager::refreshScheduledRecordings(std::shared_ptr<RSTask> masterTask)
{
    if (!isRunning_) {
        // Nothing to refresh, but whoever started the operation still waits to hear of it.
        if (masterTask) postTask(kTaskFinishedNotification, masterTask);
        return;
    }
    // Counted from here on, including the pause, and lowered in
    // refreshAllSchedulesTaskStartFinished. Each path below must lead there, or the periodic
    // refresh would be held back from then on.
    ++runningRefreshTasksCount_;
    cancelPeriodicRefresh();
    auto batch = createRefreshAllSchedulesTask(masterTask);
    // Taken before the pause, together with the batch. If the session changes meanwhile, the
    // thread sees a different number and sends nothing with the old cookie.
    const uint64_t generation = session_.load();
    // After an operation the service needs a moment before the browse shows its effect.
    const double pause = masterTask ? std::min(3 * masterTask->executionTime, 10.0) : 0;
    if (pause <= 0) {
        startRefreshThread(batch, generation);
        return;
    }
    platform::RunLoop::main().perform(
        [weak = weak_from_this(), batch, generation] {
            if (auto self = weak.lock()) self->startRefreshThread(batch, generation);
        },
        pause, kCommonModes, this, kPauseTag);
}

// Does the same bookkeeping as runInBackground, for a whole batch instead of a single task: count
// first, then hold the manager and the counter in the thread.
void RSManager::startRefreshThread(std::shared_ptr<RSTaskUpdateAllSchedules> batch, uint64_t generation)
{
    ++*inFlight_;
    auto self = shared_from_this();
    platform::Thread::detach("RSManager refresh", [self, batch, generation, counter = inFlight_] {
        self->refreshAllSchedulesTaskStart(batch, generation);
        --*counter;
    });
}

// Sends the requests of a batch one after another on a background thread and has each reply
// applied on the main thread. The closing step runs even if no request was sent, because it lowers
// the count of refreshes and reports the waiting operation.
void RSManager::refreshAllSchedulesTaskStart(std::shared_ptr<RSTaskUpdateAllSchedules> batch, uint64_t generation)
{
    auto weak = weak_from_this();
    std::shared_ptr<RSTask> sessionLost;  // the browse that was answered 413
    auto browse = [&](std::vector<std::shared_ptr<RSTask>>& tasks, Step finish) {
        for (auto& task : tasks) {
            // Read before every request, as stop() or a new login can happen on the main thread at
            // any point in between.
            if (session_.load() != generation) return;  // stopped: nothing more to send on that session
            doSyncRequestToWS(*task);
            // Waits until the reply has been applied. A stop made on the main thread meanwhile is
            // then seen by the check before the next request.
            platform::onMainThread(
                [weak, task, finish] {
                    if (auto self = weak.lock()) (self.get()->*finish)(task);
                },
                platform::Wait::Yes);
            if (task->statusCode == RSTask::kStatusSessionLost) {
                sessionLost = task;
                return;
            }
        }
    };
    browse(batch->rsBrowseTasks, &RSManager::browseRecordTasksFinished);
    browse(batch->rsBrowseAssets, &RSManager::browseRecordAssetsFinished);
    platform::onMainThread([weak, batch, sessionLost] {
        auto self = weak.lock();
        if (!self) return;
        // Comes before the reconnect. It schedules the next periodic refresh, which the stop()
        // inside the reconnect then cancels; in the other order, the finished operation would be
        // reported only after the session had been cleared.
        self->refreshAllSchedulesTaskStartFinished(batch);
        if (sessionLost) self->reconnectAfterSessionLost(sessionLost);
    });
}

// Observers hear first that the content may have changed and then that the operation is done. The
// next periodic refresh is counted from this point, not from the start of the refresh.
void RSManager::refreshAllSchedulesTaskStartFinished(std::shared_ptr<RSTaskUpdateAllSchedules> batch)
{
    platform::NotificationCenter::defaultCenter().post(kContentIsUpdatedNotification, this);
    if (batch->masterTask) postTask(kTaskFinishedNotification, batch->masterTask);
    if (isRunning_) {
        // Overlapping refreshes each come through here. Cancelling first leaves a single timer
        // waiting instead of one per refresh.
        cancelPeriodicRefresh();
        platform::RunLoop::main().perform(
            [weak = weak_from_this()] {
                if (auto self = weak.lock()) self->refreshScheduledRecordings();
            },
            refreshTimeInterval_, kCommonModes, this, kPeriodicRefreshTag);
    }
    // Lowered after the notifications, so an observer that calls refreshScheduledRecordings()
    // without an argument while being notified does not start another round.
    if (runningRefreshTasksCount_ > 0) --runningRefreshTasksCount_;
}

void RSManager::browseRecordTasksFinished(std::shared_ptr<RSTask> task)
{
    applyBrowseReply(*task, false);
}

void RSManager::browseRecordAssetsFinished(std::shared_ptr<RSTask> task)
{
    applyBrowseReply(*task, true);
}

// Replaces the stored recordings of one recorder with those in the reply. A failed or outdated
// reply changes nothing, so the last known recordings remain visible.
void RSManager::applyBrowseReply(const RSTask& task, bool assets)
{
    noteOutcome(task);
    if (task.statusCode != 200 || !isCurrent(task)) return;
    TaskStore& store = assets ? listOfRecordAssets_ : listOfRecordTasks_;
    // Removal comes before the document is examined: a 200 reply without a list means that this
    // recorder has no recordings left. It also keeps entries from doubling with each refresh.
    removeAllRecordTasksFrom(store, task.rsDevice.get());
    if (!task.response) return;
    auto list = RSJson::objectMember(*task.response, assets ? "recordings" : "recordTasks");
    if (!list) return;
    for (auto element : RSJson::objectElements(*list, assets ? "recording" : "recordTask")) {
        auto recording
            = assets ? RSRecordTask::initAssetWithDictionary(*element) : RSRecordTask::initTaskWithDictionary(*element);
        if (recording->isValid) addToStore(store, recording);
    }
}

// Removes the recordings of one recorder, or all of them when none is given or the whole-home
// entry is meant. Channels keep their place in the store even when their list becomes empty, so
// readers must expect empty lists.
void RSManager::removeAllRecordTasksFrom(TaskStore& store, const RSDevice* device)
{
    const bool all = !device || device->deviceType == RSDevice::kWholeHomeRecorder;
    for (auto& [channel, recordings] : store) {
        std::erase_if(recordings, [&](const std::shared_ptr<RSRecordTask>& recording) {
            return all || recording->deviceId == device->deviceId;
        });
    }
}

// Files a recording under its channel and adds the names known from the recorder and channel
// lists. The names are copied at this point; a list that arrives later changes them only with the
// next refresh. A recording without a channel id has no key and is dropped.
void RSManager::addToStore(TaskStore& store, std::shared_ptr<RSRecordTask> recording)
{
    if (!recording->channelId) return;
    if (listOfDeviceNames_) {
        if (recording->deviceId) {
            if (auto found = listOfDeviceNames_->find(*recording->deviceId); found != listOfDeviceNames_->end()) {
                recording->deviceName = found->second->deviceName;
                recording->deviceType = found->second->deviceType;
            }
        }
    }
    if (listOfChannels_) {
        if (auto found = listOfChannels_->find(*recording->channelId); found != listOfChannels_->end())
            recording->channelName = found->second->channelName;
    }
    // std::move is just a cast here, so the channel id is still read from the recording before
    // push_back takes the pointer over.
    store[*recording->channelId].push_back(std::move(recording));
}

// ---------------------------------------------------------------------------------------------
// User operations

std::shared_ptr<RSTask> RSManager::prepareRecordSingleProgramWithStartTime(platform::Date startDate, double duration,
    const std::string& title, const std::string& channelId, const std::string& channelType,
    std::shared_ptr<RSDevice> device)
{
    // Preparing sends nothing; the caller gets the task first and passes it to
    // executeSingleRSTask. Null means the manager is not running or the builder refused the
    // recorder or the channel id.
    if (!isRunning_) return nullptr;
    auto task = createSingleRecordTask(
        *server_, cookieForTasks(), startDate, duration, title, channelId, channelType, std::move(device));
    if (task) task->exceuteSelector = &RSManager::createSingleRecordTaskStart;
    return task;
}

// Works like the single form, with a series id that may be absent.
std::shared_ptr<RSTask> RSManager::prepareRecordSeriesProgramWithStartTime(platform::Date startDate, double duration,
    const std::string& title, const std::optional<std::string>& seriesId, const std::string& channelId,
    const std::string& channelType, std::shared_ptr<RSDevice> device)
{
    if (!isRunning_) return nullptr;
    auto task = createSeriesRecordTask(
        *server_, cookieForTasks(), startDate, duration, title, seriesId, channelId, channelType, std::move(device));
    if (task) task->exceuteSelector = &RSManager::createSeriesRecordTaskStart;
    return task;
}

std::shared_ptr<RSTask> RSManager::prepareEnableRecording(const RSRecordTask& recording)
{
    if (!isRunning_) return nullptr;
    auto task = createEnableRecordingTask(*server_, cookieForTasks(), recording.taskId, recording.deviceId);
    task->exceuteSelector = &RSManager::enableRecordingTaskStart;
    return task;
}

std::shared_ptr<RSTask> RSManager::prepareDisableRecording(const RSRecordTask& recording)
{
    if (!isRunning_) return nullptr;
    auto task = createDisableRecordingTask(*server_, cookieForTasks(), recording.taskId, recording.deviceId);
    task->exceuteSelector = &RSManager::disableRecordingTaskStart;
    return task;
}

// Finished recordings and scheduled ones are deleted by different requests. The choice follows the
// list the recording came from, so that mark must survive copying for a copy to be deleted
// correctly.
std::shared_ptr<RSTask> RSManager::prepareDeleteSingleRecording(const RSRecordTask& recording)
{
    if (!isRunning_) return nullptr;
    if (recording.isFromAssetsList) {
        auto task = deleteSingleRecordAsset(*server_, cookieForTasks(), recording.taskId, recording.deviceId);
        task->exceuteSelector = &RSManager::deleteSingleRecordAssetStart;
        return task;
    }
    auto task = deleteSingleRecordTask(*server_, cookieForTasks(), recording.taskId, recording.scheduleId,
        recording.additionalStatusInfo, recording.deviceId);
    task->exceuteSelector = &RSManager::deleteSingleRecordTaskStart;
    return task;
}

// Gives null for anything that has no series to delete: a finished recording, or one that does not
// count as a series recording. A copy whose series id was cleared by a lookup falls under the
// latter.
std::shared_ptr<RSTask> RSManager::prepareDeleteSeriesRecording(const RSRecordTask& recording)
{
    if (!isRunning_ || recording.isFromAssetsList || !recording.isSeriesRecordTask()) return nullptr;
    auto task = deleteSeriesRecordTask(*server_, cookieForTasks(), recording.taskId, recording.scheduleId,
        recording.additionalStatusInfo, recording.deviceId);
    task->exceuteSelector = &RSManager::deleteSeriesRecordTaskStart;
    return task;
}

void RSManager::executeSingleRSTask(std::shared_ptr<RSTask> task)
{
    runInBackground(std::move(task));
}

// Every task gets a thread of its own, so the requests may reach the service in any order.
// Operations that depend on each other should not be passed together.
void RSManager::executeArrayOfRSTasks(std::vector<std::shared_ptr<RSTask>> tasks)
{
    for (auto& task : tasks)
        runInBackground(task);
}

// This and the following start steps run on the background thread. Each pairs its exchange with
// the step that handles the reply on the main thread.
void RSManager::createSingleRecordTaskStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::createSingleRecordTaskFinished);
}

void RSManager::createSeriesRecordTaskStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::createSeriesRecordTaskFinished);
}

void RSManager::enableRecordingTaskStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::enableRecordingTaskFinished);
}

void RSManager::disableRecordingTaskStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::disableRecordingTaskFinished);
}

void RSManager::deleteSingleRecordTaskStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::deleteSingleRecordTaskFinished);
}

void RSManager::deleteSeriesRecordTaskStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::deleteSeriesRecordTaskFinished);
}

void RSManager::deleteSingleRecordAssetStart(std::shared_ptr<RSTask> task)
{
    exchangeThenFinish(task, &RSManager::deleteSingleRecordAssetFinished);
}

// One scheduled task with a "conflicts" member is enough, whatever that member holds.
// objectElements yields objects only, and a reply without the expected list counts as free of
// conflicts.
bool RSManager::isConflictExist(const nlohmann::json* response)
{
    if (!response) return false;
    auto tasks = RSJson::objectMember(*response, "recordTasks");
    if (!tasks) return false;
    for (auto element : RSJson::objectElements(*tasks, "recordTask"))
        if (element->contains("conflicts")) return true;
    return false;
}

void RSManager::createSingleRecordTaskFinished(std::shared_ptr<RSTask> task)
{
    // Must come before the status is changed below. A conflict is still a successful exchange on
    // the session, but noteOutcome recognises success by the status 200.
    noteOutcome(*task);
    if (task->statusCode == 200 && isConflictExist(task->response.get())) task->statusCode = RSTask::kStatusConflict;
    // Refreshes whatever the outcome was, and the refresh reports the task at its end. If the
    // session was lost, the call below ends it; a batch still waiting then sends nothing but
    // reports the task all the same.
    refreshScheduledRecordings(task);
    if (task->statusCode == RSTask::kStatusSessionLost) reconnectAfterSessionLost(task);
}

void RSManager::createSeriesRecordTaskFinished(std::shared_ptr<RSTask> task)
{
    createSingleRecordTaskFinished(task);
}

// Also serves the three deletions. Like creation, it refreshes after a failure too, so the store
// is brought into line with what the service now holds.
void RSManager::enableRecordingTaskFinished(std::shared_ptr<RSTask> task)
{
    noteOutcome(*task);
    refreshScheduledRecordings(task);
    if (task->statusCode == RSTask::kStatusSessionLost) reconnectAfterSessionLost(task);
}

void RSManager::deleteSingleRecordTaskFinished(std::shared_ptr<RSTask> task)
{
    enableRecordingTaskFinished(task);
}

void RSManager::deleteSeriesRecordTaskFinished(std::shared_ptr<RSTask> task)
{
    enableRecordingTaskFinished(task);
}

void RSManager::deleteSingleRecordAssetFinished(std::shared_ptr<RSTask> task)
{
    enableRecordingTaskFinished(task);
}

// Differs from enabling: a failure is reported at once, without a refresh and its pause. After
// success, the refresh makes the report.
void RSManager::disableRecordingTaskFinished(std::shared_ptr<RSTask> task)
{
    noteOutcome(*task);
    if (task->statusCode == 200)
        refreshScheduledRecordings(task);
    else
        postTask(kTaskFinishedNotification, task);
    if (task->statusCode == RSTask::kStatusSessionLost) reconnectAfterSessionLost(task);
}

// ---------------------------------------------------------------------------------------------
// Lookups

std::optional<std::vector<std::shared_ptr<RSRecordTask>>>
RSManager::getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(double start, double end,
    const std::optional<std::string>& channelId, const std::optional<std::string>& seriesId) const
{
    // Null covers several cases: a stopped manager, no channel given, a channel without recordings
    // and, further down, no recording in the window. The result is therefore never an empty list.
    if (!isRunning_ || !channelId) return std::nullopt;
    auto found = listOfRecordTasks_.find(*channelId);
    if (found == listOfRecordTasks_.end()) return std::nullopt;
    std::vector<std::shared_ptr<RSRecordTask>> result;
    for (auto& task : found->second) {
        const double s = task->startTimeInterval;
        const double e = task->endTimeInterval;
        // Touching ends do not overlap. For a window from 20:00 to 21:00, a task from 19:30 to
        // 20:00 fails all four parts, and so does one starting at 21:00. The second part accepts a
        // task of no length at 20:00. The last one serves a window of no length: at 21:00 it finds
        // a task from 21:00 to 22:00.
        const bool overlaps
            = (start < e && e < end) || (start <= s && s < end) || (s < end && end < e) || (s <= start && start < e);
        if (!overlaps) continue;
        auto copy = task->copy();
        // A recording of a different series is shown as a single one to a caller that asks about a
        // certain series. Only the copy changes; with no series id given, it stays as stored.
        if (seriesId && copy->isSeriesRecordTask() && copy->seriesId != seriesId) copy->seriesId.reset();
        result.push_back(copy);
    }
    if (result.empty()) return std::nullopt;
    return result;
}

// The duration is in seconds, like the date it is added to.
std::optional<std::vector<std::shared_ptr<RSRecordTask>>>
RSManager::getAllRemoteSchedulesForTimeWindowWithStartDateDuration(platform::Date start, double duration,
    const std::optional<std::string>& channelId, const std::optional<std::string>& seriesId) const
{
    return getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(
        start.secondsSince1970, start.secondsSince1970 + duration, channelId, seriesId);
}

std::optional<std::vector<std::shared_ptr<RSRecordTask>>>
RSManager::getAllRemoteSchedulesForTimeWindowWithStartDateEndDate(platform::Date start, platform::Date end,
    const std::optional<std::string>& channelId, const std::optional<std::string>& seriesId) const
{
    return getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(
        start.secondsSince1970, end.secondsSince1970, channelId, seriesId);
}

// Sums up a set of recordings in one code. More than one enabled recording gives 5, whatever their
// kinds. A single enabled one gives 3 for a series or 1 otherwise. Disabled ones count only when
// none is enabled, as 4 or 2, so one enabled single beside three disabled series gives 1. Nothing
// at all gives 0.
int RSManager::calculateRecordingStatusFromTasks(const std::vector<std::shared_ptr<RSRecordTask>>* tasks)
{
    if (!tasks) return 0;
    int enabled = 0;
    bool enabledSeries = false, enabledSingle = false, disabledSeries = false, disabledSingle = false;
    for (auto& task : *tasks) {
        const bool series = task->isSeriesRecordTask();
        if (task->isTaskDisabled()) {
            (series ? disabledSeries : disabledSingle) = true;
        } else {
            ++enabled;
            (series ? enabledSeries : enabledSingle) = true;
        }
    }
    if (enabled > 1) return 5;
    if (enabledSeries) return 3;
    if (enabledSingle) return 1;
    if (disabledSeries) return 4;
    if (disabledSingle) return 2;
    return 0;
}

// Gives one entry per task, in the order asked for. A series recording also gets the stored
// recordings of its series on the same channel, itself included if it is in the store. Finished
// assets are not searched.
std::optional<std::vector<RSRecordTaskInformation>> RSManager::getDetailInformationFromRSRecordTasks(
    const std::vector<std::shared_ptr<RSRecordTask>>& tasks) const
{
    if (!isRunning_ || tasks.empty()) return std::nullopt;
    std::vector<RSRecordTaskInformation> result;
    for (auto& task : tasks) {
        RSRecordTaskInformation information;
        information.masterRecordTask = task->copy();
        if (task->isSeriesRecordTask() && task->channelId) {
            std::vector<std::shared_ptr<RSRecordTask>> related;
            if (auto found = listOfRecordTasks_.find(*task->channelId); found != listOfRecordTasks_.end()) {
                for (auto& stored : found->second)
                    if (task->isFromTheSameRecordingSeries(*stored)) related.push_back(stored->copy());
            }
            if (!related.empty()) {
                // Earliest first; recordings that compare as equal keep their order from the
                // store.
                std::stable_sort(related.begin(), related.end(),
                    [](const auto& a, const auto& b) { return a->compareByDateUp(*b) < 0; });
                information.relatedRecordTasks = std::move(related);
            }
        }
        result.push_back(std::move(information));
    }
    return result;
}

std::optional<std::vector<RSRecordTaskInformation>> RSManager::getDetailInformationAsSingleTaskFromRSRecordTasks(
    const std::vector<std::shared_ptr<RSRecordTask>>& tasks) const
{
    if (!isRunning_ || tasks.empty()) return std::nullopt;
    std::vector<RSRecordTaskInformation> result;
    for (auto& task : tasks) {
        RSRecordTaskInformation information;
        information.masterRecordTask = task->copy();
        // Clearing the id on the copy makes a series recording read as a single one, while the
        // caller's task keeps its series. No related recordings are looked up for it.
        information.masterRecordTask->seriesId.reset();
        result.push_back(std::move(information));
    }
    return result;
}

// Includes recorders that are stopped, as long as they are set-top boxes that can record. The
// network recorder is added on request, and the whole-home entry is left out. The result shares
// the manager's device objects; they are not copies.
std::optional<std::vector<std::shared_ptr<RSDevice>>> RSManager::listOfAllDevices(bool includeNetworkRecorder) const
{
    if (!isRunning_ || !listOfDVRDevices_) return std::nullopt;
    std::vector<std::shared_ptr<RSDevice>> result;
    for (auto& device : *listOfDVRDevices_) {
        if ((includeNetworkRecorder && device->deviceType == RSDevice::kNetworkRecorder)
            || (device->deviceType == RSDevice::kSetTopBox && device->canRecord))
            result.push_back(device);
    }
    if (result.empty()) return std::nullopt;
    return result;
}

std::optional<std::vector<std::shared_ptr<RSDevice>>> RSManager::listOfRecordableDevices(
    bool includeNetworkRecorder) const
{
    if (!isRunning_ || !listOfDVRDevices_) return std::nullopt;
    std::vector<std::shared_ptr<RSDevice>> result;
    for (auto& device : *listOfDVRDevices_) {
        // With whole-home recording switched on, that entry is the only choice, and the argument
        // has no effect.
        if (isWHDVREnabled_) {
            if (device->deviceType == RSDevice::kWholeHomeRecorder) result.push_back(device);
            continue;
        }
        if (!device->canRecord) continue;
        // A set-top box must be running as well, unlike in listOfAllDevices. The network recorder
        // is not asked for its state.
        if ((includeNetworkRecorder && device->deviceType == RSDevice::kNetworkRecorder)
            || (device->deviceType == RSDevice::kSetTopBox && device->isRunning()))
            result.push_back(device);
    }
    if (result.empty()) return std::nullopt;
    return result;
}

std::shared_ptr<RSDevice> RSManager::getWHDVRDevice() const
{
    if (!isRunning_ || !isWHDVREnabled_ || !listOfDVRDevices_) return nullptr;
    for (auto& device : *listOfDVRDevices_)
        if (device->deviceType == RSDevice::kWholeHomeRecorder) return device;
    return nullptr;
}

// Collects copies of all recordings and splits them into groups by the fields named in the filter.
// Without a filter, each recording becomes a group of its own. Null means there was nothing to
// group.
std::optional<std::vector<std::shared_ptr<RSRecordTasksGroup>>> RSManager::groupRecordingsWithFilter(
    const std::optional<platform::Value::Dictionary>& filter) const
{
    const double now = platform::Clock::current().now();
    // Channels are visited in the order of their ids as text, record tasks before assets.
    std::vector<std::shared_ptr<RSRecordTask>> pool;
    // Leaves out tasks that still wait although their start is more than 120 seconds past. With
    // the clock at 1000, a start at 879 is left out and one at 880 stays. Tasks in another state
    // stay however old they are.
    for (auto& [channel, tasks] : listOfRecordTasks_)
        for (auto& task : tasks)
            if (!(task->isTaskPending() && task->startTimeInterval < now - 120)) pool.push_back(task->copy());
    for (auto& [channel, assets] : listOfRecordAssets_)
        for (auto& asset : assets)
            pool.push_back(asset->copy());
    if (pool.empty()) return std::nullopt;

    std::vector<std::shared_ptr<RSRecordTasksGroup>> groups;
    // Each round takes the last recording as the head of a new group and then pulls its matches
    // out of the pool. The pool shrinks every time, so the loop ends, and no recording lands in
    // two groups.
    while (!pool.empty()) {
        auto last = pool.back();
        pool.pop_back();
        auto group = std::make_shared<RSRecordTasksGroup>();
        group->relatedRSRecordTasks.push_back(last);
        group->updateRecordingsStatus(*last);
        if (filter) {
            platform::Value::Dictionary attributes;
            // Only the filter's keys count; the values to match come from the group's first
            // recording. A field that this recording lacks is left out of the comparison.
            auto take = [&](const char* key, const std::optional<std::string>& value) {
                if (filter->count(key) && value) attributes[key] = *value;
            };
            take("title", last->title);
            take("channelName", last->channelName);
            take("deviceName", last->deviceName);
            for (auto it = pool.begin(); it != pool.end();) {
                if ((*it)->matchGroupCriteria(attributes)) {
                    group->relatedRSRecordTasks.push_back(*it);
                    group->updateRecordingsStatus(**it);
                    // erase gives the position after the removed element, so the iterator must not
                    // be advanced as well, or the next recording would be skipped.
                    it = pool.erase(it);
                } else {
                    ++it;
                }
            }
            // Moved only now, because the loop above still compares against these attributes.
            group->groupAttributes = std::move(attributes);
        }
        groups.push_back(group);
    }
    return groups;
}
