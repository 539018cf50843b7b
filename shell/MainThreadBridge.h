#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "platform/RunLoop.h"

// The receiving end of a browser's callbacks for a screen, which lives on the main thread. The
// browser calls the bridge on its worker thread; the bridge keeps the browser alive, queues the call
// on the main run loop without waiting (a worker never blocks on the main thread), and there hands
// it to its target. Calls reach the target in the order the bridge received them; a call made on
// the main thread itself is queued behind the others too, never run inline.
//
// One bridge per browser a screen holds: the screen registers the bridge as the browser's delegate
// (the browser holds it weakly, the screen strongly) and calls `disconnect()` when it lets the
// browser go. From then on nothing more reaches the target, not even calls already queued, and the
// queued calls let go of the browser. The target is held weakly. A bridge that is dropped disconnects
// itself once its last holder (possibly a browser in the middle of a call) lets go; a screen that lets
// a browser go calls disconnect() rather than count on that.
//
// A screen that decides on the calling thread whether a call concerns it at all (a mode it keeps
// in an atomic field) gives the bridge an admission check: a call it refuses is not queued.
template <class Target> class MainThreadBridge {
public:
    using Admission = std::function<bool()>;

    explicit MainThreadBridge(std::weak_ptr<Target> target, Admission admit = {})
        : state_(std::make_shared<State>(std::move(target), std::move(admit)))
    {
    }
    virtual ~MainThreadBridge() { disconnect(); }
    MainThreadBridge(const MainThreadBridge&) = delete;
    MainThreadBridge& operator=(const MainThreadBridge&) = delete;

    // Nothing more reaches the target; any thread may call it.
    void disconnect()
    {
        state_->connected.store(false);
        platform::RunLoop::main().cancelPerforms(state_.get());
    }
    bool isConnected() const { return state_->connected.load(); }

protected:
    // Queues `deliver(target, browser)` for the main thread, holding the browser until then. A
    // browser already on its way out (no owner left) is not called back.
    template <class Browser, class Deliver> void forward(Browser& browser, Deliver deliver)
    {
        if (!admits()) return;
        std::shared_ptr<const void> kept = browser.weak_from_this().lock();
        if (!kept) return;
        queue([kept = std::move(kept), browser = &browser, deliver = std::move(deliver)](
                  Target& target) mutable { deliver(target, *browser); });
    }

    // Queues `deliver(target)` for the main thread (a call that names no browser).
    template <class Deliver> void forward(Deliver deliver)
    {
        if (!admits()) return;
        queue(std::move(deliver));
    }

    // The target now, or none (gone, or the bridge disconnected); for calls answered on the spot.
    std::shared_ptr<Target> connectedTarget() const
    {
        return state_->connected.load() ? state_->target.lock() : nullptr;
    }

private:
    struct State {
        State(std::weak_ptr<Target> t, Admission a)
            : target(std::move(t))
            , admit(std::move(a))
        {
        }
        const std::weak_ptr<Target> target;
        const Admission admit;
        std::atomic<bool> connected { true };
    };

    bool admits() const { return state_->connected.load() && (!state_->admit || state_->admit()); }

    template <class Deliver> void queue(Deliver deliver)
    {
        auto state = state_;
        const void* tag = state.get();
        platform::RunLoop::main().perform(
            [state = std::move(state), deliver = std::move(deliver)]() mutable {
                if (!state->connected.load()) return;
                if (auto target = state->target.lock()) deliver(*target);
            },
            0, { platform::kRunLoopCommonModes }, tag);
    }

    const std::shared_ptr<State> state_;
};
