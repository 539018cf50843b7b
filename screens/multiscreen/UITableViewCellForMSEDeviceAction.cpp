/*
 * Fills one row of a device's action list with a title and an icon. The factory stores the
 * delegate and the constructor takes over the layout's views; setup then maps the action number to
 * a title key and an icon name. Select has a fixed icon, while pull and push build theirs from a
 * word for the device type.
 */
#include "screens/multiscreen/UITableViewCellForMSEDeviceAction.h"

#include "multiscreen/MSEGenericDevice.h"
#include "screens/common/ScreenImage.h"
#include "screens/multiscreen/ContentViewForMSEDeviceActionCellLayout.h"
#include "shell/Localized.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

// The word of a device type in the names of the action icons; empty for a type outside 1-6.
std::string iconWord(const MSEGenericDevice* device)
{
    // A null device counts as the unknown type here and gives an empty word, unlike in the device
    // cell, where null means the tablet.
    switch (device ? device->deviceType() : kMSEDeviceTypeUnknown) {
    case kMSEDeviceTypeSTB:
        return "stb";
    case kMSEDeviceTypePC:
        return "pc";
    case kMSEDeviceTypeIPad:
        return "ipad";
    case kMSEDeviceTypeIPhone:
        return "iphone";
    case kMSEDeviceTypeAndroidTablet:
        return "androidtablet";
    case kMSEDeviceTypeAndroidPhone:
        return "androidphone";
    default:
        return {};
    }
}

// localized-keys
constexpr const char* kActionTitleKeys[]
    = { "MSE_DEVICE_ACTION_SELECT", "MSE_DEVICE_ACTION_PULL", "MSE_DEVICE_ACTION_PUSH" };

}  // namespace

std::shared_ptr<UITableViewCellForMSEDeviceAction>
UITableViewCellForMSEDeviceAction::uiTableViewCellForMSEDeviceActionWithDelegate(
    std::weak_ptr<MSEDeviceActionCellDelegate> delegate)
{
    auto cell = std::make_shared<UITableViewCellForMSEDeviceAction>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->delegate_ = std::move(delegate);
    return cell;
}

UITableViewCellForMSEDeviceAction::UITableViewCellForMSEDeviceAction(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    auto o = ContentViewForMSEDeviceActionCellLayout::load();
    o.view->setFrame(contentView().frame());
    contentView().addSubview(o.view);
    actionName_ = std::move(o.actionName);
    actionTypeImg_ = std::move(o.actionTypeImg);
}

std::string UITableViewCellForMSEDeviceAction::imageNameForPushAction(const MSEGenericDevice* device)
{
    const auto word = iconWord(device);
    // "stb" becomes "mse_stb_push"; an empty word is returned unchanged, so no name without a type
    // is built.
    return word.empty() ? word : "mse_" + word + "_push";
}

std::string UITableViewCellForMSEDeviceAction::imageNameForPullAction(const MSEGenericDevice* device)
{
    const auto word = iconWord(device);
    return word.empty() ? word : "mse_" + word + "_pul";
}

void UITableViewCellForMSEDeviceAction::setupWithAction(int action, const MSEGenericDevice* device)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    // Stored before the switch, so actionType() reports a number the switch does not know as well.
    actionType_ = action;
    std::string image;
    switch (action) {
    case kActionSelect:
        image = "mse_companion_screen";
        break;
    case kActionPull:
        image = imageNameForPullAction(device);
        break;
    case kActionPush:
        image = imageNameForPushAction(device);
        break;
    default:
        actionName_->setText({});
        return;  // the icon stays as it was
    }
    // Unknown actions have returned by now, so the index is 0, 1 or 2 and fits the table, whose
    // order must follow the Action values.
    actionName_->setText(localized(kActionTitleKeys[action]));
    actionImageName_ = image;
    // An empty name sets an empty image, so a reused row does not keep its earlier icon.
    actionTypeImg_->setImage(image.empty() ? graphics::Image {} : screens::screenImage(image));
}
