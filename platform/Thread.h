#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {

// A named long-lived thread with its own run loop. The body receives the thread and should return
// when isCancelled() turns true. Destroying a Thread object cancels and joins it (never from the
// thread itself: then it is detached).
class Thread {
public:
    static std::shared_ptr<Thread> start(std::string name, std::function<void(Thread&)> body);
    // A one-shot background thread that runs `body` and ends; nobody joins it.
    static void detach(std::string name, std::function<void()> body);

    ~Thread();
    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }
    bool isFinished() const { return finished_.load(); }
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
    const std::string& name() const { return name_; }
    // Waits for the body to return. Does nothing when called from the thread itself.
    void join();

    // The name of the calling thread ("main" for the main thread), as given at start.
    static std::string currentName();

private:
    explicit Thread(std::string name)
        : name_(std::move(name))
    {
    }
    std::string name_;
    std::atomic<bool> cancelled_ { false };
    std::atomic<bool> finished_ { false };
    std::thread thread_;
};

}  // namespace platform
