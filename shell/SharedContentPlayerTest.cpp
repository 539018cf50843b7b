/*
 * Drives a SharedContentPlayer with posted notifications and a scripted movie player, and checks
 * what comes out: calls on the movie, analytics events, stop notifications, views and delegate
 * requests. The fixture wires player, movie, delegate, window and logger together; a test posts a
 * start or an abort, performs scripted steps, drains the main loop and compares the recorded
 * lists. Time comes from a manual clock, so the thirty second tune-in and the ten second bar
 * timeout are reached by advancing it. Table tests repeat one scenario for several ways of
 * stopping, finish reasons and stream addresses.
 */
#include "shell/SharedContentPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/analytics/QVAnalyticsEventLogger.h"
#include "platform/Clock.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "shell/UISharedContentPlayerCustomControls.h"
#include "testing/MainLoopPump.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/MoviePlayerView.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/Window.h"

using namespace qvtest;
using platform::Value;
using ui::MoviePlaybackState;
using Step = ui::ScriptedMoviePlayer::Step;
using Command = ui::ScriptedMoviePlayer::Command;

namespace {

// Both flags together let the stream run on. The seek tests load MovieLoadStatePlayable alone for
// a stream still filling after a jump, and this value to end the seek.
constexpr unsigned kPlayable = ui::MovieLoadStatePlayable | ui::MovieLoadStatePlaythroughOK;
constexpr const char* kNotAvailable = "This content is not available.";

// An event as the player hands it to the logger, without the two keys every event carries.
using Event = std::map<std::string, Value>;

// Builds the complete expected map; comparing two events covers all their keys, so one the player
// adds or drops fails the test. In the expectations below 31, 35 and 36 are an asset's start,
// trickplay and stop, with object type 7; 51, 53 and 52 are a channel's tune-in, trickplay and
// stop, with object type 1.
Event event(int64_t type, int64_t objectType, const std::string& id, std::vector<std::pair<const char*, int64_t>> keys)
{
    Event e { { QVAEventTypeId, Value(type) }, { QVAObjectTypeId, Value(objectType) }, { QVAObjectId, Value(id) } };
    for (auto& [k, v] : keys)
        e[k] = Value(v);
    return e;
}

class SharedContentPlayerTest : public testing::Test {
protected:
    // The player is made with a 1 by 1 frame and gets its working size from changeFrame, which
    // computes the layout. The movie is scripted last with a 600 second stream; a test that wants
    // another load sets its own script before it posts a start.
    void SetUp() override
    {
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
        window->makeKeyAndVisible();
        movie = ui::ScriptedMoviePlayer::make();
        delegate = std::make_shared<RecordingPlayerDelegate>();
        player = SharedContentPlayer::sharedContentPlayerForiPad(delegate, ui::Rect(0, 0, 1, 1), movie);
        player->changeFrame(ui::Rect(28, 0, 492, 277));
        player->setErrMsgContentNotAvailable(kNotAvailable);
        // The two keys common to all events are checked here and then stripped, so the tests'
        // expected events list just the keys that vary.
        player->setEventLogger([this](const Value::Dictionary& e) {
            EXPECT_EQ(e.at(QVALogEventId), Value(int64_t(3)));
            EXPECT_EQ(e.at(QVAProtocolId), Value(int64_t(2)));
            Event copy(e.begin(), e.end());
            copy.erase(QVALogEventId);
            copy.erase(QVAProtocolId);
            events.push_back(copy);
        });
        window->addSubview(player);
        loadsWith(600);
    }
    // Runs out whatever is still queued on the main loop, so that it does not run in the middle of
    // the next test.
    void TearDown() override
    {
        player.reset();
        qvtest::drainMainLoop();
    }

