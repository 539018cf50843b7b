// Channel change as a person feels it: from the start notification of a channel to the first
// decoded video frame in the player's view (offscreen window), over a loopback HLS stream of 2 s
// segments, against the same stream opened by a bare GStreamer playbin in the same run. The two
// channels are a red and a blue picture, so a frame of the wrong channel is seen at once.
//
// At the end the program prints the median ratio shared player / playbin and the spread of both.

#include <benchmark/benchmark.h>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "browsing/viewmodels/PlaybackNotifications.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "platform/NotificationCenter.h"
#include "shell/SharedContentPlayer.h"
#include "testing/MainLoopPump.h"
#include "ui/MoviePlayerView.h"
#include "ui/Window.h"
#include "ui/qt/QtMoviePlayer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The index is the channel number that channelOf() returns, and the text is the channel's
// directory under the server's root, so the order here and the numbers there must agree.
constexpr const char* kChannels[] = { "red", "blue" };

// A live channel of the line-up, as the playback hub would post it.
class Channel : public VODAssetDetailEntryInfo {
public:
    int32_t contentType() const override { return 0; }
    // Both channels report the same id; what tells them apart is the resource path that zapTo()
    // sets.
    std::optional<std::string> objectId() const override { return "zap"; }
};

// Serves the generated channels from 127.0.0.1.
class StreamServer {
public:
    // Returns false when a playlist is missing or no port can be bound; main() then leaves gServer
    // null and the benchmarks skip themselves with an error.
    bool start()
    {
        fs::path dir = QV_ZAP_STREAMS_DIR;
        if (!fs::exists(dir / "red" / "index.m3u8") || !fs::exists(dir / "blue" / "index.m3u8")) return false;
        server_.set_mount_point("/", dir.string());
        server_.set_file_extension_and_mimetype_mapping("m3u8", "application/vnd.apple.mpegurl");
        server_.set_file_extension_and_mimetype_mapping("ts", "video/mp2t");
        // Bound before the thread starts, so port_ is settled before url() reads it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        // listen_after_bind() blocks until stop() is called, hence a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        return true;
    }
    ~StreamServer()
    {
        server_.stop();
        // Destroying a thread that is still joinable would end the program; after a failed start()
        // there is none to join.
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const char* channel) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + channel + "/index.m3u8";
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Not owning: main() holds the server and sets this only once it is listening.
StreamServer* gServer = nullptr;
// One entry per finished zap, in seconds; main() takes the medians and the spread from these two
// lists.
std::vector<double> gSharedSeconds;
std::vector<double> gBareSeconds;

// Which channel a frame shows: 0 red, 1 blue, -1 neither (or no frame).
int channelOf(const graphics::Image& frame)
{
    if (frame.isNull()) return -1;
    // One pixel in the middle decides. The gap between the limits allows for colours shifted by
    // coding: red 0.9 with blue 0.1 gives 0, while 0.7 of both gives -1.
    graphics::Color c = frame.colorAt(frame.pixelWidth() / 2, frame.pixelHeight() / 2);
    if (c.red > 0.6 && c.blue < 0.3) return 0;
    if (c.blue > 0.6 && c.red < 0.3) return 1;
    return -1;
}

// Built once per benchmark run, before the timed loop, so the cost of making the window and the
// player is not part of a zap.
struct SharedPlayerRig {
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
    std::shared_ptr<ui::QtMoviePlayer> movie = ui::QtMoviePlayer::make();
    std::shared_ptr<SharedContentPlayer> player;

