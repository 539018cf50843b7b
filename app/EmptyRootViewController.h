#pragma once

#include <memory>

#include "ui/ViewController.h"

namespace ui {
class Label;
}

// The root screen's only tab while nobody is logged in, or when a login grants no tab: an empty
// screen with one message line, which the root screen fills (or empties). No behaviour of its own.
// Main thread.
class EmptyRootViewController : public ui::ViewController {
public:
    static std::shared_ptr<EmptyRootViewController> emptyRootViewController();

    // Loads the view when needed.
    ui::Label* msgLabel();
    void loadView() override;

private:
    EmptyRootViewController() = default;
    std::shared_ptr<ui::Label> msgLabel_;
};
