// What the Live TV guide costs to draw, offscreen at 1024 x 667 (the tab's content area), with the
// screen controller itself against the loopback back office: a line-up of 1,500 channels (two
// pages), fourteen days of 30 programmes a day. Timed:
//   - the first screen: a full frame of the controller's view once the visible rows are built,
//     against a baseline that draws only the views that frame shows, directly with the same
//     context (no tree walk, no culling, no clipping);
//   - a fling of about one screen as a person makes it, frame by frame at 60 Hz (a drag through the
//     window, the glide, the rest where the new place is built and faded in), against a full frame;
//   - a scroll by one row and a jump by one screen (the grid's width) in one step, each with what
//     the screen does for it (the three scroll views kept in step, the rows and cells of the new
//     place, the fade-in of new cells brought to its end) and the frame that follows, against a
//     full frame; the frame moves what the scroll views' copies say and draws the rest, as a window
//     host does;
//   - the same while the player above the guide shows a 25 fps clip: frames come at 60 a
//     second and one in 2.4 carries a new picture, which damages only the player's rectangle;
//     against the scrolls without the clip, each with the median, 99th percentile and worst frame.
// Not timed, with `--sweep`: the views alive and the resident memory after a sweep through every
// day and channel.
// The closing lines give the ratios in real and CPU time; with --benchmark_repetitions they are
// taken between the fastest repetitions. `--channels=N` changes the line-up's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LoggedInBackOffice.h"
#include "VisibleViews.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/xml/QVXMLReader.h"
#include "graphics/ImageContext.h"
#include "graphics/TextLayout.h"
#include "platform/Clock.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/common/ScreenControllerLayout.h"
#include "screens/livetv/LiveTVController.h"
#include "screens/livetv/UIControlForEPGProgram.h"
#include "screens/livetv/UIViewForAllEPGProgramsForChannel.h"
#include "testing/FakeBackOffice.h"
#include "testing/MainLoopPump.h"
#include "ui/MoviePlayerView.h"
#include "ui/Renderer.h"
#include "ui/ScrollView.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"

using namespace ui;

namespace {

using visibleviews::collect;
using visibleviews::fastest;
using visibleviews::Visible;

int channelCount = 1500;
constexpr double kGuideStart = 1767225600;  // the demo guide's first midnight
constexpr double kNow = kGuideStart + 20 * 3600 + 45 * 60;
constexpr double kTimelineStart = kGuideStart + 19 * 3600 + 30 * 60;
constexpr double kWidth = 1024;
constexpr double kHeight = 667;

// The application of the guide: the demo login, every channel playable here.
class GuideApp : public qvtest::ScreenAppDelegate {
public:
    std::shared_ptr<QVContentEntryLogin> login;
    std::shared_ptr<QVContentEntryLogin> getLoginSessionEntry() override { return login; }
    platform::Date epgInitDate() override { return { kTimelineStart }; }
    platform::Date currentDateInPlayerStream() override { return { platform::Clock::current().now() }; }
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>&) override { return true; }
};

int rowsWithCells(LiveTVController& controller)
{
    int rows = 0;
    for (const auto& view : controller.guideOutlets().epgSV->subviews())
        if (auto* row = dynamic_cast<UIViewForAllEPGProgramsForChannel*>(view.get()))
            rows += row->subviews().size() > 2;  // more than the overlay and the foot line
    return rows;
}

struct Fixture {
    std::string root;
    std::unique_ptr<platform::ScopedManualClock> clock;
    std::unique_ptr<qvtest::FakeBackOffice> office;
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<GuideApp> app;
    std::shared_ptr<LiveTVController> controller;
    std::shared_ptr<Window> window;
    graphics::ImageContext context { Size { kWidth, kHeight }, 1 };
    // The baseline's own: it draws without clips, which would leave marks in the frames' context.
    graphics::ImageContext baselineContext { Size { kWidth, kHeight }, 1 };
    std::vector<Visible> visible;

