#pragma once

#include "platform/MainThread.h"

// Views belong to the main thread. Where this is on (builds with assertions: the debug, asan and
// tsan presets), every change to a view tree checks that it runs there and otherwise ends the
// process with a message naming the change, so a screen that changes views from a worker's callback
// fails its tests at once instead of racing. Builds without assertions (RelWithDebInfo, Release)
// check nothing; define QV_CHECK_MAIN_THREAD to 1 or 0 to choose otherwise.
#ifndef QV_CHECK_MAIN_THREAD
#ifdef NDEBUG
#define QV_CHECK_MAIN_THREAD 0
#else
#define QV_CHECK_MAIN_THREAD 1
#endif
#endif

namespace ui {

inline constexpr bool kChecksMainThread = QV_CHECK_MAIN_THREAD != 0;

// Logs "view tree changed off the main thread: <what>" and aborts.
[[noreturn]] void viewChangedOffMainThread(const char* what);

inline void assertMainThread([[maybe_unused]] const char* what)
{
#if QV_CHECK_MAIN_THREAD
    if (!platform::isMainThread()) viewChangedOffMainThread(what);
#endif
}

}  // namespace ui