    // The stream becomes playable when prepared, with this duration (and playable duration).
    void loadsWith(double duration, double playableDuration = -1)
    {
        // A negative playable duration means the same as the duration, which leaves zero as a real
        // value: loadsWith(0, 0) is a stream of unknown length with nothing playable. The length
        // comes before the load state, because the player works out a start behind the live edge
        // from it when the load arrives.
        movie->onCommand(Command::Prepare,
            { Step::length(duration), Step::playable(playableDuration < 0 ? duration : playableDuration),
                Step::load(kPlayable) });
    }
    // With the default script the stream is loaded and playing on return. A test that looks at the
    // state in between calls postStart alone.
    void start(const std::shared_ptr<BrowserViewModel>& content)
    {
        postStart(content);
        qvtest::drainMainLoop();
    }
    // The drain matters because the player settles a pause on a later turn of the loop. Tests that
    // call movie->perform directly change the movie without giving the player that turn.
    void perform(std::vector<Step> steps)
    {
        movie->perform(steps);
        qvtest::drainMainLoop();
    }
    // Compares the recorded call text exactly, arguments included, over all calls since the movie
    // was made; it says nothing about order or count.
    bool called(const std::string& call) const
    {
        return std::find(movie->calls().begin(), movie->calls().end(), call) != movie->calls().end();
    }

