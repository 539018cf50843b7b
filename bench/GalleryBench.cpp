// What the On Demand gallery costs, offscreen at 1024 x 667 (the tab's content area), with the
// screen controller itself against the loopback back office: one category of 10,000 assets with
// posters (`--assets=N` changes it). Timed:
//   - the first screen: a full frame once the visible posters are in, against a baseline that
//     draws only the views that frame shows, directly with the same context (no tree walk, no
//     culling, no clipping);
//   - a scroll of the category's gallery by one cell, with what the screen does for it (the cell
//     that comes in filled, its poster asked for and decoded when it arrives) and the frame that
//     follows, against the same baseline; also timed in turn with the baseline, so that both see
//     the same load.
// Before the timing the gallery is scrolled once through its first `--through=N` cells (all by
// default), one screen at a time, each stop waiting for its posters: the closing lines give the
// poster requests of that scroll and the most views and decoded poster bytes the strip held at
// any stop, which must follow the visible window and not the category's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/xml/QVXMLReader.h"
#include "graphics/ImageContext.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryController.h"
#include "shell/EasyTableView.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "testing/FakeBackOffice.h"
#include "testing/MainLoopPump.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/TableView.h"
#include "ui/Window.h"
#include "LoggedInBackOffice.h"
#include "VisibleViews.h"

using namespace ui;
using Controller = VideoOnDemandWithSubCategoryController;
using Gallery = UIGaleryControlForContainerContent;

namespace {

using visibleviews::collect;
using visibleviews::fastest;
using visibleviews::Visible;

int assetCount = 10000;
int throughCount = -1;  // all
constexpr double kWidth = 1024;
constexpr double kHeight = 667;

class GalleryApp : public qvtest::ScreenAppDelegate {
public:
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<LoginEntryInfo> login;
    std::shared_ptr<QVContentManager> getQVContentManager() override { return manager; }
    std::shared_ptr<LoginEntryInfo> getLoginInfo() override { return login; }
    bool featureRecommendIsOn() override { return false; }
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>&) override { return true; }
};

size_t countViews(const View& view)
{
    size_t n = 1;
    for (const auto& sub : view.subviews())
        n += countViews(*sub);
    return n;
}

struct Fixture {
    std::string root;
    std::unique_ptr<platform::ScopedManualClock> clock;
    std::unique_ptr<qvtest::FakeBackOffice> office;
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<GalleryApp> app;
    std::shared_ptr<Controller> controller;
    std::shared_ptr<Window> window;
    std::shared_ptr<Gallery> gallery;
    graphics::ImageContext context { Size { kWidth, kHeight }, 1 };
    std::vector<Visible> visible;
    // Every cell the strip ever showed, to tell how many are still alive (on screen or waiting
    // for reuse).
    std::vector<std::weak_ptr<View>> cellsSeen;
    std::set<const View*> cellsKnown;
    size_t mostCells = 0;
    size_t mostViews = 0;
    size_t mostPosterBytes = 0;
    size_t posterRequestsOfScroll = 0;
    int cellsScrolledThrough = 0;

    Fixture()
    {
        root = loggedin::useFreshFolders();
        clock = std::make_unique<platform::ScopedManualClock>(1767225600 + 20 * 3600);
        qvtest::FakeBackOfficeOptions options;
        options.sizes.channels = 1;
        options.sizes.programmesPerDay = 1;
        options.sizes.categories = 1;
        options.sizes.subCategories = 0;
        options.sizes.bundles = 0;
        options.sizes.assetsPerCategory = assetCount;
        options.sizes.recommendations = 0;
        auto started = loggedin::start(options);
        office = std::move(started.office);
        manager = started.manager;
        auto login = started.login;

        app = std::make_shared<GalleryApp>();
        app->manager = manager;
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        app->login = LoginEntryInfo::loginEntryInfo();
        app->login->setLoginEntry(login);
        const auto vod = office->catalogue().onDemandRoot();
        auto optional = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional(text); };
        app->login->setAccessInfoObjectFor(kLoginRootOnDemand,
            AccessInfo::accessInfoWithContentID(
                optional(vod.contentId), std::nullopt, optional(vod.getURI), optional(vod.browseURI), std::nullopt));

