// What drawing a guide-shaped window costs offscreen at 1024 x 768: a video at the top and, under
// it, a ruler of 672 slot labels and a grid of 22 rows x 24 cells with two labels each, in scroll
// views that show about 150 of its 2,300 views. Against a baseline that draws only the visible
// views directly with the same context (no tree walk, no culling, no clipping): a full frame, a
// frame after one label changed, a frame after one video frame, and a scroll by one cell width.
// The closing lines give the ratios in real and CPU time; with --benchmark_repetitions they are
// taken between the fastest repetitions, which a busy machine disturbs least. The full frame is
// also timed in turn with the baseline, so that both see the same load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ImageContext.h"
#include "ui/Label.h"
#include "ui/MoviePlayer.h"
#include "ui/MoviePlayerView.h"
#include "ui/Renderer.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"
#include "VisibleViews.h"

using namespace ui;

namespace {

using visibleviews::collect;
using visibleviews::fastest;
using visibleviews::Visible;

constexpr double kWidth = 1024;
constexpr double kHeight = 768;
constexpr int kSlots = 672;  // fourteen days of half hours
constexpr int kRows = 22;
constexpr int kCellsPerRow = 24;
constexpr double kCell = 200;  // one slot, one cell
constexpr double kRow = 52;
constexpr double kVideoHeight = 270;
constexpr double kRulerHeight = 30;

graphics::Image picture(Color color, double width, double height)
{
    graphics::ImageContext c({ width, height });
    c.setFillColor(color);
    c.fillRect(Rect(0, 0, width, height));
    c.setFillColor(Color::whiteColor());
    c.fillEllipse(Rect(width / 3, height / 3, width / 3, height / 3));
    return c.makeImage();
}

std::shared_ptr<Label> label(Rect frame, const std::string& text, Font font, Color color)
{
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(font);
    l->setTextColor(color);
    return l;
}

struct Guide {
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, kWidth, kHeight));
    std::shared_ptr<MoviePlayerView> video = std::make_shared<MoviePlayerView>(std::weak_ptr<MoviePlayer>());
    std::shared_ptr<ScrollView> ruler = std::make_shared<ScrollView>(Rect(0, kVideoHeight, kWidth, kRulerHeight));
    std::shared_ptr<ScrollView> grid = std::make_shared<ScrollView>(
        Rect(0, kVideoHeight + kRulerHeight, kWidth, kHeight - kVideoHeight - kRulerHeight));
    std::shared_ptr<Label> changing;  // a title in a visible cell
    graphics::Image frames[2]
        = { picture(Color::blueColor(), 480, kVideoHeight), picture(Color::redColor(), 480, kVideoHeight) };

    Guide()
    {
        window->setBackgroundColor(Color::fromBytes(20, 24, 36));
        video->setFrame(Rect(0, 0, 480, kVideoHeight));
        video->controlBar().setHidden(true);
        video->setVideoFrame(frames[0]);
        window->addSubview(video);
        window->addSubview(
            label(Rect(500, 20, 500, 30), "Evening news", Font::boldSystemFont(24), Color::whiteColor()));
        auto synopsis = label(Rect(500, 60, 500, 80),
            "The day's stories from home and abroad, with the weather for the region and the sport.",
            Font::systemFont(15), Color::lightGrayColor());
        synopsis->setNumberOfLines(3);
        synopsis->setLineBreakMode(graphics::LineBreakMode::WordWrap);
        window->addSubview(synopsis);

        ruler->setBackgroundColor(Color::fromBytes(40, 44, 60));
        ruler->setContentSize({ kSlots * kCell, kRulerHeight });
        auto slots = std::make_shared<View>(Rect(0, 0, kSlots * kCell, kRulerHeight));
        for (int i = 0; i < kSlots; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", i / 2 % 24, i % 2 * 30);
            slots->addSubview(label(
                Rect(i * kCell + 6, 0, kCell - 12, kRulerHeight), text, Font::systemFont(13), Color::whiteColor()));
        }
        ruler->addSubview(slots);
        window->addSubview(ruler);

        grid->setBackgroundColor(Color::fromBytes(28, 32, 46));
        grid->setContentSize({ kSlots * kCell, kRows * kRow });
        for (int r = 0; r < kRows; ++r) {
            auto row = std::make_shared<View>(Rect(0, r * kRow, kCellsPerRow * kCell, kRow));
            for (int c = 0; c < kCellsPerRow; ++c) {
                auto cell = std::make_shared<View>(Rect(c * kCell, 0, kCell - 2, kRow - 2));
                cell->setBackgroundColor((r + c) % 2 ? Color::fromBytes(52, 60, 84) : Color::fromBytes(46, 52, 74));
                auto title = label(Rect(6, 4, kCell - 14, 22),
                    "Programme " + std::to_string(r) + "." + std::to_string(c) + ": a title that may not fit",
                    Font::boldSystemFont(15), Color::whiteColor());
                cell->addSubview(title);
                cell->addSubview(
                    label(Rect(6, 28, kCell - 14, 16), "20:00 - 20:30", Font::systemFont(12), Color::lightGrayColor()));
                row->addSubview(cell);
                if (r == 2 && c == 1) changing = title;
            }
            grid->addSubview(row);
        }
        window->addSubview(grid);
        window->makeKeyAndVisible();
    }
};