    // Members are destroyed in reverse order, so the clock, declared first, outlives the others
    // that may still ask it for the time.
    platform::ScopedManualClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ScriptedMoviePlayer> movie;
    std::shared_ptr<RecordingPlayerDelegate> delegate;
    std::shared_ptr<SharedContentPlayer> player;
    std::vector<Event> events;
    // Subscribes on construction, before SetUp makes the player, so it is already listening when
    // the first stop is posted.
    StopRecorder stops;
};

// There is no drain after postStart: the spinner, the address and prepareToPlay must be there as
// soon as the notification returns, while play has to wait for the load.
TEST_F(SharedContentPlayerTest, PlaysTheAnnouncedContentWithASpinnerUntilTheStreamLoads)
{
    movie->onCommand(Command::Prepare, {});  // loads only when the test says so
    auto asset = playable(1, "A1", "http://127.0.0.1/a.m3u8");
    postStart(asset);
    ASSERT_TRUE(player->waitIndicator());
    EXPECT_TRUE(player->waitIndicator()->isAnimating());
    // With a 32 by 32 spinner, (492 - 32) / 2 = 230 and (277 - 32) / 2 = 122.5.
    EXPECT_EQ(player->waitIndicator()->frame(), ui::Rect(230, 122.5, 32, 32));  // centred in the player
    EXPECT_TRUE(called("url http://127.0.0.1/a.m3u8"));
    EXPECT_TRUE(called("prepareToPlay"));
    EXPECT_FALSE(called("play"));
    EXPECT_TRUE(player->isPlayerAttachedToConntent());

    perform({ Step::length(600), Step::playable(600), Step::load(kPlayable) });
    EXPECT_FALSE(player->waitIndicator());
    EXPECT_TRUE(player->isPlayerAddedToView());
    EXPECT_EQ(movie->view()->superview(), player.get());
    EXPECT_EQ(movie->view()->frame(), ui::Rect(0, 0, 492, 277));
    EXPECT_TRUE(called("play"));
    EXPECT_EQ(movie->controlStyle(), ui::MovieControlStyle::Embedded);  // no bar attached
    EXPECT_EQ(events, (std::vector<Event> { event(31, 7, "A1", { { QVADuration, 0 } }) }));
}

// Durations are positions cut to whole seconds: 12.7 gives 12 and 40.9 gives 40. Resuming records
// another start at the current position. Status 2 marks a stop on the way and 1 the end of the
// stream, which is reported with duration 0 and not 600.
TEST_F(SharedContentPlayerTest, OnDemandEventsStartPauseStopAndEndOfStream)
{
    auto asset = playable(1, "A1", "http://127.0.0.1/a.m3u8");
    start(asset);
    perform({ Step::time(12.7), Step::playback(MoviePlaybackState::Paused) });
    // The pause posts the stop notification with the position reached, not finished.
    ASSERT_EQ(stops.stops.size(), 1u);
    EXPECT_DOUBLE_EQ(stops.stops[0].position, 12.7);
    EXPECT_FALSE(stops.stops[0].finished);
    perform({ Step::time(40.9), Step::playback(MoviePlaybackState::Playing) });
    start(playable(1, "A2", "http://127.0.0.1/b.m3u8"));  // stops A1 at 40.9
    perform({ Step::time(600), Step::finish(ui::MovieFinishReason::PlaybackEnded) });
    EXPECT_EQ(events,
        (std::vector<Event> {
            event(31, 7, "A1", { { QVADuration, 0 } }),
            event(35, 7, "A1", { { QVATrickplayId, 4 }, { QVADuration, 12 } }),
            event(31, 7, "A1", { { QVADuration, 40 } }),
            event(36, 7, "A1", { { QVAPlayerStatusId, 2 }, { QVADuration, 40 } }),
            event(31, 7, "A2", { { QVADuration, 0 } }),
            event(36, 7, "A2", { { QVAPlayerStatusId, 1 }, { QVADuration, 0 } }),
        }));
}

// Nothing is recorded at 29.9 seconds, and the tune-in comes at 30. Resuming after a pause records
// 51 at once, with no second wait. At the end C2 has only just started, so channelTunedIn is false
// again although C1 had been tuned in. Durations stay 0 for a channel throughout.
TEST_F(SharedContentPlayerTest, ALiveChannelIsTunedInAfter30SecondsAndResumingTunesInAgain)
{
    auto channel = playable(0, "C1", "http://127.0.0.1/live.m3u8");
    start(channel);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(player->hasTuneInPending());
    qvtest::advanceMainLoop(clock.clock(), 29.9);
    EXPECT_TRUE(events.empty());
    qvtest::advanceMainLoop(clock.clock(), 0.1);
    EXPECT_EQ(events, (std::vector<Event> { event(51, 1, "C1", { { QVADuration, 0 } }) }));
    EXPECT_TRUE(player->channelTunedIn());

    perform({ Step::playback(MoviePlaybackState::Paused) });
    perform({ Step::playback(MoviePlaybackState::Playing) });
    start(playable(0, "C2", "http://127.0.0.1/live2.m3u8"));
    EXPECT_EQ(events,
        (std::vector<Event> {
            event(51, 1, "C1", { { QVADuration, 0 } }),
            event(53, 1, "C1", { { QVATrickplayId, 4 }, { QVADuration, 0 } }),
            event(51, 1, "C1", { { QVADuration, 0 } }),  // resumed: tuned in again
            event(52, 1, "C1", { { QVAPlayerStatusId, 2 }, { QVADuration, 0 } }),
        }));
    EXPECT_FALSE(player->channelTunedIn());
}

// One way of leaving a channel. The stop is a plain function pointer, so its lambda cannot
// capture; it acts on the player it is given or posts a notification.
struct EarlyStopCase {
    const char* name;
    void (*stop)(SharedContentPlayer& player);
};

class SharedContentPlayerEarlyStopTest : public SharedContentPlayerTest,
                                         public testing::WithParamInterface<EarlyStopCase> { };

// Leaves C1 after 20 seconds and then runs 60 more, so that a timer left behind would have fired.
// Just the events of C1 are ruled out, because the content that replaces it records its own: C2
// tunes in during those 60 seconds, which also ends its pending state.
TEST_P(SharedContentPlayerEarlyStopTest, AChannelLeftBeforeItsThirtySecondsRecordsNoTuneIn)
{
    start(playable(0, "C1", "http://127.0.0.1/live.m3u8"));
    qvtest::advanceMainLoop(clock.clock(), 20);
    GetParam().stop(*player);
    qvtest::drainMainLoop();
    qvtest::advanceMainLoop(clock.clock(), 60);
    for (const Event& e : events)
        EXPECT_NE(e.at(QVAObjectId), Value("C1")) << GetParam().name;
    EXPECT_FALSE(player->hasTuneInPending()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, SharedContentPlayerEarlyStopTest,
    testing::Values(EarlyStopCase { "another channel started",
                        [](SharedContentPlayer&) { postStart(playable(0, "C2", "http://127.0.0.1/live2.m3u8")); } },
        EarlyStopCase {
            "an asset started", [](SharedContentPlayer&) { postStart(playable(1, "A1", "http://127.0.0.1/a.m3u8")); } },
        EarlyStopCase { "aborted with a message", [](SharedContentPlayer&) { postAbort("Stopped"); } },
        EarlyStopCase { "aborted silently", [](SharedContentPlayer&) { postAbort(std::nullopt); } },
        EarlyStopCase { "detached", [](SharedContentPlayer& p) { p.detachFromPlayableContent(); } },
        EarlyStopCase { "the control bar's stop", [](SharedContentPlayer& p) { p.stopBtnPressed(); } }),
    [](const auto& info) {
        // A gtest name may hold just letters, digits and underscores, so "the control bar's stop"
        // becomes the_control_bar_s_stop. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The event carries 600, where the jump began, and not 120, where it ended; QVATrickplayId 2
// stands for backward. The pause seen first must produce neither an event with id 4 nor a stop
// notification.
TEST_F(SharedContentPlayerTest, APauseFollowedBySeekingBackwardRecordsOneBackwardTrickplayAtItsStart)
{
    start(playable(1, "A1", "http://127.0.0.1/a.m3u8"));
    events.clear();
    // The seek starts just after the pause report, before the player looks again on the next turn.
    bool flipped = false;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        ui::kMoviePlayerPlaybackStateDidChangeNotification, movie.get(), [&](const platform::Notification&) {
            // The perform below changes the playback state and so raises this same notification
            // again from inside the handler; the flag makes the script run once.
            if (flipped || movie->playbackState() != MoviePlaybackState::Paused) return;
            flipped = true;
            movie->perform(
                { Step::playback(MoviePlaybackState::SeekingBackward), Step::load(ui::MovieLoadStatePlayable) });
        });
    perform({ Step::time(600), Step::playback(MoviePlaybackState::Paused) });
    EXPECT_TRUE(player->isTrickplayingNow());
    // The full load state is what ends the trickplay; with MovieLoadStatePlayable alone the player
    // still counts as seeking.
    perform({ Step::time(120), Step::load(kPlayable) });
    EXPECT_FALSE(player->isTrickplayingNow());
    EXPECT_EQ(events, (std::vector<Event> { event(35, 7, "A1", { { QVATrickplayId, 2 }, { QVADuration, 600 } }) }));
    EXPECT_TRUE(stops.stops.empty()) << "a seek is no pause";
}

// Two targets arrive before the movie reports anything. The movie is sent on to the later one,
// 320, while the event keeps the first, 300. Going from 100 to 300 is forward, hence id 1.
TEST_F(SharedContentPlayerTest, TheSlidersSeekIsAForwardTrickplayFromItsFirstTarget)
{
    start(playable(1, "A1", "http://127.0.0.1/a.m3u8"));
    events.clear();
    movie->perform({ Step::time(100) });
    player->seekToTime(300);
    player->seekToTime(320);
    EXPECT_TRUE(called("seek 320"));
    perform({ Step::load(ui::MovieLoadStatePlayable), Step::load(kPlayable) });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], event(35, 7, "A1", { { QVATrickplayId, 1 }, { QVADuration, 300 } }));
}

// A start position of -300 means 300 seconds behind the live edge. Before the load there is no
// length to resolve it against, so position and date come from the raw offset; with a length of
// 3600 it becomes a seek to 3600 - 300 = 3300.
TEST_F(SharedContentPlayerTest, ANegativeStartOffsetIsReportedBeforeLoadAndSoughtBehindTheLiveEdgeAfter)
{
    movie->onCommand(Command::Prepare, {});
    auto channel = playable(0, "C1", "http://127.0.0.1/live.m3u8", -300);
    postStart(channel);
    EXPECT_DOUBLE_EQ(player->getCurrentPositionInPlayableContent(), -300);
    EXPECT_DOUBLE_EQ(player->currentDateInPlayerStream().secondsSince1970, clock->now() - 300);
    // Stopped while loading: the stop reports the start position.
    postStart(nullptr);
    ASSERT_EQ(stops.stops.size(), 1u);
    EXPECT_DOUBLE_EQ(stops.stops[0].position, -300);
    EXPECT_TRUE(player->isPlayerAttachedToConntent()) << "a start without content leaves the stream playing";

    perform({ Step::length(3600), Step::playable(3600), Step::load(kPlayable) });
    EXPECT_TRUE(called("seek 3300"));
    // The seek uses the offset up: it is set back to 0, so a later load finds nothing left to
    // apply.
    EXPECT_EQ(asPlayable(channel).startupPlaybackPosition(), 0);
    EXPECT_DOUBLE_EQ(player->getCurrentPositionInPlayableContent(), 3300);
    // The date is the current time less the distance to the end of the stream, here 3600 - 3300 =
    // 300 seconds. At 3580 the distance is 20 and counts as live.
    EXPECT_DOUBLE_EQ(player->currentDateInPlayerStream().secondsSince1970, clock->now() - 300);
    movie->perform({ Step::time(3580) });  // within 30 s of the edge: now
    EXPECT_DOUBLE_EQ(player->currentDateInPlayerStream().secondsSince1970, clock->now());
}

// The start event takes its duration from the playback position, cut from 125.5 to 125. Recorded
// ahead of the seek it would show the position before the jump.
TEST_F(SharedContentPlayerTest, ABookmarkIsSoughtBeforeTheStartEventIsRecorded)
{
    auto asset = playable(1, "A1", "http://127.0.0.1/a.m3u8", 125.5);
    start(asset);
    EXPECT_TRUE(called("seek 125.5"));
    EXPECT_EQ(events, (std::vector<Event> { event(31, 7, "A1", { { QVADuration, 125 } }) }));
}

// One finish reason with its outcome: finished is the flag expected in the stop notification,
// showsMessage whether the text for unavailable content appears. A user's exit has neither.
struct FinishCase {
    const char* name;
    ui::MovieFinishReason reason;
    bool finished;
    bool showsMessage;
};

class SharedContentPlayerFinishTest : public SharedContentPlayerTest,
                                      public testing::WithParamInterface<FinishCase> { };

// The position reached, 590, is kept on the item unless the stream really ended, which sets it
// back to 0. The stop notification carries 590 in either case, and its finished flag tells the two
// apart.
TEST_P(SharedContentPlayerFinishTest, OnlyARealEndOfStreamWipesTheResumePoint)
{
    const auto& c = GetParam();
    auto asset = playable(1, "A1", "http://127.0.0.1/a.m3u8");
    start(asset);
    // Drops what the start recorded, so that index 0 below is the stop event.
    stops.stops.clear();
    events.clear();
    perform({ Step::time(590), Step::finish(c.reason) });
    ASSERT_EQ(stops.stops.size(), 1u) << c.name;
    EXPECT_DOUBLE_EQ(stops.stops[0].position, 590) << c.name;
    EXPECT_EQ(stops.stops[0].finished, c.finished) << c.name;
    EXPECT_EQ(stops.stops[0].content, asset) << c.name;
    EXPECT_DOUBLE_EQ(asPlayable(asset).playbackPosition(), c.finished ? 0 : 590) << c.name;
    EXPECT_EQ(events[0].at(QVAPlayerStatusId), Value(int64_t(c.finished ? 1 : 2))) << c.name;
    EXPECT_FALSE(player->isPlayerAttachedToConntent()) << c.name;
    EXPECT_FALSE(player->waitIndicator()) << c.name;
    EXPECT_EQ(bool(player->noContentLabel()), c.showsMessage) << c.name;
    if (c.showsMessage) {
        EXPECT_EQ(player->noContentLabel()->text(), kNotAvailable) << c.name;
    }
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "playbackWillStop" })) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SharedContentPlayerFinishTest,
    testing::Values(FinishCase { "end of stream", ui::MovieFinishReason::PlaybackEnded, true, false },
        FinishCase { "playback error", ui::MovieFinishReason::PlaybackError, false, true },
        FinishCase { "user exit", ui::MovieFinishReason::UserExited, false, false }),
    [](const auto& info) {
        // The names follow the order of the rows above. A further row needs its own branch here,
        // because gtest requires the names within a suite to be unique.
        return std::string(info.index == 0 ? "EndOfStream" : info.index == 1 ? "Error" : "UserExit");
    });

