#pragma once

class QGuiApplication;

namespace graphics {

// The process's Qt GUI application, made on first need: fonts and text drawing need one.
//
// Answers the existing instance when there is one (the view toolkit makes its own for the window
// before anything draws, and this then reuses it). Otherwise it makes one on the calling thread,
// choosing the "offscreen" platform when QT_QPA_PLATFORM is unset and no display is named by
// DISPLAY or WAYLAND_DISPLAY. The instance lives until the process ends. Answers nothing when a
// plain (non-GUI) Qt application already exists. Safe to call from any thread.
QGuiApplication* ensureGuiApplication();

// Held while a thread uses Qt's plugin loader (image reading and writing). The loader reads the
// application's library paths, which making and destroying the application rewrite without a lock
// of their own: both wait for every use to end. Once the process has begun to end, the loader is
// not to be used at all (`usable()` answers false): worker threads may still be decoding pictures
// while Qt's own static objects are destroyed.
class QtPluginUse {
public:
    QtPluginUse();
    ~QtPluginUse();
    QtPluginUse(const QtPluginUse&) = delete;
    QtPluginUse& operator=(const QtPluginUse&) = delete;

    bool usable() const { return usable_; }

private:
    bool usable_ = false;
};

// For the exit handlers: waits for the uses of Qt's plugin loader to end, refuses any after, and
// destroys the application when it belongs to the calling thread.
void endQtForExit();

}  // namespace graphics
