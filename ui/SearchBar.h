#pragma once

#include <memory>
#include <string>

#include "graphics/Image.h"
#include "ui/SearchBarDelegate.h"
#include "ui/View.h"

namespace ui {

class Button;
class TextField;
class TextFieldDelegate;

// A search field with an optional cancel button. Return in the field is the search button (the
// field stays first responder: the delegate decides); the cancel button tells the delegate.
class SearchBar : public View {
public:
    explicit SearchBar(Rect frame = {});

    std::string text() const;
    void setText(const std::string& text);
    std::string placeholder() const;
    void setPlaceholder(const std::string& placeholder);
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows);
    const graphics::Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const graphics::Image& image);
    void setSearchFieldBackgroundImage(const graphics::Image& image, unsigned state);

    std::weak_ptr<SearchBarDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

    TextField& searchField() { return *field_; }
    Button& cancelButton() { return *cancel_; }

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isEditing() const;

    void layoutSubviews() override;
    void draw(graphics::ImageContext& context, const Rect& rect) override;

private:
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    std::weak_ptr<SearchBarDelegate> delegate_;
    std::shared_ptr<TextFieldDelegate> gate_;  // the field's delegate, asking ours
    bool showsCancelButton_ = false;
    graphics::Image backgroundImage_;
    graphics::Image fieldBackground_;
};

}  // namespace ui
