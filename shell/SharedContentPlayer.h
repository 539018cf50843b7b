#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "shell/SharedContentPlayerDelegate.h"
#include "shell/UISharedContentPlayerCustomControlsDelegate.h"
#include "ui/View.h"

class BrowserViewModel;
class ContentPlayableProtocol;
class UISharedContentPlayerCustomControls;

namespace platform {
class Timer;
}

namespace ui {
class ActivityIndicatorView;
class Label;
class MoviePlayer;
class SwipeGestureRecognizer;
}  // namespace ui

// The one video player of the application: a view wrapping a movie player that plays one
// playable item at a time (live channels, on-demand assets, recordings, trailers). Screens borrow
// the view (removeFromSupperViewAndGetView, then changeFrame) as they appear.
//
// Nobody tells it what to play: it plays the content of "kStartPlaybackNotification" and stops on
// "kAbortPlaybackNotification"; it posts "kStopPlaybackNotification" with the position reached
// whenever a content stops or pauses, and the channel-swipe notifications in full screen. The
// content travels in the notifications as a platform::ObjectRef of std::shared_ptr<BrowserViewModel>
// that answers ContentPlayableProtocol. It records the playback analytics events (start, stop,
// end of stream, trick-play, live tune-in after 30 s of play).
//
// Only http and https resources are ever handed to the movie player; anything else shows the
// not-available text. Main thread only.
class SharedContentPlayer : public ui::View, public UISharedContentPlayerCustomControlsDelegate {
public:
    using EventLogger = std::function<void(const platform::Value::Dictionary& event)>;

    static constexpr double kCustomControllerHeight = 44;
    static constexpr double kTuneInDelay = 30;
    static constexpr double kHideControllerDelay = 10;

    // A player on the Qt Multimedia backend, or on the movie player given (tests).
    static std::shared_ptr<SharedContentPlayer> sharedContentPlayerForiPad(
        std::weak_ptr<SharedContentPlayerDelegate> delegate, const ui::Rect& frame,
        std::shared_ptr<ui::MoviePlayer> moviePlayer = nullptr);
    ~SharedContentPlayer() override;

