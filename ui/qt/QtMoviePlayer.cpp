/*
 * Plays a movie through a QMediaPlayer and translates its signals into the load states, playback
 * states and finish announcements of the base class. Frames take a path of their own: the sink's
 * callback stores the newest one in a shared slot, and a single queued main-thread task hands it
 * to the view. A seek runs as a small state machine that setCurrentPlaybackTime starts and
 * checkSeek ends, driven by position signals and a timer. The callbacks hold only weak references,
 * so setUp has to run after a shared_ptr owns the player.
 */
#include "ui/qt/QtMoviePlayer.h"

#include <cmath>
#include <mutex>

#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include "graphics/qt/GuiApplication.h"
#include "graphics/qt/ImageImpl.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/RunLoop.h"
#include "ui/MoviePlayerView.h"
#include "ui/qt/QtEventPump.h"

namespace ui {

std::shared_ptr<MoviePlayer> MoviePlayer::makeQtPlayer()
{
    return QtMoviePlayer::make();
}

// The latest frame the sink delivered, on whatever thread it delivers: frames that arrive before
// the main thread has taken the last one replace it, so a slow frame never queues others behind it.
struct LatestVideoFrame {
    std::mutex lock;
    QVideoFrame frame;  // guarded by lock
    // True from the queuing of a main-thread task until that task takes the frame. Three frames
    // arriving in between leave one task and the third frame.
    bool handOverQueued = false;  // guarded by lock
};

struct QtMoviePlayer::Impl {
    // Shared, because the sink's callback and a queued task hold it too and may still use it after
    // the player is gone.
    std::shared_ptr<LatestVideoFrame> latest = std::make_shared<LatestVideoFrame>();
    QMediaPlayer player;
    QVideoSink sink;
    // The source was handed over for the current URL; stop and setContentURL clear it.
    bool prepared = false;
    // The end or a failure has been announced. One failure can arrive both as InvalidMedia and as
    // an error signal, and this keeps the second from being announced again.
    bool finished = false;
    bool seeking = false;
    bool seekAnnounced = false;  // the seeking state has reached the observers
    // LoadedMedia and BufferedMedia can both come, and more than once; the start position is
    // applied at the first of them only.
    bool initialApplied = false;
    double seekTarget = 0;
    // What checkSeek reports when the seek ends: Playing or Paused, no other state.
    MoviePlaybackState stateBeforeSeek = MoviePlaybackState::Paused;
    std::string errorText;
    std::shared_ptr<platform::Timer> seekWatch;  // looks for the end of a seek while one runs
};

std::shared_ptr<QtMoviePlayer> QtMoviePlayer::make()
{
    graphics::ensureGuiApplication();
    auto player = std::shared_ptr<QtMoviePlayer>(new QtMoviePlayer());
    // Not done in the constructor: weak_from_this is empty until a shared_ptr owns the object, and
    // every callback would then find no player.
    player->setUp();
    return player;
}

QtMoviePlayer::QtMoviePlayer()
{
    impl_ = std::make_unique<Impl>();
    QtEventPump::retain();
}

QtMoviePlayer::~QtMoviePlayer()
{
    if (impl_->seekWatch) impl_->seekWatch->invalidate();
    // Disconnected before stop(), whose state change would otherwise signal into callbacks of a
    // player being destroyed.
    QObject::disconnect(&impl_->player, nullptr, nullptr, nullptr);
    QObject::disconnect(&impl_->sink, nullptr, nullptr, nullptr);
    impl_->player.stop();
    impl_.reset();
    QtEventPump::release();
    QtEventPump::deleteApplicationBeforeQtStatics();  // after all the state the media made
}

bool QtMoviePlayer::isAvailable(std::string* reason)
{
    if (!graphics::ensureGuiApplication()) {
        if (reason) *reason = "no Qt GUI application could be made";
        return false;
    }
    // A throw-away player, made just to ask whether a backend answers.
    QMediaPlayer probe;
    if (!probe.isAvailable()) {
        if (reason) *reason = "Qt Multimedia has no media backend on this machine";
        return false;
    }
    return true;
}

// The text outlives stop and a new prepareToPlay; setContentURL clears it.
std::string QtMoviePlayer::lastErrorText() const
{
    return impl_->errorText;
}

void QtMoviePlayer::setUp()
{
    Impl& d = *impl_;
    // Receivers in the main thread: signals from the media threads arrive queued.
    d.player.setVideoOutput(&d.sink);
    // A strong reference here would be a cycle: the connections belong to objects the player owns,
    // so its destructor would never run.
    std::weak_ptr<MoviePlayer> weak = weak_from_this();
    auto self = [weak]() { return std::static_pointer_cast<QtMoviePlayer>(weak.lock()); };

    // The frame is kept as it came and converted to an image only when the view draws it.
    auto latest = d.latest;
    // With the direct connection this runs on the delivering thread, so it touches nothing but the
    // locked slot. The player itself is looked up later, in the main-thread task.
    QObject::connect(
        &d.sink, &QVideoSink::videoFrameChanged, &d.sink,
        [latest, self](const QVideoFrame& frame) {
            {
                std::lock_guard guard(latest->lock);
                latest->frame = frame;
                if (latest->handOverQueued) return;
                latest->handOverQueued = true;
            }
            platform::onMainThread([latest, self] {
                QVideoFrame taken;
                {
                    // Taking the frame and clearing the flag under one lock loses no frame: one
                    // that arrives afterwards finds the flag down and queues its own task.
                    std::lock_guard guard(latest->lock);
                    taken = std::move(latest->frame);
                    latest->frame = QVideoFrame();
                    latest->handOverQueued = false;
                }
                auto me = self();
                if (!me || !taken.isValid()) return;
                QSize size = taken.size();
                me->view()->setVideoFrame(Size { double(size.width()), double(size.height()) }, [taken]() mutable {
                    QImage image = taken.toImage();
                    return image.isNull() ? graphics::Image() : graphics::imageFromQImage(image);
                });
            });
        },
        Qt::DirectConnection);

    QObject::connect(&d.player, &QMediaPlayer::mediaStatusChanged, &d.player, [self](QMediaPlayer::MediaStatus status) {
        auto me = self();
        if (!me) return;
        Impl& d = *me->impl_;
        switch (status) {
        case QMediaPlayer::NoMedia:
        case QMediaPlayer::LoadingMedia:
            me->changeLoadState(MovieLoadStateUnknown);
            break;
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferedMedia:
            // The start position waits until the media is loaded; 2.5 s becomes 2500 ms.
            if (!d.initialApplied) {
                d.initialApplied = true;
                if (me->initialPlaybackTime() > 0) d.player.setPosition(qint64(me->initialPlaybackTime() * 1000));
            }
            // During a seek the playthrough state is held back; checkSeek reports it at the end.
            if (!d.seeking) me->changeLoadState(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK);
            break;
        case QMediaPlayer::BufferingMedia:
            me->changeLoadState(MovieLoadStatePlayable);
            break;
        case QMediaPlayer::StalledMedia:
            me->changeLoadState(MovieLoadStatePlayable | MovieLoadStateStalled);
            break;
        case QMediaPlayer::EndOfMedia:
            if (d.finished) break;
            d.finished = true;
            me->changePlaybackState(MoviePlaybackState::Stopped);
            me->announceFinish(MovieFinishReason::PlaybackEnded);
            break;
        case QMediaPlayer::InvalidMedia:
            if (d.finished) break;
            d.finished = true;
            me->changePlaybackState(MoviePlaybackState::Stopped);
            me->announceFinish(MovieFinishReason::PlaybackError);
            break;
        }
    });

    QObject::connect(
        &d.player, &QMediaPlayer::errorOccurred, &d.player, [self](QMediaPlayer::Error error, const QString& text) {
            auto me = self();
            if (!me || error == QMediaPlayer::NoError) return;
            Impl& d = *me->impl_;
            // Recorded before the finished check, so an error that follows InvalidMedia still
            // leaves its text.
            d.errorText = text.toStdString();
            platform::log("movie player: %s", d.errorText.c_str());
            if (d.finished) return;
            d.finished = true;
            // Ends a running seek, so that checkSeek cannot put the earlier state back over
            // Stopped.
            d.seeking = false;
            me->changePlaybackState(MoviePlaybackState::Stopped);
            me->announceFinish(MovieFinishReason::PlaybackError);
        });

    QObject::connect(
        &d.player, &QMediaPlayer::playbackStateChanged, &d.player, [self](QMediaPlayer::PlaybackState state) {
            auto me = self();
            if (!me) return;
            Impl& d = *me->impl_;
            MoviePlaybackState mapped = state == QMediaPlayer::PlayingState ? MoviePlaybackState::Playing
                : state == QMediaPlayer::PausedState                        ? MoviePlaybackState::Paused
                                                                            : MoviePlaybackState::Stopped;
            // Observers keep seeing the seeking state; a pause made during the seek shows up as
            // Paused once it ends.
            if (d.seeking && mapped != MoviePlaybackState::Stopped) {
                d.stateBeforeSeek = mapped;  // reported once the seek is over
                return;
            }
            if (d.finished && mapped == MoviePlaybackState::Stopped) return;
            me->changePlaybackState(mapped);
        });

    QObject::connect(&d.player, &QMediaPlayer::positionChanged, &d.player, [self](qint64) {
        if (auto me = self()) me->checkSeek();
    });
}

// Ends a seek once its start was announced, the position is within half a second of the target and
// the media has settled. For a target of 12.0 s, 11.7 is near enough, while 11.2 keeps waiting.
void QtMoviePlayer::checkSeek()
{
    Impl& d = *impl_;
    if (!d.seeking || !d.seekAnnounced) return;
    auto status = d.player.mediaStatus();
    bool there = std::fabs(d.player.position() / 1000.0 - d.seekTarget) <= 0.5;
    bool settled = status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::LoadedMedia
        || status == QMediaPlayer::EndOfMedia;
    if (!there || !settled) return;
    d.seeking = false;
    if (d.seekWatch) d.seekWatch->invalidate();
    d.seekWatch.reset();
    changePlaybackState(d.stateBeforeSeek);
    changeLoadState(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK);
}

void QtMoviePlayer::setContentURL(const std::string& url)
{
    // The same URL is ignored only while prepared; after stop it goes through the full reset.
    if (url == contentURL() && impl_->prepared) return;
    impl_->player.stop();
    impl_->player.setSource(QUrl());
    impl_->prepared = false;
    impl_->finished = false;
    impl_->seeking = false;
    impl_->initialApplied = false;
    impl_->errorText.clear();
    view()->setVideoFrame({});
    MoviePlayer::setContentURL(url);
    resetStates();
}

void QtMoviePlayer::prepareToPlay()
{
    if (impl_->prepared) return;
    impl_->prepared = true;
    impl_->finished = false;
    // Loading goes on after this returns; its progress arrives through mediaStatusChanged.
    impl_->player.setSource(QUrl(QString::fromStdString(contentURL())));
}

bool QtMoviePlayer::isPreparedToPlay() const
{
    return impl_->prepared;
}

void QtMoviePlayer::play()
{
    prepareToPlay();
    impl_->player.play();
}

void QtMoviePlayer::pause()
{
    impl_->player.pause();
}

void QtMoviePlayer::stop()
{
    impl_->seeking = false;
    if (impl_->seekWatch) impl_->seekWatch->invalidate();
    impl_->seekWatch.reset();
    impl_->player.stop();
    // Makes the next play or prepareToPlay set the source again.
    impl_->prepared = false;
    // Reported directly, since Qt signals no change when its player was already stopped.
    changePlaybackState(MoviePlaybackState::Stopped);
}

double QtMoviePlayer::currentPlaybackTime() const
{
    return impl_->player.position() / 1000.0;
}

void QtMoviePlayer::setCurrentPlaybackTime(double seconds)
{
    Impl& d = *impl_;
    // Nothing is loaded to seek in yet, so the time is kept as the start position.
    if (!d.prepared || loadState() == MovieLoadStateUnknown) {
        setInitialPlaybackTime(seconds);
        return;
    }
    if (!d.player.isSeekable()) {
        platform::log("movie player: the stream cannot seek");
        return;
    }
    if (seconds < 0) seconds = 0;
    double now = currentPlaybackTime();
    // A seek begun during another keeps the first one's saved state: playbackState now answers a
    // seeking state, which would be saved as Paused even for a playing movie.
    if (!d.seeking) {
        MoviePlaybackState state = playbackState();
        d.stateBeforeSeek
            = state == MoviePlaybackState::Playing ? MoviePlaybackState::Playing : MoviePlaybackState::Paused;
    }
    d.seeking = true;
    d.seekTarget = seconds;
    // From 30 s, a seek to 10 is backward; one to 30 counts as forward.
    changePlaybackState(seconds >= now ? MoviePlaybackState::SeekingForward : MoviePlaybackState::SeekingBackward);
    changeLoadState(MovieLoadStatePlayable);
    // The seek ends only after its observers have seen it begin (they read the state when told).
    d.seekAnnounced = false;
    std::weak_ptr<MoviePlayer> announced = weak_from_this();
    platform::RunLoop::main().perform(
        [announced] {
            if (auto me = std::static_pointer_cast<QtMoviePlayer>(announced.lock())) me->impl_->seekAnnounced = true;
        },
        0, { platform::kRunLoopCommonModes }, this);
    // Comes after seekAnnounced is cleared, so a position signal sent from within this call cannot
    // end the seek early.
    d.player.setPosition(qint64(seconds * 1000));
    // A paused stream reports no position changes: look for the end of the seek on the next turns.
    if (!d.seekWatch) {
        std::weak_ptr<MoviePlayer> weak = weak_from_this();
        // One watch serves overlapping seeks, as checkSeek reads the latest target on each tick.
        d.seekWatch = platform::RunLoop::main().scheduleTimer(0.05, true, [weak](platform::Timer&) {
            if (auto me = std::static_pointer_cast<QtMoviePlayer>(weak.lock())) me->checkSeek();
        });
    }
}

double QtMoviePlayer::duration() const
{
    // Milliseconds to seconds, 90500 giving 90.5; a negative duration counts as 0.
    return std::max<qint64>(0, impl_->player.duration()) / 1000.0;
}

double QtMoviePlayer::playableDuration() const
{
    // A file or progressive download is playable to its end once loaded.
    return loadState() & MovieLoadStatePlayable ? duration() : 0;
}

}  // namespace ui
