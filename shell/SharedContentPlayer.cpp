/*
 * Plays one content item at a time in a view that wraps a movie player, and reports starts, stops
 * and seeks as analytics events. A start notification replaces the content and begins loading; the
 * first known load state puts the movie view in the tree, starts play and applies the startup
 * position; a finish, an abort or a new start tears this down. isPlayerAddedToView_ decides
 * whether positions come from the stream or from the content. Stop events must be logged before
 * teardown, because teardown clears the pending tune-in that they are judged by.
 */
#include "shell/SharedContentPlayer.h"

#include <cmath>

#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentPlayableProtocol.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "shell/UISharedContentPlayerCustomControls.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/MoviePlayer.h"
#include "ui/MoviePlayerView.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/Window.h"

using platform::Value;
using ui::MoviePlaybackState;

namespace {

// The movie player's previous playback state, one for all players (main thread only).
int32_t gLastPlaybackState = -1;

// Separate tags let one kind of pending perform be cancelled without the other: a new start event
// withdraws only the tune-in, while teardown withdraws both.
constexpr const char* kTuneInTag = "tuneIn";
constexpr const char* kPauseCheckTag = "pauseCheck";

constexpr int64_t kTrickplayForward = 1;
constexpr int64_t kTrickplayBackward = 2;
constexpr int64_t kTrickplayPause = 4;

std::string key(std::string_view text)
{
    return std::string(text);
}

// Only a web stream may reach the movie player: any other scheme (file, data, a pipeline
// description) would let content from the back office or a paired device open local files.
bool isWebStreamURL(const std::string& path)
{
    auto schemeEnd = path.find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme = path.substr(0, schemeEnd);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    std::string rest = path.substr(schemeEnd + 3);
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (char c : path)
        if (static_cast<unsigned char>(c) <= ' ') return false;  // spaces and control characters form no URL
    return true;
}

}  // namespace

// setUp follows once a shared_ptr owns the player. Methods such as attachCustomController and
// kickHideControllerTimer rely on shared_from_this or weak_from_this, which need that owner.
std::shared_ptr<SharedContentPlayer> SharedContentPlayer::sharedContentPlayerForiPad(
    std::weak_ptr<SharedContentPlayerDelegate> delegate, const ui::Rect& frame,
    std::shared_ptr<ui::MoviePlayer> moviePlayer)
{
    if (!moviePlayer) moviePlayer = ui::MoviePlayer::makeQtPlayer();
    std::shared_ptr<SharedContentPlayer> player(
        new SharedContentPlayer(frame, std::move(delegate), std::move(moviePlayer)));
    player->setUp();
    player->changeFrame(frame);
    return player;
}

SharedContentPlayer::SharedContentPlayer(const ui::Rect& frame, std::weak_ptr<SharedContentPlayerDelegate> delegate,
    std::shared_ptr<ui::MoviePlayer> moviePlayer)
    : View(frame)
    , moviePlayer_(std::move(moviePlayer))
    , delegate_(std::move(delegate))
{
    setClipsToBounds(true);
    eventLogger_ = [](const Value::Dictionary& event) { QVAnalyticsEventLogger::sharedInstance()->logEvent(event); };
}

void SharedContentPlayer::setUp()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    startToken_ = center.addObserver(
        key(kStartPlaybackNotification), nullptr, [this](const platform::Notification& n) { startNewPlayback(n); });
    abortToken_ = center.addObserver(
        key(kAbortPlaybackNotification), nullptr, [this](const platform::Notification& n) { abortPlayback(n); });
    // The initialiser's own frame: the layout happens on the first different frame.
    changeFrame(frame());
}

SharedContentPlayer::~SharedContentPlayer()
{
    // Pending performs are registered under this address, so they are withdrawn before it goes
    // away. The bar may have other owners and is told to let go of the player. The swipe overlay
    // sits in the window's presentation, not under this view, so it has to be taken down by hand.
    platform::RunLoop::main().cancelPerforms(this);
    if (hideControllerTimer_) hideControllerTimer_->invalidate();
    if (customController_) customController_->detachFromSharedPlayer();
    if (swipeGestureView_) swipeGestureView_->removeFromSuperview();
}

// Null both when there is no content and when the content does not implement the playback
// interface, so callers check once for both.
ContentPlayableProtocol* SharedContentPlayer::playable() const
{
    return dynamic_cast<ContentPlayableProtocol*>(playableContent_.get());
}

int32_t SharedContentPlayer::contentType() const
{
    auto* content = playable();
    return content ? content->contentType() : -1;
}

// Layout

void SharedContentPlayer::changeFrame(const ui::Rect& rect)
{
    if (rect == frame()) return;
    setFrame(rect);
    frameForPlayer_ = bounds();
    frameForCustomController_ = ui::Rect(frameForPlayer_.origin.x,
        frameForPlayer_.origin.y + frameForPlayer_.height() - kCustomControllerHeight, frameForPlayer_.width(),
        kCustomControllerHeight);
    moviePlayer_->view()->setFrame(frameForPlayer_);
    if (noContentLabel_) noContentLabel_->setFrame(frameForPlayer_);
    if (waitIndicator_) waitIndicator_->setCenter(frameForPlayer_.center());
    if (customController_) customController_->changeFrame(frameForCustomController_);
}

