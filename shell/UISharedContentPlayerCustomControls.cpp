/*
 * Runs a video player's control bar: two buttons, a time slider and two time labels inside one
 * inner view that fades as a whole. Presses, slider moves and pinches go out through a weakly held
 * delegate, locked for each use, so they do nothing once the player has gone. Times are pulled
 * from the delegate when the bar is shown and then by a repeating timer that showController starts
 * and hideController stops. A shared_ptr must own the object, because fades and the timer reach it
 * through weak_from_this.
 */
#include "shell/UISharedContentPlayerCustomControls.h"

#include <cmath>
#include <cstdio>

#include "graphics/ImageContext.h"
#include "graphics/Path.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "shell/Localized.h"
#include "shell/UISharedContentPlayerCustomControlsDelegate.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PinchGestureRecognizer.h"
#include "ui/Slider.h"
#include "ui/ViewAnimation.h"

using ui::Color;
using ui::Point;
using ui::Rect;

namespace {

constexpr double kFadeDuration = 0.5;
constexpr double kRefreshInterval = 1.0;
// The fades leave the bar's own alpha alone: its background goes from 0 to 0.8 while the inner
// view goes from 0 to 1, so the grey stays slightly see-through behind solid controls.
const Color kBarGrey { 50 / 255.0, 50 / 255.0, 50 / 255.0, 1 };

// The bar's artwork, drawn for the bar's 40-point buttons (white on the bar's grey).
enum class Art { Play, Pause, Stop, FullScreen, Head, HeadHidden, Fade, TrackFill, TrackRemaining };

graphics::Image artwork(Art art)
{
    const double s = 40;
    graphics::ImageContext c(art == Art::Head || art == Art::HeadHidden ? graphics::Size { 16, 16 }
            : art == Art::TrackFill || art == Art::TrackRemaining       ? graphics::Size { 8, 6 }
                                                                        : graphics::Size { s, s },
        2.0);
    c.setFillColor(Color::whiteColor());
    c.setStrokeColor(Color::whiteColor());
    switch (art) {
    case Art::Play: {
        graphics::Path triangle;
        triangle.moveTo({ 14, 11 }).lineTo({ 30, 20 }).lineTo({ 14, 29 }).close();
        c.fillPath(triangle);
        break;
    }
    case Art::Pause:
        c.fillRect(Rect(13, 11, 5, 18));
        c.fillRect(Rect(22, 11, 5, 18));
        break;
    case Art::Stop:
        c.fillRect(Rect(12, 12, 16, 16));
        break;
    case Art::FullScreen:
        c.setLineWidth(2.5);
        for (int dx : { -1, 1 })
            for (int dy : { -1, 1 }) {
                // Each pass draws one corner bracket whose arms point back toward the centre at
                // (20, 20). With dx and dy both -1 the corner is (11, 11) and the arms end at (17,
                // 11) and (11, 17).
                Point corner { 20 + dx * 9.0, 20 + dy * 9.0 };
                c.strokeLine(corner, { corner.x - dx * 6, corner.y });
                c.strokeLine(corner, { corner.x, corner.y - dy * 6 });
            }
        break;
    case Art::Head:
        c.fillEllipse(Rect(1, 1, 14, 14));
        break;
    case Art::HeadHidden:
        break;  // a live stream's timeline shows no head
    case Art::Fade:
        c.setFillColor(Color { 1, 1, 1, 0.35 });
        c.fillEllipse(Rect(2, 2, s - 4, s - 4));
        break;
    case Art::TrackFill:
        c.fillRect(Rect(0, 1, 8, 4));
        break;
    case Art::TrackRemaining:
        c.setFillColor(Color { 1, 1, 1, 0.35 });
        c.fillRect(Rect(0, 1, 8, 4));
        break;
    }
    return c.makeImage();
}

std::shared_ptr<ui::Label> timeLabel()
{
    auto label = std::make_shared<ui::Label>();
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(Color::clearColor());
    label->setFont(ui::Font::named("Arial-BoldMT", 10));
    label->setTextColor(Color::whiteColor());
    // One line, shrunk to fit where the font in use is wider than the bar's 1.3-height label.
    label->setNumberOfLines(1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(7);
    return label;
}

}  // namespace

std::string UISharedContentPlayerCustomControls::timeText(double seconds)
{
    if (!(seconds > 0)) seconds = 0;  // also NaN
    // The cap keeps the conversion to int64_t defined for huge or infinite input and bounds the
    // text: 1e12 seconds give nine hour digits, well within the buffer. Hours are not wrapped into
    // days, and fractions are dropped, so 3725.9 becomes 01:02:05.
    if (seconds > 1e12) seconds = 1e12;
    auto total = int64_t(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
        static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return text;
}

std::shared_ptr<UISharedContentPlayerCustomControls>
UISharedContentPlayerCustomControls::uiSharedContentPlayerCustomControlsInFrame(const Rect& frame)
{
    return std::make_shared<UISharedContentPlayerCustomControls>(frame);
}

// The bar starts hidden: background and inner view are transparent and the flag is set, so the
// first showController call takes effect. Neither button gets an image here; those come from
// setPlaybackState and the mode setters.
UISharedContentPlayerCustomControls::UISharedContentPlayerCustomControls(const Rect& frame)
    : Control(frame)
    , internalView_(std::make_shared<ui::Control>())
    , fullScreenBtn_(std::make_shared<ui::Button>())
    , playBtn_(std::make_shared<ui::Button>())
    , fadeBtn_(std::make_shared<ui::ImageView>())
    , timePassed_(timeLabel())
    , timeRemain_(timeLabel())
    , timeline_(std::make_shared<ui::Slider>())
{
    internalView_->setBackgroundColor(Color::clearColor());
    addSubview(internalView_);
    for (auto* button : { fullScreenBtn_.get(), playBtn_.get() })
        button->setBackgroundColor(Color::clearColor());
    fullScreenBtn_->addTarget(this, ui::ControlEventTouchUpInside, [this](ui::Control&) { fullScreenBtnPressed(); });
    playBtn_->addTarget(this, ui::ControlEventTouchUpInside, [this](ui::Control&) { playBtnPressed(); });
    internalView_->addSubview(fullScreenBtn_);
    internalView_->addSubview(playBtn_);
    internalView_->addSubview(timePassed_);
    timeline_->addTarget(this, ui::ControlEventValueChanged, [this](ui::Control&) { sliderMoved(); });
    internalView_->addSubview(timeline_);
    internalView_->addSubview(timeRemain_);
    setBackgroundColor(kBarGrey.withAlpha(0));
    internalView_->setAlpha(0);

    playImg_ = artwork(Art::Play);
    pauseImg_ = artwork(Art::Pause);
    stopImg_ = artwork(Art::Stop);
    enterFullScreenImg_ = artwork(Art::FullScreen);
    exitFullScreenImg_ = enterFullScreenImg_;
    timelineHeadImg_ = artwork(Art::Head);
    timelineHeadDisabledImg_ = artwork(Art::HeadHidden);
    fadeBtnImg_ = artwork(Art::Fade);
    timeline_->setThumbImage(timelineHeadImg_);
    timeline_->setMinimumTrackImage(artwork(Art::TrackFill));
    timeline_->setMaximumTrackImage(artwork(Art::TrackRemaining));
    fadeBtn_->setImage(fadeBtnImg_);
    fadeBtn_->setAlpha(0);
    // The flash lies over a button, so it must not take the touches meant for that button.
    fadeBtn_->setUserInteractionEnabled(false);
    internalView_->addSubview(fadeBtn_);

    changeFrame(frame);  // lays the parts out where the bar already is
    isControllerHidden_ = true;
    mustUseStopButton_ = false;
    liveContentStr_ = localized("PLAYER_LIVE_CONTENT");
}

UISharedContentPlayerCustomControls::~UISharedContentPlayerCustomControls()
{
    invalidateRefreshTimer();
}

// An earlier player is let go first, so its view loses the old recognizer before a new one is
// made. A pointer that has already expired leaves the bar detached, without a recognizer.
void UISharedContentPlayerCustomControls::attachToSharedPlayer(
    std::weak_ptr<UISharedContentPlayerCustomControlsDelegate> player)
{
    detachFromSharedPlayer();
    delegate_ = std::move(player);
    auto delegate = lockedDelegate();
    if (!delegate || pinch_) return;
    pinch_ = std::make_shared<ui::PinchGestureRecognizer>(
        [this](ui::GestureRecognizer&) { requestStandAloneModeFromDelegate(); });
    if (ui::View* view = delegate->viewForGesture()) view->addGestureRecognizer(pinch_);
}

void UISharedContentPlayerCustomControls::detachFromSharedPlayer()
{
    // A set pinch_ alone is reason to go on: the player may be gone while the recognizer is still
    // held, perhaps on a view that outlived it.
    if (delegate_.expired() && !pinch_) return;
    if (pinch_ && pinch_->view()) pinch_->view()->removeGestureRecognizer(pinch_.get());
    isPlaying_ = false;
    delegate_.reset();
    pinch_.reset();
    invalidateRefreshTimer();
}

// Going embedded drops the stop choice, so a later switch back shows the exit picture until
// useStopButton is called again. The stop picture survives only when false is passed while the bar
// is already out of embedded mode.
void UISharedContentPlayerCustomControls::setControllerInEmbededMode(bool embedded)
{
    isControllerInEmbededMode_ = embedded;
    if (embedded) {
        mustUseStopButton_ = false;
        fullScreenBtn_->setImage(enterFullScreenImg_);
    } else {
        fullScreenBtn_->setImage(mustUseStopButton_ ? stopImg_ : exitFullScreenImg_);
    }
}

// Ignored while embedded, so the mode has to be set to false first; a choice made too early is not
// remembered.
void UISharedContentPlayerCustomControls::useStopButton()
{
    if (isControllerInEmbededMode_) return;
    mustUseStopButton_ = true;
    fullScreenBtn_->setImage(stopImg_);
}

void UISharedContentPlayerCustomControls::useExitFullScreenButton()
{
    if (isControllerInEmbededMode_) return;
    mustUseStopButton_ = false;
    fullScreenBtn_->setImage(exitFullScreenImg_);
}

void UISharedContentPlayerCustomControls::setPlaybackState(bool playing)
{
    isPlaying_ = playing;
    playBtn_->setImage(playing ? pauseImg_ : playImg_);
}

// Buttons and gestures

void UISharedContentPlayerCustomControls::flashOver(const ui::View& button, std::function<void()> then)
{
    fadeBtn_->setFrame(button.frame());
    internalView_->bringSubviewToFront(fadeBtn_.get());
    fadeBtn_->setAlpha(1);
    // The action runs when the half-second fade completes, not at the press, so it sees the mode,
    // playback flag and delegate as they are then. If the bar is destroyed during the fade the
    // action is dropped, since its captured this would dangle.
    std::weak_ptr<View> weak = weak_from_this();
    ui::ViewAnimation::animate(
        kFadeDuration, [this] { fadeBtn_->setAlpha(0); },
        [weak, then = std::move(then)](bool) {
            if (weak.lock()) then();
        });
}

void UISharedContentPlayerCustomControls::fullScreenBtnPressed()
{
    flashOver(*fullScreenBtn_, [this] {
        auto delegate = lockedDelegate();
        if (!delegate) return;
        if (isControllerInEmbededMode_)
            delegate->enterFullScreenBtnPressed();
        else if (mustUseStopButton_)
            delegate->stopBtnPressed();
        else
            delegate->exitFullScreenBtnPressed();
    });
}

void UISharedContentPlayerCustomControls::playBtnPressed()
{
    flashOver(*playBtn_, [this] {
        auto delegate = lockedDelegate();
        if (!delegate) return;
        if (isPlaying_)
            delegate->pauseBtnPressed();
        else
            delegate->playBtnPressed();
    });
}

void UISharedContentPlayerCustomControls::sliderMoved()
{
    if (auto delegate = lockedDelegate()) delegate->seekToTime(timeline_->value());
}

void UISharedContentPlayerCustomControls::requestStandAloneModeFromDelegate()
{
    // A pinch counts once, when the recognizer reports its end, and the final scale decides: 1.5
    // or more asks for full screen, 0.5 or less asks to leave it, and 1.2 does nothing. Pinching
    // in is ignored while the stop button is in use.
    if (!pinch_ || pinch_->state() != ui::GestureRecognizer::State::Ended) return;
    auto delegate = lockedDelegate();
    if (!delegate) return;
    double scale = pinch_->scale();
    if (scale >= 1.5) {
        platform::log("request full screen");
        delegate->enterFullScreenBtnPressed();
    } else if (scale <= 0.5 && !mustUseStopButton_) {
        platform::log("request full screen");
        delegate->exitFullScreenBtnPressed();
    }
}

// Show and hide

void UISharedContentPlayerCustomControls::invalidateRefreshTimer()
{
    if (refreshTimer_ && refreshTimer_->isValid()) refreshTimer_->invalidate();
    refreshTimer_.reset();
}

void UISharedContentPlayerCustomControls::refillTimesFromDelegate()
{
    auto delegate = lockedDelegate();
    if (!delegate) return;
    setTimeLineWithTotalTime(
        delegate->totalPlaybackTime(), delegate->currentPlaybackPosition(), delegate->playableDuration());
}

void UISharedContentPlayerCustomControls::showController()
{
    if (!isControllerHidden_) return;
    platform::log("begin show");
    isControllerHidden_ = false;
    // Resetting to transparent outside the animation gives the fade a fixed starting point, even
    // when a hide fade was still under way.
    ui::ViewAnimation::performWithoutAnimation([this] {
        setBackgroundColor(kBarGrey.withAlpha(0));
        internalView_->setAlpha(0);
    });
    // Filled before the fade, since the timer's first tick comes a full second later.
    refillTimesFromDelegate();
    invalidateRefreshTimer();
    std::weak_ptr<View> weak = weak_from_this();
    // The timer holds the bar weakly, so it does not keep the bar alive.
    refreshTimer_ = platform::RunLoop::main().scheduleTimer(kRefreshInterval, true, [weak](platform::Timer&) {
        if (auto self = std::static_pointer_cast<UISharedContentPlayerCustomControls>(weak.lock()))
            self->refreshTimeInController();
    });
    ui::ViewAnimation::animate(
        kFadeDuration,
        [this] {
            setBackgroundColor(kBarGrey.withAlpha(0.8));
            internalView_->setAlpha(1);
        },
        [weak](bool) {
            // The flag changed at the start, but observers hear of it only after the fade, and not
            // at all if the bar has gone.
            if (auto self = weak.lock())
                platform::NotificationCenter::defaultCenter().post(
                    kSharedContentPlayerCustomControlsDidShow, self.get());
        });
}

// The timer stops before the fade, so it no longer updates the times while the bar disappears. The
// flag flips at once, which lets showController turn a running hide around.
void UISharedContentPlayerCustomControls::hideController()
{
    if (isControllerHidden_) return;
    invalidateRefreshTimer();
    isControllerHidden_ = true;
    std::weak_ptr<View> weak = weak_from_this();
    ui::ViewAnimation::animate(
        kFadeDuration,
        [this] {
            setBackgroundColor(kBarGrey.withAlpha(0));
            internalView_->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock())
                platform::NotificationCenter::defaultCenter().post(
                    kSharedContentPlayerCustomControlsDidHide, self.get());
        });
}

void UISharedContentPlayerCustomControls::refreshTimeInController()
{
    // Both times nonzero means a recording somewhere in the middle, such as 30 passed and 90 left,
    // which keeps refreshing even while paused. A paused recording at 0 or at its very end stops
    // the timer just as a live stream does.
    if ((passedTime_ != 0 && remainingTime_ != 0) || isPlaying_)
        refillTimesFromDelegate();
    else
        invalidateRefreshTimer();  // a paused live stream has nothing to count
}

// Times

void UISharedContentPlayerCustomControls::setTimeLineWithTotalTime(double total, double current, double playable)
{
    auto delegate = lockedDelegate();
    bool available = delegate && delegate->isPlaybackAvailable();
    for (ui::View* part : { static_cast<ui::View*>(playBtn_.get()), static_cast<ui::View*>(timeline_.get()),
             static_cast<ui::View*>(timePassed_.get()), static_cast<ui::View*>(timeRemain_.get()) })
        part->setHidden(!available);
    // Without a player ready to play, the full screen button is left as it was and the stored
    // times keep their previous values.
    if (!available) return;
    if (!std::isfinite(total)) total = 0;
    if (!std::isfinite(current)) current = 0;
    if (playable == 0) {
        // A live stream: no timeline to move along.
        timePassed_->setText(localized("PLAYER_TIME_UNKNOWN"));
        timeRemain_->setText(liveContentStr_);
        timeline_->setThumbImage(timelineHeadDisabledImg_);
        timeline_->setEnabled(false);
        timeline_->setMinimumValue(0);
        timeline_->setMaximumValue(0);
        timeline_->setValue(0);
        passedTime_ = 0;
        remainingTime_ = 0;
        return;
    }
    if (!(total > 0)) total = 0;  // a length not known yet (or NaN): an empty timeline
    if (!(current > 0)) current = 0;
    timeline_->setThumbImage(timelineHeadImg_);
    timeline_->setEnabled(total > 0);
    timeline_->setMinimumValue(0);
    timeline_->setMaximumValue(float(total));
    // While the user drags, the head is left under the finger; the labels still follow playback.
    if (!timeline_->isTracking()) timeline_->setValue(float(std::min(current, total)));
    passedTime_ = current;
    remainingTime_ = std::max(0.0, total - passedTime_);  // a position past the end reads 00:00:00 left
    // Each text drops its fraction separately: 75.5 of 200 seconds shows 00:01:15 and -00:02:04,
    // one second short of the whole.
    timePassed_->setText(timeText(passedTime_));
    timeRemain_->setText("-" + timeText(remainingTime_));
}

// Layout

void UISharedContentPlayerCustomControls::changeFrame(const Rect& frame)
{
    setFrame(frame);
    internalView_->setFrame(bounds());
    double w = frame.width(), h = frame.height();
    if (w == 0 || h == 0) return;
    // The buttons are squares two points inside the bar's height. A bar 480 by 44 gives u = 40:
    // play starts at 52, the passed time at 102 and the remaining time at about 420.8.
    double u = h - 4;
    auto single = [](double v) { return double(float(v)); };
    fullScreenBtn_->setFrame(Rect(2, 2, u, u));
    playBtn_->setFrame(Rect(u + 12, 2, u, u));
    timePassed_->setFrame(Rect(2 * u + 22, 2, single(1.3 * u), u));
    double remainX = single(w - 1.3 * h - 2);
    timeRemain_->setFrame(Rect(remainX, 2, single(1.3 * u), u));
    double sliderX = single(3.3 * u + 32);
    // In that bar the passed time ends at 154, and the slider starts 10 further on at 164 and gets
    // a width of about 246.8. In a bar 220 wide the same sum is about -13, hence the clamp to
    // zero.
    timeline_->setFrame(Rect(sliderX, 2, std::max(0.0, remainX - 10 - sliderX), u));
}
