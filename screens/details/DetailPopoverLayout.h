#pragma once

#include <memory>

#include "graphics/Rect.h"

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
};
