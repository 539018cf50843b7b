/*
 * Fills one row of the device list with views loaded from a layout. The factory makes the cell and
 * stores the delegate, and the constructor takes over the loaded labels and icon, so setup runs on
 * a finished cell as often as it is reused. Setup clears the row, then writes either the device's
 * name or the two lines for the tablet itself. A static helper turns the device type into an icon
 * name, which is kept beside the image.
 */
#include "screens/multiscreen/UITableViewCellForMSEDevice.h"

#include "multiscreen/MSEGenericDevice.h"
#include "platform/DeviceFacts.h"
#include "screens/common/ScreenImage.h"
#include "screens/multiscreen/ContentViewForMSEDeviceCellLayout.h"
#include "shell/Localized.h"
#include "shell/ScreenText.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

std::shared_ptr<UITableViewCellForMSEDevice> UITableViewCellForMSEDevice::uiTableViewCellForMSEDeviceWithDelegate(
    std::weak_ptr<MSEDeviceCellDelegate> delegate)
{
    auto cell = std::make_shared<UITableViewCellForMSEDevice>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->delegate_ = std::move(delegate);
    return cell;
}

UITableViewCellForMSEDevice::UITableViewCellForMSEDevice(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    auto o = ContentViewForMSEDeviceCellLayout::load();
    o.view->setFrame(contentView().frame());
    contentView().addSubview(o.view);
    // Setup and the accessors use these pointers without a null check, so the layout must deliver
    // each of them.
    deviceName_ = std::move(o.deviceName);
    thisDeviceNameLine1_ = std::move(o.thisDeviceNameLine1);
    thisDeviceNameLine2_ = std::move(o.thisDeviceNameLine2);
    deviceType_ = std::move(o.deviceType);
    separatorLine_ = std::move(o.separatorLine);
}

std::string UITableViewCellForMSEDevice::getDeviceImageName(const MSEGenericDevice* device, bool isSelected)
{
    std::string name;
    // A null device takes the iPad case, so null with isSelected true gives "mse_ipad_selected".
    switch (device ? device->deviceType() : kMSEDeviceTypeIPad) {
    case kMSEDeviceTypeSTB:
        name = "mse_stb";
        break;
    case kMSEDeviceTypePC:
        name = "mse_pc";
        break;
    case kMSEDeviceTypeIPad:
        name = "mse_ipad";
        break;
    case kMSEDeviceTypeIPhone:
        name = "mse_iphone";
        break;
    case kMSEDeviceTypeAndroidTablet:
        name = "mse_androidtablet";
        break;
    case kMSEDeviceTypeAndroidPhone:
        name = "mse_androidphone";
        break;
    default:
        // Returning before the suffix is added keeps the name empty; "_selected" alone would pass
        // for an icon name.
        return {};
    }
    return isSelected ? name + "_selected" : name;
}

void UITableViewCellForMSEDevice::setupWithMSEDevice(
    const std::shared_ptr<MSEGenericDevice>& device, int index, bool isSelected)
{
    deviceIndex_ = index;
    // A reused cell still holds its last content, and each form below fills only some of the
    // labels, so everything is emptied first.
    deviceName_->setText({});
    thisDeviceNameLine1_->setText({});
    thisDeviceNameLine2_->setText({});
    deviceType_->setImage({});
    deviceImageName_.clear();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);

    if (device) {
        deviceName_->setText(screenText(device->deviceName()));
        deviceImageName_ = getDeviceImageName(device.get(), isSelected);
    } else if (index == kOwnDeviceIndex) {
        deviceImageName_ = getDeviceImageName(nullptr, isSelected);
        thisDeviceNameLine1_->setText(localized("MSE_THIS_DEVICE"));
        thisDeviceNameLine2_->setText(screenText(platform::DeviceFacts::name()));
    }
    if (!deviceImageName_.empty()) deviceType_->setImage(screens::screenImage(deviceImageName_));
}