// The movie never gets as far as the bookmark, so the stop has to report the 120 the item was to
// start from; reporting the movie's own time would overwrite the bookmark with it.
TEST_F(SharedContentPlayerTest, AStreamThatFailsWhileLoadingKeepsItsBookmarkAndShowsTheText)
{
    movie->onCommand(Command::Prepare, {});
    auto asset = playable(1, "A1", "http://127.0.0.1/a.m3u8", 120);
    start(asset);
    perform({ Step::finish(ui::MovieFinishReason::PlaybackError) });
    ASSERT_EQ(stops.stops.size(), 1u);
    EXPECT_DOUBLE_EQ(stops.stops[0].position, 120);
    EXPECT_FALSE(stops.stops[0].finished);
    EXPECT_FALSE(player->waitIndicator()) << "no silent spinner";
    ASSERT_TRUE(player->noContentLabel());
    EXPECT_EQ(player->noContentLabel()->text(), kNotAvailable);
    EXPECT_EQ(player->noContentLabel()->superview(), player.get());
}

// One stream address and whether it may play. A path without a value is an item that has no
// resource, a different case from an empty string, though both end in the message.
struct UrlCase {
    const char* name;
    std::optional<std::string> path;
    bool plays;
};

class SharedContentPlayerUrlTest : public SharedContentPlayerTest, public testing::WithParamInterface<UrlCase> { };

