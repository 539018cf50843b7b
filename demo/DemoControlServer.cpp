/*
 * Serves four POST calls on the HTTP library's threads while the owner steers the answers from its
 * own. Each handler records the request on arrival, may wait on changed_ for a release, an answer
 * or the stop, then fills in the reply and notes the call as answered. All state shared between
 * the two sides is guarded by lock_. The constructor returns once the server runs, and the
 * destructor frees waiting handlers before it joins the thread.
 */
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "demo/DemoControlServer.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace demo {

namespace {
constexpr auto kLongestHold = std::chrono::seconds(30);  // a forgotten answer never hangs a run
}

DemoControlServer::DemoControlServer()
    : DemoControlServer(0)
{
}

DemoControlServer::DemoControlServer(int port)
    : server_(std::make_unique<httplib::Server>())
{
    // The handlers hold copies of this and of done, since they outlive the constructor's locals.
    // Both take lock_ themselves, so they must be called without it.
    auto record = [this](const std::string& call, const httplib::Request& request) {
        std::lock_guard guard(lock_);
        requests_.push_back({ call, request.body });
    };
    auto done = [this](const std::string& call) {
        std::lock_guard guard(lock_);
        answered_.push_back(call);
    };
    server_->Post("/mscs/register", [this, record, done](const httplib::Request& request, httplib::Response& response) {
        record("register", request);
        {
            std::unique_lock guard(lock_);
            // The count seen on arrival tells a new release from an earlier one: a request that
            // saw 2 goes on at 3, even if the hold has been switched on again meanwhile.
            const uint64_t seen = registerReleases_;
            if (holdRegister_)
                changed_.wait_for(guard, kLongestHold, [&] { return stopping_ || registerReleases_ != seen; });
        }
        response.set_content("{}", "application/json");
        done("register");
    });
    server_->Post("/mscs/list", [this, record, done](const httplib::Request& request, httplib::Response& response) {
        record("list", request);
        nlohmann::json list = nlohmann::json::array();
        {
            std::unique_lock guard(lock_);
            const uint64_t seen = listReleases_;
            if (holdList_) changed_.wait_for(guard, kLongestHold, [&] { return stopping_ || listReleases_ != seen; });
            // Read after the wait and under the same lock, so devices set during a hold appear in
            // the answer.
            for (auto& device : devices_)
                list.push_back(
                    { { "deviceID", device.id }, { "deviceName", device.name }, { "deviceType", device.type } });
        }
        response.set_content(nlohmann::json { { "deviceIDList", list } }.dump(), "application/json");
        done("list");
    });
    server_->Post("/mscs/read", [this, record, done](const httplib::Request& request, httplib::Response& response) {
        record("read", request);
        std::vector<std::pair<int, std::string>> entries;
        {
            std::unique_lock guard(lock_);
            // Scripted failures come before queued answers and use none of them up; such a read is
            // not counted as waiting.
            if (failingReads_ > 0) {
                --failingReads_;
                response.status = failStatus_;
                // done() locks the same mutex, which is not recursive, so it has to be released
                // first.
                guard.unlock();
                done("read");
                return;
            }
            ++waitingReads_;
            mostReadsAtOnce_ = std::max(mostReadsAtOnce_, waitingReads_);
            changed_.notify_all();
            // Every waiting read wakes, but one queued answer serves one read: with two waiting
            // and one answerRead(), one takes it and the other finds the queue empty and waits on.
            changed_.wait_for(guard, kLongestHold, [&] { return stopping_ || readsAtOnce_ || !readAnswers_.empty(); });
            --waitingReads_;
            // After a timeout, a stop or an order to answer at once the queue may be empty; the
            // reply is then an empty payloadList.
            if (!readAnswers_.empty()) {
                entries = std::move(readAnswers_.front());
                readAnswers_.erase(readAnswers_.begin());
            }
        }
        nlohmann::json list = nlohmann::json::array();
        for (auto& [code, payload] : entries)
            list.push_back({ { "code", code }, { "payload", payload } });
        response.set_content(nlohmann::json { { "payloadList", list } }.dump(), "application/json");
        done("read");
    });
    server_->Post("/mscs/write", [record, done](const httplib::Request& request, httplib::Response& response) {
        record("write", request);
        response.set_content("{}", "application/json");
        done("write");
    });
    // A given port is kept if it can be bound and becomes -1 if not; otherwise the library returns
    // the port it picked.
    port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1) : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("demo control server: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Once this ends, the address can be used, and stop() has a running server to act on.
    while (!server_->is_running())
        std::this_thread::yield();
}