// The delegate goes first, so no later callback from this player reaches it. The shared_ptr is
// taken before the view leaves its parent, as the parent may hold the last owner and the player
// would be destroyed in the middle of the call.
std::shared_ptr<SharedContentPlayer> SharedContentPlayer::removeFromSupperViewAndGetView()
{
    delegate_.reset();
    auto self = std::static_pointer_cast<SharedContentPlayer>(shared_from_this());
    removeFromSuperview();
    return self;
}

void SharedContentPlayer::setPlayerInFullScreen(bool fullScreen, bool animated)
{
    moviePlayer_->setFullscreen(fullScreen, animated);
}

// Content and position

void SharedContentPlayer::attachToPlayableContent(std::shared_ptr<BrowserViewModel> content)
{
    playableContent_ = std::move(content);
}

void SharedContentPlayer::detachFromPlayableContent()
{
    pausePlayback();
    cancelPendingTuneIn();
    playableContent_.reset();
    stopPlaybackAndDismissMPPlayer();
}

// More than a getter: it writes the current position into the content, so that callers can log or
// hand on an up-to-date resume point. Content without the playback interface is returned
// unchanged.
std::shared_ptr<BrowserViewModel> SharedContentPlayer::getCurrentPlayableContent()
{
    if (!playableContent_) return nullptr;
    double position = getCurrentPositionInPlayableContent();
    if (auto* content = playable()) content->setPlaybackPosition(position);
    return playableContent_;
}

// Until the movie view is in the tree, or while a startup position still waits to be applied, the
// startup position is the answer, since the stream's own time says nothing about this content yet.
// With a startup position of 900 and the movie still loading, the result is 900.
double SharedContentPlayer::getCurrentPositionInPlayableContent()
{
    auto* content = playable();
    if (!isPlayerAddedToView_ || (content && content->startupPlaybackPosition() != 0))
        return content ? content->startupPlaybackPosition() : 0;
    double now = moviePlayer_->currentPlaybackTime();
    if (content) content->setPlaybackPosition(now);
    return now;
}

void SharedContentPlayer::setCurrentPositionInPlayableContent(double seconds)
{
    if (!isPlayerAddedToView_) return;
    // A negative value counts back from the end: in a 3600 s stream -30 becomes 3570, while -4000
    // becomes -400 and then 0.
    if (seconds < 0) seconds += totalPlaybackTime();
    if (seconds < 0) seconds = 0;  // further back than the stream reaches: its start
    if (auto* content = playable()) content->setPlaybackPosition(seconds);
    moviePlayer_->setCurrentPlaybackTime(seconds);
}

// Wall-clock time of the picture on screen, found as now less the distance to the end of the
// stream. With 7200 s in the stream and the position at 6900 the result is 300 s ago; a distance
// of 30 s or less counts as live and gives now. Before the stream is in use the startup position
// gives the distance, and fabs makes -600 mean ten minutes ago.
platform::Date SharedContentPlayer::currentDateInPlayerStream()
{
    double offset = 0;
    auto* content = playable();
    if (!isPlayerAddedToView_ || (content && content->startupPlaybackPosition() != 0)) {
        offset = content ? std::fabs(content->startupPlaybackPosition()) : 0;
    } else {
        offset = std::fabs(totalPlaybackTime() - currentPlaybackPosition());
        if (offset <= 30) offset = 0;
    }
    return platform::Date { platform::Clock::current().now() - offset };
}

double SharedContentPlayer::pausePlayback()
{
    double now = moviePlayer_->currentPlaybackTime();
    moviePlayer_->pause();
    setControllerPlaybackState(false);
    return now;
}

double SharedContentPlayer::resumePlayback()
{
    double now = moviePlayer_->currentPlaybackTime();
    moviePlayer_->play();
    setControllerPlaybackState(true);
    return now;
}

void SharedContentPlayer::forceStopPlaybackWithErrorMsg(const std::string& message)
{
    detachFromPlayableContent();
    showFailure(message);
}

void SharedContentPlayer::postNotificationForStopPlayback(const Value::Dictionary& userInfo)
{
    platform::NotificationCenter::defaultCenter().post(key(kStopPlaybackNotification), nullptr, Value(userInfo));
}

// Start and load

void SharedContentPlayer::startNewPlayback(const platform::Notification& notification)
{
    // The old content gets its last position here and is kept in a local, because
    // detachFromPlayableContent drops the member. Its stop is announced and logged first, and only
    // then does the next content take its place.
    auto previous = getCurrentPlayableContent();
    std::shared_ptr<BrowserViewModel> next;
    if (const platform::ObjectRef* ref
        = notification.userInfo[key(kStartPlaybackNotification_PlayableConntent)].object())
        next = ref->get<BrowserViewModel>();
    if (previous) playbackWillStop(false);
    if (!next) return;  // a playing stream goes on
    logStopPlayback(previous);
    detachFromPlayableContent();
    attachToPlayableContent(std::move(next));
    showAndStartPlayback();
}

