#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform {

struct Notification {
    std::string name;
    const void* sender = nullptr;  // identity only; never dereferenced by the center
    Value userInfo;  // a dictionary, or null
};

// Removes its observer when destroyed or reset; after that returns the observer is never called
// again from the destroying thread, and a post already under way on another thread skips it.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&&) noexcept = default;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }
    void reset();
    explicit operator bool() const { return bool(entry_); }

private:
    friend class NotificationCenter;
    struct Entry;
    std::shared_ptr<Entry> entry_;
};

// Delivers notifications synchronously on the posting thread, to the observers in the order they
// registered; a post from inside an observer is delivered at once (nested). Thread-safe.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Observes `name` (empty: every name) from `sender` (null: any sender).
    [[nodiscard]] ObserverToken addObserver(std::string name, const void* sender, Handler handler);
    void post(const Notification& notification);
    void post(std::string name, const void* sender = nullptr, Value userInfo = {});

private:
    std::mutex lock_;
    std::vector<std::shared_ptr<ObserverToken::Entry>> observers_;  // guarded by lock_
    friend class ObserverToken;
    void remove(const std::shared_ptr<ObserverToken::Entry>& entry);
};

}  // namespace platform
