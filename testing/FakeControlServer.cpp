/*
 * Answers four POST routes on a loopback port from a thread of its own, logging each request on
 * arrival and again once its reply is filled in. A test scripts the replies from outside while
 * handlers run on the server's threads, so the shared state is guarded by lock_. Held handlers
 * sleep on changed_ until a release, a scripted answer, the time limit or shutdown lets them go
 * on.
 */
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "testing/FakeControlServer.h"

#include <chrono>

#include <nlohmann/json.hpp>

namespace qvtest {

namespace {
constexpr auto kLongestHold = std::chrono::seconds(30);  // a forgotten answer never hangs a run
}

FakeControlServer::FakeControlServer()
    : server_(std::make_unique<httplib::Server>())
{
    // Runs before any hold, so requests() already shows a call whose reply is still being held. It
    // takes lock_ itself, so handlers call it outside their own locked scope.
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
            // Waiting for the counter to move, not for the flag to clear, means a new hold cannot
            // trap an old request: with seen at 0, a release makes it 1, and the waiter leaves
            // even if holdRegister_ is true again by then.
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
            // Read after the hold ends, so devices set while the reply was held are in it.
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
            // A failing read returns before the wait: it uses up no scripted answer and is not
            // counted as waiting.
            if (failingReads_ > 0) {
                --failingReads_;
                response.status = failStatus_;
                // done takes lock_ again, so it must be released first.
                guard.unlock();
                done("read");
                return;
            }
            ++waitingReads_;
            mostReadsAtOnce_ = std::max(mostReadsAtOnce_, waitingReads_);
            changed_.notify_all();
            // One answer serves one read. If two reads wait and one answer arrives, both wake, but
            // the second finds the queue empty again and keeps waiting. On timeout or shutdown
            // with nothing queued, the reply is an empty payloadList.
            changed_.wait_for(guard, kLongestHold, [&] { return stopping_ || readsAtOnce_ || !readAnswers_.empty(); });
            --waitingReads_;
            if (!readAnswers_.empty()) {
                entries = std::move(readAnswers_.front());
                readAnswers_.erase(readAnswers_.begin());
            }
        }
        nlohmann::json list = nlohmann::json::array();
        // An entry { 3, "a" } becomes {"code":3,"payload":"a"}.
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
    // Binding before the thread starts means port_ is set by the time anything listens or asks for
    // the address.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::yield();
}

FakeControlServer::~FakeControlServer()
{
    // Held handlers must be let go first, or the join below could wait for them until kLongestHold
    // runs out.
    stopAll();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void FakeControlServer::stopAll()
{
    std::lock_guard guard(lock_);
    stopping_ = true;
    changed_.notify_all();
}

std::string FakeControlServer::baseAddress() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/mscs";
}

void FakeControlServer::setDevices(std::vector<Device> devices)
{
    std::lock_guard guard(lock_);
    devices_ = std::move(devices);
}

// Answers are used in the order they were queued. An empty list is still an answer and lets one
// read through.
void FakeControlServer::answerRead(std::vector<std::pair<int, std::string>> entries)
{
    std::lock_guard guard(lock_);
    readAnswers_.push_back(std::move(entries));
    changed_.notify_all();
}

// Replaces whatever count was left instead of adding to it.
void FakeControlServer::failReads(int count, int status)
{
    std::lock_guard guard(lock_);
    failingReads_ = count;
    failStatus_ = status;
}

// Queued answers are still used first; reads that find none get an empty list without waiting.
void FakeControlServer::setReadsAnswerAtOnce(bool atOnce)
{
    std::lock_guard guard(lock_);
    readsAtOnce_ = atOnce;
    changed_.notify_all();
}

// Passing false affects later requests only; one already held needs releaseRegister().
void FakeControlServer::holdRegister(bool hold)
{
    std::lock_guard guard(lock_);
    holdRegister_ = hold;
}

void FakeControlServer::releaseRegister()
{
    std::lock_guard guard(lock_);
    holdRegister_ = false;
    ++registerReleases_;
    changed_.notify_all();
}

void FakeControlServer::holdList(bool hold)
{
    std::lock_guard guard(lock_);
    holdList_ = hold;
}

void FakeControlServer::releaseList()
{
    std::lock_guard guard(lock_);
    holdList_ = false;
    ++listReleases_;
    changed_.notify_all();
}

// An empty call name selects every request, in order of arrival.
std::vector<FakeControlServer::Request> FakeControlServer::requests(const std::string& call) const
{
    std::lock_guard guard(lock_);
    std::vector<Request> out;
    for (auto& request : requests_) {
        if (call.empty() || request.call == call) out.push_back(request);
    }
    return out;
}

size_t FakeControlServer::count(const std::string& call) const
{
    return requests(call).size();
}

// Unlike count(), an empty name is not a wildcard here. A call that is counted but not yet
// answered is still in progress.
size_t FakeControlServer::answered(const std::string& call) const
{
    std::lock_guard guard(lock_);
    return size_t(std::count(answered_.begin(), answered_.end(), call));
}

size_t FakeControlServer::waitingReads() const
{
    std::lock_guard guard(lock_);
    return waitingReads_;
}

// A high-water mark: it stays up after the reads have been answered.
size_t FakeControlServer::mostReadsAtOnce() const
{
    std::lock_guard guard(lock_);
    return mostReadsAtOnce_;
}

}  // namespace qvtest