    Fixture()
    {
        root = loggedin::useFreshFolders();
        clock = std::make_unique<platform::ScopedManualClock>(kNow);
        qvtest::FakeBackOfficeOptions options;
        options.sizes.channels = channelCount;
        options.sizes.programmesPerDay = 30;
        options.sizes.categories = 1;
        options.sizes.subCategories = 0;
        options.sizes.bundles = 0;
        options.sizes.assetsPerCategory = 1;
        auto started = loggedin::start(options);
        office = std::move(started.office);
        manager = started.manager;
        auto login = started.login;

        app = std::make_shared<GuideApp>();
        app->login = login;
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));

        const auto live = office->catalogue().liveRoot();
        auto optional = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional(text); };
        controller = LiveTVController::liveTVController(manager,
            AccessInfo::accessInfoWithContentID(
                optional(live.contentId), std::nullopt, optional(live.getURI), optional(live.browseURI), std::nullopt));
        controller->viewDidLoad();
        window = std::make_shared<Window>(Rect(0, 0, kWidth, kHeight));
        window->addSubview(controller->view());
        window->makeKeyAndVisible();
        controller->viewDidAppear(false);
        settle();
        Renderer::renderDamage(*window, context);
        collect(*window, AffineTransform(), window->bounds(), 1, visible);
    }

    // Waits until the visible rows are built, then lets the fade-ins end.
    void settle()
    {
        auto ready = [&] {
            const auto& lineup = controller->channelLineupBrowserInfo();
            return lineup && lineup->currentObjectsIntoContainer() > 0 && controller->epgForChannelsToRefresh().empty()
                && rowsWithCells(*controller) >= controller->geometry().visibleChannelsRange().length - 1;
        };
        if (!qvtest::runMainLoopUntil(ready, 60)) {
            std::fprintf(stderr, "the guide never filled its visible rows\n");
            std::abort();
        }
        qvtest::advanceMainLoop(clock->clock(), 0.5);
    }

    // One scroll as a person makes it: the view moves, comes to rest, the screen builds what the
    // new place needs and the fade-ins end; then the frame.
    void scrollTo(ScrollView& view, Point offset)
    {
        view.setContentOffset(offset);
        controller->scrollViewDidEndDecelerating(view);
        qvtest::drainMainLoop();
        qvtest::advanceMainLoop(clock->clock(), 0.5);
        auto frame = Renderer::renderFrame(*window, context);
        for (const Rect& r : frame.drawn)
            drawnArea += r.width() * r.height();
        copiedArea += double(frame.copied.size());
    }
    double drawnArea = 0;  // by the scrolls' frames, in square points
    double copiedArea = 0;  // the copies they made

    // The player above the guide, where the shared player sits, made at the first use; two pictures
    // of a clip in turn.
    std::shared_ptr<MoviePlayerView> video;
    graphics::Image pictures[2];
    int clipFrame = 0;
    void showClip(bool on)
    {
        if (!video) {
            video = std::make_shared<MoviePlayerView>(std::weak_ptr<MoviePlayer>());
            video->setFrame(ScreenControllerLayout::player);
            video->controlBar().setHidden(true);
            for (int i = 0; i < 2; ++i) {
                graphics::ImageContext c(Size { 492, 276 }, 1);
                c.setFillColor(i ? Color::fromBytes(40, 90, 160) : Color::fromBytes(160, 90, 40));
                c.fillRect(Rect(0, 0, 492, 276));
                c.setFillColor(Color::whiteColor());
                c.fillEllipse(Rect(100 + 60 * i, 60, 160, 160));
                // Decoded video is opaque, as a photograph is.
                pictures[i] = *graphics::Image::fromData(*c.makeImage().jpegData(0.9));
            }
        }
        if (on && !video->superview()) controller->view()->insertSubview(video, 2);
        if (!on && video->superview()) video->removeFromSuperview();
        Renderer::renderDamage(*window, context);
    }
    // The clip's next picture when one is due in frame `i` of a 60 Hz display.
    void clipPictureFor(int i)
    {
        if ((i + 1) * 25 / 60 == i * 25 / 60) return;
        video->setVideoFrame(pictures[++clipFrame % 2]);
    }
};

