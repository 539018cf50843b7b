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

}  // namespace graphics
