#include "graphics/qt/GuiApplication.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include <QGuiApplication>
#include <QThread>

#include "platform/MainThread.h"

namespace graphics {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Uses of the plugin loader share it; making or destroying the application waits for the uses to
// end and holds new ones back meanwhile, so that a steady stream of decodes cannot starve it.
class Lifetime {
public:
    bool beginUse()
    {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return !changing_; });
        if (ending_) return false;
        ++users_;
        return true;
    }

    void endUse()
    {
        std::lock_guard guard(lock_);
        if (--users_ == 0) changed_.notify_all();
    }

    template <typename Change>
    void change(bool ends, Change&& change)
    {
        {
            std::unique_lock guard(lock_);
            changed_.wait(guard, [this] { return !changing_; });
            changing_ = true;
            changed_.wait(guard, [this] { return users_ == 0; });
        }
        change();
        std::lock_guard guard(lock_);
        changing_ = false;
        ending_ = ending_ || ends;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int users_ = 0;
    bool changing_ = false;
    bool ending_ = false;
};

// Never destroyed: the last exit handler still uses it.
Lifetime& lifetime()
{
    static auto* instance = new Lifetime;
    return *instance;
}

}  // namespace

QtPluginUse::QtPluginUse()
    : usable_(lifetime().beginUse())
{
}

QtPluginUse::~QtPluginUse()
{
    if (usable_) lifetime().endUse();
}

void endQtForExit()
{
    lifetime().change(true, [] {
        QCoreApplication* app = QCoreApplication::instance();
        if (app && app->thread() == QThread::currentThread()) delete app;
    });
}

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
    QGuiApplication* app = nullptr;
    lifetime().change(false, [&] { app = new QGuiApplication(argc, argv); });
    // Made on the main thread, it goes with the process's static objects, so that the font
    // libraries are shut down cleanly; made elsewhere it is left: it can only be destroyed on the
    // thread that made it.
    if (platform::isMainThread()) std::atexit(endQtForExit);
    return app;
}

}  // namespace graphics