TEST_P(SharedContentPlayerUrlTest, OnlyWebStreamsReachTheMoviePlayer)
{
    const auto& c = GetParam();
    start(playable(1, "A1", c.path));
    // Searching backwards from position 0 tests for the prefix alone. The size check leaves out a
    // bare "url ", so giving the movie an empty address does not count as handing a stream over.
    bool handedOver = std::any_of(movie->calls().begin(), movie->calls().end(),
        [](const std::string& call) { return call.rfind("url ", 0) == 0 && call.size() > 4; });
    EXPECT_EQ(handedOver, c.plays) << c.name;
    EXPECT_EQ(player->isPlayerAddedToView(), c.plays) << c.name;
    EXPECT_EQ(bool(player->noContentLabel()), !c.plays) << c.name;
    // A refused address must not look like a start: no event is recorded, nothing stays attached,
    // and the user gets the text.
    if (!c.plays) {
        EXPECT_EQ(player->noContentLabel()->text(), kNotAvailable) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
        EXPECT_FALSE(player->isPlayerAttachedToConntent()) << c.name;
    }
}

// An address needs the http or https scheme, which may be in capitals, and a host. The last row
// begins like a good address but has blanks and more text behind it; it is refused whole, not cut
// at the first blank.
INSTANTIATE_TEST_SUITE_P(Table, SharedContentPlayerUrlTest,
    testing::Values(UrlCase { "http", "http://127.0.0.1:8080/a/index.m3u8", true },
        UrlCase { "https in capitals", "HTTPS://127.0.0.1/a.mp4", true },
        UrlCase { "no resource", std::nullopt, false }, UrlCase { "empty", "", false },
        UrlCase { "local file", "file:///etc/passwd", false }, UrlCase { "no scheme", "/etc/passwd", false },
        UrlCase { "rtsp", "rtsp://127.0.0.1/live", false }, UrlCase { "no host", "http:///a.m3u8", false },
        UrlCase { "pipeline text", "http://127.0.0.1/a.m3u8 ! filesink location=/tmp/x", false }),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Types 2 and 3 go through the same pause, resume and end as an asset. The stop notifications
// still go out, 2 types times 2 stops = 4, while the logger receives nothing.
TEST_F(SharedContentPlayerTest, RecordingsAndTrailersPlayWithoutAnalytics)
{
    for (int32_t type : { 2, 3 }) {
        start(playable(type, "R", "http://127.0.0.1/r.m3u8"));
        perform({ Step::time(30), Step::playback(MoviePlaybackState::Paused) });
        perform({ Step::playback(MoviePlaybackState::Playing) });
        perform({ Step::finish(ui::MovieFinishReason::PlaybackEnded) });
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stops.stops.size(), 4u);  // a pause and the end, each time
}

// The abort stops the running content first, so position 42 and status 2 are reported as for an
// ordinary stop. The label then shows the posted text in place of the one set for unavailable
// content.
TEST_F(SharedContentPlayerTest, AnAbortWithAMessageStopsAndShowsIt)
{
    auto asset = playable(1, "A1", "http://127.0.0.1/a.m3u8");
    start(asset);
    movie->perform({ Step::time(42) });
    postAbort("Parental lock");
    ASSERT_EQ(stops.stops.size(), 1u);
    EXPECT_DOUBLE_EQ(stops.stops[0].position, 42);
    EXPECT_FALSE(player->isPlayerAttachedToConntent());
    ASSERT_TRUE(player->noContentLabel());
    EXPECT_EQ(player->noContentLabel()->text(), "Parental lock");
    EXPECT_EQ(events.back(), event(36, 7, "A1", { { QVAPlayerStatusId, 2 }, { QVADuration, 42 } }));
    start(asset);  // the next start takes the message away
    EXPECT_FALSE(player->noContentLabel());
}

TEST_F(SharedContentPlayerTest, FullScreenCarriesChannelSwipesOnAnOverlayThatLeavesWithIt)
{
    NotificationCounter next(kPlayNextChannelNotification);
    NotificationCounter previous(kPlayPreviousChannelNotification);
    start(playable(0, "C1", "http://127.0.0.1/live.m3u8"));
    player->setPlayerInFullScreen(true, false);
    qvtest::drainMainLoop();
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "enter" }));
    ASSERT_TRUE(player->swipeGestureView());
    // The full screen presentation is the last, and so the frontmost, subview of the window. The
    // overlay sits inside it and covers all 1024 by 768 points.
    ui::View* presentation = window->subviews().back().get();
    EXPECT_EQ(player->swipeGestureView()->superview(), presentation);
    EXPECT_EQ(player->swipeGestureView()->frame(), ui::Rect(0, 0, 1024, 768));
    auto& recognizers = player->swipeGestureView()->gestureRecognizers();
    ASSERT_EQ(recognizers.size(), 2u);
    // Each recogniser is fired with its own direction, so the order of the two does not matter;
    // the counters then show that one asks for the next channel and the other for the previous
    // one.
    for (auto& r : recognizers) {
        auto* swipe = dynamic_cast<ui::SwipeGestureRecognizer*>(r.get());
        swipe->trigger(swipe->direction());
    }
    EXPECT_EQ(next.count, 1);
    EXPECT_EQ(previous.count, 1);

    player->setPlayerInFullScreen(false, false);
    qvtest::drainMainLoop();
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "enter", "exit" }));
    EXPECT_FALSE(player->swipeGestureView());
    // A recogniser left on one of these views would go on changing channels after full screen has
    // ended.
    for (auto& v : window->subviews())
        EXPECT_TRUE(v->gestureRecognizers().empty());
    EXPECT_EQ(player->superview(), window.get());
}

