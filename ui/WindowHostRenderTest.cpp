#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/MainThread.h"
#include "platform/RunLoop.h"
#include "ui/Window.h"
#include "ui/qt/WindowHost.h"
#include <thread>

using namespace ui;

// While a window is shown, Qt's loop runs the main run loop: a timer, and work handed over from
// another thread, both run (and the second ends the loop).
TEST(WindowHost, QtsEventLoopDrivesTheMainRunLoop)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 240));
    WindowHost host(window);
    host.show();
    bool timerRan = false;
    auto timer = platform::RunLoop::main().scheduleTimer(0.02, false, [&](platform::Timer&) {
        timerRan = true;
        std::thread([] { platform::onMainThread([] { QGuiApplication::quit(); }); }).detach();
    });
    EXPECT_EQ(host.exec(), 0);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(window->isKeyWindow());
}