    // Layout: the player's frame, then the movie view, message, spinner and the 44-pt bar inside it.
    // Nothing when the frame is unchanged.
    void changeFrame(const ui::Rect& frame);
    // Clears the delegate and takes the view out of its parent, for a screen to insert it.
    std::shared_ptr<SharedContentPlayer> removeFromSupperViewAndGetView();
    void setDelegate(std::weak_ptr<SharedContentPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
    void enableMultiStreen(bool enabled) { multiScreenIsEnabled_ = enabled; }
    bool multiScreenIsEnabled() const { return multiScreenIsEnabled_; }
    void setPlayerInFullScreen(bool fullScreen, bool animated);

    // The text shown where content cannot be played (the application sets the localised
    // "PLAYBACK_CONTENT_NOT_AVAILABLE").
    void setErrMsgContentNotAvailable(const std::string& text) { errMsgContentNotAvailable_ = text; }
    const std::string& errMsgContentNotAvailable() const { return errMsgContentNotAvailable_; }
    bool useWhiteColor() const { return useWhiteColor_; }
    void setUseWhiteColor(bool white) { useWhiteColor_ = white; }
    // Where analytics events go; the shared analytics event logger unless set.
    void setEventLogger(EventLogger logger) { eventLogger_ = std::move(logger); }

    // Content and position.
    void attachToPlayableContent(std::shared_ptr<BrowserViewModel> content);
    bool isPlayerAttachedToConntent() const { return bool(playableContent_); }
    // Pauses, forgets the content (a pending tune-in with it) and dismisses the movie player.
    void detachFromPlayableContent();
    // The content with its playback position first brought up to date; nothing when idle.
    std::shared_ptr<BrowserViewModel> getCurrentPlayableContent();
    // A pending start position wins while the stream is not on screen.
    double getCurrentPositionInPlayableContent();
    // Ignored while the stream is not on screen; a negative value counts back from the end.
    void setCurrentPositionInPlayableContent(double seconds);
    // The wall-clock moment the stream shows: now, minus the distance behind the live edge when
    // that is more than 30 s.
    platform::Date currentDateInPlayerStream();
    double pausePlayback();
    double resumePlayback();
    void forceStopPlaybackWithErrorMsg(const std::string& message);
    void postNotificationForStopPlayback(const platform::Value::Dictionary& userInfo);

    // The custom control bar (none by default: the movie player's embedded controls are shown).
    void attachCustomController(std::shared_ptr<UISharedContentPlayerCustomControls> controller);
    void detachCustomController();
    const std::shared_ptr<UISharedContentPlayerCustomControls>& customController() const { return customController_; }
    void requestShowConroller();
    void requestHideConroller();
    void requestShowHideController();
    void kickHideControllerTimer();

    // What the player shows, for its screens and tests.
    const std::shared_ptr<ui::MoviePlayer>& moviePlayerController() const { return moviePlayer_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& waitIndicator() const { return waitIndicator_; }
    const std::shared_ptr<ui::Label>& noContentLabel() const { return noContentLabel_; }
    const std::shared_ptr<ui::View>& swipeGestureView() const { return swipeGestureView_; }
    bool isPlayerAddedToView() const { return isPlayerAddedToView_; }
    ui::Rect frameForPlayer() const { return frameForPlayer_; }
    ui::Rect frameForCustomController() const { return frameForCustomController_; }
    bool isTrickplayingNow() const { return trickplayingFlag_; }
    bool channelTunedIn() const { return channelTunedIn_; }
    bool hasTuneInPending() const { return bool(tuneInEventWaitingContent_); }

    // The control bar's interface.
    ui::View* viewForGesture() override { return this; }
    bool canShowController() override { return true; }
    void playBtnPressed() override { resumePlayback(); }
    void pauseBtnPressed() override { pausePlayback(); }
    void stopBtnPressed() override;
    void enterFullScreenBtnPressed() override;
    void exitFullScreenBtnPressed() override;
    void seekToTime(double seconds) override;
    double totalPlaybackTime() override;
    double currentPlaybackPosition() override;
    double playableDuration() override;
    bool isPlaybackAvailable() override { return isPlayerAddedToView_; }

    ui::View* hitTest(ui::Point point) override;
    void touchesBegan(const std::vector<ui::Touch>& touches) override;
    void touchesMoved(const std::vector<ui::Touch>& touches) override;
    void touchesEnded(const std::vector<ui::Touch>& touches) override;
    void touchesCancelled(const std::vector<ui::Touch>& touches) override;

private:
    SharedContentPlayer(const ui::Rect& frame, std::weak_ptr<SharedContentPlayerDelegate> delegate,
        std::shared_ptr<ui::MoviePlayer> moviePlayer);
    void setUp();

    ContentPlayableProtocol* playable() const;
    int32_t contentType() const;  // -1 without content
    std::shared_ptr<SharedContentPlayerDelegate> lockedDelegate() const { return delegate_.lock(); }

    // Start, load, stop.
    void startNewPlayback(const platform::Notification& notification);
    void abortPlayback(const platform::Notification& notification);
    bool showAndStartPlayback();
    void showFailure(const std::string& message);
    void observeMoviePlayer();
    void moviePlayerLoadStateChanged();
    void playerAddedToView();
    void playbackWillStop(bool streamFinished);
    void playbackFinished(const platform::Notification& notification);
    void stopPlaybackAndDismissMPPlayer();
    void manageDefaultControllerState();
    void setControllerPlaybackState(bool playing);

    // Full screen.
    void enteredFullscreen();
    void exitedFullscreen();
    void attachChannelGestures();
    void dettachChannelGestures();
    void handleSwipe(bool up);

    // Playback states, trick-play and analytics.
    void moviePlayerPlaybackStateDidChange();
    void checkStateAfterPause();
    void startTrickplayTracking(double position);
    void loadStateDidChangeAfterTrickplaying();
    void trickplayFinished();
    void willInitiatePlaying() { playingInitiatedFlag_ = false; }
    void didInitiatePlaying() { playingInitiatedFlag_ = true; }
    bool shouldLogStartPlayingEvent();
    void playbackStarted();
    void playbackPaused();
    void logStartPlayback();
    void logStopPlayback(const std::shared_ptr<BrowserViewModel>& content);
    void logEndOfStream(const std::shared_ptr<BrowserViewModel>& content);
    void logTuneInEventWithDictionary();
    void logTuneInEventImmediately();
    void logTrickplayEventType(int kind, double position);
    void cancelPendingTuneIn();
    void logEvent(const std::shared_ptr<BrowserViewModel>& content, int64_t eventType, int64_t objectType,
        platform::Value::Dictionary keys);

    std::shared_ptr<ui::MoviePlayer> moviePlayer_;
    ui::Rect frameForPlayer_;
    std::shared_ptr<ui::ActivityIndicatorView> waitIndicator_;
    std::shared_ptr<ui::Label> noContentLabel_;
    std::shared_ptr<BrowserViewModel> playableContent_;
    std::weak_ptr<SharedContentPlayerDelegate> delegate_;
    bool useWhiteColor_ = true;
    bool isPlayerAddedToView_ = false;
    std::shared_ptr<UISharedContentPlayerCustomControls> customController_;
    ui::Rect frameForCustomController_;
    std::shared_ptr<platform::Timer> hideControllerTimer_;
    std::string errMsgContentNotAvailable_;
    bool multiScreenIsEnabled_ = false;
    bool trickplayingFlag_ = false;
    double trickplayStartedTime_ = 0;
    bool isTapGesture_ = false;
    std::shared_ptr<ui::View> swipeGestureView_;
    std::shared_ptr<ui::SwipeGestureRecognizer> swipeUpGesture_;
    std::shared_ptr<ui::SwipeGestureRecognizer> swipeDownGesture_;
    bool playingInitiatedFlag_ = true;
    std::shared_ptr<BrowserViewModel> tuneInEventWaitingContent_;
    bool channelTunedIn_ = false;
    EventLogger eventLogger_;

    platform::ObserverToken startToken_;
    platform::ObserverToken abortToken_;
    platform::ObserverToken loadToken_;
    platform::ObserverToken trickplayLoadToken_;
    platform::ObserverToken playbackStateToken_;
    platform::ObserverToken enterFullscreenToken_;
    platform::ObserverToken exitFullscreenToken_;
    platform::ObserverToken finishToken_;
};
