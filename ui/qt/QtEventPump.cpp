#include "ui/qt/QtEventPump.h"

#include <cstdlib>
#include <memory>

#include <QCoreApplication>

#include "graphics/qt/GuiApplication.h"
#include "platform/RunLoop.h"

namespace ui {

namespace {
int holders = 0;
bool hostRunning = false;
std::shared_ptr<platform::Timer> timer;
}  // namespace

void QtEventPump::retain()
{
    if (holders++ > 0) return;
    timer = platform::RunLoop::main().scheduleTimer(0.005, true, [](platform::Timer&) {
        if (!hostRunning && QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    });
}

void QtEventPump::release()
{
    if (holders == 0 || --holders > 0) return;
    if (timer) timer->invalidate();
    timer.reset();
}

void QtEventPump::setHostLoopRunning(bool running)
{
    hostRunning = running;
}

void QtEventPump::deleteApplicationBeforeQtStatics()
{
    // Exit handlers run in the reverse order of their registration, also against the destructors
    // of static objects made before: registered now, this one runs before them.
    std::atexit(graphics::endQtForExit);
}

}  // namespace ui
