#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

inline const std::string kDefaultRunLoopMode = "kCFRunLoopDefaultMode";
// Sources scheduled in the common modes run in every mode that is marked common: the default mode
// and the event-tracking mode.
inline const std::string kRunLoopCommonModes = "kCFRunLoopCommonModes";
inline const std::string kTrackingRunLoopMode = "UITrackingRunLoopMode";

class RunLoop;

// A timer of a run loop. The first fire is one interval after scheduling; a repeating timer then
// fires every interval (a late run loop skips missed fires rather than firing them in a burst).
class Timer : public std::enable_shared_from_this<Timer> {
public:
    void invalidate();
    bool isValid() const { return valid_.load(); }
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    double fireDate() const;

private:
    friend class RunLoop;
    Timer(double interval, bool repeats)
        : interval_(interval)
        , repeats_(repeats)
    {
    }
    const double interval_;
    const bool repeats_;
    std::atomic<bool> valid_ { true };
    std::weak_ptr<RunLoop> loop_;
    uint64_t sourceId_ = 0;
};

// The run loop of one thread: named modes, delayed performs that can be cancelled, timers.
// Scheduling (perform, timers, cancelling, wakeUp, stop) is thread-safe; running happens only on the
// owning thread. Everything reads Clock::current().
class RunLoop : public std::enable_shared_from_this<RunLoop> {
public:
    using Task = std::function<void()>;
    using PerformId = uint64_t;

    // The run loop of the calling thread, made on first use.
    static RunLoop& current();
    static std::shared_ptr<RunLoop> currentShared();
    // The run loop of the main thread (the thread that started the process).
    static RunLoop& main();
    static std::shared_ptr<RunLoop> mainShared();

    // Runs `task` once, `delay` seconds from now, when the loop runs in one of `modes`. A target
    // (any identity) and a tag allow cancelling by target, as "cancel previous perform requests".
    PerformId perform(Task task, double delay = 0, std::vector<std::string> modes = { kDefaultRunLoopMode },
        const void* target = nullptr, std::string tag = {});
    void cancel(PerformId id);
    // Cancels every pending perform of the target (all tags), or of the target with the tag.
    void cancelPerforms(const void* target);
    void cancelPerforms(const void* target, const std::string& tag);

    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire,
        std::vector<std::string> modes = { kRunLoopCommonModes });

    // Runs the sources of `mode` that are due, waiting for one until `deadline` (clock seconds) when
    // none is due. Returns whether it ran something. A deadline at or before now never waits.
    bool runMode(const std::string& mode, double deadline);
    // Runs the default mode until stop() is called.
    void run();
    void stop();
    // Wakes a waiting runMode so it looks at its sources again.
    void wakeUp();

    // The earliest due time of a source that runs in `mode`, or a negative number when none.
    double nextFireDate(const std::string& mode = kDefaultRunLoopMode) const;
    // Whether this loop belongs to the calling thread.
    bool isCurrent() const;

    // Called (on the scheduling thread) whenever a source is added or the clock changes; a host event
    // loop (the window's) installs one to be told to look at the run loop again.
    void setWakeHandler(std::function<void()> handler);

    // Wakes every live run loop (the manual clock calls it when advanced).
    static void wakeAll();

    ~RunLoop();

private:
    struct Source {
        uint64_t id;
        double due;
        uint64_t order;  // FIFO among sources due at the same time
        std::vector<std::string> modes;
        const void* target;
        std::string tag;
        Task task;  // for performs
        std::shared_ptr<Timer> timer;  // for timers
    };
    RunLoop();
    friend class Timer;
    static bool modeMatches(const std::vector<std::string>& modes, const std::string& mode);
    uint64_t add(Source source);
    void remove(uint64_t id);
    bool runOneDue(const std::string& mode);

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Source> sources_;  // guarded by lock_
    uint64_t nextId_ = 1;  // guarded by lock_
    uint64_t wakeCount_ = 0;  // guarded by lock_
    bool stopped_ = false;  // guarded by lock_
    std::function<void()> wakeHandler_;  // guarded by lock_
    std::thread::id owner_;
};

}  // namespace platform