DemoControlServer::~DemoControlServer()
{
    // Handlers still waiting would otherwise hold up the join for as long as kLongestHold.
    stopAll();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

// Nothing resets the flag, so waits stay off from here on, but the server goes on answering until
// it is destroyed.
void DemoControlServer::stopAll()
{
    std::lock_guard guard(lock_);
    stopping_ = true;
    changed_.notify_all();
}

std::string DemoControlServer::baseAddress() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/mscs";
}

void DemoControlServer::setDevices(std::vector<Device> devices)
{
    std::lock_guard guard(lock_);
    devices_ = std::move(devices);
}

// An answer given while no read is open stays queued, and the next read that is not made to fail
// takes it without waiting.
void DemoControlServer::answerRead(std::vector<std::pair<int, std::string>> entries)
{
    std::lock_guard guard(lock_);
    readAnswers_.push_back(std::move(entries));
    changed_.notify_all();
}

// Sets the count rather than adding to it. Reads already waiting are not touched, since the count
// is checked on arrival: after failReads(2) the next two fail and the third waits.
void DemoControlServer::failReads(int count, int status)
{
    std::lock_guard guard(lock_);
    failingReads_ = count;
    failStatus_ = status;
}

void DemoControlServer::setReadsAnswerAtOnce(bool atOnce)
{
    std::lock_guard guard(lock_);
    readsAtOnce_ = atOnce;
    changed_.notify_all();
}

// Concerns requests that arrive later. Passing false does not let go of those already waiting;
// only a release, the stop or the time limit does.
void DemoControlServer::holdRegister(bool hold)
{
    std::lock_guard guard(lock_);
    holdRegister_ = hold;
}

// Ends the hold for later requests and, through the raised count, for those waiting now.
void DemoControlServer::releaseRegister()
{
    std::lock_guard guard(lock_);
    holdRegister_ = false;
    ++registerReleases_;
    changed_.notify_all();
}

void DemoControlServer::holdList(bool hold)
{
    std::lock_guard guard(lock_);
    holdList_ = hold;
}

void DemoControlServer::releaseList()
{
    std::lock_guard guard(lock_);
    holdList_ = false;
    ++listReleases_;
    changed_.notify_all();
}

// An empty call selects every request. The result is a copy, so the caller can read it while more
// arrive.
std::vector<DemoControlServer::Request> DemoControlServer::requests(const std::string& call) const
{
    std::lock_guard guard(lock_);
    std::vector<Request> out;
    for (auto& request : requests_) {
        if (call.empty() || request.call == call) out.push_back(request);
    }
    return out;
}

// Takes no lock itself because requests() does. An empty call counts all requests here, whereas
// answered() compares names exactly and gives 0 for it.
size_t DemoControlServer::count(const std::string& call) const
{
    return requests(call).size();
}

size_t DemoControlServer::answered(const std::string& call) const
{
    std::lock_guard guard(lock_);
    return size_t(std::count(answered_.begin(), answered_.end(), call));
}

size_t DemoControlServer::waitingReads() const
{
    std::lock_guard guard(lock_);
    return waitingReads_;
}

// A high mark over the server's whole life; it does not fall when reads end.
size_t DemoControlServer::mostReadsAtOnce() const
{
    std::lock_guard guard(lock_);
    return mostReadsAtOnce_;
}

}  // namespace demo