// With a message the view ends up showing it, without one it just stops. When no content is
// attached there is no stop to log or announce, but a message is still shown.
void SharedContentPlayer::abortPlayback(const platform::Notification& notification)
{
    std::optional<std::string> message;
    if (const std::string* text = notification.userInfo[key(kAbortPlaybackNotification_Msg)].string()) message = *text;
    if (playableContent_) {
        auto content = getCurrentPlayableContent();
        logStopPlayback(content);
        playbackWillStop(false);
    }
    if (message)
        forceStopPlaybackWithErrorMsg(*message);
    else
        detachFromPlayableContent();
}

// Returns true once loading has begun, not once anything plays: play starts in
// moviePlayerLoadStateChanged. On failure the teardown drops the content and the message is put up
// after it, since the teardown would remove the label again.
bool SharedContentPlayer::showAndStartPlayback()
{
    auto* content = playable();
    std::optional<std::string> path = content ? content->pathToPlayableResource() : std::nullopt;
    if (!path || path->empty()) {
        stopPlaybackAndDismissMPPlayer();
        showFailure(errMsgContentNotAvailable_);
        return false;
    }
    if (noContentLabel_) {
        noContentLabel_->removeFromSuperview();
        noContentLabel_.reset();
    }
    if (waitIndicator_) waitIndicator_->removeFromSuperview();
    waitIndicator_ = std::make_shared<ui::ActivityIndicatorView>(
        useWhiteColor_ ? ui::ActivityIndicatorStyle::WhiteLarge : ui::ActivityIndicatorStyle::Gray);
    waitIndicator_->setFrame(ui::Rect(0, 0, 32, 32));
    waitIndicator_->setCenter(ui::Point { frameForPlayer_.width() / 2, frameForPlayer_.height() / 2 });
    addSubview(waitIndicator_);
    if (customController_) bringSubviewToFront(customController_.get());
    waitIndicator_->startAnimating();
    observeMoviePlayer();
    setControllerPlaybackState(false);
    if (!isWebStreamURL(*path)) {
        platform::log("player: refused a resource that is not an http or https URL");
        stopPlaybackAndDismissMPPlayer();
        showFailure(errMsgContentNotAvailable_);
        return false;
    }
    moviePlayer_->setContentURL(*path);
    // Always 0, whatever the resume point: moviePlayerLoadStateChanged seeks to the content's
    // startup position once the stream is known.
    moviePlayer_->setInitialPlaybackTime(0);
    moviePlayer_->prepareToPlay();
    return true;
}

void SharedContentPlayer::observeMoviePlayer()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const void* sender = moviePlayer_.get();  // another movie player's notifications are not ours
    loadToken_ = center.addObserver(
        ui::kMoviePlayerLoadStateDidChangeNotification, sender, [this](const auto&) { moviePlayerLoadStateChanged(); });
    playbackStateToken_ = center.addObserver(ui::kMoviePlayerPlaybackStateDidChangeNotification, sender,
        [this](const auto&) { moviePlayerPlaybackStateDidChange(); });
    enterFullscreenToken_ = center.addObserver(
        ui::kMoviePlayerDidEnterFullscreenNotification, sender, [this](const auto&) { enteredFullscreen(); });
    exitFullscreenToken_ = center.addObserver(
        ui::kMoviePlayerDidExitFullscreenNotification, sender, [this](const auto&) { exitedFullscreen(); });
    finishToken_ = center.addObserver(ui::kMoviePlayerPlaybackDidFinishNotification, sender,
        [this](const platform::Notification& n) { playbackFinished(n); });
}

void SharedContentPlayer::moviePlayerLoadStateChanged()
{
    if (moviePlayer_->loadState() == ui::MovieLoadStateUnknown) return;
    if (waitIndicator_) {
        waitIndicator_->stopAnimating();
        waitIndicator_->removeFromSuperview();
        waitIndicator_.reset();
    }
    // One load leads to one start. With this observer kept, later buffering changes would insert
    // the view and call play again.
    loadToken_ = {};
    auto view = moviePlayer_->view();
    view->setFrame(frameForPlayer_);
    insertSubview(view, 0);
    // setCurrentPositionInPlayableContent does nothing while this is false, so it must be set
    // before the startup seek below.
    isPlayerAddedToView_ = true;
    playerAddedToView();

    willInitiatePlaying();
    moviePlayer_->play();
    setControllerPlaybackState(true);
    if (auto* content = playable(); content && content->startupPlaybackPosition() != 0) {
        double start = content->startupPlaybackPosition();
        content->setStartupPlaybackPosition(0);  // so the position below is read from the stream
        setCurrentPositionInPlayableContent(start);
    }
    didInitiatePlaying();
}

