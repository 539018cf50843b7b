#pragma once

#include <memory>
#include <string>

#include "ui/TableViewCell.h"

class MSEDeviceCellDelegate;
class MSEGenericDevice;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A row of the device list: the tablet itself (the own-device row: "MSE_THIS_DEVICE" over the
// tablet's own name) or a device of the household with its name and type icon. The icon shows the
// selected look on the companion's row, and on the own-device row while there is no companion.
// Main thread.
class UITableViewCellForMSEDevice : public ui::TableViewCell {
public:
    static inline const std::string kReuseIdentifier = "UITableViewCellForMSEDevice";
    // The index of the own-device row, and of a row whose device is no longer in the list.
    static constexpr int kOwnDeviceIndex = -1;
    static constexpr int kMissingDeviceIndex = -2;

    static std::shared_ptr<UITableViewCellForMSEDevice> uiTableViewCellForMSEDeviceWithDelegate(
        std::weak_ptr<MSEDeviceCellDelegate> delegate);
    // Puts the "ContentViewForMSEDeviceCell" views in the content view.
    UITableViewCellForMSEDevice(ui::TableViewCellStyle style, std::string reuseIdentifier);

    // The icon of a device (none: the tablet itself); empty for a type outside 1-6.
    static std::string getDeviceImageName(const MSEGenericDevice* device, bool isSelected);
    // Shows the device (none: the own-device row at kOwnDeviceIndex, a blank row at any other).
    void setupWithMSEDevice(const std::shared_ptr<MSEGenericDevice>& device, int index, bool isSelected);

    int deviceIndex() const { return deviceIndex_; }
    ui::Label& deviceName() const { return *deviceName_; }
    ui::Label& thisDeviceNameLine1() const { return *thisDeviceNameLine1_; }
    ui::Label& thisDeviceNameLine2() const { return *thisDeviceNameLine2_; }
    ui::ImageView& deviceType() const { return *deviceType_; }
    // The name of the icon shown; empty when none.
    const std::string& deviceImageName() const { return deviceImageName_; }

private:
    std::shared_ptr<ui::Label> deviceName_;
    std::shared_ptr<ui::Label> thisDeviceNameLine1_;
    std::shared_ptr<ui::Label> thisDeviceNameLine2_;
    std::shared_ptr<ui::ImageView> deviceType_;
    int deviceIndex_ = kMissingDeviceIndex;
    std::weak_ptr<MSEDeviceCellDelegate> delegate_;
    std::shared_ptr<ui::View> separatorLine_;
    std::string deviceImageName_;
};
