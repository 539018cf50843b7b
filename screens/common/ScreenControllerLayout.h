#pragma once

#include <memory>

#include "graphics/Rect.h"

namespace ui {
class Button;
class View;
}  // namespace ui

// The views every screen controller's description shares: the playback area above the content,
// the place of the detail panel beside the player, the content and its full-screen toggle.
struct ScreenControllerOutlets {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::View> playbackBackgroundView;
    std::shared_ptr<ui::View> detailInfoView;
    std::shared_ptr<ui::View> contentView;
    std::shared_ptr<ui::Button> toggleFullscreenMode;  // in the content view's top right corner
};

// The frames of the screen controllers' shared description, in points. The controller's view fills
// the tab screen's content area (1024 x 667); stacked back to front: playback area, detail panel,
// (the player, inserted when the screen appears), content.
class ScreenControllerLayout {
public:
    static constexpr double kPlaybackAreaHeight = 277;

    static constexpr graphics::Rect view { 0, 0, 1024, 667 };
    static constexpr graphics::Rect playbackBackgroundView { 0, 0, 1024, kPlaybackAreaHeight };
    static constexpr graphics::Rect player { 28, 0, 492, 276 };
    static constexpr graphics::Rect detailInfoView { 532, 0, 464, kPlaybackAreaHeight };
    static constexpr graphics::Rect contentView { 0, kPlaybackAreaHeight, 1024, 667 - kPlaybackAreaHeight };
    static constexpr graphics::Rect toggleFullscreenMode { 976, 6, 40, 30 };

    // Builds the views with these frames.
    static ScreenControllerOutlets load();
};