std::set<const View*> programmeCells(const View& grid)
{
    std::set<const View*> cells;
    for (const auto& row : grid.subviews())
        for (const auto& sub : row->subviews())
            if (dynamic_cast<const UIControlForEPGProgram*>(sub.get())) cells.insert(sub.get());
    return cells;
}

size_t programmeCellsIn(const View& grid)
{
    return programmeCells(grid).size();
}

// The time of each frame, for the median, the 99th percentile and the worst.
struct FrameTimes {
    std::vector<double> us;
    std::chrono::steady_clock::time_point start;
    void begin() { start = std::chrono::steady_clock::now(); }
    void end()
    {
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    void report(benchmark::State& state)
    {
        if (us.empty()) return;
        std::sort(us.begin(), us.end());
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
        state.counters["worst_us"] = us.back();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The window's background, the first of the views, paints over the whole frame.
void drawVisibleDirectly(Fixture& f)
{
    visibleviews::drawDirectly(f.baselineContext, f.visible);
}

void BM_FirstScreenVisibleViewsBaseline(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        drawVisibleDirectly(f);
    state.counters["views"] = double(f.visible.size());
}
BENCHMARK(BM_FirstScreenVisibleViewsBaseline)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_FirstScreenFullFrame(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        f.window->setNeedsRender();
        benchmark::DoNotOptimize(Renderer::renderDamage(*f.window, f.context));
    }
}
BENCHMARK(BM_FirstScreenFullFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// Scrolls `view` back and forth, one scroll a frame, between the offsets `places` gives for the
// frame, and reports what the frames cost and drew.
void scrollBackAndForth(
    benchmark::State& state, bool clip, ScrollView& view, const std::function<Point(bool there)>& places)
{
    auto& f = fixture();
    f.showClip(clip);
    const uint64_t layoutsBefore = graphics::TextLayout::madeCount();
    f.drawnArea = f.copiedArea = 0;
    const size_t cellsBefore = programmeCellsIn(*f.controller->guideOutlets().epgSV);
    FrameTimes times;
    int i = 0;
    for (auto _ : state) {
        times.begin();
        if (clip) f.clipPictureFor(i);
        f.scrollTo(view, places(++i % 2 == 1));
        times.end();
    }
    times.report(state);
    const double frames = std::max(1.0, double(state.iterations()));
    state.counters["drawn_per_frame"] = f.drawnArea / frames / (kWidth * kHeight);
    state.counters["copies_per_frame"] = f.copiedArea / frames;
    state.counters["layouts_per_frame"] = double(graphics::TextLayout::madeCount() - layoutsBefore) / frames;
    state.counters["cells_added"] = double(programmeCellsIn(*f.controller->guideOutlets().epgSV)) - double(cellsBefore);
    f.showClip(false);
}

void scrollByOneRow(benchmark::State& state, bool clip)
{
    auto& column = *fixture().controller->guideOutlets().channelsSV;
    scrollBackAndForth(
        state, clip, column, [](bool there) { return Point { 0, there ? LiveTVGuideGeometry::kRowHeight : 0 }; });
}

// Every scroll lets the manual clock run on (the fade-ins end), and the earliest time the guide
// shows moves with it: the screen is measured from that edge, or after enough frames both places
// would be held at the edge and nothing would scroll.
void scrollByOneScreen(benchmark::State& state, bool clip)
{
    auto& f = fixture();
    auto& grid = *f.controller->guideOutlets().epgSV;
    scrollBackAndForth(state, clip, grid, [&](bool there) {
        const double edge = std::max(LiveTVGuideGeometry::kInitialXoffset, f.controller->geometry().minimumXoffsetOfEPG());
        return Point { edge + (there ? grid.bounds().width() : 0), grid.contentOffset().y };
    });
}

// A person's scroll of about one screen: a quick drag across the grid and let go; the guide glides
// on later in the day, comes to rest, builds the rows of the new place and fades their cells in;
// the next fling goes on from there, and after ten of them the guide goes back to its start (not
// timed). The display runs at 60 Hz; one iteration is the next frame in which the guide changes
// (frames where nothing of it moves are left out, so a slow glide's end does not thin the figure),
// and only that frame's work is timed: the clock's 1/60 s with what falls due in it, and the frame.
void flingAboutOneScreen(benchmark::State& state, bool clip)
{
    auto& f = fixture();
    auto& grid = *f.controller->guideOutlets().epgSV;
    const double edge
        = std::max(LiveTVGuideGeometry::kInitialXoffset, f.controller->geometry().minimumXoffsetOfEPG())
        + 3600 * LiveTVGuideGeometry::kPointsPerSecond;  // an hour on: clear of the moving earliest time
    f.scrollTo(grid, { edge, grid.contentOffset().y });
    f.showClip(clip);
    const Rect gridInWindow = grid.convertRectTo(grid.bounds(), nullptr);
    const Rect player = clip ? f.video->convertRectTo(f.video->bounds(), nullptr) : Rect();
    const Point from { gridInWindow.midX(), gridInWindow.midY() };
    constexpr int kMoves = 4;  // of 28 points a frame: about 1,700 points a second at the release
    constexpr double kStep = 28;
    std::set<const View*> cells = programmeCells(grid);
    FrameTimes times;
    const uint64_t layoutsBefore = graphics::TextLayout::madeCount();
    double drawn = 0, copies = 0, built = 0;
    int flings = 0;
    int step = 0, frame = 0;
    // The finger's part of frame `step` of a fling: it moves left, so later times come in.
    auto input = [&] {
        const double now = f.clock->clock().now();
        if (step == 0)
            f.window->mouseDown(from, now);
        else if (step <= kMoves)
            f.window->mouseMoved({ from.x - kStep * step, from.y }, now);
        else if (step == kMoves + 1)
            f.window->mouseUp({ from.x - kStep * kMoves, from.y }, now);
    };
    for (auto _ : state) {
        for (int idle = 0;; ++idle) {
            auto begin = std::chrono::steady_clock::now();
            if (clip) f.clipPictureFor(frame++);
            input();
            qvtest::advanceMainLoop(f.clock->clock(), 1.0 / 60);
            auto done = Renderer::renderFrame(*f.window, f.context);
            const double us
                = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
            if (step <= kMoves + 1) {
                ++step;
            } else if (!grid.isDragging() && !grid.isDecelerating() && f.controller->epgForChannelsToRefresh().empty()
                && ViewAnimation::runningCount() == 0) {
                step = 0;  // at rest
                if (++flings % 10 == 0) {
                    f.scrollTo(grid, { edge, grid.contentOffset().y });
                    f.settle();
                    Renderer::renderFrame(*f.window, f.context);
                    cells = programmeCells(grid);
                }
            }
            bool guideChanged = !done.copied.empty();
            for (const Rect& r : done.drawn)
                guideChanged = guideChanged || !player.contains(r);
            if (!guideChanged && idle < 1000) continue;
            state.SetIterationTime(us / 1e6);
            times.us.push_back(us);
            for (const Rect& r : done.drawn)
                drawn += r.width() * r.height();
            copies += double(done.copied.size());
            const std::set<const View*> after = programmeCells(grid);
            for (const View* cell : after)
                built += !cells.contains(cell);
            cells = after;
            break;
        }
    }
    times.report(state);
    const double frames = std::max(1.0, double(state.iterations()));
    state.counters["drawn_per_frame"] = drawn / frames / (kWidth * kHeight);
    state.counters["copies_per_frame"] = copies / frames;
    state.counters["cells_built_per_frame"] = built / frames;
    state.counters["layouts_per_frame"] = double(graphics::TextLayout::madeCount() - layoutsBefore) / frames;
    state.counters["frames_per_fling"] = flings > 0 ? frames / flings : 0;
    f.showClip(false);
    // A fling cut short by the end of the run is let go as it would be, not as a tap.
    for (; step > 0 && step <= kMoves + 1; ++step) {
        input();
        qvtest::advanceMainLoop(f.clock->clock(), 1.0 / 60);
    }
    f.settle();
}

void BM_FlingAboutOneScreen(benchmark::State& state)
{
    flingAboutOneScreen(state, false);
}
BENCHMARK(BM_FlingAboutOneScreen)->UseManualTime()->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_FlingAboutOneScreenWhileAClipPlays(benchmark::State& state)
{
    flingAboutOneScreen(state, true);
}
BENCHMARK(BM_FlingAboutOneScreenWhileAClipPlays)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

void BM_ScrollByOneRow(benchmark::State& state)
{
    scrollByOneRow(state, false);
}
BENCHMARK(BM_ScrollByOneRow)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_ScrollByOneScreen(benchmark::State& state)
{
    scrollByOneScreen(state, false);
}
BENCHMARK(BM_ScrollByOneScreen)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_ScrollByOneRowWhileAClipPlays(benchmark::State& state)
{
    scrollByOneRow(state, true);
}
BENCHMARK(BM_ScrollByOneRowWhileAClipPlays)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_ScrollByOneScreenWhileAClipPlays(benchmark::State& state)
{
    scrollByOneScreen(state, true);
}
BENCHMARK(BM_ScrollByOneScreenWhileAClipPlays)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// A picture of the clip alone: what it draws against the player's rectangle (the ratio is 1 when
// it repaints that rectangle only).
void BM_ClipPictureAlone(benchmark::State& state)
{
    auto& f = fixture();
    f.showClip(true);
    double drawn = 0, frames = 0;
    for (auto _ : state) {
        f.video->setVideoFrame(f.pictures[++f.clipFrame % 2]);
        auto frame = Renderer::renderFrame(*f.window, f.context);
        for (const Rect& r : frame.drawn)
            drawn += r.width() * r.height();
        frames += 1;
    }
    const Rect player = f.video->convertRectTo(f.video->bounds(), nullptr);
    state.counters["drawn_per_player_area"] = drawn / frames / (player.width() * player.height());
    f.showClip(false);
}
BENCHMARK(BM_ClipPictureAlone)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

size_t viewsIn(const View& view)
{
    size_t n = 1;
    for (const auto& sub : view.subviews())
        n += viewsIn(*sub);
    return n;
}

long residentKB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Not timed: the views alive and the process's resident memory after a sweep through all fourteen
// days and every channel, one screen across and as many rows down per step as reach the last
// channel with the last day, each place settled (its rows built from the pages it needs). The guide
// goes back to its first place afterwards.
void BM_ViewsAliveAfterScrollingEverything(benchmark::State& state)
{
    auto& f = fixture();
    auto& grid = *f.controller->guideOutlets().epgSV;
    const double width = grid.bounds().width();
    const Point start = grid.contentOffset();
    const size_t viewsBefore = viewsIn(*f.window);
    const long residentBefore = residentKB();
    size_t peakViews = viewsBefore, peakCells = 0;
    for (auto _ : state) {
        const double lastX = LiveTVGuideGeometry::maximumXoffset(width);
        const int steps = int(std::ceil((lastX - LiveTVGuideGeometry::kInitialXoffset) / width));
        const double lastY = std::max(0.0, grid.contentSize().height - grid.bounds().height());
        for (int i = 1; i <= steps; ++i) {
            const double x = std::min(lastX, LiveTVGuideGeometry::kInitialXoffset + i * width);
            f.controller->guideOutlets().channelsSV->setContentOffset({ 0, lastY * i / steps });
            f.scrollTo(grid, { x, grid.contentOffset().y });
            // Its rows built from the pages they need (the guide's last hours may have none).
            qvtest::runMainLoopUntil(
                [&] { return f.controller->epgForChannelsToRefresh().empty() && programmeCellsIn(grid) > 0; }, 5);
            qvtest::advanceMainLoop(f.clock->clock(), 0.5);
            peakViews = std::max(peakViews, viewsIn(*f.window));
            peakCells = std::max(peakCells, programmeCellsIn(grid));
        }
    }
    state.counters["views_before"] = double(viewsBefore);
    state.counters["views_peak"] = double(peakViews);
    state.counters["views_after"] = double(viewsIn(*f.window));
    state.counters["cells_peak"] = double(peakCells);
    state.counters["cells_after"] = double(programmeCellsIn(grid));
    state.counters["RSS_MB_before"] = double(residentBefore) / 1024;
    state.counters["RSS_MB_after"] = double(residentKB()) / 1024;
    f.controller->guideOutlets().channelsSV->setContentOffset({ 0, start.y });
    f.scrollTo(grid, start);
    f.settle();
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::pair<double, double>> times;  // real, CPU
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            bool only = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (fastest || only)
                times[run.run_name.function_name] = { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() };
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--channels=", 11) == 0) {
            channelCount = std::max(1, std::atoi(argv[i] + 11));
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    // The sweep takes a while (every place waits for its pages): only when asked for.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sweep") == 0) {
            benchmark::RegisterBenchmark("BM_ViewsAliveAfterScrollingEverything", BM_ViewsAliveAfterScrollingEverything)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    fixture();  // built, filled and drawn once before anything is timed
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b, const char* what, const char* goal) {
        auto x = reporter.times.find(a), y = reporter.times.find(b);
        if (x == reporter.times.end() || y == reporter.times.end() || y->second.first <= 0) return;
        std::printf("%-36s %6.3fx real  %6.3fx CPU  (%s)\n", what, x->second.first / y->second.first,
            x->second.second / y->second.second, goal);
    };
    std::printf("channels: %d, views on the first screen: %zu\n", channelCount, fixture().visible.size());
    ratio("BM_FirstScreenFullFrame", "BM_FirstScreenVisibleViewsBaseline", "first screen / visible views directly",
        "goal <= 1.5x");
    ratio("BM_ScrollByOneRow", "BM_FirstScreenFullFrame", "scroll by one row / full frame", "goal <= 0.3x");
    ratio("BM_ScrollByOneScreen", "BM_FirstScreenFullFrame", "scroll by one screen / full frame", "goal <= 0.3x");
    ratio("BM_ScrollByOneRowWhileAClipPlays", "BM_ScrollByOneRow", "row scroll, clip / no clip", "goal <= 1.2x");
    ratio(
        "BM_ScrollByOneScreenWhileAClipPlays", "BM_ScrollByOneScreen", "screen scroll, clip / no clip", "goal <= 1.2x");
    ratio("BM_FlingAboutOneScreen", "BM_FirstScreenFullFrame", "fling of a screen / full frame", "goal <= 0.3x");
    ratio("BM_FlingAboutOneScreenWhileAClipPlays", "BM_FlingAboutOneScreen", "fling, clip / no clip", "goal <= 1.2x");
    // The frames drawn over one another show what drawing the screen afresh shows.
    auto& f = fixture();
    Renderer::renderDamage(*f.window, f.context);
    graphics::Image kept = f.context.makeImage(), fresh = Renderer::renderToImage(*f.window, 1);
    long differing = 0;
    for (int y = 0; y < kept.pixelHeight(); ++y)
        for (int x = 0; x < kept.pixelWidth(); ++x)
            differing += kept.rgbaAt(x, y) != fresh.rgbaAt(x, y);
    std::printf("pixels the frames left unlike a full render: %ld\n", differing);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);  // the guide's browsers and the loopback office stop with the process
}