        controller = Controller::videoOnDemandWithSubCategoryController(nullptr, nullptr, nullptr);
        controller->viewDidLoad();
        window = std::make_shared<Window>(Rect(0, 0, kWidth, kHeight));
        window->addSubview(controller->view());
        window->makeKeyAndVisible();
        controller->viewDidAppear(false);
        platform::Value::Dictionary info { { "LOGIN_ENTRY_INFO_KEY", platform::Value(platform::ObjectRef(app->login)) } };
        platform::NotificationCenter::defaultCenter().post("LoginCompleted", nullptr, platform::Value(info));
        if (!qvtest::runMainLoopUntil(
                [&] {
                    window->layoutIfNeeded();
                    gallery = controller->findControlForVodCategoryInSV(Controller::kOwnEntriesRow);
                    return gallery != nullptr;
                },
                60)) {
            std::fprintf(stderr, "the category's gallery never came\n");
            std::abort();
        }
        settle();
        scrollThrough();
        strip().setContentOffset({ 0, 0 });
        settle();
        Renderer::renderDamage(*window, context);
        collect(*window, AffineTransform(), window->bounds(), 1, visible);
    }

    EasyTableView& strip() const { return *gallery->tableView(); }
    double cellWidth() const { return strip().cellWidthOrHeight(); }

    // Whether every data cell on screen shows the back office's poster (its title hidden).
    bool postersIn()
    {
        window->layoutIfNeeded();
        const auto views = strip().visibleViews();
        if (views.empty()) return false;
        for (const auto& cell : views) {
            auto* poster = cell->viewWithTagAs<ImageView>(Gallery::kPosterTag);
            auto* title = cell->viewWithTagAs<Label>(Gallery::kTitleTag);
            if (!poster || poster->image().isNull()) return false;
            if (title && !title->isHidden()) return false;
        }
        return true;
    }

    void settle()
    {
        if (!qvtest::runMainLoopUntil([&] { return postersIn(); }, 60)) {
            std::fprintf(stderr, "the gallery's visible posters never came in\n");
            std::abort();
        }
        note();
    }

    // Counts the cells alive and the decoded posters they hold.
    void note()
    {
        for (const auto& cell : strip().visibleViews())
            if (cellsKnown.insert(cell.get()).second) cellsSeen.push_back(cell);
        size_t cells = 0, views = 0, bytes = 0;
        for (const auto& weak : cellsSeen) {
            auto cell = weak.lock();
            if (!cell) continue;
            ++cells;
            views += countViews(*cell);
            if (auto* poster = cell->viewWithTagAs<ImageView>(Gallery::kPosterTag); poster && !poster->image().isNull())
                bytes += size_t(poster->image().pixelWidth()) * size_t(poster->image().pixelHeight()) * 4;
        }
        mostCells = std::max(mostCells, cells);
        mostViews = std::max(mostViews, views);
        mostPosterBytes = std::max(mostPosterBytes, bytes);
    }

    size_t posterRequests() const
    {
        size_t n = 0;
        for (const auto& request : office->requests())
            n += request.path.find("/resource/poster/") != std::string::npos;
        return n;
    }

    // One screen at a time to the end (or to `--through`), each stop waiting for its posters.
    void scrollThrough()
    {
        const int cells = throughCount > 0 ? std::min(throughCount, assetCount) : assetCount;
        const double screen = strip().bounds().width();
        const double end = std::max(0.0, cells * cellWidth() - screen);
        for (double x = 0;; x = std::min(end, x + screen)) {
            // The strip grows a page at a time: the stop waits until it holds every cell the
            // window shows there, so that none of them is passed by before its page came.
            const double reach = std::min(x + screen, cells * cellWidth());
            if (!qvtest::runMainLoopUntil(
                    [&] {
                        strip().setContentOffset({ x, 0 });
                        return strip().tableView()->numberOfRowsInSection(0) * cellWidth() >= reach;
                    },
                    60)) {
                std::fprintf(stderr, "the gallery never grew to %.0f\n", x + screen);
                std::abort();
            }
            settle();
            if (x >= end) break;
        }
        cellsScrolledThrough = cells;
        posterRequestsOfScroll = posterRequests();  // the first screen's with them
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The window's background, the first of the views, paints over the whole frame.
void drawVisibleDirectly(Fixture& f) { visibleviews::drawDirectly(f.context, f.visible); }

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

// Forward one cell at a time over the first hundred cells, then back to the start: every frame
// brings one cell in and lets one go.
void BM_ScrollByOneCell(benchmark::State& state)
{
    auto& f = fixture();
    const double step = f.cellWidth();
    const int cells = std::max(1, std::min(100, f.cellsScrolledThrough - 6));
    int i = 0;
    for (auto _ : state) {
        i = (i + 1) % cells;
        f.strip().setContentOffset({ i * step, 0 });
        qvtest::drainMainLoop();
        benchmark::DoNotOptimize(Renderer::renderDamage(*f.window, f.context));
    }
    f.note();
}
BENCHMARK(BM_ScrollByOneCell)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// The baseline and a scroll by one cell in turn, each timed: the ratio of the two sums is what a busy
// machine disturbs least, as both see the same load.
double inTurn = 0;
void BM_ScrollByOneCellAndBaselineInTurn(benchmark::State& state)
{
    auto& f = fixture();
    const double step = f.cellWidth();
    const int cells = std::max(1, std::min(100, f.cellsScrolledThrough - 6));
    double baseline = 0, scroll = 0;
    int i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        drawVisibleDirectly(f);
        auto t1 = std::chrono::steady_clock::now();
        i = (i + 1) % cells;
        f.strip().setContentOffset({ i * step, 0 });
        qvtest::drainMainLoop();
        benchmark::DoNotOptimize(Renderer::renderDamage(*f.window, f.context));
        auto t2 = std::chrono::steady_clock::now();
        baseline += std::chrono::duration<double>(t1 - t0).count();
        scroll += std::chrono::duration<double>(t2 - t1).count();
    }
    f.note();
    inTurn = baseline > 0 ? scroll / baseline : 0;
    state.counters["scroll/baseline"] = inTurn;
}
BENCHMARK(BM_ScrollByOneCellAndBaselineInTurn)->Unit(benchmark::kMicrosecond);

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

