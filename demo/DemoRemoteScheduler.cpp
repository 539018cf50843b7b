// The library's build has these on; its declarations must match.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "demo/DemoRemoteScheduler.h"

#include <chrono>
#include <stdexcept>

#include "demo/Gzip.h"

namespace demo {

using nlohmann::json;

// Names are compared without regard to case, as HTTP requires. The first match is returned, and an
// absent header reads as an empty text.
std::string DemoRemoteScheduler::Request::header(const std::string& name) const
{
    for (auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

// Parsing runs with exceptions off, so a malformed or empty body becomes a null value. Callers
// therefore test is_object() before looking inside.
json DemoRemoteScheduler::Request::jsonBody() const
{
    auto document = json::parse(body, nullptr, false);
    return document.is_discarded() ? json() : document;
}

DemoRemoteScheduler::DemoRemoteScheduler()
    : DemoRemoteScheduler(0)
{
}

// Binds and starts listening before it returns, so port_ is final and a client can connect at
// once. One handler serves every path: it turns the library's request into a Request, lets
// answer() decide, and writes the Answer back. Port 0 or below asks for an ephemeral port.
DemoRemoteScheduler::DemoRemoteScheduler(int port)
    : server_(std::make_unique<httplib::Server>())
{
    auto handler = [this](const httplib::Request& in, httplib::Response& out) {
        const int now = ++inFlight_;
        // Raises the recorded maximum without a lock. A failed exchange reloads `seen`, so the
        // loop ends once this thread has stored its count or another has stored one at least as
        // high.
        for (int seen = maxConcurrent_.load(); now > seen && !maxConcurrent_.compare_exchange_weak(seen, now);) { }
        Request request;
        request.method = in.method;
        // Drops the leading slash: "/UserManager/Login" becomes "UserManager/Login". Faults,
        // delays and requestsFor() must name paths in this form to match.
        request.path = in.path.empty() ? in.path : in.path.substr(1);
        request.target = in.target;
        for (auto& [key, value] : in.params)
            request.query[key] = value;
        for (auto& [key, value] : in.headers)
            request.headers.emplace(key, value);
        request.body = in.body;
        // Any delay is slept inside this call, so a delayed request still counts as in flight.
        Answer reply = answer(request);
        out.status = reply.status;
        for (auto& cookie : reply.setCookies)
            out.set_header("Set-Cookie", cookie);
        // The header and the compressed body belong together; a client could not read one without
        // the other.
        if (reply.gzip) {
            out.set_header("Content-Encoding", "gzip");
            reply.body = demo::gzipped(reply.body);
        }
        out.set_content(reply.body, "application/json");
        --inFlight_;
    };
    // Only these handlers record and count requests; methods such as PUT or DELETE never reach
    // them.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    // Both ways of binding end in one check: a fixed port that cannot be bound is turned into -1.
    port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1) : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("demo remote scheduler: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Binding alone does not mean the accept loop runs, so the constructor waits for the thread to
    // get there.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DemoRemoteScheduler::~DemoRemoteScheduler()
{
    closePort();
}

// Can be called early to make the service unreachable; the destructor calls it again, and
// joinable() then skips the second join.
void DemoRemoteScheduler::closePort()
{
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string DemoRemoteScheduler::baseURL() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

// Affects later logins only. A session already open stays valid, since requests after the login
// are checked by cookie alone.
void DemoRemoteScheduler::setAccount(std::string userName, std::string password)
{
    std::lock_guard guard(lock_);
    userName_ = std::move(userName);
    password_ = std::move(password);
}

// The flags are sent in the login reply, so a client sees a change only after it logs in again.
void DemoRemoteScheduler::setServiceFlags(bool dvr, bool rsdvr, bool whdvr)
{
    std::lock_guard guard(lock_);
    dvr_ = dvr;
    rsdvr_ = rsdvr;
    whdvr_ = whdvr;
}

void DemoRemoteScheduler::setRecorders(json stb)
{
    std::lock_guard guard(lock_);
    recorders_ = std::move(stb);
}

void DemoRemoteScheduler::setChannels(json channel)
{
    std::lock_guard guard(lock_);
    channels_ = std::move(channel);
}

void DemoRemoteScheduler::addRecordTask(json task)
{
    std::lock_guard guard(lock_);
    tasks_.push_back(std::move(task));
}

void DemoRemoteScheduler::addRecordedAsset(json asset)
{
    std::lock_guard guard(lock_);
    assets_.push_back(std::move(asset));
}

json DemoRemoteScheduler::recordTasks() const
{
    std::lock_guard guard(lock_);
    return json(tasks_);
}

json DemoRemoteScheduler::recordedAssets() const
{
    std::lock_guard guard(lock_);
    return json(assets_);
}

// With no cookie stored, every request but a login gets 413. The session counter is not reset, so
// the next login makes a new cookie and the old one stays invalid.
void DemoRemoteScheduler::expireSession()
{
    std::lock_guard guard(lock_);
    cookie_.clear();
}

void DemoRemoteScheduler::setConflictOnCreate(bool conflict)
{
    std::lock_guard guard(lock_);
    conflict_ = conflict;
}

// Faults queue up per path and are used in the order they were added. With `times` 2, the next two
// requests to the path get this fault and the third moves on to the next fault or the normal
// answer. Zero or less keeps it until clearFaults().
void DemoRemoteScheduler::injectFault(const std::string& path, Fault fault, int times)
{
    std::lock_guard guard(lock_);
    faults_[path].emplace_back(std::move(fault), times);
}

void DemoRemoteScheduler::clearFaults()
{
    std::lock_guard guard(lock_);
    faults_.clear();
}

// One delay per path, replaced by a later call. clearFaults() leaves it in place, so set it to 0
// to end it.
void DemoRemoteScheduler::setDelay(const std::string& path, double seconds)
{
    std::lock_guard guard(lock_);
    delays_[path] = seconds;
}

std::vector<DemoRemoteScheduler::Request> DemoRemoteScheduler::requests() const
{
    std::lock_guard guard(lock_);
    return requests_;
}

std::vector<DemoRemoteScheduler::Request> DemoRemoteScheduler::requestsFor(const std::string& path) const
{
    std::lock_guard guard(lock_);
    std::vector<Request> found;
    for (auto& request : requests_)
        if (request.path == path) found.push_back(request);
    return found;
}

std::string DemoRemoteScheduler::currentCookie() const
{
    std::lock_guard guard(lock_);
    return cookie_;
}

// Records the request, then picks a queued fault or the normal answer under the lock, and sleeps
// after releasing it, so that a slow path does not hold up the others. A fault replaces the normal
// handling altogether: a login that meets one opens no session, and a create stores no task.
// Without a fault, state has already changed when the delay begins.
DemoRemoteScheduler::Answer DemoRemoteScheduler::answer(const Request& request)
{
    double delay = 0;
    std::optional<Fault> fault;
    Answer reply;
    {
        std::lock_guard guard(lock_);
        requests_.push_back(request);
        if (auto found = delays_.find(request.path); found != delays_.end()) delay = found->second;
        if (auto found = faults_.find(request.path); found != faults_.end() && !found->second.empty()) {
            auto& [canned, times] = found->second.front();
            // Copied before the entry may be popped, because `canned` refers into the queue.
            fault = canned;
            if (times > 0 && --times == 0) found->second.pop_front();
        }
        if (!fault) reply = answerLocked(request);
    }
    // The fault's own delay comes on top of the path's.
    if (fault) delay += fault->delaySeconds;
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    if (fault) return Answer { fault->status, fault->body, {}, fault->gzip };
    return reply;
}

// Reads cookie_ without locking, so the caller must hold lock_. Before the first login and after
// expireSession() no request is valid.
bool DemoRemoteScheduler::sessionValid(const Request& request) const
{
    if (cookie_.empty()) return false;
    const std::string sent = request.header("Cookie");
    // The cookie header holds "name=value" pairs separated by "; ".
    size_t at = 0;
    // For "RSPREF=tablet; RSSESSION=s1" the first pair ends at 13 and does not match; the second
    // starts at 14, loses its leading space and is compared whole with the stored cookie.
    while (at <= sent.size()) {
        size_t end = sent.find(';', at);
        if (end == std::string::npos) end = sent.size();
        std::string pair = sent.substr(at, end - at);
        while (!pair.empty() && pair.front() == ' ')
            pair.erase(0, 1);
        if (pair == cookie_) return true;
        at = end + 1;
    }
    return false;
}

namespace {

// Gives ids one form whatever their JSON type: the number 7 and the string "7" both read as "7". A
// missing key or a value that is no object reads as an empty text.
std::string text(const json& object, const char* key)
{
    if (!object.is_object() || !object.contains(key)) return {};
    auto& value = object[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return value.dump();
}

bool sameId(const json& element, const char* key, const std::string& id)
{
    return text(element, key) == id;
}

// Reads "2026-01-01T20:00:00Z" and returns it unchanged: the service keeps the client's texts.
json answerElements(const std::vector<json>& elements, const char* deviceKey, const std::string& deviceId, bool filter)
{
    // Starts as an array, not a null value, so that a list without matches is sent as [].
    json list = json::array();
    for (auto& element : elements)
        if (!filter || sameId(element, deviceKey, deviceId)) list.push_back(element);
    return list;
}

}  // namespace

// Runs with lock_ held by answer(), so each request sees and changes the state in one step. The
// public setters and getters take lock_ themselves and must not be called from here. A path asked
// for with the wrong method falls through to the 404 at the end, except for the login, which gives
// 405.
DemoRemoteScheduler::Answer DemoRemoteScheduler::answerLocked(const Request& request)
{
    const std::string& path = request.path;
    // Comes before the session check, since it is the request that creates the session.
    if (path == "UserManager/Login") {
        if (request.method != "POST") return { 405, "", {} };
        json body = request.jsonBody();
        json user = body.is_object() && body.contains("user") ? body["user"] : json();
        if (text(user, "username") != userName_ || text(user, "password") != password_) return { 401, "", {} };
        // Each login replaces the cookie, so only the newest session is valid: after a second
        // login "RSSESSION=s2" is accepted and "RSSESSION=s1" is not.
        cookie_ = "RSSESSION=s" + std::to_string(++sessionCounter_);
        json reply = { { "user",
            { { "customerData",
                { { "isDVRServiceEnabled", dvr_ }, { "isRSDVRServiceEnabled", rsdvr_ },
                    { "isWHDVRServiceEnabled", whdvr_ } } } } } };
        // The attributes are added to the reply only. The stored cookie stays a bare "name=value",
        // which is what a client sends back and sessionValid() compares.
        return { 200, reply.dump(), { cookie_ + "; Path=/; HttpOnly", "RSPREF=tablet; Max-Age=3600" } };
    }
    // This service reports a missing or expired session as 413. Unknown paths get it too, before
    // they could get a 404.
    if (!sessionValid(request)) return { 413, "", {} };
    const bool post = request.method == "POST";
    json body = request.jsonBody();
    // Tells an absent parameter from an empty one: without deviceId the browse calls list
    // everything, while "deviceId=" filters by an empty id.
    auto query = [&](const char* key) -> std::optional<std::string> {
        auto found = request.query.find(key);
        if (found == request.query.end()) return std::nullopt;
        return found->second;
    };
    if (path == "UserManager/ListDVR" && !post)
        return { 200, json { { "stBs", { { "stb", recorders_ } } } }.dump(), {} };
    if (path == "UserManager/ListChannels" && !post)
        return { 200, json { { "channels", { { "channel", channels_ } } } }.dump(), {} };
    if (path == "ScheduleManager/BrowseRecordTasks" && !post) {
        auto device = query("deviceId");
        json list = answerElements(tasks_, "deviceId", device.value_or(""), bool(device));
        return { 200, json { { "recordTasks", { { "recordTask", list } } } }.dump(), {} };
    }
    if (path == "ContentManager/BrowseRecordedAssets" && !post) {
        auto device = query("deviceId");
        // Recorded assets spell the key "deviceID", tasks "deviceId"; the query parameter is
        // "deviceId" for both.
        json list = answerElements(assets_, "deviceID", device.value_or(""), bool(device));
        return { 200, json { { "recordings", { { "recording", list } } } }.dump(), {} };
    }
    if (path == "ScheduleManager/CreateRecordSchedule" && post) {
        json schedule = body.is_object() && body.contains("recordSchedule") ? body["recordSchedule"] : json();
        if (!schedule.is_object()) return { 400, "", {} };
        // Braced lists are evaluated from left to right, so both ids use the number just
        // incremented: after 4, the task gets id 5 and schedule "sch5".
        json task = {
            { "id", ++nextId_ },
            { "recordScheduleID", "sch" + std::to_string(nextId_) },
            { "title", schedule.value("title", "") },
            { "state", "IDLE.READY" },
            { "additionalStatusInfo", schedule.value("additionalStatusInfo", "") },
            { "deviceId", schedule.contains("deviceId") ? schedule["deviceId"] : json("WHDVR") },
        };
        // A range or id that is missing or no object leaves its key out of the task. Of a range
        // only its "start" is used.
        if (schedule.contains("matchingStartDateTimeRanges") && schedule["matchingStartDateTimeRanges"].is_object())
            task["taskStartDateTime"] = schedule["matchingStartDateTimeRanges"].value("start", "");
        if (schedule.contains("matchingDurationRanges") && schedule["matchingDurationRanges"].is_object())
            task["taskDuration"] = schedule["matchingDurationRanges"].value("start", json(0));
        if (schedule.contains("matchingChannelIds") && schedule["matchingChannelIds"].is_object())
            task["taskChannelId"] = schedule["matchingChannelIds"].value("id", json());
        if (schedule.contains("matchingId") && schedule["matchingId"].is_object())
            task["seriesId"] = schedule["matchingId"].value("id", json());
        // The conflict mark goes on a copy meant for the reply. A conflicting task is not stored,
        // though its id is used up, and the flag clears itself, so the next create succeeds.
        json replyTask = task;
        if (conflict_) {
            replyTask["conflicts"] = { { "conflict", { { "id", 1 } } } };
            conflict_ = false;
        } else {
            tasks_.push_back(task);
        }
        return { 200, json { { "recordTasks", { { "recordTask", json::array({ replyTask }) } } } }.dump(), {} };
    }
    // Returns how many elements were removed, which the callers turn into 200, or 404 for none.
    auto eraseWhere = [](std::vector<json>& list, const char* key, const std::string& id) {
        return std::erase_if(list, [&](const json& element) { return sameId(element, key, id); });
    };
    if (path == "ScheduleManager/DeleteRecordTask" && post) {
        json task = body.is_object() && body.contains("recordTask") ? body["recordTask"] : json();
        return { eraseWhere(tasks_, "id", text(task, "id")) ? 200 : 404, "", {} };
    }
    if (path == "ScheduleManager/DeleteRecordSchedule" && post) {
        json schedule = body.is_object() && body.contains("recordSchedule") ? body["recordSchedule"] : json();
        // The schedule's "id" is matched with the tasks' "recordScheduleID", so all tasks of that
        // schedule go at once.
        return { eraseWhere(tasks_, "recordScheduleID", text(schedule, "id")) ? 200 : 404, "", {} };
    }
    // Unlike the other deletes, this one is not a POST and takes its id from the query.
    if (path == "ContentManager/DeleteRecordedAsset" && !post) {
        return { eraseWhere(assets_, "id", query("objectId").value_or("")) ? 200 : 404, "", {} };
    }
    if ((path == "ScheduleManager/EnableRecordTask" || path == "ScheduleManager/DisableRecordTask") && post) {
        json task = body.is_object() && body.contains("recordTask") ? body["recordTask"] : json();
        const std::string id = text(task, "id");
        for (auto& stored : tasks_) {
            if (!sameId(stored, "id", id)) continue;
            // Only the first task with the id is changed; the new state shows in the next
            // BrowseRecordTasks.
            stored["state"] = path == "ScheduleManager/EnableRecordTask" ? "IDLE.READY" : "IDLE.ATRISK";
            return { 200, "", {} };
        }
        return { 404, "", {} };
    }
    return { 404, "", {} };
}

}  // namespace demo
