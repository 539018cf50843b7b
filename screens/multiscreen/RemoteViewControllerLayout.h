#pragma once

#include <array>
#include <memory>

#include "graphics/Rect.h"

namespace ui {
class Button;
class ImageView;
class SwipeGestureRecognizer;
class TapGestureRecognizer;
class View;
}  // namespace ui

// The views of the "RemoteViewController" description: the pad area (the key pad and the touch pad
// in one place, one of them shown) above the function keys, and the gesture surface of the touch
// pad with its six recognisers (not yet wired to any action).
struct RemoteViewControllerOutlets {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::View> centerView;
    std::shared_ptr<ui::View> keyPadView;
    std::shared_ptr<ui::View> touchPadView;
    std::shared_ptr<ui::ImageView> gestureView;
    std::shared_ptr<ui::View> bottomView;
    std::shared_ptr<ui::TapGestureRecognizer> singleTapGesture;
    std::shared_ptr<ui::TapGestureRecognizer> doubleTapGesture;
    std::shared_ptr<ui::SwipeGestureRecognizer> swipeLeftGesture;
    std::shared_ptr<ui::SwipeGestureRecognizer> swipeRightGesture;
    std::shared_ptr<ui::SwipeGestureRecognizer> swipeUpGesture;
    std::shared_ptr<ui::SwipeGestureRecognizer> swipeDownGesture;
};

// The frames of the description, in points, for the 327 x 500 popover. The key pad holds the digits
// 1 to 9 (tags 211-219) in three rows and OK, 0 and Del (220-222) below them; the function keys
// (200-210) and the pad switch (1000) stand in the bottom view in three rows whose heights are 45,
// 80 and 80 points: the description gives their x, width and height, the screen sets their y from the
// bottom view's height. The touch pad shows first, with the switch not selected.
class RemoteViewControllerLayout {
public:
    static constexpr graphics::Rect view { 0, 0, 327, 500 };
    static constexpr graphics::Rect centerView { 0, 0, 327, 240 };
    static constexpr graphics::Rect keyPadView { 0, 0, 327, 240 };
    static constexpr graphics::Rect touchPadView { 0, 0, 327, 240 };
    static constexpr graphics::Rect gestureView { 13.5, 8, 300, 224 };
    static constexpr graphics::Rect bottomView { 0, 240, 327, 260 };

    // The key pad's keys: four rows of three.
    static constexpr graphics::Size padKey { 92, 50 };
    static constexpr std::array<double, 3> padColumns { 13.5, 117.5, 221.5 };
    static constexpr std::array<double, 4> padRows { 8, 66, 124, 182 };

    // The function keys: four columns under the key pad's three, as wide in all; the first row 45
    // points high, the other two 80.
    static constexpr std::array<double, 4> functionColumns { 13.5, 90.5, 167.5, 244.5 };
    static constexpr double functionKeyWidth = 69;
    static constexpr double colourKeyHeight = 45;
    static constexpr double functionKeyHeight = 80;

    // Builds the views, the keys (tagged, without images) and the recognisers.
    static RemoteViewControllerOutlets load();
};
