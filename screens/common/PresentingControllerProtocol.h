#pragma once

namespace ui {
class ViewController;
}

// What a screen shown in a popover asks of the screen that presented it. Main thread.
class PresentingControllerProtocol {
public:
    virtual ~PresentingControllerProtocol() = default;
    // The screen asks to be closed; the presenter closes its popover and lets the screen go.
    virtual void requestDissmisOfViewController(ui::ViewController& controller) = 0;
};
