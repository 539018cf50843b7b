/*
 * Logs the offending change before abort ends the process without unwinding.
 */
#include "ui/MainThreadCheck.h"

#include <cstdlib>

#include "platform/Log.h"

namespace ui {

void viewChangedOffMainThread(const char* what)
{
    platform::log("view tree changed off the main thread: %s", what);
    std::abort();
}

}  // namespace ui
