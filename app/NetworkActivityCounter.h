#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// Counts the back-office requests in flight from the request layer's activity notifications and
// keeps the activity indicator on exactly while the count went from 0 to 1 and has not come back
// to 0. The counting runs on the posting worker thread under the counter's own mutex; only the
// indicator change goes to the main thread (without waiting), with the count it was made for.
class NetworkActivityCounter : public std::enable_shared_from_this<NetworkActivityCounter> {
public:
    // Told on the main thread whether the indicator shows.
    using Indicator = std::function<void(bool visible)>;

    static std::shared_ptr<NetworkActivityCounter> networkActivityCounter(Indicator indicator);

    void networkActivityStarted();
    void networkActivityStopped();
    int32_t count() const;

    // Shows the indicator when the count handed over is 1, hides it otherwise. Main thread.
    void manageActivityIndicator(int32_t count);

private:
    explicit NetworkActivityCounter(Indicator indicator);
    // Queued on the main thread, held weakly: a counter gone by then changes nothing.
    void indicate(int32_t count);

    const Indicator indicator_;
    mutable std::mutex lock_;
    int32_t networkActivityCounter_ = 0;  // guarded by lock_
};
