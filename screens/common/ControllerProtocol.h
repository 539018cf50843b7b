#pragma once

#include <memory>

namespace ui {
class View;
}

// The view lifecycle a tab screen forwards to the screen controller it hosts. A screen controller is
// a plain object with a view of its own, not a view controller: its host says when that view loads,
// appears and goes. Main thread.
class ControllerProtocol {
public:
    virtual ~ControllerProtocol() = default;
    virtual void viewDidLoad() = 0;
    virtual void viewDidUnload() = 0;
    virtual void viewDidAppear(bool animated) = 0;
    virtual void viewDidDisappear(bool animated) = 0;
    virtual void viewWillDisappear(bool animated) = 0;
    virtual void viewDidLayoutSubviews() = 0;
    virtual void didReceiveMemoryWarning() = 0;
    virtual std::shared_ptr<ui::View> view() const = 0;
    virtual void setView(std::shared_ptr<ui::View> view) = 0;
};
