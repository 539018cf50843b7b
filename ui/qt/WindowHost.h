#pragma once

#include <functional>
#include <memory>

namespace ui {

class Window;

// Shows a toolkit window in a Qt window. A frame is painted when the window asks for one (damage,
// a copy or a layout mark) and every 1/60 s while animations run. The host keeps the picture the
// frames drew: a frame moves in it what the scroll views' copies say, draws only the damaged region,
// and in it only the views that reach into it, and Qt paints what changed from it. Mouse presses, moves, releases, the wheel (Control:
// pinch) and keys go into the tree. While the host exists Qt's event loop drives the main run
// loop: a wake handler and a timer for the next due time keep timers and main-thread work
// running. Main thread.
class WindowHost {
public:
    // The window's lifecycle as the application sees it: active while the window is shown (not
    // minimised, not hidden), inactive otherwise, and the end of the event loop. Focus moving to
    // another window is no change.
    enum class LifecycleEvent { DidBecomeActive, WillResignActive, WillTerminate };

    explicit WindowHost(std::shared_ptr<Window> window);
    ~WindowHost();

    void show();
    // Runs Qt's event loop until the window is closed; answers its exit code.
    int exec();
    void close();
    // Told each change between active and inactive, and WillTerminate once when the loop is about
    // to end (after a last WillResignActive when the window was active). Main thread.
    void setLifecycleHandler(std::function<void(LifecycleEvent)> handler);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
