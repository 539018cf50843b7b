#include "graphics/qt/GuiApplication.h"

#include <cstdlib>
#include <mutex>

#include <QGuiApplication>

#include "platform/MainThread.h"

namespace graphics {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

QGuiApplication* ensureGuiApplication()
{
    static std::mutex lock;
    std::lock_guard guard(lock);
    if (QCoreApplication* existing = QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(existing);
    if (!isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt keeps references to both for the application's lifetime.
    static int argc = 1;
    static char name[] = "quorvel";
    static char* argv[] = { name, nullptr };
    auto* app = new QGuiApplication(argc, argv);
    // Made on the main thread, it goes with the process's static objects, so that the font
    // libraries are shut down cleanly; made elsewhere it is left: it can only be destroyed on the
    // thread that made it.
    if (platform::isMainThread()) std::atexit([] { delete QCoreApplication::instance(); });
    return app;
}

}  // namespace graphics