    SharedPlayerRig()
    {
        window->makeKeyAndVisible();
        player = SharedContentPlayer::sharedContentPlayerForiPad({}, ui::Rect(), movie);
        player->changeFrame(ui::Rect(28, 0, 492, 277));
        player->setEventLogger([](const platform::Value::Dictionary&) {});
        window->addSubview(player);
    }
    ~SharedPlayerRig()
    {
        player->detachFromPlayableContent();
        player.reset();
        movie.reset();
        // The condition never becomes true, so the main loop runs for the full 0.3 s and work
        // still queued can finish while the window exists.
        qvtest::runMainLoopUntil([] { return false; }, 0.3);
    }
    // Only posts the start notification, as a channel change in the program would; the caller then
    // runs the main loop until a frame arrives.
    void zapTo(const char* channel)
    {
        auto content = std::make_shared<Channel>();
        content->setPathToPlayableResource(gServer->url(channel));
        platform::Value::Dictionary info;
        info[std::string(kStartPlaybackNotification_PlayableConntent)]
            = platform::Value(platform::ObjectRef(std::shared_ptr<BrowserViewModel>(content)));
        platform::NotificationCenter::defaultCenter().post(
            std::string(kStartPlaybackNotification), nullptr, platform::Value(info));
    }
    // Waits for a frame of the channel; counts the frames of any other channel seen meanwhile.
    bool waitForFrameOf(int channel, int& wrongFrames)
    {
        // Address of the wrong frame seen in the previous poll, so that a frame polled repeatedly
        // counts once. A poll without a wrong frame clears it: wrong, wrong, none, wrong at one
        // address counts 2.
        const graphics::Image* last = nullptr;
        return qvtest::runMainLoopUntil(
            [&] {
                const graphics::Image& frame = movie->view()->videoFrame();
                int seen = channelOf(frame);
                if (seen >= 0 && seen != channel && &frame != last) ++wrongFrames;
                last = seen >= 0 && seen != channel ? &frame : nullptr;
                // The right picture is not enough: the movie's view must also sit inside the
                // player's view tree.
                return seen == channel && movie->view()->isDescendantOf(player.get());
            },
            20);
    }
};

void BM_ZapSharedPlayer(benchmark::State& state)
{
    if (!gServer) return state.SkipWithError("no zap streams (GStreamer could not make them at build time)");
    SharedPlayerRig rig;
    int wrong = 0;
    int64_t zaps = 0;
    for (auto _ : state) {
        // Red and blue alternate, so a frame left over from the previous iteration can't end the
        // wait at once.
        int channel = int(zaps++ % 2);
        auto begin = Clock::now();
        rig.zapTo(kChannels[channel]);
        if (!rig.waitForFrameOf(channel, wrong)) return state.SkipWithError("no frame within 20 s");
        double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(seconds);
        gSharedSeconds.push_back(seconds);
    }
    state.counters["wrong_channel_frames"] = wrong;
}

// A second zap while the first channel is still loading: only the second channel may show.
void BM_ZapWhileLoading(benchmark::State& state)
{
    if (!gServer) return state.SkipWithError("no zap streams (GStreamer could not make them at build time)");
    SharedPlayerRig rig;
    int wrong = 0;
    int64_t zaps = 0;
    for (auto _ : state) {
        // Iteration 0 asks for red and then blue, iteration 1 for blue and then red.
        int first = int(zaps++ % 2), second = 1 - first;
        // Starts before the first zap, so the reported time includes the 0.05 s pause. These times
        // stay out of gSharedSeconds and do not affect the printed ratio.
        auto begin = Clock::now();
        rig.zapTo(kChannels[first]);
        qvtest::runMainLoopUntil([] { return false; }, 0.05);  // loading, no frame yet
        rig.zapTo(kChannels[second]);
        if (!rig.waitForFrameOf(second, wrong)) return state.SkipWithError("no frame within 20 s");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    state.counters["wrong_channel_frames"] = wrong;
    if (wrong > 0) state.SkipWithError("a frame of the first channel was shown after the second zap");
}

// Makes a new playbin for each iteration and times its creation, but not its teardown.
void BM_ZapBarePlaybin(benchmark::State& state)
{
    if (!gServer) return state.SkipWithError("no zap streams (GStreamer could not make them at build time)");
    int64_t zaps = 0;
    for (auto _ : state) {
        const char* channel = kChannels[zaps++ % 2];
        auto begin = Clock::now();
        GstElement* playbin = gst_element_factory_make("playbin", nullptr);
        GstElement* sink = gst_element_factory_make("appsink", nullptr);
        GstCaps* raw = gst_caps_from_string("video/x-raw");
        // Accepting raw video only makes playbin decode before the sink, so the sample is a
        // decoded frame and not a compressed one.
        g_object_set(sink, "caps", raw, "sync", TRUE, nullptr);
        gst_caps_unref(raw);
        // playbin takes over the sink's floating reference, so releasing playbin later releases
        // the sink too.
        g_object_set(playbin, "uri", gServer->url(channel).c_str(), "video-sink", sink, nullptr);
        gst_element_set_state(playbin, GST_STATE_PLAYING);
        // The preroll sample is the first frame to reach the sink; the result is null on timeout
        // or at the end of the stream.
        GstSample* sample = gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), 20 * GST_SECOND);
        double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        // An element must be back in the NULL state before its last reference goes. This comes
        // ahead of the check for a missing sample, so the error path cleans up as well.
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
        if (!sample) return state.SkipWithError("playbin gave no frame within 20 s");
        gst_sample_unref(sample);
        state.SetIterationTime(seconds);
        gBareSeconds.push_back(seconds);
    }
}

// Manual time makes the library report what SetIterationTime() was given. The fixed count of 12
// means six zaps to each channel.
BENCHMARK(BM_ZapBarePlaybin)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZapSharedPlayer)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZapWhileLoading)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// Sorts its own copy, so the caller's list keeps its order. An even count takes the upper middle
// value: of 12 entries, v[6], the seventh smallest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Takes GStreamer's own options out of argv before the benchmark library parses the rest.
    gst_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    std::string why;
    std::unique_ptr<StreamServer> server;
    if (ui::QtMoviePlayer::isAvailable(&why)) {
        server = std::make_unique<StreamServer>();
        if (server->start()) gServer = server.get();
    } else {
        std::fprintf(stderr, "ZapBench: %s\n", why.c_str());
    }
    benchmark::RunSpecifiedBenchmarks();
    // Either list is empty when its benchmark was filtered out or failed at once; there would then
    // be no minimum to read and no median to divide by.
    if (!gSharedSeconds.empty() && !gBareSeconds.empty()) {
        auto [sharedMin, sharedMax] = std::minmax_element(gSharedSeconds.begin(), gSharedSeconds.end());
        auto [bareMin, bareMax] = std::minmax_element(gBareSeconds.begin(), gBareSeconds.end());
        std::printf("zap: shared player / bare playbin = %.2fx (medians %.0f ms / %.0f ms; shared %.0f-%.0f ms, "
                    "playbin %.0f-%.0f ms)\n",
            median(gSharedSeconds) / median(gBareSeconds), median(gSharedSeconds) * 1000, median(gBareSeconds) * 1000,
            *sharedMin * 1000, *sharedMax * 1000, *bareMin * 1000, *bareMax * 1000);
    }
    benchmark::Shutdown();
    server.reset();
    return 0;
}
