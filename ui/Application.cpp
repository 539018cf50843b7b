/*
 * Keeps one shared record of windows, the key window, the first responder and a counted touch
 * guard; windows are held as raw pointers, so windowDestroyed has to run before such a pointer
 * goes stale.
 */
#include "ui/Application.h"

#include <algorithm>

#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

Application& Application::shared()
{
    static Application application;
    return application;
}

void Application::beginIgnoringInteractionEvents()
{
    ++ignoreCount_;
}

void Application::endIgnoringInteractionEvents()
{
    if (ignoreCount_ > 0) --ignoreCount_;
}

Window* Application::keyWindow() const
{
    return keyWindow_;
}

void Application::setKeyWindow(Window* window)
{
    keyWindow_ = window;
    // Making a known window key again leaves its place in the list, and null only clears the key
    // window.
    if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end()) windows_.push_back(window);
}

std::vector<Window*> Application::windows() const
{
    return windows_;
}

void Application::windowDestroyed(Window* window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    // The list is already without the window here, so back() cannot return the one going away.
    if (keyWindow_ == window) keyWindow_ = windows_.empty() ? nullptr : windows_.back();
}

View* Application::firstResponder() const
{
    auto locked = firstResponder_.lock();
    return locked.get();  // the window tree keeps it alive
}

void Application::setFirstResponder(std::weak_ptr<View> responder)
{
    firstResponder_ = std::move(responder);
}

}  // namespace ui