void SharedContentPlayer::playerAddedToView()
{
    if (customController_) bringSubviewToFront(customController_.get());
    manageDefaultControllerState();
}

// Stop

void SharedContentPlayer::playbackWillStop(bool streamFinished)
{
    // The position is read first and then, for a stream that ran to its end, the stored one is
    // cleared: a film that ends at 5400 s announces 5400 but is left with 0.
    // getCurrentPlayableContent writes the position too, so clearing it any earlier would be
    // undone.
    double position = getCurrentPositionInPlayableContent();
    auto content = getCurrentPlayableContent();
    if (streamFinished)
        if (auto* p = playable()) p->setPlaybackPosition(0);
    Value::Dictionary info;
    info[key(kStopPlaybackNotification_Position)] = Value(position);
    if (content) info[key(kStopPlaybackNotification_PlayableConntent)] = Value(platform::ObjectRef(content));
    info[key(kStopPlaybackNotification_StreamFinished)] = Value(streamFinished);
    postNotificationForStopPlayback(info);
}

void SharedContentPlayer::playbackFinished(const platform::Notification& notification)
{
    int64_t reason = int64_t(ui::MovieFinishReason::PlaybackEnded);
    reason = notification.userInfo[ui::kMoviePlayerPlaybackDidFinishReasonUserInfoKey].asInteger().value_or(reason);
    // Teardown clears playableContent_, and the logging and the delegate call may come after it,
    // so both are held in locals for the rest of the method.
    auto content = playableContent_;
    auto delegate = lockedDelegate();
    if (reason == int64_t(ui::MovieFinishReason::PlaybackEnded)) {
        playbackWillStop(true);
        stopPlaybackAndDismissMPPlayer();
        if (delegate) delegate->playbackWillStop();
        platform::log("**** PLAYBACK STOPPED (EOF) ****");
        logEndOfStream(content);
        return;
    }
    // An error or the user leaving: the position reached is kept, so the resume point survives.
    playbackWillStop(false);
    // playbackWillStop has just stored the position that this event reads from the content, and
    // the teardown that follows would clear the pending tune-in that decides whether a channel
    // logs a stop.
    logStopPlayback(content);
    stopPlaybackAndDismissMPPlayer();
    if (delegate) delegate->playbackWillStop();
    if (reason == int64_t(ui::MovieFinishReason::PlaybackError)) {
        platform::log("**** PLAYBACK STOPPED (ERROR) ****");
        showFailure(errMsgContentNotAvailable_);
    }
}

void SharedContentPlayer::stopPlaybackAndDismissMPPlayer()
{
    // The observers go first, so that stopping the movie player and emptying its URL are not
    // reported back here as a finished playback.
    loadToken_ = {};
    trickplayLoadToken_ = {};
    playbackStateToken_ = {};
    enterFullscreenToken_ = {};
    exitFullscreenToken_ = {};
    finishToken_ = {};
    platform::RunLoop::main().cancelPerforms(this, kPauseCheckTag);
    trickplayingFlag_ = false;
    setControllerPlaybackState(false);
    if (waitIndicator_) {
        waitIndicator_->stopAnimating();
        waitIndicator_->removeFromSuperview();
        waitIndicator_.reset();
    }
    if (noContentLabel_) {
        noContentLabel_->removeFromSuperview();
        noContentLabel_.reset();
    }
    moviePlayer_->stop();
    moviePlayer_->setContentURL({});
    moviePlayer_->view()->setVideoFrame({});
    moviePlayer_->view()->removeFromSuperview();
    isPlayerAddedToView_ = false;
    cancelPendingTuneIn();
    playableContent_.reset();
}

void SharedContentPlayer::showFailure(const std::string& message)
{
    if (noContentLabel_) noContentLabel_->removeFromSuperview();
    noContentLabel_ = std::make_shared<ui::Label>(frameForPlayer_);
    noContentLabel_->setBackgroundColor(ui::Color::clearColor());
    noContentLabel_->setTextAlignment(ui::TextAlignment::Center);
    noContentLabel_->setNumberOfLines(3);
    noContentLabel_->setTextColor(useWhiteColor_ ? ui::Color::whiteColor() : ui::Color::blackColor());
    noContentLabel_->setText(message);
    addSubview(noContentLabel_);
    if (customController_) bringSubviewToFront(customController_.get());
    setControllerPlaybackState(false);
    isPlayerAddedToView_ = false;
}

// Only one set of controls works at a time. With a bar attached the movie view shows none and
// takes no touches, which leaves them to hitTest and the touch methods here; without one the movie
// player's embedded controls come back.
void SharedContentPlayer::manageDefaultControllerState()
{
    bool bar = bool(customController_);
    moviePlayer_->setControlStyle(bar ? ui::MovieControlStyle::None : ui::MovieControlStyle::Embedded);
    moviePlayer_->view()->setUserInteractionEnabled(!bar);
}

void SharedContentPlayer::setControllerPlaybackState(bool playing)
{
    if (customController_) customController_->setPlaybackState(playing);
}