TEST_F(SharedContentPlayerTest, LayoutAndBorrowingByAScreen)
{
    // The initialiser's own frame computes no layout.
    auto fresh = SharedContentPlayer::sharedContentPlayerForiPad({}, ui::Rect(0, 0, 320, 180), movie);
    EXPECT_EQ(fresh->frameForPlayer(), ui::Rect());
    fresh->changeFrame(ui::Rect(0, 0, 0, 0));  // zero sized: no arithmetic trouble
    // The bar is 44 high and sits on the player's bottom edge: 0 - 44 = -44 here, and 277 - 44 =
    // 233 for the fixture's player below.
    EXPECT_EQ(fresh->frameForCustomController(), ui::Rect(0, -44, 0, 44));
    fresh.reset();

    EXPECT_EQ(player->frameForPlayer(), ui::Rect(0, 0, 492, 277));
    EXPECT_EQ(player->frameForCustomController(), ui::Rect(0, 233, 492, 44));
    // A screen borrows the player as a view: it is taken out of the window, added elsewhere and
    // resized. The movie's view must follow the new width even though nothing has been started.
    auto screen = ui::View::make(ui::Rect(0, 0, 1024, 700));
    auto borrowed = player->removeFromSupperViewAndGetView();
    EXPECT_EQ(borrowed, player);
    EXPECT_EQ(player->superview(), nullptr);
    screen->addSubview(borrowed);
    borrowed->changeFrame(ui::Rect(0, 0, 1024, 277));
    EXPECT_EQ(movie->view()->frame(), ui::Rect(0, 0, 1024, 277));
    // The delegate was cleared: full screen asks nobody.
    player->enterFullScreenBtnPressed();
    EXPECT_TRUE(delegate->calls.empty());
}

