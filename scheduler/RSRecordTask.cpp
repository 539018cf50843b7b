/*
 * Turns JSON elements into RSRecordTask objects and answers questions about their state, series
 * and sort order. Both initializers run fillCommon for the shared members, add those of their own
 * kind, and then check the status against the words allowed for that kind. An element with an
 * unknown status is still returned, with isValid false and a log line, so callers decide what to
 * do with it. The state predicates read isFromAssetsList together with taskStatus, and both must
 * be set before they mean anything.
 */
#include "scheduler/RSRecordTask.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "scheduler/RSDateFormat.h"
#include "scheduler/RSJson.h"

namespace {

// Three-way comparison byte by byte, with a missing string taken as "". When one is a prefix of
// the other the shorter comes first: "news" against "NEWSROOM" gives -1.
int compareNoCase(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    static const std::string empty;
    const std::string& x = a ? *a : empty;
    const std::string& y = b ? *b : empty;
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: a byte above 127 can be a negative char, and passing that to tolower
        // is undefined.
        int cx = std::tolower(static_cast<unsigned char>(x[i]));
        int cy = std::tolower(static_cast<unsigned char>(y[i]));
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    if (x.size() == y.size()) return 0;
    return x.size() < y.size() ? -1 : 1;
}

std::string lowerExtension(const std::string& url)
{
    // The path ends at the query or fragment; the extension follows its last dot after the last slash.
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to the host or a folder, not to the file name.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot + 1);
    for (auto& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Keeps a null pointer out of %s and string concatenation. The result points into the given
// optional, so it must be used while that is alive and unchanged.
const char* orNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : "(null)";
}

}  // namespace

// Expects a fresh object, because the duration is added to the end fields. The start must be read
// first: it sets the end to the start, and the duration then moves it.
void RSRecordTask::fillCommon(const nlohmann::json& element, const char* startKey, const char* durationKey)
{
    if (auto start = RSJson::stringMember(element, startKey)) {
        if (auto seconds = RSDateFormat::parseReplyDate(*start)) {
            startDate = endDate = platform::Date { *seconds };
            startTimeInterval = endTimeInterval = *seconds;
        }
    }
    if (auto duration = RSJson::numberMember(element, durationKey)) {
        // Durations arrive in milliseconds. Without a readable start the interval is still 0 here,
        // so it ends up as the duration alone, while endDate stays empty.
        endTimeInterval += *duration / 1000;
        if (endDate) endDate->secondsSince1970 += *duration / 1000;
    }
    title = RSJson::stringMember(element, "title").value_or("");
    taskId = RSJson::numberOrStringMember(element, "id").value_or("");
    scheduleId = RSJson::numberOrStringMember(element, "recordScheduleID").value_or("");
    // Stays optional, unlike the ids above, because isSeriesRecordTask tests whether it is
    // present.
    seriesId = RSJson::numberOrStringMember(element, "seriesId");
    additionalStatusInfo = RSJson::stringMember(element, "additionalStatusInfo");
}

std::shared_ptr<RSRecordTask> RSRecordTask::initTaskWithDictionary(const nlohmann::json& element)
{
    auto task = std::make_shared<RSRecordTask>();
    task->fillCommon(element, "taskStartDateTime", "taskDuration");
    task->channelId = RSJson::numberTextMember(element, "taskChannelId");
    // The name starts out as the device id, so sorting and matching by device have a value until a
    // real name is set.
    task->deviceId = task->deviceName = RSJson::stringMember(element, "deviceId");
    task->taskStatus = RSJson::stringMember(element, "state");
    task->isFromAssetsList = false;
    task->isValid = isValidTaskStatus(task->taskStatus);
    if (!task->isValid) platform::log("Remote Scheduler - Invalid Task Status - %s", orNull(task->taskStatus));
    return task;
}

// Assets use other keys for the same facts: "deviceID" with a capital D, and the channel as an
// object with its own numeric id.
std::shared_ptr<RSRecordTask> RSRecordTask::initAssetWithDictionary(const nlohmann::json& element)
{
    auto task = std::make_shared<RSRecordTask>();
    task->fillCommon(element, "startTime", "recordedDuration");
    if (auto channel = RSJson::objectMember(element, "scheduledChannelId"))
        task->channelId = RSJson::numberTextMember(*channel, "id");
    task->deviceId = task->deviceName = RSJson::stringMember(element, "deviceID");
    task->genre = RSJson::stringMember(element, "genre");
    task->taskStatus = RSJson::stringMember(element, "writeStatus");
    task->isFromAssetsList = true;
    if (auto resource = RSJson::objectMember(element, "resource")) {
        auto url = RSJson::stringMember(*resource, "url");
        // Any other file type leaves the path empty, so a set path implies a playlist.
        if (url && lowerExtension(*url) == "m3u8") task->pathToPlayback = url;
    }
    task->parentalRating = RSJson::stringMember(element, "rating");
    task->directedBy = RSJson::stringMember(element, "director");
    task->cast = RSJson::stringMember(element, "actor");
    task->isValid = isValidAssetStatus(task->taskStatus);
    if (!task->isValid) platform::log("Remote Scheduler - Invalid Asset Status - %s", orNull(task->taskStatus));
    return task;
}

