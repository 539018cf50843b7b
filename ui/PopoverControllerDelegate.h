#pragma once

namespace ui {

class PopoverController;

// Asked and told when the user closes a popover by tapping outside it (never when code dismisses it).
class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;
    virtual bool popoverControllerShouldDismissPopover(PopoverController& popover) { return true; }
    virtual void popoverControllerDidDismissPopover(PopoverController& popover) { }
};

}  // namespace ui