bool takeIntFlag(int& argc, char** argv, const char* name, int& value)
{
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) == 0) {
            value = std::atoi(argv[i] + length);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (takeIntFlag(argc, argv, "--assets=", assetCount)) assetCount = std::max(1, assetCount);
    takeIntFlag(argc, argv, "--through=", throughCount);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto& f = fixture();  // built, scrolled through and drawn once before anything is timed
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b, const char* what, const char* goal) {
        auto x = reporter.times.find(a), y = reporter.times.find(b);
        if (x == reporter.times.end() || y == reporter.times.end() || y->second.first <= 0) return;
        std::printf("%-40s %6.3fx real  %6.3fx CPU  (%s)\n", what, x->second.first / y->second.first,
            x->second.second / y->second.second, goal);
    };
    std::printf("assets: %d, views on the first screen: %zu, cells on screen: %zu\n", assetCount, f.visible.size(),
        f.strip().visibleViews().size());
    std::printf("scroll through %d cells from the first screen: %zu poster requests\n", f.cellsScrolledThrough, f.posterRequestsOfScroll);
    std::printf("most held by the strip: %zu cells, %zu views, %.1f MB of decoded posters\n", f.mostCells,
        f.mostViews, double(f.mostPosterBytes) / (1024 * 1024));
    ratio("BM_FirstScreenFullFrame", "BM_FirstScreenVisibleViewsBaseline", "first screen / visible views directly",
        "goal <= 1.5x");
    ratio("BM_ScrollByOneCell", "BM_FirstScreenVisibleViewsBaseline", "scroll by one cell / visible views directly",
        "goal <= 1.5x");
    if (inTurn > 0)
        std::printf("%-40s %6.3fx  (in turn; goal <= 1.5x)\n", "scroll by one cell / visible views directly", inTurn);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);  // the screen's browsers and the loopback office stop with the process
}
