/*
 * Builds the views of a detail popover and supplies the text and place of its error message. The
 * root view holds three siblings: the container with all the detail, the activity indicator and
 * the error label. Container and label start hidden, and as siblings each can be shown without the
 * others. After a failure, acquisitionErrorText finds the words and placeErrorLabel puts the label
 * where it suits what is visible.
 */
#include "screens/details/DetailPopoverLayout.h"

#include "graphics/Font.h"
#include "shell/ScreenText.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/View.h"

namespace {

std::shared_ptr<ui::Label> label(const ui::Rect& frame, const graphics::Font& font, const ui::Color& color)
{
    auto l = std::make_shared<ui::Label>(frame);
    l->setFont(font);
    l->setTextColor(color);
    l->setBackgroundColor(ui::Color::clearColor());
    return l;
}

std::shared_ptr<ui::Button> button(const ui::Rect& frame)
{
    auto b = std::make_shared<ui::Button>(frame);
    b->setBackgroundColor(ui::Color { 0.12, 0.42, 0.78, 1 });
    b->setTitleColor(ui::Color::whiteColor());
    b->setTitleColor(ui::Color { 0.65, 0.68, 0.74, 1 }, ui::ControlStateDisabled);
    b->titleLabel().setFont(graphics::Font::boldSystemFont(17));
    // A long title shrinks from 17 points, but not below the minimum of 14 set next.
    b->titleLabel().setAdjustsFontSizeToFitWidth(true);
    b->titleLabel().setMinimumFontSize(14);
    return b;
}

}  // namespace

DetailPopoverOutlets DetailPopoverLayout::load(bool asset)
{
    const ui::Color text { 0.92, 0.93, 0.95, 1 };
    const ui::Color muted { 0.68, 0.71, 0.77, 1 };
    DetailPopoverOutlets o;
    o.view = ui::View::make(ui::Rect(0, 0, kWidth, kHeight));
    o.view->setBackgroundColor(ui::Color { 0.1, 0.11, 0.14, 1 });
    o.view->setClipsToBounds(true);

    o.containerView = ui::View::make(ui::Rect(0, 0, kWidth, kHeight));
    // Hides all the detail views at once, as they are its children; whoever fills them has to show
    // the container.
    o.containerView->setHidden(true);
    o.view->addSubview(o.containerView);

    o.posterView = std::make_shared<ui::ImageView>(ui::Rect(20, 20, kPosterWidth, kPosterHeight));
    o.posterView->setContentMode(ui::ContentMode::ScaleAspectFit);
    o.containerView->addSubview(o.posterView);

    o.playButton = button(ui::Rect(20, 218, kPosterWidth, 40));
    o.containerView->addSubview(o.playButton);
    // Without an asset the trailer button and the three labels below stay null, so users of the
    // outlets must test them.
    if (asset) {
        o.trailerButton = button(ui::Rect(20, 270, kPosterWidth, 40));
        o.containerView->addSubview(o.trailerButton);
    }

    const double x = 168;
    // Leaves a margin of 20 points to the right of the text column.
    const double w = kWidth - x - 20;
    o.title = label(ui::Rect(x, 16, w, 28), graphics::Font::boldSystemFont(20), text);
    o.containerView->addSubview(o.title);
    double y = 48;
    if (asset) {
        o.rating = label(ui::Rect(x, y, w, 20), graphics::Font::systemFont(14), muted);
        o.containerView->addSubview(o.rating);
        o.duration = label(ui::Rect(x, y + 22, w, 20), graphics::Font::systemFont(14), muted);
        o.containerView->addSubview(o.duration);
        o.genres = label(ui::Rect(x, y + 44, w, 20), graphics::Font::systemFont(14), muted);
        o.containerView->addSubview(o.genres);
        // The rows start at 48, 70 and 92 and are 20 high, so the last ends at 112; the
        // description then starts at 120, 8 points lower.
        y += 72;
    }
    // The text view insets its text: its box reaches out by the inset so that the text lines up with
    // the labels above.
    const double inset = ui::TextView::kTextInset;
    // Subtracting y makes the box end 16 points above the bottom edge in both variants; the asset
    // variant just has a shorter one.
    o.description = std::make_shared<ui::TextView>(ui::Rect(x - inset, y, w + 2 * inset, kHeight - y - 16));
    o.description->setTextColor(text);
    o.description->setBackgroundColor(ui::Color::clearColor());
    o.containerView->addSubview(o.description);

    o.activityView = std::make_shared<ui::ActivityIndicatorView>();
    // Half of 36 is 18, which centres the square in the popover.
    o.activityView->setFrame(ui::Rect(kWidth / 2 - 18, kHeight / 2 - 18, 36, 36));
    o.view->addSubview(o.activityView);

    o.errorMsgLabel = label(ui::Rect(40, kHeight / 2 - 30, kWidth - 80, 60), graphics::Font::systemFont(17), text);
    o.errorMsgLabel->setTextAlignment(ui::TextAlignment::Center);
    o.errorMsgLabel->setNumberOfLines(2);
    o.errorMsgLabel->setHidden(true);
    o.view->addSubview(o.errorMsgLabel);
    return o;
}

// Prefers the message in the reply attached to the error; the fallback is used when the reply, the
// message element or its text is missing.
std::string DetailPopoverLayout::acquisitionErrorText(const platform::Error& error, const std::string& fallback)
{
    auto it = error.userInfo.find("purchaseErrorResponse");
    const auto* body = it == error.userInfo.end() ? nullptr : it->second.data();
    if (!body) return fallback;
    const std::string reply(body->begin(), body->end());
    const auto open = reply.find("<message>");
    // A missing opening tag makes this npos as well, so the single test below covers both tags.
    const auto close = open == std::string::npos ? open : reply.find("</message>", open);
    if (close == std::string::npos) return fallback;
    // The opening tag is 9 characters long: with it at 5 and the closing tag at 20, the text is
    // the 6 characters from 14.
    std::string message = screenText(reply.substr(open + 9, close - open - 9));
    return message.empty() ? fallback : message;
}

void DetailPopoverLayout::placeErrorLabel(ui::Label& label, bool withDetail)
{
    // With detail showing, the label sits in the text column and ends 16 points above the bottom,
    // level with the description's end. Otherwise it takes the centred frame that load() gives it,
    // so the two places must be changed together.
    label.setFrame(withDetail ? ui::Rect(168, kHeight - 64, kWidth - 188, 48)
                              : ui::Rect(40, kHeight / 2 - 30, kWidth - 80, 60));
    label.setTextAlignment(withDetail ? ui::TextAlignment::Left : ui::TextAlignment::Center);
}
