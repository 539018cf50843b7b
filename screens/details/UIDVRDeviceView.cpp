/*
 * Shows one recorder as an icon over its name, both worked out anew whenever the device or the
 * selection changes. The constructor and the two update methods store their value and then call
 * show(), which alone fills the image and the label from the stored state.
 */
#include "screens/details/UIDVRDeviceView.h"

#include "graphics/Font.h"
#include "screens/details/DVRDeviceTileContent.h"
#include "screens/details/ProgramDetailArtwork.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

UIDVRDeviceView::UIDVRDeviceView(const ui::Rect& frame, std::shared_ptr<RSDevice> device)
    : ui::View(frame)
{
    const double w = frame.width();
    const double h = frame.height();
    dvrImage_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, w, 60));
    dvrImage_->setContentMode(ui::ContentMode::Center);
    addSubview(dvrImage_);
    dvrName_ = std::make_shared<ui::Label>(ui::Rect(0, 60, w, h - 60));
    dvrName_->setBackgroundColor(ui::Color::clearColor());
    dvrName_->setFont(graphics::Font::named("Arial-BoldMT", 10));
    dvrName_->setTextColor(ui::Color { 0.88, 0.90, 0.94, 1 });
    dvrName_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(dvrName_);
    dvrDevice_ = std::move(device);
    show();
}

void UIDVRDeviceView::updateDevice(std::shared_ptr<RSDevice> device)
{
    dvrDevice_ = std::move(device);
    show();
}

void UIDVRDeviceView::updateSelected(bool selected)
{
    isSelected_ = selected;
    show();
}

// Computes icon and name together from the stored device and selection. An empty icon name clears
// the image instead of being looked up, so the previous icon doesn't stay on the tile.
void UIDVRDeviceView::show()
{
    const auto content = DVRDeviceTileContent::forDevice(dvrDevice_.get(), isSelected_);
    iconName_ = content.icon;
    dvrImage_->setImage(content.icon.empty() ? graphics::Image() : ProgramDetailArtwork::imageNamed(content.icon));
    dvrName_->setText(content.name);
}
