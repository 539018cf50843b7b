#pragma once

#include <memory>

#include <string>

#include "graphics/Rect.h"
#include "platform/Error.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class TextView;
class View;
}  // namespace ui

// The views of an on-demand detail popover (asset or bundle).
struct DetailPopoverOutlets {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::View> containerView;  // every detail view; hidden while loading or after an error
    std::shared_ptr<ui::ActivityIndicatorView> activityView;
    std::shared_ptr<ui::Label> errorMsgLabel;
    std::shared_ptr<ui::ImageView> posterView;
    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::Label> rating;  // asset only
    std::shared_ptr<ui::Label> duration;  // asset only
    std::shared_ptr<ui::Label> genres;  // asset only
    std::shared_ptr<ui::TextView> description;
    std::shared_ptr<ui::Button> playButton;
    std::shared_ptr<ui::Button> trailerButton;  // asset only
};

// The "VodAssetDetailView" and "VodBundleDetailView" descriptions: 600 x 370 points, the poster
// on the left with the buttons under it, the texts on the right.
class DetailPopoverLayout {
public:
    static constexpr double kWidth = 600;
    static constexpr double kHeight = 370;
    static constexpr double kPosterWidth = 128;
    static constexpr double kPosterHeight = 183;

    static DetailPopoverOutlets load(bool asset);
    // The text of a refused acquisition: the back office's own message when its reply has one,
    // else the general error text `fallback`.
    static std::string acquisitionErrorText(const platform::Error& error, const std::string& fallback);
    // Where the error label goes: the middle of the popover while nothing else shows, under the
    // texts while the detail stays shown.
    static void placeErrorLabel(ui::Label& label, bool withDetail);
};