// Without content the position is 0 and the date is plainly the current time. For the unknown
// length the offset would give 0 - 300 = -300, which is held at 0 before the seek.
TEST_F(SharedContentPlayerTest, WithNothingLoadedTimesAreZeroAndPositionsAreSafe)
{
    EXPECT_EQ(player->totalPlaybackTime(), 0);
    EXPECT_EQ(player->currentPlaybackPosition(), 0);
    EXPECT_EQ(player->getCurrentPositionInPlayableContent(), 0);
    EXPECT_DOUBLE_EQ(player->currentDateInPlayerStream().secondsSince1970, clock->now());
    EXPECT_FALSE(player->getCurrentPlayableContent());
    // A live stream of unknown length asked for 300 s behind its edge starts at its beginning.
    loadsWith(0, 0);
    start(playable(0, "C1", "http://127.0.0.1/live.m3u8", -300));
    EXPECT_TRUE(called("seek 0"));
}

TEST_F(SharedContentPlayerTest, AnAttachedBarTakesTheTouchesAndHidesAfterTenSeconds)
{
    // Attaching replaces the bar's own 100 by 44 frame with the bottom strip of the player and
    // turns the movie's built-in controls off; detaching brings them back.
    auto bar = UISharedContentPlayerCustomControls::uiSharedContentPlayerCustomControlsInFrame(ui::Rect(0, 0, 100, 44));
    player->attachCustomController(bar);
    EXPECT_EQ(bar->frame(), ui::Rect(0, 233, 492, 44));
    EXPECT_EQ(movie->controlStyle(), ui::MovieControlStyle::None);
    start(playable(1, "A1", "http://127.0.0.1/a.m3u8"));
    // If the video view took touches itself, the tap below would end there and the player could
    // not show the bar.
    EXPECT_FALSE(movie->view()->isUserInteractionEnabled());
    EXPECT_TRUE(bar->isPlaying());
    EXPECT_EQ(player->subviews().back(), bar) << "the bar stays in front of the video";

    // The point is in window coordinates. The player starts at x 28, so this is (200, 100) inside
    // it, above the bar, which begins at y 233.
    window->tap(ui::Point { 28 + 200, 100 });  // on the video
    EXPECT_FALSE(bar->isControllerHidden());
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "removeFromTop" }));
    // The steps of 9.9 and 0.2 seconds cross the ten second limit. The delegate hears once when
    // the bar appears and once when it hides.
    qvtest::advanceMainLoop(clock.clock(), 9.9);
    EXPECT_FALSE(bar->isControllerHidden());
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_TRUE(bar->isControllerHidden());
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "removeFromTop", "moveToTop" }));

    player->detachCustomController();
    EXPECT_EQ(movie->controlStyle(), ui::MovieControlStyle::Embedded);
    EXPECT_EQ(bar->superview(), nullptr);
}

TEST_F(SharedContentPlayerTest, EventsReachTheAnalyticsLoggerAsWireRecords)
{
    auto logger = QVAnalyticsEventLogger::analyticsEventLogger();
    // Takes the place of the fixture's logger, so the events list stays empty in this test and the
    // records are read back from the analytics logger.
    player->setEventLogger([logger](const Value::Dictionary& e) { logger->logEvent(e); });
    start(playable(1, "A1", "http://127.0.0.1/a.m3u8"));
    auto records = logger->events();
    ASSERT_EQ(records.size(), 1u);
    // The wire record has numbers as text for its keys. Going by the values, 10 is the event type,
    // 13 and 14 are the object's type and id, 15 is the protocol id, 19 the log event id and 21
    // the duration.
    EXPECT_EQ(records[0]["10"], Value(int64_t(31)));
    EXPECT_EQ(records[0]["13"], Value(int64_t(7)));
    EXPECT_EQ(records[0]["14"], Value("A1"));
    EXPECT_EQ(records[0]["15"], Value(int64_t(2)));
    EXPECT_EQ(records[0]["19"], Value(int64_t(3)));
    EXPECT_EQ(records[0]["21"], Value(int64_t(0)));
}

}  // namespace
