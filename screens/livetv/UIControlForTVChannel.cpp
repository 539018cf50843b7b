/*
 * Lays out a channel cell once, in fractions of its frame, and then changes just its content and
 * colours. Number and call sign pass through screenText on their way to the labels. The logo and
 * the call sign share one place, and setChannelImage decides which of the two is visible. Playing
 * state is shown by colours alone and does not touch that choice.
 */
#include "screens/livetv/UIControlForTVChannel.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "shell/ScreenText.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

using ui::Color;
using ui::Rect;

UIControlForTVChannel::UIControlForTVChannel(const Rect& frame)
    : Control(frame)
    , internalView_(std::make_shared<ui::Control>())
    , channelNumberView_(std::make_shared<ui::Label>())
    , imageView_(std::make_shared<ui::ImageView>())
    , labelView_(std::make_shared<ui::Label>())
{
    // Read back from the base class, so the children follow the size the control really has.
    const Rect own = this->frame();
    const double w = own.width();
    const double h = own.height();
    internalView_->setFrame(Rect(0, 0, w, h));
    // The content and its three children take no touches; the screen's action belongs to the cell
    // itself.
    internalView_->setUserInteractionEnabled(false);
    internalView_->setClipsToBounds(true);
    internalView_->setBackgroundColor(Color::clearColor());

    channelNumberView_->setFrame(Rect(0.05 * w, 0.03 * h, 0.3 * w, 0.94 * h));
    channelNumberView_->setFont(ui::Font::boldSystemFont(17));
    channelNumberView_->setTextColor(Color::whiteColor());
    channelNumberView_->setTextAlignment(ui::TextAlignment::Center);
    channelNumberView_->setBackgroundColor(Color::clearColor());
    channelNumberView_->setUserInteractionEnabled(false);

    // In a cell 200 wide the number spans 10 to 70 and the call sign 80 to 170.
    const Rect callSign(0.4 * w, 0.03 * h, 0.45 * w, 0.94 * h);
    labelView_->setFrame(callSign);
    labelView_->setFont(ui::Font::boldSystemFont(14));
    labelView_->setTextColor(Color::whiteColor());
    labelView_->setTextAlignment(ui::TextAlignment::Center);
    labelView_->setBackgroundColor(Color::clearColor());
    labelView_->setUserInteractionEnabled(false);
    // Call sign and logo both start hidden. A call of setChannelImage, even without an image, is
    // what reveals one of them.
    labelView_->setHidden(true);

    // The logo: 70 x 40 in the middle of where the call sign goes.
    imageView_->setFrame(callSign.insetBy((callSign.width() - kLogoWidth) / 2, (callSign.height() - kLogoHeight) / 2));
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    imageView_->setUserInteractionEnabled(false);
    imageView_->setHidden(true);

    internalView_->addSubview(channelNumberView_);
    internalView_->addSubview(imageView_);
    internalView_->addSubview(labelView_);
    addSubview(internalView_);
}

void UIControlForTVChannel::setChannelTitle(const std::optional<std::string>& title)
{
    // No title becomes an empty text, so an earlier one does not linger.
    labelView_->setText(screenText(title.value_or("")));
}

void UIControlForTVChannel::setChannelNumberInView(const std::optional<std::string>& number)
{
    channelNumberView_->setText(screenText(number.value_or("")));
}

void UIControlForTVChannel::setChannelImage(const std::optional<graphics::Image>& image)
{
    // The stored image doubles as the state: while it is null, no logo has arrived and calls still
    // take effect.
    if (!imageView_->image().isNull()) return;  // the first logo stays
    const bool hasImage = image && !image->isNull();
    imageView_->setHidden(!hasImage);
    labelView_->setHidden(hasImage);
    // Without a logo a null image is stored, which keeps the check above open for a later one.
    imageView_->setImage(hasImage ? *image : graphics::Image());
}

void UIControlForTVChannel::markAsPlaying(bool playing)
{
    nowPlaying_ = playing;
    if (playing) {
        internalView_->setBackgroundColor(nowPlayingAndSelectedBackColor_);
        internalView_->setBorderColor(selectedBorderColor_);
        labelView_->setTextColor(nowPlayingTextColor_);
        // The visible darkening comes from the cell's own background, as the member colours used
        // on the content default to clear.
        setBackgroundColor(Color::blackColor().withAlpha(0.3));
    } else {
        internalView_->setBackgroundColor(backColor_);
        internalView_->setBorderColor(Color::clearColor());
        setBackgroundColor(Color::clearColor());
    }
    // Has to follow the branches, since it copies the background they have just set.
    labelView_->setBackgroundColor(internalView_->backgroundColor());
}

// The pointer is borrowed: it is good only while the view or another owner holds the cell. A cell
// whose index was never set answers to 0.
UIControlForTVChannel* findControlForChannelIndex(const ui::View& view, int channelIndex)
{
    for (const auto& sub : view.subviews())
        if (auto* cell = dynamic_cast<UIControlForTVChannel*>(sub.get()); cell && cell->channelIndex() == channelIndex)
            return cell;
    return nullptr;
}
