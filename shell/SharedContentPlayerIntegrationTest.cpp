/*
 * Plays a generated clip through the shared player in a real window, served over loopback HTTP by
 * a thread of the test, and checks pixels, damage rectangles, analytics events and stop
 * notifications. Each test starts playback by posting a notification, then pumps the main loop
 * until a state appears or the timeout in seconds runs out. Results come back through the fixture:
 * the event logger appends bare type numbers, and the recorder keeps the stops with their
 * positions. Without a usable media backend or clip the tests are skipped, not failed.
 */
#include "shell/SharedContentPlayer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <thread>

#include "client/analytics/QVAnalyticsEventLogger.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "testing/MainLoopPump.h"
#include "testing/MediaClipTestSupport.h"
#include "testing/MediaStackLeakChecks.h"  // once per program
#include "ui/Label.h"
#include "ui/MoviePlayerView.h"
#include "ui/Renderer.h"
#include "ui/Window.h"
#include "ui/qt/QtMoviePlayer.h"
#include "ui/qt/QtShutdownLeaks.h"

namespace fs = std::filesystem;
using namespace qvtest;

namespace {

// The shared player on the Qt Multimedia backend, in a window, playing a clip from a loopback
// HTTP server.
class SharedContentPlayerIntegrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!ui::QtMoviePlayer::isAvailable(&why)) GTEST_SKIP() << why;
        // The process id keeps test programs running at the same time out of each other's
        // directory, which TearDown deletes whole.
        dir = fs::temp_directory_path() / ("qv-player-clip-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        clip = makeMediaClip(dir, why, 45);
        if (clip.bytes.empty()) GTEST_SKIP() << why;
        // The handler runs on the server's thread. It reads the clip without a lock, which works
        // because the clip is not written again once serving has begun.
        server.Get(clip.path, [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Accept-Ranges", "bytes");
            res.set_content(clip.bytes, clip.type.c_str());
        });
        // Binding happens here and not on the thread, so url() has its port number before a test
        // asks for it. A failed bind leaves SetUp before the thread exists.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.listen_after_bind(); });

        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
        window->setBackgroundColor(ui::Color::whiteColor());
        window->makeKeyAndVisible();
        movie = ui::QtMoviePlayer::make();
        player = SharedContentPlayer::sharedContentPlayerForiPad(delegate, ui::Rect(), movie);
        // changeFrame does nothing for an unchanged frame, so the player is made with an empty one
        // and this call does the layout.
        player->changeFrame(ui::Rect(28, 0, 492, 277));
        player->setErrMsgContentNotAvailable("This content is not available.");
        player->setEventLogger([this](const platform::Value::Dictionary& e) {
            events.push_back(e.at(QVAEventTypeId).asInteger().value_or(0));
        });
        window->addSubview(player);
    }
    // Also runs after a skipped SetUp, when the pointers are still null and no thread was started.
    // The players go first, while the server can still answer them; stop() then ends the accept
    // loop so that join() returns.
    void TearDown() override
    {
        player.reset();
        movie.reset();
        window.reset();
        // The players are gone: give the media threads a moment to wind down.
        qvtest::runMainLoopUntil([] { return false; }, 0.5);
        server.stop();
        if (serving.joinable()) serving.join();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    fs::path dir;
    MediaClip clip;
    httplib::Server server;
    int port = 0;
    std::thread serving;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::QtMoviePlayer> movie;
    // The player holds its delegate weakly, so the fixture has to own it.
    std::shared_ptr<RecordingPlayerDelegate> delegate = std::make_shared<RecordingPlayerDelegate>();
    std::shared_ptr<SharedContentPlayer> player;
    std::vector<int64_t> events;
    StopRecorder stops;
};