// Full screen and channel swipes

void SharedContentPlayer::enteredFullscreen()
{
    if (auto delegate = lockedDelegate()) delegate->requestEnterStandAloneMode();
    attachChannelGestures();
}

void SharedContentPlayer::exitedFullscreen()
{
    if (auto delegate = lockedDelegate()) delegate->requestExitStandAloneMode();
    dettachChannelGestures();
}

// With a bar, touches land on this view, so the recognisers sit here. Without one a clear view is
// laid over the full-screen presentation to carry them. A second call adds no second recogniser,
// since existing ones are kept.
void SharedContentPlayer::attachChannelGestures()
{
    bool bar = bool(customController_);
    if (!bar && !swipeGestureView_) swipeGestureView_ = std::make_shared<ui::View>();
    ui::View* holder = bar ? static_cast<ui::View*>(this) : swipeGestureView_.get();
    if (!swipeDownGesture_) {
        swipeDownGesture_ = std::make_shared<ui::SwipeGestureRecognizer>([this](auto&) { handleSwipe(false); });
        swipeDownGesture_->setDirection(ui::SwipeGestureRecognizer::Down);
        holder->addGestureRecognizer(swipeDownGesture_);
    }
    if (!swipeUpGesture_) {
        swipeUpGesture_ = std::make_shared<ui::SwipeGestureRecognizer>([this](auto&) { handleSwipe(true); });
        swipeUpGesture_->setDirection(ui::SwipeGestureRecognizer::Up);
        holder->addGestureRecognizer(swipeUpGesture_);
    }
    if (bar) return;
    swipeGestureView_->setBackgroundColor(ui::Color::clearColor());
    swipeGestureView_->setAlpha(0.5);
    auto windows = ui::Application::shared().windows();
    if (windows.empty() || windows.front()->subviews().empty()) return;
    // The full-screen presentation is the last subview of the first window.
    ui::View* presentation = windows.front()->subviews().back().get();
    // The overlay may itself be the last subview, and a view can't be added to itself.
    if (presentation == swipeGestureView_.get()) return;
    swipeGestureView_->setFrame(presentation->bounds());
    swipeGestureView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    presentation->addSubview(swipeGestureView_);
}

void SharedContentPlayer::dettachChannelGestures()
{
    for (auto* gesture : { &swipeUpGesture_, &swipeDownGesture_ }) {
        // Asking the recogniser for its view finds the right holder in both cases, this view or
        // the overlay, even if the bar was attached or removed in between.
        if (*gesture && (*gesture)->view()) (*gesture)->view()->removeGestureRecognizer(gesture->get());
        gesture->reset();
    }
    // The overlay belongs to the full-screen presentation that has just ended.
    if (swipeGestureView_) {
        swipeGestureView_->removeFromSuperview();
        swipeGestureView_.reset();
    }
}

void SharedContentPlayer::handleSwipe(bool up)
{
    platform::log(up ? "Swipe up" : "Swipe down");
    if (!playableContent_) return;
    platform::NotificationCenter::defaultCenter().post(
        key(up ? kPlayNextChannelNotification : kPlayPreviousChannelNotification), nullptr, Value());
}

// Control bar

void SharedContentPlayer::attachCustomController(std::shared_ptr<UISharedContentPlayerCustomControls> controller)
{
    if (customController_) detachCustomController();
    if (!controller) return;
    customController_ = std::move(controller);
    customController_->attachToSharedPlayer(std::static_pointer_cast<SharedContentPlayer>(shared_from_this()));
    customController_->changeFrame(frameForCustomController_);
    addSubview(customController_);
    manageDefaultControllerState();
}

void SharedContentPlayer::detachCustomController()
{
    if (!customController_) return;
    customController_->removeFromSuperview();
    customController_->detachFromSharedPlayer();
    customController_.reset();
    // The member is empty by now, so this gives the controls back to the movie player; before the
    // reset it would still see a bar.
    manageDefaultControllerState();
}

void SharedContentPlayer::requestShowConroller()
{
    if (!customController_ || !canShowController()) return;
    platform::log("call show controller");
    if (auto delegate = lockedDelegate()) delegate->requestRemoveFromTop();
    customController_->showController();
    if (isPlayerAddedToView_)
        customController_->setTimeLineWithTotalTime(
            moviePlayer_->duration(), moviePlayer_->currentPlaybackTime(), moviePlayer_->playableDuration());
}

void SharedContentPlayer::requestHideConroller()
{
    if (!customController_) return;
    if (auto delegate = lockedDelegate()) delegate->requestMoveToTop();
    customController_->hideController();
}

void SharedContentPlayer::requestShowHideController()
{
    if (!customController_) return;
    if (!customController_->isControllerHidden()) {
        requestHideConroller();
        return;
    }
    requestShowConroller();
    kickHideControllerTimer();
}

