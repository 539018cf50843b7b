#pragma once

#include <memory>
#include <string>

#include "graphics/Image.h"
#include "ui/Control.h"

class UISharedContentPlayerCustomControlsDelegate;

namespace platform {
class Timer;
}

namespace ui {
class Button;
class ImageView;
class Label;
class PinchGestureRecognizer;
class Slider;
}  // namespace ui

inline constexpr const char* kSharedContentPlayerCustomControlsDidShow = "kSharedContentPlayerCustomControlsDidShow";
inline constexpr const char* kSharedContentPlayerCustomControlsDidHide = "kSharedContentPlayerCustomControlsDidHide";

// The control bar the shared player can lay over the bottom 44 points of its video in place of
// the movie player's own controls: a full-screen (or stop) button, play/pause, the elapsed time,
// a timeline and the remaining time ("Live" for a stream without a known length). It fades in and
// out over 0.5 s, refreshes its times every second while shown and turns a pinch into a
// full-screen request. It talks to the player only through its delegate. Main thread.
class UISharedContentPlayerCustomControls : public ui::Control {
public:
    static std::shared_ptr<UISharedContentPlayerCustomControls> uiSharedContentPlayerCustomControlsInFrame(
        const ui::Rect& frame);
    explicit UISharedContentPlayerCustomControls(const ui::Rect& frame);
    ~UISharedContentPlayerCustomControls() override;

    // "HH:MM:SS" of whole seconds: hours do not wrap at a day, and anything below 0 reads 00:00:00.
    static std::string timeText(double seconds);

    void attachToSharedPlayer(std::weak_ptr<UISharedContentPlayerCustomControlsDelegate> player);
    void detachFromSharedPlayer();
    void setControllerInEmbededMode(bool embedded);
    void useStopButton();
    void useExitFullScreenButton();
    void setPlaybackState(bool playing);
    // Nothing when already shown / hidden; each posts its notification when its animation ends.
    void showController();
    void hideController();
    void setTimeLineWithTotalTime(double total, double current, double playable);
    void refreshTimeInController();
    void changeFrame(const ui::Rect& frame);
    void updateSkin() { }

    ui::View& internalView() { return *internalView_; }
    ui::Button& fullScreenBtn() { return *fullScreenBtn_; }
    ui::Button& playBtn() { return *playBtn_; }
    ui::ImageView& fadeBtn() { return *fadeBtn_; }
    ui::Label& timePassed() { return *timePassed_; }
    ui::Label& timeRemain() { return *timeRemain_; }
    ui::Slider& timeline() { return *timeline_; }
    ui::PinchGestureRecognizer* gestureToEnterStandAloneMode() const { return pinch_.get(); }
    const graphics::Image& playImg() const { return playImg_; }
    const graphics::Image& pauseImg() const { return pauseImg_; }
    const graphics::Image& stopImg() const { return stopImg_; }
    const graphics::Image& enterFullScreenImg() const { return enterFullScreenImg_; }
    const graphics::Image& exitFullScreenImg() const { return exitFullScreenImg_; }
    bool isPlaying() const { return isPlaying_; }
    bool isControllerInEmbededMode() const { return isControllerInEmbededMode_; }
    bool isControllerHidden() const { return isControllerHidden_; }
    bool mustUseStopButton() const { return mustUseStopButton_; }
    double passedTime() const { return passedTime_; }
    double remainingTime() const { return remainingTime_; }
    const std::shared_ptr<platform::Timer>& refreshTimer() const { return refreshTimer_; }
    const std::string& liveContentStr() const { return liveContentStr_; }
    void setLiveContentStr(const std::string& text) { liveContentStr_ = text; }

private:
    std::shared_ptr<UISharedContentPlayerCustomControlsDelegate> lockedDelegate() const { return delegate_.lock(); }
    void fullScreenBtnPressed();
    void playBtnPressed();
    void sliderMoved();
    void requestStandAloneModeFromDelegate();
    // The touch feedback over a pressed button, then `then` when it has faded.
    void flashOver(const ui::View& button, std::function<void()> then);
    void refillTimesFromDelegate();
    void invalidateRefreshTimer();

    std::shared_ptr<ui::Control> internalView_;
    std::shared_ptr<ui::Button> fullScreenBtn_;
    std::shared_ptr<ui::Button> playBtn_;
    std::shared_ptr<ui::ImageView> fadeBtn_;
    std::shared_ptr<ui::Label> timePassed_;
    std::shared_ptr<ui::Label> timeRemain_;
    std::shared_ptr<ui::Slider> timeline_;
    std::weak_ptr<UISharedContentPlayerCustomControlsDelegate> delegate_;
    graphics::Image playImg_, pauseImg_, stopImg_, enterFullScreenImg_, exitFullScreenImg_, fadeBtnImg_,
        timelineHeadImg_, timelineHeadDisabledImg_;
    std::shared_ptr<ui::PinchGestureRecognizer> pinch_;
    bool isPlaying_ = false;
    bool isControllerInEmbededMode_ = false;
    bool isControllerHidden_ = true;
    bool mustUseStopButton_ = false;
    double passedTime_ = 0;
    double remainingTime_ = 0;
    std::shared_ptr<platform::Timer> refreshTimer_;
    std::string liveContentStr_;
};
