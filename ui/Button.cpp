/*
 * Resolves titles, colours and images stored per state to those of the current state and pushes
 * them into a child label and a child image view. The setters for these write a map and call
 * refresh, which updates both children and asks for layout and drawing. layoutSubviews then places
 * the children from what refresh left in them and does not go back to the maps. The background
 * image has no child view: draw looks it up on each call.
 */
#include "ui/Button.h"

#include <algorithm>

#include "graphics/ImageContext.h"

namespace ui {

Button::Button(Rect frame, ButtonType type)
    : Control(frame)
    , type_(type)
    , titleLabel_(std::make_shared<Label>())
    , imageView_(std::make_shared<ImageView>())
{
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(Font::boldSystemFont(type == ButtonType::RoundedRect ? 15 : 18));
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    imageView_->setContentMode(ContentMode::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    if (type == ButtonType::RoundedRect) {
        titleColors_[ControlStateNormal] = Color::fromBytes(50, 79, 133);
        titleColors_[ControlStateHighlighted] = Color::whiteColor();
        setBackgroundColor(Color::whiteColor());
        setCornerRadius(8);
        setBorderWidth(1);
        setBorderColor(Color::fromBytes(150, 150, 150));
    } else {
        titleColors_[ControlStateNormal] = Color::whiteColor();
    }
    // Gives the children their first text, alpha and hidden flags; with no title or image stored
    // yet, both start hidden.
    refresh();
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type)
{
    return std::make_shared<Button>(Rect {}, type);
}

// Tries the exact combination first, then single flags, then normal, and returns null if none is
// stored. With just a selected title (key 4) and state highlighted | selected (5), keys 5 and 1
// are missing, 2 is not in the state, and 4 matches. The pointer leads into the map, so it is good
// only while that entry exists.
template <class T> const T* Button::lookup(const std::map<unsigned, T>& values, unsigned state)
{
    if (auto it = values.find(state); it != values.end()) return &it->second;
    for (unsigned flag :
        { unsigned(ControlStateHighlighted), unsigned(ControlStateDisabled), unsigned(ControlStateSelected) }) {
        if (!(state & flag)) continue;
        if (auto it = values.find(flag); it != values.end()) return &it->second;
    }
    if (auto it = values.find(ControlStateNormal); it != values.end()) return &it->second;
    return nullptr;
}

void Button::setTitle(const std::string& title, unsigned state)
{
    titles_[state] = title;
    refresh();
}

void Button::setTitleColor(const Color& color, unsigned state)
{
    titleColors_[state] = color;
    refresh();
}

void Button::setImage(const Image& image, unsigned state)
{
    // A null image removes the entry, so the state falls back through lookup again; if stored, it
    // would be found first and hide the fallback.
    if (image.isNull())
        images_.erase(state);
    else
        images_[state] = image;
    refresh();
}

void Button::setBackgroundImage(const Image& image, unsigned state)
{
    if (image.isNull())
        backgrounds_.erase(state);
    else
        backgrounds_[state] = image;
    refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const
{
    if (auto* t = lookup(titles_, state)) return *t;
    return std::nullopt;
}

std::optional<Color> Button::titleColorForState(unsigned state) const
{
    if (auto* c = lookup(titleColors_, state)) return *c;
    return std::nullopt;
}

Image Button::imageForState(unsigned state) const
{
    auto* i = lookup(images_, state);
    return i ? *i : Image {};
}

Image Button::backgroundImageForState(unsigned state) const
{
    auto* i = lookup(backgrounds_, state);
    return i ? *i : Image {};
}

std::string Button::currentTitle() const
{
    return titleForState(state()).value_or("");
}

Color Button::currentTitleColor() const
{
    return titleColorForState(state()).value_or(Color::whiteColor());
}

Image Button::currentImage() const
{
    return imageForState(state());
}

Image Button::currentBackgroundImage() const
{
    return backgroundImageForState(state());
}

void Button::setContentEdgeInsets(const EdgeInsets& insets)
{
    contentInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets)
{
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets)
{
    imageInsets_ = insets;
    setNeedsLayout();
}

void Button::setEnabled(bool enabled)
{
    // The base class goes first because refresh reads the state it sets. Disabling also clears the
    // highlight there, and this one refresh picks up both changes.
    Control::setEnabled(enabled);
    refresh();
}

void Button::setSelected(bool selected)
{
    Control::setSelected(selected);
    refresh();
}

void Button::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    refresh();
}

void Button::refresh()
{
    titleLabel_->setText(currentTitle());
    Color color = currentTitleColor();
    // Without a colour of its own a disabled title is drawn faded.
    if (!isEnabled() && titleColors_.find(ControlStateDisabled) == titleColors_.end())
        color = color.withAlpha(color.alpha * 0.5);
    titleLabel_->setTextColor(color);
    Image image = currentImage();
    imageView_->setImage(image);
    bool dim = isHighlighted() && adjustsImageWhenHighlighted_ && type_ == ButtonType::Custom
        && images_.find(ControlStateHighlighted) == images_.end();
    imageView_->setAlpha(dim ? 0.6 : 1);
    imageView_->setHidden(image.isNull());
    titleLabel_->setHidden(titleLabel_->text().empty());
    // The fill is derived from the highlight on every refresh, so another background colour set on
    // a rounded button lasts only until the next one.
    if (type_ == ButtonType::RoundedRect)
        setBackgroundColor(isHighlighted() ? Color::fromBytes(30, 100, 230) : Color::whiteColor());
    setNeedsLayout();
    setNeedsDisplay();
}

void Button::layoutSubviews()
{
    Rect content = bounds().inset(contentInsets_);
    // When the insets leave a null rect, a zero-size one at the centre stands in for it, and the
    // image is then clamped to 0 x 0.
    if (content.isNull()) content = Rect(bounds().center(), Size {});
    Size imageSize = imageView_->isHidden() ? Size {} : imageView_->image().size();
    imageSize.width = std::min(imageSize.width, content.width());
    imageSize.height = std::min(imageSize.height, content.height());
    double titleWidth = 0;
    if (!titleLabel_->isHidden())
        titleWidth
            = std::min(titleLabel_->font().sizeOfText(titleLabel_->text()).width, content.width() - imageSize.width);
    // The pair is centred as one block: in content 100 wide starting at 0, an image of 20 and a
    // title of 50 give total 70 and x 15, so the image covers 15 to 35 and the title 35 to 85.
    double total = imageSize.width + titleWidth;
    double x = content.midX() - total / 2;
    Rect imageRect(x, content.midY() - imageSize.height / 2, imageSize.width, imageSize.height);
    imageView_->setFrame(imageRect.inset(imageInsets_).standardized());
    double lineHeight = titleLabel_->font().lineHeight();
    Rect titleRect(x + imageSize.width, content.midY() - lineHeight / 2, std::max(0.0, titleWidth), lineHeight);
    // Without an image the label gets the whole content width, and its centred alignment places
    // the text.
    if (imageSize.width == 0)
        titleRect = Rect(content.minX(), content.midY() - lineHeight / 2, content.width(), lineHeight);
    titleLabel_->setFrame(titleRect.inset(titleInsets_).standardized());
}

// The proposed size plays no part; the result is the natural size plus the content insets. An
// image of 20 x 20 and a title of 50 x 18 with insets of 10 on each side give 90 x 40.
Size Button::sizeThatFits(Size size) const
{
    Size image = imageView_->isHidden() ? Size {} : imageView_->image().size();
    Size title = titleLabel_->isHidden() ? Size {} : titleLabel_->font().sizeOfText(titleLabel_->text());
    return { image.width + title.width + contentInsets_.left + contentInsets_.right,
        std::max(image.height, title.height) + contentInsets_.top + contentInsets_.bottom };
}

void Button::draw(graphics::ImageContext& context, const Rect& rect)
{
    Image background = currentBackgroundImage();
    if (!background.isNull()) context.drawImage(background, bounds(), isEnabled() ? 1.0 : 0.5);
}

}  // namespace ui