struct Fixture {
    Guide guide;
    graphics::ImageContext context { Size { kWidth, kHeight }, 1 };
    std::vector<Visible> visible;

    Fixture()
    {
        Renderer::renderDamage(*guide.window, context);  // lays out and makes every label's layout once
        collect(*guide.window, AffineTransform(), guide.window->bounds(), 1, visible);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

double inTurn = 0;  // full frame / baseline in the last run of BM_FullFrameAndBaselineInTurn

// The window's background, the first of the views, paints over the whole frame.
void drawVisibleDirectly(Fixture& f) { visibleviews::drawDirectly(f.context, f.visible); }

void BM_VisibleViewsDirectlyBaseline(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        drawVisibleDirectly(f);
    state.counters["views"] = double(f.visible.size());
}
BENCHMARK(BM_VisibleViewsDirectlyBaseline)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_FullFrame(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        f.guide.window->setNeedsRender();
        benchmark::DoNotOptimize(Renderer::renderDamage(*f.guide.window, f.context));
    }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// The baseline and a full frame in turn, each timed: the ratio of the two sums is what a busy
// machine disturbs least, as both see the same load.
void BM_FullFrameAndBaselineInTurn(benchmark::State& state)
{
    auto& f = fixture();
    double baseline = 0, full = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        drawVisibleDirectly(f);
        auto t1 = std::chrono::steady_clock::now();
        f.guide.window->setNeedsRender();
        benchmark::DoNotOptimize(Renderer::renderDamage(*f.guide.window, f.context));
        auto t2 = std::chrono::steady_clock::now();
        baseline += std::chrono::duration<double>(t1 - t0).count();
        full += std::chrono::duration<double>(t2 - t1).count();
    }
    inTurn = baseline > 0 ? full / baseline : 0;
    state.counters["full/baseline"] = inTurn;
}
BENCHMARK(BM_FullFrameAndBaselineInTurn)->Unit(benchmark::kMicrosecond);

void BM_FrameAfterOneLabelChanged(benchmark::State& state)
{
    auto& f = fixture();
    int i = 0;
    for (auto _ : state) {
        f.guide.changing->setText(++i % 2 ? "Breaking news" : "Late film");
        benchmark::DoNotOptimize(Renderer::renderDamage(*f.guide.window, f.context));
    }
}
BENCHMARK(BM_FrameAfterOneLabelChanged)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_FrameAfterOneVideoFrame(benchmark::State& state)
{
    auto& f = fixture();
    int i = 0;
    for (auto _ : state) {
        graphics::Image next = f.guide.frames[++i % 2];
        f.guide.video->setVideoFrame(next.size(), [next] { return next; });
        benchmark::DoNotOptimize(Renderer::renderDamage(*f.guide.window, f.context));
    }
}
BENCHMARK(BM_FrameAfterOneVideoFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_FrameAfterScrollByOneCell(benchmark::State& state)
{
    auto& f = fixture();
    int i = 0;
    for (auto _ : state) {
        Point offset { ++i % 2 ? kCell : 0, 0 };
        f.guide.grid->setContentOffset(offset);
        f.guide.ruler->setContentOffset(offset);
        benchmark::DoNotOptimize(Renderer::renderDamage(*f.guide.window, f.context));
    }
}
BENCHMARK(BM_FrameAfterScrollByOneCell)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// Keeps each benchmark's time per iteration (the fastest repetition's when repeated) for the
// ratios printed at the end.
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    fixture();  // built and drawn once before anything is timed
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b, const char* what, const char* goal) {
        auto x = reporter.times.find(a), y = reporter.times.find(b);
        if (x == reporter.times.end() || y == reporter.times.end() || y->second.first <= 0) return;
        // CPU time counts the work without the waits for Qt's drawing threads, which a busy machine
        // lengthens.
        std::printf("%-34s %6.3fx real  %6.3fx CPU  (%s)\n", what, x->second.first / y->second.first,
            x->second.second / y->second.second, goal);
    };
    ratio("BM_FullFrame", "BM_VisibleViewsDirectlyBaseline", "full frame / baseline", "goal <= 1.5x");
    ratio("BM_FrameAfterOneLabelChanged", "BM_FullFrame", "one label changed / full frame", "goal <= 0.1x");
    ratio("BM_FrameAfterOneVideoFrame", "BM_FullFrame", "one video frame / full frame", "goal <= 0.1x");
    ratio("BM_FrameAfterScrollByOneCell", "BM_FullFrame", "scroll by one cell / full frame", "for the record");
    if (inTurn > 0) std::printf("%-34s %6.3fx  (in turn; goal <= 1.5x)\n", "full frame / baseline", inTurn);
    benchmark::Shutdown();
    return 0;
}
