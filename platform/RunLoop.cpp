/*
 * Runs delayed tasks and timers from a per-thread list of sources. perform() and scheduleTimer()
 * both add a source with a due time and a list of modes; runMode() executes the due sources that
 * match its mode, or sleeps until the next due time, the deadline or a wake. lock_ guards the
 * sources, so other threads can add, cancel and wake. Tasks and wake handlers are called with it
 * released, so they can call back into the loop. wakeCount_ lets the sleeper tell a real wake from
 * a spurious one.
 */
#include "platform/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/Clock.h"
#include "platform/MainThread.h"

namespace platform {

namespace {

// Guards the registry, whose weak pointers let wakeAll() reach the loops without keeping them
// alive.
std::mutex gRegistryLock;
std::vector<std::weak_ptr<RunLoop>>& registry()
{
    // Never destroyed, like the main loop below: threads may still schedule work while the process exits.
    static auto* loops = new std::vector<std::weak_ptr<RunLoop>>;
    return *loops;
}

thread_local std::shared_ptr<RunLoop> tCurrentLoop;

}  // namespace

RunLoop::RunLoop()
    : owner_(std::this_thread::get_id())
{
}

RunLoop::~RunLoop() = default;

std::shared_ptr<RunLoop> RunLoop::mainShared()
{
    static auto* mainLoop = new std::shared_ptr<RunLoop>([] {
        std::shared_ptr<RunLoop> loop(new RunLoop());
        loop->owner_ = mainThreadId();
        std::lock_guard guard(gRegistryLock);
        registry().push_back(loop);
        return loop;
    }());
    return *mainLoop;
}

RunLoop& RunLoop::main()
{
    return *mainShared();
}

std::shared_ptr<RunLoop> RunLoop::currentShared()
{
    if (isMainThread()) return mainShared();
    if (!tCurrentLoop) {
        tCurrentLoop.reset(new RunLoop());
        std::lock_guard guard(gRegistryLock);
        auto& loops = registry();
        std::erase_if(loops, [](const std::weak_ptr<RunLoop>& w) { return w.expired(); });
        loops.push_back(tCurrentLoop);
    }
    return tCurrentLoop;
}

RunLoop& RunLoop::current()
{
    return *currentShared();
}

bool RunLoop::isCurrent() const
{
    return std::this_thread::get_id() == owner_;
}

void RunLoop::wakeAll()
{
    std::vector<std::shared_ptr<RunLoop>> loops;
    {
        std::lock_guard guard(gRegistryLock);
        for (auto& w : registry()) {
            if (auto loop = w.lock()) loops.push_back(std::move(loop));
        }
    }
    // The strong references keep the loops alive here, and the registry lock is already released
    // because a wake handler may run code that takes it.
    for (auto& loop : loops)
        loop->wakeUp();
}

bool RunLoop::modeMatches(const std::vector<std::string>& modes, const std::string& mode)
{
    for (auto& m : modes) {
        if (m == mode) return true;
        // A source in the common modes matches the default and tracking modes but no custom one.
        // The reverse does not hold: running in the common mode itself matches only sources that
        // list it by name.
        if (m == kRunLoopCommonModes && (mode == kDefaultRunLoopMode || mode == kTrackingRunLoopMode)) return true;
    }
    return false;
}

uint64_t RunLoop::add(Source source)
{
    std::function<void()> handler;
    uint64_t id;
    {
        std::lock_guard guard(lock_);
        id = source.id = nextId_++;
        source.order = id;
        sources_.push_back(std::move(source));
        ++wakeCount_;
        handler = wakeHandler_;
        changed_.notify_all();  // under the lock: the loop may be destroyed as soon as it is released
    }
    if (handler) handler();
    return id;
}

void RunLoop::remove(uint64_t id)
{
    std::lock_guard guard(lock_);
    std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

RunLoop::PerformId RunLoop::perform(
    Task task, double delay, std::vector<std::string> modes, const void* target, std::string tag)
{
    Source s;
    // A negative delay counts as zero, and even then the task waits for a pass of the loop instead
    // of running here.
    s.due = Clock::current().now() + std::max(0.0, delay);
    s.modes = std::move(modes);
    s.target = target;
    s.tag = std::move(tag);
    s.task = std::move(task);
    return add(std::move(s));
}

void RunLoop::cancel(PerformId id)
{
    remove(id);
}

void RunLoop::cancelPerforms(const void* target)
{
    std::lock_guard guard(lock_);
    // Timers are left alone; they end through Timer::invalidate().
    std::erase_if(sources_, [target](const Source& s) { return !s.timer && s.target == target; });
}

void RunLoop::cancelPerforms(const void* target, const std::string& tag)
{
    std::lock_guard guard(lock_);
    std::erase_if(sources_, [&](const Source& s) { return !s.timer && s.target == target && s.tag == tag; });
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(
    double interval, bool repeats, std::function<void(Timer&)> fire, std::vector<std::string> modes)
{
    auto timer = std::shared_ptr<Timer>(new Timer(std::max(0.0, interval), repeats));
    timer->loop_ = weak_from_this();
    Source s;
    s.due = Clock::current().now() + timer->interval_;
    s.modes = std::move(modes);
    s.target = timer.get();
    s.timer = timer;
    s.task = [fire = std::move(fire), weak = std::weak_ptr<Timer>(timer)] {
        if (auto t = weak.lock()) fire(*t);
    };
    timer->sourceId_ = add(std::move(s));
    return timer;
}

void Timer::invalidate()
{
    // The exchange lets only one call remove the source. A one-shot timer is marked invalid when
    // it comes due and is run, so a later call does nothing.
    if (!valid_.exchange(false)) return;
    if (auto loop = loop_.lock()) loop->remove(sourceId_);
}

double Timer::fireDate() const
{
    auto loop = loop_.lock();
    if (!loop) return -1;
    std::lock_guard guard(loop->lock_);
    for (auto& s : loop->sources_) {
        if (s.id == sourceId_) return s.due;
    }
    return -1;
}

double RunLoop::nextFireDate(const std::string& mode) const
{
    std::lock_guard guard(lock_);
    double next = -1;
    for (auto& s : sources_) {
        if (modeMatches(s.modes, mode) && (next < 0 || s.due < next)) next = s.due;
    }
    return next;
}

bool RunLoop::runOneDue(const std::string& mode)
{
    // Runs the sources that are due when the pass starts, earliest first; a source scheduled while
    // the pass runs waits for the next pass, so a perform that re-arms itself cannot spin.
    std::vector<std::pair<double, uint64_t>> due;
    const double now = Clock::current().now();
    {
        std::lock_guard guard(lock_);
        for (auto& s : sources_) {
            if (s.due <= now && modeMatches(s.modes, mode)) due.emplace_back(s.due, s.order);
        }
    }
    if (due.empty()) return false;
    // Sorts by due time, then by order, so sources due at the same moment run in the order they
    // were added.
    std::sort(due.begin(), due.end());
    bool ran = false;
    for (auto& [when, order] : due) {
        Task task;
        {
            std::lock_guard guard(lock_);
            // Looked up again by order, since sources_ may have changed while the previous task
            // ran without the lock.
            auto found = std::find_if(
                sources_.begin(), sources_.end(), [order = order](const Source& s) { return s.order == order; });
            if (found == sources_.end()) continue;  // cancelled by an earlier source of this pass
            task = found->task;
            if (found->timer && found->timer->repeats_ && found->timer->isValid()) {
                // The floor keeps a zero interval from being due again at once and from giving
                // fmod() a zero divisor.
                double interval = std::max(found->timer->interval_, 1e-3);
                double next = found->due + interval;
                // Skips missed firings but stays on the original grid. Due at 1.0 with interval 2
                // and now at 6.5: next is 3.0, already past; fmod(5.5, 2) is 1.5, so next becomes
                // 6.5 + 2 - 1.5 = 7.0.
                if (next <= now) next = now + interval - std::fmod(now - found->due, interval);
                found->due = next;
            } else {
                if (found->timer) found->timer->valid_.store(false);
                sources_.erase(found);
            }
        }
        ran = true;
        task();
    }
    return ran;
}

bool RunLoop::runMode(const std::string& mode, double deadline)
{
    for (;;) {
        if (runOneDue(mode)) return true;
        auto clock = Clock::currentShared();
        std::unique_lock guard(lock_);
        const double now = clock->now();
        if (now >= deadline || stopped_) return false;
        double next = -1;
        for (auto& s : sources_) {
            if (modeMatches(s.modes, mode) && (next < 0 || s.due < next)) next = s.due;
        }
        // A source was added or came due after the pass above, so another pass runs instead of a
        // sleep.
        if (next >= 0 && next <= now) continue;
        const uint64_t seen = wakeCount_;
        auto woken = [&] { return wakeCount_ != seen || stopped_; };
        double until = next >= 0 ? std::min(next, deadline) : deadline;
        // Real time passing does not move a manual clock, and an infinite limit cannot be
        // converted to a wait duration, so only a wake or a stop ends this wait.
        if (clock->isManual() || std::isinf(until)) {
            changed_.wait(guard, woken);
        } else {
            // The cap keeps the conversion to nanoseconds in range; waking early costs nothing but
            // another check.
            auto wait = std::chrono::duration<double>(std::min(until - now, 86400.0));
            changed_.wait_for(guard, std::chrono::duration_cast<std::chrono::nanoseconds>(wait), woken);
        }
    }
}

void RunLoop::run()
{
    for (;;) {
        {
            std::lock_guard guard(lock_);
            // The flag is consumed here and not in runMode(), so a stop() made before run() makes
            // that run() return at once.
            if (stopped_) {
                stopped_ = false;
                return;
            }
        }
        runMode(kDefaultRunLoopMode, std::numeric_limits<double>::infinity());
    }
}

void RunLoop::stop()
{
    {
        std::lock_guard guard(lock_);
        stopped_ = true;
        ++wakeCount_;
        changed_.notify_all();
    }
}

void RunLoop::wakeUp()
{
    std::function<void()> handler;
    {
        std::lock_guard guard(lock_);
        ++wakeCount_;
        handler = wakeHandler_;
        changed_.notify_all();
    }
    if (handler) handler();
}

void RunLoop::setWakeHandler(std::function<void()> handler)
{
    std::lock_guard guard(lock_);
    wakeHandler_ = std::move(handler);
}

}  // namespace platform