void SharedContentPlayer::kickHideControllerTimer()
{
    if (hideControllerTimer_) hideControllerTimer_->invalidate();
    // The timer holds the player weakly, so a waiting countdown neither keeps it alive nor calls
    // into it afterwards. A new call replaces the former countdown, so the delay runs from the
    // latest one.
    std::weak_ptr<View> weak = weak_from_this();
    hideControllerTimer_ = platform::RunLoop::main().scheduleTimer(kHideControllerDelay, false, [weak](auto&) {
        if (auto self = std::static_pointer_cast<SharedContentPlayer>(weak.lock())) self->requestHideConroller();
    });
}

// Hit testing also keeps the bar up: a touch inside the view restarts the countdown, even when it
// goes to a control of the bar and the touch methods below don't see it. A hidden bar takes no
// touch, so the touch comes to this view and can count as a tap.
ui::View* SharedContentPlayer::hitTest(ui::Point point)
{
    if (!customController_ || isHidden() || !isUserInteractionEnabled()) return View::hitTest(point);
    if (!pointInside(point)) return View::hitTest(point);
    if (!customController_->isControllerHidden()) kickHideControllerTimer();
    ui::Point inBar = convertPointTo(point, customController_.get());
    if (customController_->pointInside(inBar) && !customController_->isControllerHidden())
        if (ui::View* hit = customController_->hitTest(inBar)) return hit;
    return this;  // the movie view underneath takes no touches while a bar is attached
}

void SharedContentPlayer::touchesBegan(const std::vector<ui::Touch>&)
{
    if (hideControllerTimer_ && hideControllerTimer_->isValid()) hideControllerTimer_->invalidate();
    // A touch counts as a tap until it moves. The countdown was stopped above so that the bar does
    // not vanish while the finger is down.
    isTapGesture_ = true;
}

void SharedContentPlayer::touchesMoved(const std::vector<ui::Touch>&)
{
    if (hideControllerTimer_ && hideControllerTimer_->isValid()) hideControllerTimer_->invalidate();
    isTapGesture_ = false;
}

void SharedContentPlayer::touchesEnded(const std::vector<ui::Touch>&)
{
    if (hideControllerTimer_ && hideControllerTimer_->isValid()) hideControllerTimer_->invalidate();
    if (isTapGesture_) requestShowHideController();
}

void SharedContentPlayer::touchesCancelled(const std::vector<ui::Touch>&)
{
    // No touchesEnded follows a cancelled touch, so the countdown that touchesBegan stopped is
    // started again here.
    if (customController_) kickHideControllerTimer();
}

void SharedContentPlayer::stopBtnPressed()
{
    // Logs the stop and then asks the delegate; the movie player itself is not stopped here.
    // getCurrentPlayableContent brings the position up to date before logStopPlayback reads it.
    if (playableContent_) logStopPlayback(getCurrentPlayableContent());
    platform::log("request exit screen");
    if (auto delegate = lockedDelegate()) delegate->requestStop();
}

void SharedContentPlayer::enterFullScreenBtnPressed()
{
    platform::log("request full screen");
    if (auto delegate = lockedDelegate()) delegate->requestEnterStandAloneMode();
}

void SharedContentPlayer::exitFullScreenBtnPressed()
{
    platform::log("request exit screen");
    if (auto delegate = lockedDelegate()) delegate->requestExitStandAloneMode();
}

double SharedContentPlayer::totalPlaybackTime()
{
    return isPlayerAddedToView_ ? moviePlayer_->duration() : 0;
}

double SharedContentPlayer::currentPlaybackPosition()
{
    return isPlayerAddedToView_ ? moviePlayer_->currentPlaybackTime() : 0;
}

double SharedContentPlayer::playableDuration()
{
    return isPlayerAddedToView_ ? moviePlayer_->playableDuration() : 0;
}

// Playback states and trick-play

void SharedContentPlayer::moviePlayerPlaybackStateDidChange()
{
    auto state = int32_t(moviePlayer_->playbackState());
    if (state == int32_t(MoviePlaybackState::Paused)) {
        // A seek shows itself as a pause followed by a seeking state: look again on the next turn.
        std::weak_ptr<View> weak = weak_from_this();
        platform::RunLoop::main().perform(
            [weak] {
                if (auto self = std::static_pointer_cast<SharedContentPlayer>(weak.lock()))
                    self->checkStateAfterPause();
            },
            0, { platform::kRunLoopCommonModes }, this, kPauseCheckTag);
    } else if (state == int32_t(MoviePlaybackState::Playing)) {
        // A channel already tuned in that comes back from a pause logs its tune-in again at once,
        // without the waiting time. Other starts go to playbackStarted, except during trick-play,
        // where trickplayFinished decides what to log.
        if (contentType() == PlayableContentTypeTVChannel && channelTunedIn_
            && gLastPlaybackState == int32_t(MoviePlaybackState::Paused))
            logTuneInEventImmediately();
        else if (!isTrickplayingNow())
            playbackStarted();
    }
    // Stored last, because the test above needs the state before this one.
    gLastPlaybackState = state;
}

