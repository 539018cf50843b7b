#pragma once

#include <memory>

#include "graphics/Rect.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// The views of the "ContentViewForMSEDeviceCell" description: a device row's type icon, the
// device's name, the two lines of the own-device row and the line under the row.
struct ContentViewForMSEDeviceCellOutlets {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::Label> deviceName;
    std::shared_ptr<ui::Label> thisDeviceNameLine1;
    std::shared_ptr<ui::Label> thisDeviceNameLine2;
    std::shared_ptr<ui::ImageView> deviceType;
    std::shared_ptr<ui::View> separatorLine;
};

// The frames of the description, in points, for a 60-point row of the 320-point list; the
// disclosure indicator takes the row's last 30 points.
class ContentViewForMSEDeviceCellLayout {
public:
    static constexpr double kRowHeight = 60;

    static constexpr graphics::Rect view { 0, 0, 320, kRowHeight };
    static constexpr graphics::Rect deviceType { 12, 10, 40, 40 };
    static constexpr graphics::Rect deviceName { 64, 0, 222, kRowHeight };
    static constexpr graphics::Rect thisDeviceNameLine1 { 64, 9, 222, 22 };
    static constexpr graphics::Rect thisDeviceNameLine2 { 64, 31, 222, 20 };
    static constexpr graphics::Rect separatorLine { 0, kRowHeight - 1, 320, 1 };

    static ContentViewForMSEDeviceCellOutlets load();
};
