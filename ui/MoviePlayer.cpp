/*
 * Keeps the state that player backends share and turns its changes into main-loop notifications
 * and refreshed controls. A state change is stored at once and its notification queued, so a
 * getter can be ahead of what observers have heard. Full screen moves the one player view into a
 * black holder over the key window and later puts it back in its old superview, index and frame.
 */
#include "ui/MoviePlayer.h"

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "ui/Application.h"
#include "ui/MoviePlayerView.h"
#include "ui/Window.h"

namespace ui {

MoviePlayer::MoviePlayer() = default;

MoviePlayer::~MoviePlayer()
{
    // announce() queues its work under this pointer, which is the key that cancels it here.
    platform::RunLoop::main().cancelPerforms(this);
    if (fullscreenHolder_) fullscreenHolder_->removeFromSuperview();
}

void MoviePlayer::setContentURL(const std::string& url)
{
    contentURL_ = url;
}

std::shared_ptr<MoviePlayerView> MoviePlayer::view()
{
    if (!view_) {
        // The view is handed a weak pointer, so this link makes no ownership cycle; the player
        // must already be owned by a shared_ptr.
        view_ = std::make_shared<MoviePlayerView>(weak_from_this());
        view_->refreshControls();
    }
    return view_;
}

void MoviePlayer::setControlStyle(MovieControlStyle style)
{
    controlStyle_ = style;
    if (view_) view_->refreshControls();
}

void MoviePlayer::announce(const std::string& name, platform::Value::Dictionary userInfo)
{
    std::weak_ptr<MoviePlayer> weak = weak_from_this();
    // Serves only as the sender's address; nothing is posted unless the weak pointer still locks.
    const void* sender = this;
    platform::RunLoop::main().perform(
        [weak, sender, name, userInfo = std::move(userInfo)] {
            auto self = weak.lock();
            if (!self) return;
            platform::NotificationCenter::defaultCenter().post(name, sender, platform::Value(userInfo));
        },
        0, { platform::kRunLoopCommonModes }, this);
}

void MoviePlayer::changeLoadState(unsigned state)
{
    if (state == loadState_) return;
    loadState_ = state;
    announce(kMoviePlayerLoadStateDidChangeNotification);
    if (view_) view_->refreshControls();
}

void MoviePlayer::changePlaybackState(MoviePlaybackState state)
{
    if (state == playbackState_) return;
    playbackState_ = state;
    announce(kMoviePlayerPlaybackStateDidChangeNotification);
    if (view_) view_->refreshControls();
}

void MoviePlayer::announceFinish(MovieFinishReason reason)
{
    announce(kMoviePlayerPlaybackDidFinishNotification,
        { { kMoviePlayerPlaybackDidFinishReasonUserInfoKey, platform::Value(int(reason)) } });
}

void MoviePlayer::resetStates()
{
    changePlaybackState(MoviePlaybackState::Stopped);
    changeLoadState(MovieLoadStateUnknown);
}

void MoviePlayer::setFullscreen(bool fullscreen, bool animated)
{
    if (fullscreen == fullscreen_) return;
    // Holds the player until the end, whatever the view moves release.
    auto keep = shared_from_this();
    auto v = view();
    if (fullscreen) {
        announce(kMoviePlayerWillEnterFullscreenNotification);
        fullscreen_ = true;
        // Without a key window the flag and both notifications still go ahead, but the view stays
        // where it is.
        if (Window* window = Application::shared().keyWindow()) {
            if (View* parent = v->superview()) {
                embeddedSuperview_ = parent->shared_from_this();
                auto& siblings = parent->subviews();
                // Found before addSubview below takes the view out of this list.
                for (size_t i = 0; i < siblings.size(); ++i)
                    if (siblings[i] == v) embeddedIndex_ = i;
            }
            // Saved before the frame is overwritten with the holder's bounds.
            v->setEmbeddedFrame(v->frame());
            fullscreenHolder_ = std::make_shared<View>(window->bounds());
            fullscreenHolder_->setBackgroundColor(Color::blackColor());
            fullscreenHolder_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
            v->setFrame(fullscreenHolder_->bounds());
            fullscreenHolder_->addSubview(v);
            // The last subview of the window: what a full-screen presentation is.
            window->addSubview(fullscreenHolder_);
        }
        announce(kMoviePlayerDidEnterFullscreenNotification);
    } else {
        announce(kMoviePlayerWillExitFullscreenNotification);
        fullscreen_ = false;
        if (fullscreenHolder_) {
            v->removeFromSuperview();
            if (auto parent = embeddedSuperview_.lock()) {
                // Siblings may have gone meanwhile: index 3 with one subview left inserts at 1,
                // the end.
                parent->insertSubview(v, std::min(embeddedIndex_, parent->subviews().size()));
            }
            v->setFrame(v->embeddedFrame());
            fullscreenHolder_->removeFromSuperview();
            fullscreenHolder_.reset();
        }
        announce(kMoviePlayerDidExitFullscreenNotification);
    }
    v->refreshControls();
}

void MoviePlayer::exitFullscreenByUser()
{
    if (!fullscreen_) return;
    setFullscreen(false);
}

}  // namespace ui