void SharedContentPlayer::checkStateAfterPause()
{
    // By now the pause has shown what it was: a seeking state opens trick-play tracking, and a
    // state that is still paused either ends a running trick-play or is a real pause. If play has
    // resumed in the meantime nothing is done.
    if (!playableContent_) return;
    auto state = moviePlayer_->playbackState();
    if (state == MoviePlaybackState::SeekingForward || state == MoviePlaybackState::SeekingBackward) {
        startTrickplayTracking(getCurrentPositionInPlayableContent());
    } else if (state == MoviePlaybackState::Paused) {
        if (isTrickplayingNow())
            trickplayFinished();
        else
            playbackPaused();
    }
}

void SharedContentPlayer::startTrickplayTracking(double position)
{
    trickplayLoadToken_
        = platform::NotificationCenter::defaultCenter().addObserver(ui::kMoviePlayerLoadStateDidChangeNotification,
            moviePlayer_.get(), [this](const auto&) { loadStateDidChangeAfterTrickplaying(); });
    trickplayingFlag_ = true;
    trickplayStartedTime_ = position;
}

void SharedContentPlayer::seekToTime(double seconds)
{
    if (!isTrickplayingNow()) startTrickplayTracking(seconds);
    setCurrentPositionInPlayableContent(seconds);
    if (isPlayerAddedToView_ && customController_)
        customController_->setTimeLineWithTotalTime(
            moviePlayer_->duration(), moviePlayer_->currentPlaybackTime(), moviePlayer_->playableDuration());
}

void SharedContentPlayer::loadStateDidChangeAfterTrickplaying()
{
    // trickplayFinished clears the flag but not this observer, so it can outlive its trick-play
    // until the next load state change, which drops it here.
    if (!isTrickplayingNow()) {
        trickplayLoadToken_ = {};
        return;
    }
    // Exactly these two bits: a stream that is playable but can't yet play through, or a state
    // with a further bit set, keeps the tracking open.
    if (moviePlayer_->loadState() == (ui::MovieLoadStatePlayable | ui::MovieLoadStatePlaythroughOK))
        trickplayFinished();
}

void SharedContentPlayer::trickplayFinished()
{
    double now = moviePlayer_->currentPlaybackTime();
    platform::log("Trickplay started time %f current time %f", trickplayStartedTime_, now);
    int64_t kind = kTrickplayForward;
    // A start later than the position now means backwards, as with 600 against 480. Equal times
    // count as forward.
    if (trickplayStartedTime_ > now) {
        kind = kTrickplayBackward;
        platform::log("**** TRICKPLAY BACKWARDS ****");
    } else {
        platform::log("**** TRICKPLAY FORWARD ****");
    }
    logTrickplayEventType(int(kind), trickplayStartedTime_);
    trickplayingFlag_ = false;
    if (moviePlayer_->playbackState() != MoviePlaybackState::Playing) return;
    // A channel with no tune-in pending logs one at once; one still waiting goes through
    // playbackStarted, which starts its wait afresh.
    if (contentType() == PlayableContentTypeTVChannel && !tuneInEventWaitingContent_)
        logTuneInEventImmediately();
    else
        playbackStarted();
}

// Keeps a film that resumes after a pause from logging a second start: its stored position is then
// usually above 0, so only playingInitiatedFlag_ can still allow the event. A channel passes each
// time, as logStartPlayback delays its event.
bool SharedContentPlayer::shouldLogStartPlayingEvent()
{
    auto* content = playable();
    if (!content) return false;
    if (content->contentType() == PlayableContentTypeTVChannel) return true;
    if (content->playbackPosition() == 0) return true;
    return playingInitiatedFlag_;
}

void SharedContentPlayer::playbackStarted()
{
    if (!shouldLogStartPlayingEvent()) return;
    platform::log("**** START PLAYBACK %f ****", moviePlayer_->currentPlaybackTime());
    logStartPlayback();
}

void SharedContentPlayer::playbackPaused()
{
    platform::log("**** TRICKPLAY PAUSED ****");
    // A pause is announced with the stop notification too, with the finished flag false, so
    // observers learn the position reached.
    playbackWillStop(false);
    logTrickplayEventType(int(kTrickplayPause), getCurrentPositionInPlayableContent());
}

// Analytics

void SharedContentPlayer::logEvent(
    const std::shared_ptr<BrowserViewModel>& content, int64_t eventType, int64_t objectType, Value::Dictionary keys)
{
    // The fields common to all events are added to the caller's own, and the object id only when
    // the content has one. The dictionary is a by-value parameter, so the caller's stays as it
    // was.
    keys[QVALogEventId] = Value(int64_t(3));
    keys[QVAProtocolId] = Value(int64_t(2));
    keys[QVAEventTypeId] = Value(eventType);
    keys[QVAObjectTypeId] = Value(objectType);
    if (auto* p = dynamic_cast<ContentPlayableProtocol*>(content.get()))
        if (auto id = p->objectId()) keys[QVAObjectId] = Value(*id);
    if (eventLogger_) eventLogger_(keys);
}

