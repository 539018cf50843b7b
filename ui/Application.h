#pragma once

#include <memory>
#include <vector>

#include "ui/ApplicationDelegate.h"

namespace ui {

class ApplicationDelegate;
class View;
class Window;

// The application object of the toolkit: the key window, the first responder and the counted
// guard that makes the whole application ignore touches (every begin needs its end). Main thread.
class Application {
public:
    static Application& shared();

    void beginIgnoringInteractionEvents();
    // An end without a matching begin is ignored.
    void endIgnoringInteractionEvents();
    bool isIgnoringInteractionEvents() const { return ignoreCount_ > 0; }

    Window* keyWindow() const;
    void setKeyWindow(Window* window);
    // Windows in the order they were made key and visible for the first time.
    std::vector<Window*> windows() const;
    void windowDestroyed(Window* window);

    View* firstResponder() const;
    void setFirstResponder(std::weak_ptr<View> responder);

    // The program's delegate, held weakly: it registers itself when it starts, and screens take it
    // from here. Nothing before that, or once it has gone.
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    Application() = default;
    int ignoreCount_ = 0;
    Window* keyWindow_ = nullptr;
    std::vector<Window*> windows_;
    std::weak_ptr<View> firstResponder_;
    std::weak_ptr<ApplicationDelegate> delegate_;
};

}  // namespace ui
