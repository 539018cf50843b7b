#pragma once

#include <memory>

#include "graphics/Rect.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// The views of the "ContentViewForMSEDeviceActionCell" description: an action row's icon and name.
struct ContentViewForMSEDeviceActionCellOutlets {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::Label> actionName;
    std::shared_ptr<ui::ImageView> actionTypeImg;
};

// The frames of the description, in points, for a 60-point row of the 320-point list.
class ContentViewForMSEDeviceActionCellLayout {
public:
    static constexpr double kRowHeight = 60;

    static constexpr graphics::Rect view { 0, 0, 320, kRowHeight };
    static constexpr graphics::Rect actionTypeImg { 12, 10, 40, 40 };
    static constexpr graphics::Rect actionName { 64, 0, 240, kRowHeight };

    static ContentViewForMSEDeviceActionCellOutlets load();
};
