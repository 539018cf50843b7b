#pragma once

#include <memory>

#include "screens/common/ScreenControllerLayout.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

// The views of the on-demand category area, inside the content view (`vodCategoryView`).
struct VideoOnDemandWithSubCategoryViewOutlets {
    ScreenControllerOutlets screen;
    std::shared_ptr<ui::ImageView> categoryBackgroundView;  // the chosen root category's branding
    std::shared_ptr<ui::View> rootCategoryView;  // holds the root-category strip
    std::shared_ptr<ui::ImageView> rootCategoriesBackgroundView;
    std::shared_ptr<ui::Button> upNavigationBtn;
    std::shared_ptr<ui::Label> navigationPath;
    std::shared_ptr<ui::View> vodCategoryContentView;  // holds the gallery scroll view
    std::shared_ptr<ui::Label> errorMsgLabel;
};

// The "VideoOnDemandWithSubCategoryView" description: the shared playback area above the category
// area, whose top line holds the root-category strip (or, below the root level, the up button and
// the path) and whose rest the gallery rows fill. Frames in points, inside the content view.
class VideoOnDemandWithSubCategoryViewLayout {
public:
    static constexpr graphics::Rect view = ScreenControllerLayout::view;
    static constexpr graphics::Rect contentView = ScreenControllerLayout::contentView;
    static constexpr double kTopLineHeight = 46;
    // Stops short of the full-screen toggle in the top right corner.
    static constexpr graphics::Rect rootCategoryView { 0, 0, 968, kTopLineHeight };
    static constexpr graphics::Rect upNavigationBtn { 6, 4, 44, 38 };
    static constexpr graphics::Rect navigationPath { 58, 0, 900, kTopLineHeight };
    static constexpr graphics::Rect vodCategoryContentView {
        0, kTopLineHeight, 1024, contentView.size.height - kTopLineHeight
    };

    static VideoOnDemandWithSubCategoryViewOutlets load();
};
