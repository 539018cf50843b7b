#pragma once

namespace ui {

// Keeps Qt's events moving (media signals, queued calls) while no Qt event loop runs: as long as
// someone holds it, a timer of the main run loop lets Qt process its pending events every few
// milliseconds. A window host runs Qt's own loop and tells the pump to stand aside. Main thread.
class QtEventPump {
public:
    static void retain();
    static void release();
    static void setHostLoopRunning(bool running);

    // Deletes Qt's application at exit before Qt's own static state goes (windows register input
    // devices, media register their services: deleting the application after those are gone
    // crashes). Call when done with such state (a window host or a player is destroyed); each
    // later call moves the deletion earlier again.
    static void deleteApplicationBeforeQtStatics();
};

}  // namespace ui
