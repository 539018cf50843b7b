#pragma once

namespace ui {

// What the application object knows of the program's delegate: nothing but its identity. The layers
// above ask it for the interface they need with dynamic_cast (the shell's AppDelegateProtocol).
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
};

}  // namespace ui
