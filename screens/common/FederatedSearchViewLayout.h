#pragma once

#include <memory>

#include "screens/common/ScreenControllerLayout.h"

namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui

// The views of the "FederatedSearchView" description beyond the shared ones.
struct FederatedSearchViewOutlets {
    ScreenControllerOutlets screen;
    std::shared_ptr<ui::Button> upLevelButton;  // in the content view's top left corner
    std::shared_ptr<ui::Label> searchResultsTitle;
    std::shared_ptr<ui::ScrollView> searchContainerView;  // the result rows, under the title
};

// The "FederatedSearchView" description: the search controller's view, the shared playback area
// above the content (searchResultView), which holds the up-level button, the title naming the
// searched text, the full-screen toggle and the scroll view of the result rows.
class FederatedSearchViewLayout {
public:
    static constexpr double kTitleLineHeight = 42;

    static constexpr graphics::Rect view = ScreenControllerLayout::view;
    static constexpr graphics::Rect contentView = ScreenControllerLayout::contentView;
    static constexpr graphics::Rect upLevelButton { 6, 4, 44, 38 };
    static constexpr graphics::Rect searchResultsTitle { 58, 0, 900, kTitleLineHeight };
    static constexpr graphics::Rect searchContainerView {
        0, kTitleLineHeight, contentView.size.width, contentView.size.height - kTitleLineHeight
    };

    static FederatedSearchViewOutlets load();
};
