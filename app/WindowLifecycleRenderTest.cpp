/*
 * Checks that a window host reports a single activation however often it is shown and a single
 * resignation however often it is closed, comparing the list of events after the calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "testing/MainLoopPump.h"
#include "ui/Window.h"
#include "ui/qt/WindowHost.h"

namespace {

using Event = ui::WindowHost::LifecycleEvent;

TEST(WindowLifecycle, ShowingIsActivationAndClosingIsDeactivationOnce)
{
    auto window = std::make_shared<ui::Window>(ui::Rect { 0, 0, 320, 240 });
    // Declared outside the host's block because the handler holds a reference to it and must not
    // outlast it.
    std::vector<Event> events;
    {
        ui::WindowHost host(window);
        host.setLifecycleHandler([&](Event event) { events.push_back(event); });
        host.show();
        EXPECT_EQ(events, (std::vector<Event> { Event::DidBecomeActive }));
        host.show();  // shown again: no second activation from the host
        EXPECT_EQ(events, (std::vector<Event> { Event::DidBecomeActive }));
        host.close();
        EXPECT_EQ(events, (std::vector<Event> { Event::DidBecomeActive, Event::WillResignActive }));
        host.close();
        EXPECT_EQ(events.size(), 2u);
    }
    qvtest::drainMainLoop();
}

}  // namespace