void SharedContentPlayer::logStartPlayback()
{
    cancelPendingTuneIn();
    auto* content = playable();
    if (!content) return;
    switch (content->contentType()) {
    case PlayableContentTypeTVChannel: {
        // The event is held back until kTuneInDelay has passed, and the content kept here marks it
        // as pending for the other log methods. The closure holds the player weakly, so the wait
        // doesn't keep it alive.
        tuneInEventWaitingContent_ = playableContent_;
        std::weak_ptr<View> weak = weak_from_this();
        platform::RunLoop::main().perform(
            [weak] {
                if (auto self = std::static_pointer_cast<SharedContentPlayer>(weak.lock()))
                    self->logTuneInEventWithDictionary();
            },
            kTuneInDelay, { platform::kRunLoopCommonModes }, this, kTuneInTag);
        break;
    }
    case PlayableContentTypeVODAsset:
        logEvent(playableContent_, 31, 7,
            { { QVADuration, Value(int64_t(std::trunc(moviePlayer_->currentPlaybackTime()))) } });
        break;
    default:
        platform::log("Not logging DVR start event");
        break;
    }
}

// The position comes from the content and not from the movie player, so callers refresh it
// beforehand, through getCurrentPlayableContent or playbackWillStop. Null content, or content that
// isn't playable, logs nothing.
void SharedContentPlayer::logStopPlayback(const std::shared_ptr<BrowserViewModel>& content)
{
    auto* p = dynamic_cast<ContentPlayableProtocol*>(content.get());
    if (!p) return;
    platform::log("**** PLAYBACK STOPPED (USER COMMAND) AT %f ****", p->playbackPosition());
    switch (p->contentType()) {
    case PlayableContentTypeTVChannel:
        if (tuneInEventWaitingContent_) {
            // Stopped before its 30 s: the channel was never tuned in.
            cancelPendingTuneIn();
            return;
        }
        logEvent(content, 52, 1, { { QVAPlayerStatusId, Value(int64_t(2)) }, { QVADuration, Value(int64_t(0)) } });
        // Left set, this would make the next channel's return from a pause look like one already
        // tuned in.
        channelTunedIn_ = false;
        break;
    case PlayableContentTypeVODAsset:
        logEvent(content, 36, 7,
            { { QVAPlayerStatusId, Value(int64_t(2)) },
                { QVADuration, Value(int64_t(std::trunc(p->playbackPosition()))) } });
        break;
    default:
        platform::log("Not logging DVR stop event");
        break;
    }
}

void SharedContentPlayer::logEndOfStream(const std::shared_ptr<BrowserViewModel>& content)
{
    auto* p = dynamic_cast<ContentPlayableProtocol*>(content.get());
    if (!p || p->contentType() != PlayableContentTypeVODAsset) return;
    // The same event as for a stopped asset, but with status 1 instead of 2, so the two endings
    // can be told apart.
    logEvent(content, 36, 7, { { QVAPlayerStatusId, Value(int64_t(1)) }, { QVADuration, Value(int64_t(0)) } });
}

void SharedContentPlayer::logTuneInEventWithDictionary()
{
    // Moving the content out ends the pending state, so logTrickplayEventType and logStopPlayback
    // treat the channel as tuned in from now on. The event names the content that started the
    // wait.
    auto content = std::move(tuneInEventWaitingContent_);
    tuneInEventWaitingContent_.reset();
    if (!content) return;
    logEvent(content, 51, 1, { { QVADuration, Value(int64_t(0)) } });
    channelTunedIn_ = true;
}

void SharedContentPlayer::logTuneInEventImmediately()
{
    if (!playableContent_) return;
    logEvent(playableContent_, 51, 1, { { QVADuration, Value(int64_t(0)) } });
}

void SharedContentPlayer::logTrickplayEventType(int kind, double position)
{
    auto* content = playable();
    if (!content) return;
    switch (content->contentType()) {
    case PlayableContentTypeTVChannel:
        // Until its tune-in has been logged, a channel logs no trick-play either.
        if (tuneInEventWaitingContent_) return;
        logEvent(
            playableContent_, 53, 1, { { QVATrickplayId, Value(int64_t(kind)) }, { QVADuration, Value(int64_t(0)) } });
        break;
    case PlayableContentTypeVODAsset:
        // An asset sends its position in whole seconds, so 754.8 goes out as 754, where a channel
        // sends 0.
        logEvent(playableContent_, 35, 7,
            { { QVATrickplayId, Value(int64_t(kind)) }, { QVADuration, Value(int64_t(std::trunc(position))) } });
        break;
    default:
        platform::log("Not logging DVR trickplay event");
        break;
    }
}

void SharedContentPlayer::cancelPendingTuneIn()
{
    // Both steps are needed: without the first the perform would still fire later, and without the
    // second logStopPlayback would take the channel for one still waiting and log no stop.
    platform::RunLoop::main().cancelPerforms(this, kTuneInTag);
    tuneInEventWaitingContent_.reset();
}
