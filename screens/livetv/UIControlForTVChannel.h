#pragma once

#include <memory>
#include <optional>
#include <string>

#include "graphics/Image.h"
#include "ui/Control.h"

class AccessInfo;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A channel of the guide's channel column: its number and its logo or, while no logo is known,
// its call sign; darkened while the channel plays. The first logo a cell receives stays for its
// life. Number and call sign come from the back office and are made safe for the screen. The
// screen attaches its own action for touch-up-inside. Main thread.
class UIControlForTVChannel : public ui::Control {
public:
    static constexpr double kLogoWidth = 70;
    static constexpr double kLogoHeight = 40;

    explicit UIControlForTVChannel(const ui::Rect& frame);

    void setChannelTitle(const std::optional<std::string>& title);
    void setChannelNumberInView(const std::optional<std::string>& number);
    // Takes the first logo given; until then a null image leaves the call sign showing.
    void setChannelImage(const std::optional<graphics::Image>& image);
    void markAsPlaying(bool playing);

    const std::shared_ptr<AccessInfo>& accessInfo() const { return accessInfo_; }
    void setAccessInfo(std::shared_ptr<AccessInfo> accessInfo) { accessInfo_ = std::move(accessInfo); }
    int channelIndex() const { return channelIndex_; }
    void setChannelIndex(int index) { channelIndex_ = index; }
    const std::optional<std::string>& channelNumber() const { return channelNumber_; }
    void setChannelNumber(std::optional<std::string> number) { channelNumber_ = std::move(number); }
    const std::shared_ptr<ui::Control>& internalView() const { return internalView_; }
    const std::shared_ptr<ui::Label>& channelNumberView() const { return channelNumberView_; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<ui::Label>& labelView() const { return labelView_; }
    ui::Color backColor() const { return backColor_; }
    ui::Color nowPlayingAndSelectedBackColor() const { return nowPlayingAndSelectedBackColor_; }
    ui::Color selectedBorderColor() const { return selectedBorderColor_; }
    ui::Color nowPlayingTextColor() const { return nowPlayingTextColor_; }
    bool nowPlaying() const { return nowPlaying_; }

private:
    std::shared_ptr<AccessInfo> accessInfo_;
    int channelIndex_ = 0;
    std::optional<std::string> channelNumber_;
    std::shared_ptr<ui::Control> internalView_;
    std::shared_ptr<ui::Label> channelNumberView_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> labelView_;
    ui::Color backColor_ = ui::Color::clearColor();
    ui::Color nowPlayingAndSelectedBackColor_ = ui::Color::clearColor();
    ui::Color selectedBorderColor_ = ui::Color::clearColor();
    ui::Color nowPlayingTextColor_ = ui::Color::whiteColor();
    bool nowPlaying_ = false;
};

// The first direct subview of the view that is a channel cell with the index, or nothing.
UIControlForTVChannel* findControlForChannelIndex(const ui::View& view, int channelIndex);
