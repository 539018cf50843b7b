#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace demo {

// The demo operator's remote-scheduler web service on 127.0.0.1 (an ephemeral port unless given
// one), also the ground of the tests' fake: it logs users in with a session cookie, holds
// recorders, channels, record tasks and recorded assets in memory, answers every request kind in
// the service's JSON, records each request, and injects faults. Thread-safe: requests are served
// on the server's own threads.
class DemoRemoteScheduler {
public:
    struct Request {
        std::string method;
        std::string path;  // "UserManager/Login", without the leading "/"
        std::string target;  // path and query exactly as sent
        std::map<std::string, std::string> query;  // decoded values
        std::multimap<std::string, std::string> headers;
        std::string body;
        std::string header(const std::string& name) const;
        nlohmann::json jsonBody() const;  // null when the body is not JSON
    };
    // A canned answer that replaces the service's own for a path.
    struct Fault {
        int status = 200;
        std::string body;  // sent as it stands
        double delaySeconds = 0;  // real time, before answering
        bool gzip = false;  // the body goes out gzip-compressed, with "Content-Encoding: gzip"
    };

    DemoRemoteScheduler();
    explicit DemoRemoteScheduler(int port);  // 0: an ephemeral port
    ~DemoRemoteScheduler();
    DemoRemoteScheduler(const DemoRemoteScheduler&) = delete;
    DemoRemoteScheduler& operator=(const DemoRemoteScheduler&) = delete;

    // "http://127.0.0.1:<port>/": the remote-scheduler address to give the client.
    std::string baseURL() const;
    int port() const { return port_; }
    // Closes the port: every later connection is refused (a transport failure).
    void closePort();

    // Account and service flags of the login reply.
    void setAccount(std::string userName, std::string password);
    void setServiceFlags(bool dvr, bool rsdvr, bool whdvr);
    // The value sent as "stBs" → "stb" and "channels" → "channel" (an object or an array).
    void setRecorders(nlohmann::json stb);
    void setChannels(nlohmann::json channel);
    // Stored elements ("recordTask" and "recording" objects), answered as an array, filtered by
    // recorder ("deviceId", "deviceID") unless the browse names none.
    void addRecordTask(nlohmann::json task);
    void addRecordedAsset(nlohmann::json asset);
    nlohmann::json recordTasks() const;
    nlohmann::json recordedAssets() const;
    // Ends the current session: requests with its cookie get 413 until the next login.
    void expireSession();
    // The next create reply names a conflict.
    void setConflictOnCreate(bool conflict);
    // Answers the next `times` requests of `path` (negative: all of them) with the fault.
    void injectFault(const std::string& path, Fault fault, int times = 1);
    void clearFaults();
    // A real-time pause before every answer of `path`.
    void setDelay(const std::string& path, double seconds);

    std::vector<Request> requests() const;
    std::vector<Request> requestsFor(const std::string& path) const;
    size_t requestCount(const std::string& path) const { return requestsFor(path).size(); }
    // The largest number of requests that were being answered at the same moment.
    int maxConcurrentRequests() const { return maxConcurrent_.load(); }
    std::string currentCookie() const;

private:
    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::string> setCookies;
        bool gzip = false;
    };
    Answer answer(const Request& request);
    Answer answerLocked(const Request& request);
    bool sessionValid(const Request& request) const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> inFlight_ { 0 };
    std::atomic<int> maxConcurrent_ { 0 };

    mutable std::mutex lock_;
    std::string userName_ = "user";  // guarded by lock_ (and every field below)
    std::string password_ = "secret";
    bool dvr_ = true, rsdvr_ = true, whdvr_ = false;
    nlohmann::json recorders_ = nlohmann::json::array();
    nlohmann::json channels_ = nlohmann::json::array();
    std::vector<nlohmann::json> tasks_;
    std::vector<nlohmann::json> assets_;
    int sessionCounter_ = 0;
    std::string cookie_;  // "RSSESSION=<n>" of the current session, empty when none
    bool conflict_ = false;
    int nextId_ = 1000;
    std::map<std::string, std::deque<std::pair<Fault, int>>> faults_;
    std::map<std::string, double> delays_;
    std::vector<Request> requests_;
};

}  // namespace demo
