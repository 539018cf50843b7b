#pragma once

#include <memory>

#include "graphics/Rect.h"

namespace ui {
class TableView;
class View;
}  // namespace ui

// The views of the "MSEDevicesViewController" description, and of "MSEDeviceActionsViewController",
// which looks the same: a list of 60-point rows filling the 320 x 320 popover content under the
// navigation bar.
struct MSEDevicesViewControllerOutlets {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::TableView> table;
};

class MSEDevicesViewControllerLayout {
public:
    static constexpr graphics::Size kPopoverContentSize { 320, 320 };
    static constexpr double kRowHeight = 60;

    static constexpr graphics::Rect view { 0, 0, 320, 320 };
    static constexpr graphics::Rect table { 0, 0, 320, 320 };

    static MSEDevicesViewControllerOutlets load();
};
