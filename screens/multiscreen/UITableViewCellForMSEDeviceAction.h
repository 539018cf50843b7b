#pragma once

#include <memory>
#include <string>

#include "ui/TableViewCell.h"

class MSEDeviceActionCellDelegate;
class MSEGenericDevice;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A row of a device's actions: make it the companion (0), pull what it plays (1), push what the
// tablet plays to it (2), each with its icon. Main thread.
class UITableViewCellForMSEDeviceAction : public ui::TableViewCell {
public:
    static inline const std::string kReuseIdentifier = "UITableViewCellForMSEDeviceAction";
    enum Action : int { kActionSelect = 0, kActionPull = 1, kActionPush = 2 };

    static std::shared_ptr<UITableViewCellForMSEDeviceAction> uiTableViewCellForMSEDeviceActionWithDelegate(
        std::weak_ptr<MSEDeviceActionCellDelegate> delegate);
    // Puts the "ContentViewForMSEDeviceActionCell" views in the content view.
    UITableViewCellForMSEDeviceAction(ui::TableViewCellStyle style, std::string reuseIdentifier);

    // The icons of the push and pull rows by the device's type; empty for a type outside 1-6.
    static std::string imageNameForPushAction(const MSEGenericDevice* device);
    static std::string imageNameForPullAction(const MSEGenericDevice* device);
    void setupWithAction(int action, const MSEGenericDevice* device);

    int actionType() const { return actionType_; }
    ui::Label& actionName() const { return *actionName_; }
    ui::ImageView& actionTypeImg() const { return *actionTypeImg_; }
    // The name of the icon shown; empty when none.
    const std::string& actionImageName() const { return actionImageName_; }

private:
    std::shared_ptr<ui::Label> actionName_;
    std::shared_ptr<ui::ImageView> actionTypeImg_;
    int actionType_ = -1;
    std::weak_ptr<MSEDeviceActionCellDelegate> delegate_;
    std::string actionImageName_;
};
