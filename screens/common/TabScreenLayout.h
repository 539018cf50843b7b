#pragma once

#include <memory>

#include "graphics/Rect.h"

namespace ui {
class Button;
class ImageView;
class Label;
class SearchBar;
class View;
}  // namespace ui

// The views of a tab screen's description: the background, the holder of everything else (moved
// while the movie player shows its own full screen), the top bar with the operator logo, the kind
// of what plays, the search field and the two multiscreen buttons, the content area and the
// overlay that catches taps while the search field is edited.
struct TabScreenOutlets {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::ImageView> providerBG;
    std::shared_ptr<ui::View> holderView;
    std::shared_ptr<ui::View> contentView;
    std::shared_ptr<ui::Button> overlayArea;  // null on a screen without a search field
    std::shared_ptr<ui::View> topBar;
    std::shared_ptr<ui::ImageView> providerLogo;
    std::shared_ptr<ui::Label> contetnTypeTitle;
    std::shared_ptr<ui::SearchBar> searchBar;  // null on a screen without a search field
    std::shared_ptr<ui::Button> mseBtn;
    std::shared_ptr<ui::Button> remoteBtn;
};

// The frames the four tab screens' descriptions share, in points, for a 1024 x 768 screen above the
// 49-pt tab bar. The parental lock button takes (0, 0, 45, 45) of the top bar; the bar's other items
// share its centre line.
class TabScreenLayout {
public:
    static constexpr double kTopBarHeight = 52;

    static constexpr graphics::Rect view { 0, 0, 1024, 719 };
    static constexpr graphics::Rect providerBG { 0, 0, 1024, 719 };
    static constexpr graphics::Rect holderView { 0, 0, 1024, 719 };
    static constexpr graphics::Rect contentView { 0, kTopBarHeight, 1024, 719 - kTopBarHeight };
    static constexpr graphics::Rect overlayArea { 0, 0, 1024, 719 };
    static constexpr graphics::Rect topBar { 0, 0, 1024, kTopBarHeight };
    static constexpr graphics::Rect deviceLockBtn { 0, 0, 45, 45 };
    static constexpr graphics::Rect providerLogo { 56, 4, 150, 37 };
    static constexpr graphics::Rect contetnTypeTitle { 222, 11, 220, 24 };
    static constexpr graphics::Rect searchBar { 520, 3, 290, 39 };
    static constexpr graphics::Rect mseBtn { 822, 3, 140, 39 };
    static constexpr graphics::Rect remoteBtn { 970, 3, 44, 39 };

    // Builds the views, with or without the search field and its overlay.
    static TabScreenOutlets load(bool withSearchBar);
};
