/*
 * Drives a player whose behaviour is scripted as steps and compares the text log a Watcher keeps
 * with the expected notifications. Because a notification is delivered on a later turn of the main
 * loop and the Watcher reads the state then, where a test drains the loop decides which states it
 * sees. Other tests tap the controls through a window, and the last asks the view alone which
 * areas it covers opaquely.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/ImageContext.h"
#include "platform/NotificationCenter.h"
#include "testing/MainLoopPump.h"
#include "ui/Button.h"
#include "ui/MoviePlayerView.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/Window.h"

using namespace ui;
using Step = ScriptedMoviePlayer::Step;

namespace {

// Notes every notification of the player with the state it reads on delivery.
class Watcher {
public:
    explicit Watcher(std::shared_ptr<MoviePlayer> player)
        : player_(std::move(player))
    {
        // The callback captures this and reads the player, so the Watcher keeps a shared_ptr to it
        // and must stay at one address.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            "", player_.get(), [this](const platform::Notification& n) {
                if (n.name == kMoviePlayerLoadStateDidChangeNotification)
                    seen.push_back("load " + std::to_string(player_->loadState()));
                else if (n.name == kMoviePlayerPlaybackStateDidChangeNotification)
                    seen.push_back("state " + std::to_string(int(player_->playbackState())));
                else if (n.name == kMoviePlayerPlaybackDidFinishNotification)
                    seen.push_back("finish "
                        + std::to_string(*n.userInfo[kMoviePlayerPlaybackDidFinishReasonUserInfoKey].asInteger()));
                else
                    seen.push_back(n.name);
            });
    }
    std::vector<std::string> seen;

private:
    std::shared_ptr<MoviePlayer> player_;
    // Declared last so that it is destroyed first, before the player and the log the callback
    // uses.
    platform::ObserverToken token_;
};

}  // namespace

TEST(ScriptedMoviePlayer, NotificationsComeAfterTheCallThatCausedThem)
{
    auto player = ScriptedMoviePlayer::make();
    Watcher watcher(player);
    player->setContentURL("http://127.0.0.1/a.mp4");
    // Scripts what prepareToPlay() will do: the length is set without a notification, and the load
    // state becomes 1 | 2 = 3.
    player->onCommand(ScriptedMoviePlayer::Command::Prepare,
        { Step::length(600), Step::load(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK) });
    player->prepareToPlay();
    EXPECT_TRUE(watcher.seen.empty());  // not inside the call
    qvtest::drainMainLoop();
    EXPECT_EQ(watcher.seen, (std::vector<std::string> { "load 3" }));
    player->play();
    player->pause();
    qvtest::drainMainLoop();
    // Each observer reads the state as it is on delivery: by then it is paused.
    EXPECT_EQ(watcher.seen, (std::vector<std::string> { "load 3", "state 2", "state 2" }));
    EXPECT_EQ(
        player->calls(), (std::vector<std::string> { "url http://127.0.0.1/a.mp4", "prepareToPlay", "play", "pause" }));
    EXPECT_EQ(player->duration(), 600);
}

TEST(ScriptedMoviePlayer, ATestDrivesASeekAndTheEndOfTheStream)
{
    auto player = ScriptedMoviePlayer::make();
    Watcher watcher(player);
    player->setContentURL("http://127.0.0.1/a.mp4");
    player->play();
    qvtest::drainMainLoop();
    // Drops the entry play() left, so the log checked below starts at the pause.
    watcher.seen.clear();
    // Paused at 600 s, seeking backward on the next turn, playable again at 120 s.
    player->perform({ Step::time(600), Step::playback(MoviePlaybackState::Paused) });
    qvtest::drainMainLoop();
    // One drain per script lets the log catch playback state 5 and load state 1 here; drained only
    // at the end, every playback entry would read the final 0.
    player->perform({ Step::playback(MoviePlaybackState::SeekingBackward), Step::load(MovieLoadStatePlayable) });
    qvtest::drainMainLoop();
    player->perform({ Step::time(120), Step::load(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK),
        Step::playback(MoviePlaybackState::Playing) });
    qvtest::drainMainLoop();
    // Finishing logs two entries, state 0 and then finish 0: playback stops before the reason is
    // announced.
    player->perform({ Step::finish(MovieFinishReason::PlaybackEnded) });
    qvtest::drainMainLoop();
    EXPECT_EQ(watcher.seen,
        (std::vector<std::string> { "state 2", "state 5", "load 1", "load 3", "state 1", "state 0", "finish 0" }));
    EXPECT_EQ(player->currentPlaybackTime(), 120);
}

TEST(ScriptedMoviePlayer, SeekScriptsAndStop)
{
    auto player = ScriptedMoviePlayer::make();
    Watcher watcher(player);
    player->onCommand(ScriptedMoviePlayer::Command::Seek,
        { Step::playback(MoviePlaybackState::SeekingForward), Step::playback(MoviePlaybackState::Playing) });
    player->setContentURL("x");
    player->play();
    player->setCurrentPlaybackTime(30);
    // Play, seeking, playing again and stop are four changes, all queued until the drain, so each
    // one is read as Stopped, 0.
    player->stop();
    qvtest::drainMainLoop();
    EXPECT_EQ(watcher.seen, (std::vector<std::string> { "state 0", "state 0", "state 0", "state 0" }));
    EXPECT_EQ(player->calls().back(), "stop");
    EXPECT_EQ(player->calls()[player->calls().size() - 2], "seek 30");
    EXPECT_FALSE(player->isPreparedToPlay());
}

TEST(ScriptedMoviePlayer, FullScreenMovesTheViewOverTheWindowAndBack)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    window->makeKeyAndVisible();
    // Offset by 28 so that window coordinates differ from the view's own.
    auto host = View::make(Rect(28, 0, 492, 276));
    window->addSubview(host);
    auto player = ScriptedMoviePlayer::make();
    Watcher watcher(player);
    auto view = player->view();
    view->setFrame(host->bounds());
    host->addSubview(view);

    player->setFullscreen(true);
    // A null target gives window coordinates; left in the host, the view would be at (28, 0, 492,
    // 276).
    EXPECT_EQ(view->convertRectTo(view->bounds(), nullptr), Rect(0, 0, 1024, 768));
    EXPECT_EQ(window->subviews().back().get(), view->superview());  // the last subview of the window
    player->setFullscreen(true);  // no change, nothing posted
    qvtest::drainMainLoop();
    EXPECT_EQ(watcher.seen,
        (std::vector<std::string> {
            kMoviePlayerWillEnterFullscreenNotification, kMoviePlayerDidEnterFullscreenNotification }));

    watcher.seen.clear();
    // The buttons need their full-screen frames before the tap point is computed.
    window->layoutIfNeeded();
    Rect button = view->fullscreenButton().convertRectTo(view->fullscreenButton().bounds(), nullptr);
    window->tap(button.center());  // the embedded controls' full-screen button
    qvtest::drainMainLoop();
    EXPECT_FALSE(player->isFullscreen());
    EXPECT_EQ(view->superview(), host.get());
    // The embedded frame is back, (0, 0, 492, 276), not the window-sized one.
    EXPECT_EQ(view->frame(), host->bounds());
    EXPECT_EQ(watcher.seen,
        (std::vector<std::string> {
            kMoviePlayerWillExitFullscreenNotification, kMoviePlayerDidExitFullscreenNotification }));
}

TEST(ScriptedMoviePlayer, TheEmbeddedPlayButtonPlaysAndPausesAndControlStyleNoneHidesTheBar)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    window->makeKeyAndVisible();
    auto player = ScriptedMoviePlayer::make();
    auto view = player->view();
    view->setFrame(Rect(0, 0, 480, 270));
    window->addSubview(view);
    window->layoutIfNeeded();
    Rect play = view->playPauseButton().convertRectTo(view->playPauseButton().bounds(), nullptr);
    window->tap(play.center());
    // No drain is needed: the state changes inside the tap, and only the notification waits.
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Playing);
    EXPECT_TRUE(view->playPauseButton().isSelected());  // shows pause
    window->tap(play.center());
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Paused);
    player->setControlStyle(MovieControlStyle::None);
    EXPECT_TRUE(view->controlBar().isHidden());
    // Delivers what the taps queued, so it isn't left for a later test.
    qvtest::drainMainLoop();
}

// What lies behind the video is not drawn where an opaque frame shows: a decoded frame, or a
// picture without alpha; a picture with alpha lets it show through.
TEST(MoviePlayerViewTest, OnlyOpaqueFramesHideWhatLiesBehindThem)
{
    graphics::ImageContext drawn(Size { 160, 90 });
    drawn.setFillColor(Color::redColor());
    drawn.fillRect(Rect(0, 0, 160, 90));
    // Every pixel is opaque red, yet the image has an alpha channel, and that is what counts
    // below.
    const graphics::Image translucent = drawn.makeImage();
    // JPEG stores no alpha, so this copy is opaque by format.
    const graphics::Image photo = *graphics::Image::fromData(*translucent.jpegData(0.9));
    MoviePlayerView video { std::weak_ptr<MoviePlayer>() };
    video.setFrame(Rect(0, 0, 400, 300));
    // The 160 by 90 picture fits the 400 by 300 view at scale 2.5, as 400 by 225 with bars of
    // 37.5; y from 100 to 200 lies inside it.
    const Rect middle(100, 100, 200, 100);

    video.setVideoFrame(translucent);
    EXPECT_FALSE(video.drawsOpaquely(middle));
    video.setVideoFrame(photo);
    EXPECT_TRUE(video.drawsOpaquely(middle));
    EXPECT_FALSE(video.drawsOpaquely(Rect(0, 0, 400, 300))) << "the bars above and below the picture";
    // The same translucent image counts as opaque when it comes as a size and a function, the form
    // for decoded video.
    video.setVideoFrame(Size { 160, 90 }, [translucent] { return translucent; });
    EXPECT_TRUE(video.drawsOpaquely(middle)) << "decoded video";
    video.setVideoFrame(graphics::Image());
    EXPECT_FALSE(video.drawsOpaquely(middle));
}