bool RSRecordTask::isValidTaskStatus(const std::optional<std::string>& status)
{
    return status
        && (*status == "IDLE.READY" || *status == "IDLE.ATRISK" || *status == "ACTIVE.RECORDING.FROMSTART.OK");
}

// These seven words are exactly those split between isTaskCompleated and isTaskFailed. One added
// here alone would be valid but give state 0.
bool RSRecordTask::isValidAssetStatus(const std::optional<std::string>& status)
{
    static const char* const kValid[]
        = { "INGESTED", "WRITABLE", "PROTECTED", "FAILED", "DONE_EMPTY", "UNKNOWN", "DONE_FULL" };
    return status && std::any_of(std::begin(kValid), std::end(kValid), [&](const char* s) { return *status == s; });
}

bool RSRecordTask::isTaskCompleated() const
{
    return isFromAssetsList && taskStatus
        && (*taskStatus == "INGESTED" || *taskStatus == "WRITABLE" || *taskStatus == "PROTECTED"
            || *taskStatus == "DONE_FULL");
}

bool RSRecordTask::isTaskFailed() const
{
    return isFromAssetsList && taskStatus
        && (*taskStatus == "FAILED" || *taskStatus == "DONE_EMPTY" || *taskStatus == "UNKNOWN");
}

// This and the next two predicates cover the three valid task statuses, one each, and reject
// assets whatever their status text.
bool RSRecordTask::isTaskDisabled() const
{
    return !isFromAssetsList && taskStatus && *taskStatus == "IDLE.ATRISK";
}

bool RSRecordTask::isTaskPending() const
{
    return !isFromAssetsList && taskStatus && *taskStatus == "IDLE.READY";
}

bool RSRecordTask::isTaskRecordingInProgress() const
{
    return !isFromAssetsList && taskStatus && *taskStatus == "ACTIVE.RECORDING.FROMSTART.OK";
}

// At most one predicate can hold, since the kinds exclude each other and each word belongs to one
// predicate, so the order of the checks does not affect the result.
int RSRecordTask::calculateTaskStatus() const
{
    if (isTaskCompleated()) return 1;
    if (isTaskFailed()) return 5;
    if (isTaskDisabled()) return 4;
    if (isTaskPending()) return 3;
    if (isTaskRecordingInProgress()) return 2;
    return 0;
}

bool RSRecordTask::isSeriesRecordTask() const
{
    return !isFromAssetsList && seriesId && additionalStatusInfo && *additionalStatusInfo == "SERIES_PROGRAM";
}

// Two missing device ids compare equal here; a missing series id never gets this far, as
// isSeriesRecordTask requires one.
bool RSRecordTask::isFromTheSameRecordingSeries(const RSRecordTask& other) const
{
    return isSeriesRecordTask() && other.isSeriesRecordTask() && deviceId == other.deviceId
        && scheduleId == other.scheduleId && seriesId == other.seriesId;
}

bool RSRecordTask::matchGroupCriteria(const platform::Value::Dictionary& attributes) const
{
    auto matches = [&](const char* key, const std::optional<std::string>& own) {
        auto found = attributes.find(key);
        // An absent key is no condition, so it counts as a match; a present key needs a value on
        // both sides and exact, case-sensitive equality.
        if (found == attributes.end()) return true;
        auto wanted = found->second.string();
        return own && wanted && *own == *wanted;
    };
    return matches("title", title) && matches("channelName", channelName) && matches("deviceName", deviceName);
}

// The Down variants call this with the operands swapped, so a change here affects both directions.
int RSRecordTask::compareByTitleUp(const RSRecordTask& other) const
{
    return compareNoCase(title, other.title);
}

int RSRecordTask::compareByChannelUp(const RSRecordTask& other) const
{
    return compareNoCase(channelName, other.channelName);
}

int RSRecordTask::compareByDeviceUp(const RSRecordTask& other) const
{
    return compareNoCase(deviceName, other.deviceName);
}

int RSRecordTask::compareByDateUp(const RSRecordTask& other) const
{
    // A task without a start date sorts first.
    const double a = startDate ? startDate->secondsSince1970 : -1e300;
    const double b = other.startDate ? other.startDate->secondsSince1970 : -1e300;
    return a < b ? -1 : a > b ? 1 : 0;
}

// Missing values print as "(null)", but an empty title prints as nothing. Dates are in UTC whole
// seconds, so an end at half a second loses its fraction.
std::string RSRecordTask::description() const
{
    auto date = [](const std::optional<platform::Date>& d) {
        return d ? RSDateFormat::formatRequestDate(d->secondsSince1970) : std::string("(null)");
    };
    return std::string("deviceId:") + orNull(deviceId) + ", channelId:" + orNull(channelId) + ", title:" + title
        + ", startDate:" + date(startDate) + ", endDate:" + date(endDate);
}
