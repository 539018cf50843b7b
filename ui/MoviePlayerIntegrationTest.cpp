/*
 * Plays a freshly encoded clip through the Qt player, over a loopback HTTP server or from disk,
 * and checks the states and finish reasons it announces. The fixture makes the clip, serves it
 * from a second thread and removes it afterwards; a machine without the player or an encoder skips
 * the tests. Each test records notifications in a Seen and pumps the main loop until a condition
 * holds, since they are delivered only while that loop runs.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include "platform/NotificationCenter.h"
#include "testing/MainLoopPump.h"
#include "testing/MediaStackLeakChecks.h"  // once per program
#include "ui/MoviePlayerView.h"
#include "ui/qt/QtMoviePlayer.h"
#include "ui/qt/QtShutdownLeaks.h"

using namespace ui;
namespace fs = std::filesystem;

namespace {

struct Clip {
    std::string bytes;
    std::string path;  // served at this path
    std::string type;
    fs::path file;  // the clip on disk
};

// A one-second clip (30 frames of the test pattern) made with GStreamer for this run: H.264 in
// MP4 where an H.264 encoder is installed, else Motion JPEG in a QuickTime file (the MPEG-4 part 2
// encoder here writes frames without time stamps, which no player can play).
Clip makeClip(const fs::path& dir, std::string& why)
{
    if (std::system("gst-launch-1.0 --version >/dev/null 2>&1") != 0) {
        why = "gst-launch-1.0 is not installed (scripts/setup installs gstreamer1.0-tools)";
        return {};
    }
    struct Way {
        const char* encode;
        const char* name;
        const char* type;
    };
    // In order of preference; faststart puts the index at the front of the file, so playback
    // needn't wait for its end.
    const Way ways[] = {
        { "x264enc ! mp4mux faststart=true", "clip.mp4", "video/mp4" },
        { "jpegenc quality=40 ! qtmux faststart=true", "clip.mov", "video/quicktime" },
    };
    for (const Way& way : ways) {
        fs::path file = dir / way.name;
        std::string command = std::string("timeout 60 gst-launch-1.0 -q videotestsrc num-buffers=30 ! "
                                          "video/x-raw,width=160,height=120,framerate=30/1 ! videoconvert ! ")
            + way.encode + " ! filesink location=\"" + file.string() + "\" >/dev/null 2>&1";
        // A missing encoder makes the command fail, and the next way is tried; the size check
        // rejects an empty output file.
        if (std::system(command.c_str()) == 0 && fs::exists(file) && fs::file_size(file) > 0) {
            std::ifstream in(file, std::ios::binary);
            return { std::string(std::istreambuf_iterator<char>(in), {}), std::string("/") + way.name, way.type, file };
        }
    }
    why = "no GStreamer encoder for a clip (x264enc or jpegenc) is installed";
    return {};
}

class MoviePlayerIntegrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!QtMoviePlayer::isAvailable(&why)) GTEST_SKIP() << why;
        // The process id keeps test processes running side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("qv-clip-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        clip = makeClip(dir, why);
        // Skipping here still runs TearDown, which is why that checks whether the thread was
        // started.
        if (clip.bytes.empty()) GTEST_SKIP() << why;
        // The handler reads the clip through the fixture, so the server thread must be joined
        // before the fixture goes.
        server.Get(clip.path, [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Accept-Ranges", "bytes");  // seekable
            res.set_content(clip.bytes, clip.type.c_str());
        });
        // Bound before the thread starts, so the port is known when a test builds its first URL.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.listen_after_bind(); });
    }
    void TearDown() override
    {
        // The players of the test are gone: give the media threads a moment to wind down.
        qvtest::runMainLoopUntil([] { return false; }, 0.5);
        // Makes listen_after_bind return; without it the join would wait forever.
        server.stop();
        if (serving.joinable()) serving.join();
        // The error_code overload doesn't throw when the directory can't be removed.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    fs::path dir;
    Clip clip;
    httplib::Server server;
    int port = 0;
    std::thread serving;
};

struct Seen {
    std::vector<unsigned> loadStates;
    std::vector<MoviePlaybackState> playbackStates;
    std::optional<int64_t> finishReason;
};

// Records the state read on delivery, not the one that caused the notification. The observer holds
// references to both arguments, so callers declare the token last and it is destroyed first.
platform::ObserverToken watch(MoviePlayer& player, Seen& seen)
{
    return platform::NotificationCenter::defaultCenter().addObserver("", &player, [&](const platform::Notification& n) {
        if (n.name == kMoviePlayerLoadStateDidChangeNotification) seen.loadStates.push_back(player.loadState());
        if (n.name == kMoviePlayerPlaybackStateDidChangeNotification)
            seen.playbackStates.push_back(player.playbackState());
        if (n.name == kMoviePlayerPlaybackDidFinishNotification)
            seen.finishReason = n.userInfo[kMoviePlayerPlaybackDidFinishReasonUserInfoKey].asInteger();
    });
}

}  // namespace

TEST_F(MoviePlayerIntegrationTest, PlaysAClipOverHttpToItsEnd)
{
    auto player = QtMoviePlayer::make();
    Seen seen;
    auto token = watch(*player, seen);
    player->setContentURL(url(clip.path));
    player->prepareToPlay();
    // A load state of 0 means nothing is known yet, so the wait goes on past such an entry.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !seen.loadStates.empty() && seen.loadStates.back() != 0; }, 20))
        << player->lastErrorText();
    EXPECT_TRUE(player->loadState() & MovieLoadStatePlayable);
    // The result is ignored because the check below reports a duration that never came.
    qvtest::runMainLoopUntil([&] { return player->duration() > 0.5; }, 10);
    EXPECT_NEAR(player->duration(), 1.0, 0.2);
    player->play();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return seen.finishReason.has_value(); }, 30)) << player->lastErrorText();
    EXPECT_EQ(*seen.finishReason, int64_t(MovieFinishReason::PlaybackEnded));
    EXPECT_NE(std::find(seen.playbackStates.begin(), seen.playbackStates.end(), MoviePlaybackState::Playing),
        seen.playbackStates.end());
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_FALSE(player->view()->videoFrame().isNull());  // frames reached the view
}

TEST_F(MoviePlayerIntegrationTest, AMissingFileFinishesWithAnError)
{
    auto player = QtMoviePlayer::make();
    Seen seen;
    auto token = watch(*player, seen);
    player->setContentURL(url("/missing.mp4"));
    // No prepareToPlay() first: play() alone must lead to the error.
    player->play();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return seen.finishReason.has_value(); }, 30));
    EXPECT_EQ(*seen.finishReason, int64_t(MovieFinishReason::PlaybackError));
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
}

// Over this loopback server the backend finds the stream not seekable, so the seek is tried on the
// clip's file.
TEST_F(MoviePlayerIntegrationTest, ASeekIsAnnouncedUntilTheStreamIsPlayableAgain)
{
    auto player = QtMoviePlayer::make();
    Seen seen;
    auto token = watch(*player, seen);
    player->setContentURL("file://" + clip.file.string());
    player->prepareToPlay();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return player->loadState() & MovieLoadStatePlayable; }, 20));
    player->play();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return player->playbackState() == MoviePlaybackState::Playing; }, 10));
    player->pause();
    qvtest::runMainLoopUntil([&] { return player->playbackState() == MoviePlaybackState::Paused; }, 10);
    qvtest::drainMainLoop();  // the pause's own notification
    // Cleared after the drain, so the first playback state recorded from here on belongs to the
    // seek.
    seen = {};
    player->setCurrentPlaybackTime(0.8);
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [&] {
            // Compared for equality, 1 | 2 = 3, so a state with the stalled bit also set doesn't
            // pass.
            return !seen.loadStates.empty()
                && seen.loadStates.back() == (MovieLoadStatePlayable | MovieLoadStatePlaythroughOK);
        },
        20));
    ASSERT_FALSE(seen.playbackStates.empty());
    // The observer reads the state on delivery, so the seek must still be under way when the first
    // notification arrives.
    EXPECT_EQ(seen.playbackStates.front(), MoviePlaybackState::SeekingForward);
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Paused);
    EXPECT_NEAR(player->currentPlaybackTime(), 0.8, 0.35);
}
