#pragma once

#include <cstddef>
#include <string>

namespace ui {

class TextField;

// Asked and told about the editing of a text field. Every call has a default that allows.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& field) { return true; }
    virtual void textFieldDidBeginEditing(TextField& field) { }
    virtual bool textFieldShouldEndEditing(TextField& field) { return true; }
    virtual void textFieldDidEndEditing(TextField& field) { }
    // The bytes [location, location + length) of the text are to become `replacement`.
    virtual bool textFieldShouldChangeCharacters(
        TextField& field, size_t location, size_t length, const std::string& replacement)
    {
        return true;
    }
    virtual bool textFieldShouldReturn(TextField& field) { return true; }
};

}  // namespace ui
