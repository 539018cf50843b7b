#pragma once

#include <memory>
#include <string>

#include "platform/Value.h"

namespace ui {

class MoviePlayerView;
class View;

// What is known about loading the stream, as a bit set (0: nothing yet).
enum MovieLoadState : unsigned {
    MovieLoadStateUnknown = 0,
    MovieLoadStatePlayable = 1 << 0,
    MovieLoadStatePlaythroughOK = 1 << 1,
    MovieLoadStateStalled = 1 << 2,
};

enum class MoviePlaybackState {
    Stopped = 0,
    Playing = 1,
    Paused = 2,
    Interrupted = 3,
    SeekingForward = 4,
    SeekingBackward = 5
};
// None: no controls; Embedded: play/pause, a scrubber and a full-screen button over the video.
enum class MovieControlStyle { None = 0, Embedded = 1, Fullscreen = 2 };
enum class MovieFinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };

// Notifications of a movie player; the sender is the player.
inline const std::string kMoviePlayerLoadStateDidChangeNotification = "MPMoviePlayerLoadStateDidChangeNotification";
inline const std::string kMoviePlayerPlaybackStateDidChangeNotification
    = "MPMoviePlayerPlaybackStateDidChangeNotification";
inline const std::string kMoviePlayerWillEnterFullscreenNotification = "MPMoviePlayerWillEnterFullscreenNotification";
inline const std::string kMoviePlayerDidEnterFullscreenNotification = "MPMoviePlayerDidEnterFullscreenNotification";
inline const std::string kMoviePlayerWillExitFullscreenNotification = "MPMoviePlayerWillExitFullscreenNotification";
inline const std::string kMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
inline const std::string kMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
// In the did-finish notification's user info: the MovieFinishReason as an integer.
inline const std::string kMoviePlayerPlaybackDidFinishReasonUserInfoKey
    = "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

// Plays the stream at a URL in its view. Every state change is announced by a notification on
// the default center, posted on the main run loop after the call that caused it has returned
// (so an observer never runs inside a call it made itself), in the order of the changes; an
// observer reads the player's state as it is when it is told. stop() ends playback without a
// did-finish notification; the end of the stream, an error and the user closing full screen post
// did-finish with their reason. Main thread.
class MoviePlayer : public std::enable_shared_from_this<MoviePlayer> {
public:
    virtual ~MoviePlayer();

    // The Qt Multimedia (GStreamer) player.
    static std::shared_ptr<MoviePlayer> makeQtPlayer();

    const std::string& contentURL() const { return contentURL_; }
    // A new URL stops what plays and forgets what was loaded.
    virtual void setContentURL(const std::string& url);
    double initialPlaybackTime() const { return initialPlaybackTime_; }
    void setInitialPlaybackTime(double seconds) { initialPlaybackTime_ = seconds; }

    virtual void prepareToPlay() = 0;
    virtual bool isPreparedToPlay() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual double currentPlaybackTime() const = 0;
    virtual void setCurrentPlaybackTime(double seconds) = 0;
    // 0 while unknown (and for a stream without an end).
    virtual double duration() const = 0;
    virtual double playableDuration() const = 0;

    unsigned loadState() const { return loadState_; }
    MoviePlaybackState playbackState() const { return playbackState_; }

    MovieControlStyle controlStyle() const { return controlStyle_; }
    void setControlStyle(MovieControlStyle style);
    bool isFullscreen() const { return fullscreen_; }
    // Moves the view over the whole key window (and back), with the will/did notifications.
    void setFullscreen(bool fullscreen, bool animated = false);
    // The user leaves full screen from the toolkit's controls.
    void exitFullscreenByUser();

    std::shared_ptr<MoviePlayerView> view();

protected:
    MoviePlayer();
    // For the backends: change the state and announce it (nothing when it does not change).
    void changeLoadState(unsigned state);
    void changePlaybackState(MoviePlaybackState state);
    void announceFinish(MovieFinishReason reason);
    void announce(const std::string& name, platform::Value::Dictionary userInfo = {});
    void resetStates();

private:
    std::string contentURL_;
    double initialPlaybackTime_ = 0;
    unsigned loadState_ = MovieLoadStateUnknown;
    MoviePlaybackState playbackState_ = MoviePlaybackState::Stopped;
    MovieControlStyle controlStyle_ = MovieControlStyle::Embedded;
    bool fullscreen_ = false;
    std::shared_ptr<MoviePlayerView> view_;
    std::shared_ptr<View> fullscreenHolder_;
    std::weak_ptr<View> embeddedSuperview_;
    size_t embeddedIndex_ = 0;
};

}  // namespace ui
