#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace demo {

// The demo operator's multiscreen control server on 127.0.0.1 (plain HTTP, an ephemeral port unless
// given one), also the ground of the tests' fake: POST "register", "list", "read" and "write" under
// /mscs/ with JSON bodies. "list" answers the devices set; "read" is a long poll that stays open
// until its owner hands it entries, tells it to fail, or the server ends (it never holds longer
// than 30 s of real time). "register" can be held. Every request is recorded with its JSON body.
class DemoControlServer {
public:
    struct Device {
        std::string id;
        std::string name;
        std::string type;
    };
    struct Request {
        std::string call;  // "register", "list", "read" or "write"
        std::string body;
    };

    DemoControlServer();
    explicit DemoControlServer(int port);  // 0: an ephemeral port
    ~DemoControlServer();
    DemoControlServer(const DemoControlServer&) = delete;
    DemoControlServer& operator=(const DemoControlServer&) = delete;

    // "http://127.0.0.1:<port>/mscs": the address the back office hands out with the token.
    std::string baseAddress() const;

    void setDevices(std::vector<Device> devices);
    // Answers the oldest waiting read (or the next one) with these entries: code and payload text.
    void answerRead(std::vector<std::pair<int, std::string>> entries);
    // The next `count` reads answer with this status at once.
    void failReads(int count, int status = 500);
    // Reads answer at once with no entries.
    void setReadsAnswerAtOnce(bool atOnce);
    // Register requests wait until releaseRegister().
    void holdRegister(bool hold);
    void releaseRegister();
    // List requests wait until releaseList(), then answer the devices set at that time.
    void holdList(bool hold);
    void releaseList();

    std::vector<Request> requests(const std::string& call = {}) const;
    size_t count(const std::string& call) const;
    size_t answered(const std::string& call) const;  // requests whose reply has been sent
    size_t waitingReads() const;
    size_t mostReadsAtOnce() const;  // the most reads that were open at the same time
    // Answers every waiting and held request at once, and every later one without waiting.
    void stopAll();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Device> devices_;  // guarded by lock_
    std::vector<std::vector<std::pair<int, std::string>>> readAnswers_;  // guarded by lock_
    int failingReads_ = 0;  // guarded by lock_
    int failStatus_ = 500;  // guarded by lock_
    bool readsAtOnce_ = false;  // guarded by lock_
    bool holdRegister_ = false;  // guarded by lock_
    uint64_t registerReleases_ = 0;  // guarded by lock_
    bool holdList_ = false;  // guarded by lock_
    uint64_t listReleases_ = 0;  // guarded by lock_
    bool stopping_ = false;  // guarded by lock_
    std::vector<Request> requests_;  // guarded by lock_
    std::vector<std::string> answered_;  // guarded by lock_
    size_t waitingReads_ = 0;  // guarded by lock_
    size_t mostReadsAtOnce_ = 0;  // guarded by lock_
};

}  // namespace demo
