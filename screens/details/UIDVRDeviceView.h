#pragma once

#include <memory>

#include "ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class RSDevice;

// The tile of one recorder in the programme detail's device picker: the icon by recorder type,
// state and selection over the recorder's name (DVRDeviceTileContent). Main thread.
class UIDVRDeviceView : public ui::View {
public:
    UIDVRDeviceView(const ui::Rect& frame, std::shared_ptr<RSDevice> device);

    void updateDevice(std::shared_ptr<RSDevice> device);
    void updateSelected(bool selected);

    const std::shared_ptr<ui::ImageView>& dvrImage() const { return dvrImage_; }
    const std::shared_ptr<ui::Label>& dvrName() const { return dvrName_; }
    const std::shared_ptr<RSDevice>& dvrDevice() const { return dvrDevice_; }
    bool isSelected() const { return isSelected_; }
    // The name of the icon shown; empty: none.
    const std::string& iconName() const { return iconName_; }

private:
    void show();

    std::shared_ptr<ui::ImageView> dvrImage_;
    std::shared_ptr<ui::Label> dvrName_;
    std::shared_ptr<RSDevice> dvrDevice_;
    bool isSelected_ = false;
    std::string iconName_;
};