// Samples every fourth pixel and counts those whose strongest and weakest channels differ by more
// than 0.3. White, grey and black differ by 0, so the bare window never counts. The player's 492
// by 277 area gives 123 * 70 = 8610 samples, of which 51 are enough.
bool colourful(const graphics::Image& image, const ui::Rect& area)
{
    int coloured = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); y += 4)
        for (int x = int(area.minX()); x < int(area.maxX()); x += 4) {
            graphics::Color c = image.colorAt(x, y);
            double high = std::max({ c.red, c.green, c.blue }), low = std::min({ c.red, c.green, c.blue });
            if (high - low > 0.3) ++coloured;
        }
    return coloured > 50;
}

}  // namespace

TEST_F(SharedContentPlayerIntegrationTest, PlaysAClipFromLoopbackHttpInTheWindowToItsEnd)
{
    auto asset = playable(1, "A1", url(clip.path));
    postStart(asset);
    // Checked before the main loop is pumped: the spinner must already be there when the post
    // returns.
    EXPECT_TRUE(player->waitIndicator());
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return player->isPlayerAddedToView(); }, 20)) << movie->lastErrorText();
    EXPECT_FALSE(player->waitIndicator());
    // Being added to the view does not mean that a picture has arrived, so the first frame is
    // awaited separately before rendering.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !movie->view()->videoFrame().isNull(); }, 20))
        << movie->lastErrorText();
    // The frame is drawn inside the player's rectangle of the window, and nowhere else.
    auto image = ui::Renderer::renderToImage(*window, 1);
    EXPECT_TRUE(colourful(image, ui::Rect(28, 0, 492, 277)));
    // The player ends at x 520 and y 277; these two areas lie to its right and beneath it.
    EXPECT_FALSE(colourful(image, ui::Rect(540, 0, 480, 277)));
    EXPECT_FALSE(colourful(image, ui::Rect(0, 300, 1024, 400)));

    // While it plays, each new video frame damages the player's rectangle and nothing else.
    const ui::Rect playerArea(28, 0, 492, 277);
    for (int frame = 0; frame < 5; ++frame) {
        window->takeDamageForFrame();
        // A stop also ends the wait, since a finished clip brings no more frames and the wait
        // would otherwise time out and fail.
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !window->damage().empty() || !stops.stops.empty(); }, 20));
        if (!stops.stops.empty()) break;  // the clip ended first
        for (const auto& damaged : window->takeDamageForFrame())
            EXPECT_TRUE(playerArea.contains(damaged)) << "frame " << frame << ": damage outside the player";
    }

    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !stops.stops.empty(); }, 30)) << movie->lastErrorText();
    EXPECT_TRUE(stops.stops.back().finished);
    EXPECT_GT(stops.stops.back().position, 1.0);
    // The stop notification carries the position reached, while the content's own position goes
    // back to 0.
    EXPECT_EQ(asPlayable(asset).playbackPosition(), 0);
    EXPECT_FALSE(player->isPlayerAttachedToConntent());
    EXPECT_EQ(events.front(), 31);
    EXPECT_EQ(events.back(), 36);
    // Comparing the whole list also proves that no full-screen or control bar request reached the
    // delegate.
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "playbackWillStop" }));
}

// The server has a handler for the clip's path alone, so this request fails only once the backend
// has tried it, and the test must pump the loop for the result. Unlike a clip played to its end,
// the failed one keeps its position of 42.
TEST_F(SharedContentPlayerIntegrationTest, AStreamTheServerDoesNotHaveShowsTheNotAvailableText)
{
    auto asset = playable(1, "A1", url("/missing.mp4"), 42);
    postStart(asset);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !stops.stops.empty(); }, 30));
    EXPECT_FALSE(stops.stops.back().finished);
    EXPECT_DOUBLE_EQ(stops.stops.back().position, 42);  // the bookmark survives
    EXPECT_FALSE(player->waitIndicator());
    ASSERT_TRUE(player->noContentLabel());
    EXPECT_EQ(player->noContentLabel()->text(), "This content is not available.");
}
