#pragma once

#include <string>

namespace ui {

// What a view that takes typed text offers the window while it is the first responder.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnPressed() = 0;
};

}  // namespace ui
