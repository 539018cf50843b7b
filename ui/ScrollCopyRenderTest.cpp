#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/ImageContext.h"
#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/ScrollView.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// How many pixels of the two pictures differ at all.
int differingPixels(const graphics::Image& a, const graphics::Image& b)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return -1;
    int count = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            count += a.rgbaAt(x, y) != b.rgbaAt(x, y);
    return count;
}

double areaOf(const std::vector<Rect>& rects)
{
    double sum = 0;
    for (const Rect& r : rects)
        if (!r.isNull()) sum += r.width() * r.height();
    return sum;
}

// A screen of a guide at 480 x 320 on a flat backdrop: a ruler and a grid that scroll together, a
// channel name on the left, a badge over the grid's corner. The cells have antialiased rounded
// corners, borders and text, so a copy that lands a pixel wrong shows. Frames are drawn into a
// context that keeps what earlier frames drew, as a window host does.
struct CopyScreen {
    static constexpr double kCell = 90;
    static constexpr double kRow = 40;
    platform::ScopedManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 480, 320));
    std::shared_ptr<View> backdrop = View::make(Rect(0, 0, 480, 320));
    std::shared_ptr<ScrollView> ruler = std::make_shared<ScrollView>(Rect(100, 20, 360, 30));
    std::shared_ptr<ScrollView> grid = std::make_shared<ScrollView>(Rect(100, 50, 360, 250));
    std::shared_ptr<Label> name = std::make_shared<Label>(Rect(8, 60, 84, 30));
    std::shared_ptr<View> badge = View::make(Rect(400, 40, 70, 40));
    std::shared_ptr<Label> changing;  // a programme title inside the grid
    std::shared_ptr<View> mover;  // a cell inside the grid that animations move
    graphics::ImageContext kept { Size { 480, 320 }, 1 };

    CopyScreen()
    {
        backdrop->setBackgroundColor(Color::fromBytes(14, 18, 30));
        window->addSubview(backdrop);
        name->setText("Channel 1");
        name->setTextColor(Color::whiteColor());
        backdrop->addSubview(name);
        ruler->setContentSize({ 40 * kCell, 30 });
        for (int i = 0; i < 40; ++i) {
            auto slot = std::make_shared<Label>(Rect(i * kCell + 4, 4, kCell - 8, 22));
            char text[8];
            std::snprintf(text, sizeof text, "%02d:%02d", i / 2 % 24, i % 2 * 30);
            slot->setText(text);
            slot->setTextColor(Color::lightGrayColor());
            ruler->addSubview(slot);
        }
        grid->setContentSize({ 40 * kCell, 30 * kRow });
        for (int r = 0; r < 30; ++r) {
            for (int c = 0; c < 40; ++c) {
                auto cell = View::make(Rect(c * kCell + 0.5, r * kRow + 1.25, kCell - 3, kRow - 3));
                cell->setBackgroundColor(
                    (r + c) % 3 ? Color::fromBytes(52, 60, 84) : Color::fromBytes(70, 52, 60, 200));
                cell->setCornerRadius(6);
                cell->setBorderWidth((r * c) % 4 == 1 ? 1.5 : 0);
                cell->setBorderColor(Color::orangeColor());
                auto title = std::make_shared<Label>(Rect(5, 3, kCell - 12, 18));
                title->setText("Show " + std::to_string(r) + "." + std::to_string(c) + " and more");
                title->setTextColor(Color::whiteColor());
                cell->addSubview(title);
                grid->addSubview(cell);
                if (r == 1 && c == 1) changing = title;
                if (r == 2 && c == 2) mover = cell;
            }
        }
        backdrop->addSubview(ruler);
        backdrop->addSubview(grid);
        badge->setBackgroundColor(Color { 0.9, 0.2, 0.2, 0.6 });
        badge->setCornerRadius(10);
        backdrop->addSubview(badge);
        window->makeKeyAndVisible();
        frame();
    }

    Renderer::FrameDrawn frame() { return Renderer::renderFrame(*window, kept); }
    int differenceFromAFullRender() { return differingPixels(kept.makeImage(), Renderer::renderToImage(*window, 1)); }
    void scrollBoth(double dx, double dy)
    {
        Point at = grid->contentOffset();
        grid->setContentOffset({ at.x + dx, at.y + dy });
        ruler->setContentOffset({ at.x + dx, 0 });
    }
};

struct CopyCase {
    const char* name;
    std::function<void(CopyScreen&)> change;
    bool copies;  // whether the frame moves pixels rather than drawing the grid again
};

class ScrollCopy : public testing::TestWithParam<CopyCase> { };

}  // namespace

// After each kind of scroll the frame drawn over the earlier ones shows exactly what drawing the
// whole tree afresh shows, pixel for pixel; where a copy is valid the frame moved the pixels and
// drew only a fraction of the grid.
TEST_P(ScrollCopy, TheFrameShowsExactlyWhatAFullRenderShows)
{
    const CopyCase& c = GetParam();
    CopyScreen screen;
    screen.scrollBoth(2 * CopyScreen::kCell, 3 * CopyScreen::kRow);  // away from the edges
    screen.frame();
    ASSERT_EQ(screen.differenceFromAFullRender(), 0);

    c.change(screen);
    Renderer::FrameDrawn drawn = screen.frame();
    EXPECT_EQ(screen.differenceFromAFullRender(), 0) << c.name;
    const Rect gridRect = screen.grid->frame();
    const bool gridCopied = std::find(drawn.copied.begin(), drawn.copied.end(), gridRect) != drawn.copied.end();
    EXPECT_EQ(gridCopied, c.copies) << c.name;
    if (c.copies) {
        std::vector<Rect> inGrid;
        for (const Rect& r : drawn.drawn)
            inGrid.push_back(r.intersection(gridRect));
        EXPECT_LT(areaOf(inGrid), gridRect.width() * gridRect.height() * 0.5) << c.name;
    }
    // And a frame after it still agrees: nothing left behind for later frames.
    screen.scrollBoth(-7, 5);
    qvtest::advanceMainLoop(screen.clock.clock(), 1);  // animations end
    screen.frame();
    EXPECT_EQ(screen.differenceFromAFullRender(), 0) << c.name << ", the frame after";
}

INSTANTIATE_TEST_SUITE_P(Scrolls, ScrollCopy,
    testing::Values(CopyCase { "down by less than a row", [](CopyScreen& s) { s.scrollBoth(0, 17); }, true },
        CopyCase { "right by a cell and a half", [](CopyScreen& s) { s.scrollBoth(135, 0); }, true },
        CopyCase { "up and left: negative", [](CopyScreen& s) { s.scrollBoth(-41, -23); }, true },
        CopyCase { "diagonal", [](CopyScreen& s) { s.scrollBoth(53, -29); }, true },
        CopyCase { "larger than the view: nothing to move", [](CopyScreen& s) { s.scrollBoth(400, 300); }, false },
        CopyCase { "several moves in one frame, back and forth",
            [](CopyScreen& s) {
                s.scrollBoth(30, 0);
                s.scrollBoth(0, 25);
                s.scrollBoth(-50, -10);
            },
            true },
        CopyCase { "a label inside changes before the scroll",
            [](CopyScreen& s) {
                s.changing->setText("A much longer title now");
                s.scrollBoth(20, 15);
            },
            true },
        CopyCase { "a label inside changes after the scroll",
            [](CopyScreen& s) {
                s.scrollBoth(-20, 15);
                s.changing->setText("Late news");
            },
            true },
        CopyCase { "the sibling over the grid moves in the same frame",
            [](CopyScreen& s) {
                s.scrollBoth(25, 0);
                s.badge->setFrame(Rect(300, 120, 70, 40));
                s.scrollBoth(0, 12);
            },
            true },
        CopyCase { "a view of the content moves before, a new one comes after",
            [](CopyScreen& s) {
                s.mover->setCenter({ s.mover->center().x + 33, s.mover->center().y + 9 });
                s.scrollBoth(11, 22);
                auto fresh = View::make(Rect(260, 170, 60, 30));
                fresh->setBackgroundColor(Color::greenColor());
                s.grid->addSubview(fresh);
            },
            true },
        CopyCase { "a view of the content moving in an animation while the grid scrolls",
            [](CopyScreen& s) {
                ViewAnimation::animate(1.0, [&] {
                    s.mover->setCenter({ s.mover->center().x + 120, s.mover->center().y + 60 });
                });
                qvtest::advanceMainLoop(s.clock.clock(), 0.25);
                s.frame();  // the animation's first place
                s.scrollBoth(15, 10);
                qvtest::advanceMainLoop(s.clock.clock(), 0.25);
            },
            true },
        CopyCase { "a translucent view behind the grid: the content does not move alone",
            [](CopyScreen& s) {
                auto behind = View::make(Rect(120, 100, 100, 60));
                behind->setBackgroundColor(Color { 1, 1, 1, 0.3 });
                s.backdrop->insertSubview(behind, 0);
                s.frame();
                s.scrollBoth(10, 10);
            },
            false },
        CopyCase { "a panel over most of the grid: not worth a copy",
            [](CopyScreen& s) {
                auto popover = View::make(Rect(90, 40, 380, 260));
                popover->setBackgroundColor(Color { 0.1, 0.1, 0.1, 0.9 });
                s.window->addSubview(popover);
                s.frame();
                s.scrollBoth(10, 10);
            },
            false },
        CopyCase {
            "a fractional offset: the grid is drawn again", [](CopyScreen& s) { s.scrollBoth(0.5, 3.25); }, false }),
    [](const testing::TestParamInfo<CopyCase>& info) {
        std::string out;
        for (const char* p = info.param.name; *p; ++p)
            out += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return out;
    });

// A drag with frames between its steps: the indicators, which keep their place while the content
// moves, come, move and go without leaving marks; so does a scroll of a view inside the content.
TEST(ScrollCopyFrames, ADragWithItsIndicatorsLeavesNoMarks)
{
    CopyScreen screen;
    screen.grid->setShowsVerticalScrollIndicator(true);
    screen.grid->setShowsHorizontalScrollIndicator(true);
    auto inner = std::make_shared<ScrollView>(Rect(2 * CopyScreen::kCell, 5 * CopyScreen::kRow, 200, 80));
    inner->setBackgroundColor(Color::fromBytes(30, 90, 60));
    inner->setContentSize({ 200, 800 });
    for (int i = 0; i < 20; ++i) {
        auto line = std::make_shared<Label>(Rect(4, i * 40 + 2, 190, 36));
        line->setText("Line " + std::to_string(i));
        inner->addSubview(line);
    }
    screen.grid->addSubview(inner);
    screen.frame();
    double t = 0;
    Point at { 300, 200 };
    screen.window->mouseDown(at, t);
    for (int i = 1; i <= 6; ++i) {
        at = { at.x - 9, at.y - 7 };
        screen.window->mouseMoved(at, t += 0.05);
        if (i == 3) inner->setContentOffset({ 0, 57 });
        screen.frame();
        ASSERT_EQ(screen.differenceFromAFullRender(), 0) << "step " << i;
    }
    screen.window->mouseUp(at, t += 1);  // held still: no fling, the indicators go
    screen.frame();
    EXPECT_EQ(screen.differenceFromAFullRender(), 0) << "let go";

    std::string path = (std::filesystem::path(QV_BINARY_DIR) / "ui" / "scroll-by-copy.png").string();
    auto png = screen.kept.makeImage().pngData();
    ASSERT_TRUE(png);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(png->data(), 1, png->size(), file);
    std::fclose(file);
    std::printf("scrolled picture: %s\n", path.c_str());
}

// An animated scroll and a fling, frame by frame at 60 a second: every place of the motion is on
// whole points, so each frame moves the grid's pixels and still shows what a full render shows; the
// fling's slow end still moves and comes to rest.
TEST(ScrollCopyFrames, AnimatedScrollsAndFlingsMoveByCopies)
{
    CopyScreen screen;
    const Rect gridRect = screen.grid->frame();
    auto copiedTheGrid = [&](const Renderer::FrameDrawn& drawn) {
        return std::find(drawn.copied.begin(), drawn.copied.end(), gridRect) != drawn.copied.end();
    };

    screen.grid->setContentOffset({ 333, 47 }, true);
    int frames = 0, copies = 0;
    for (; frames < 30 && screen.grid->contentOffset() != Point { 333, 47 }; ++frames) {
        qvtest::advanceMainLoop(screen.clock.clock(), 1.0 / 60);
        copies += copiedTheGrid(screen.frame());
        ASSERT_EQ(screen.differenceFromAFullRender(), 0) << "animation frame " << frames;
        const Point at = screen.grid->contentOffset();
        EXPECT_EQ(at, ScrollView::onWholePoints(at)) << "animation frame " << frames;
    }
    EXPECT_EQ(screen.grid->contentOffset(), (Point { 333, 47 }));
    EXPECT_GT(frames, 10);
    EXPECT_GE(copies, frames - 1) << "frames of the animated scroll that drew the grid again";

    // A quick drag and let go: the content glides on and slows down to rest.
    double t = screen.clock.clock().now();
    Point at { 400, 200 };
    screen.window->mouseDown(at, t);
    for (int i = 0; i < 4; ++i) {
        at = { at.x - 13.3, at.y - 4.7 };
        screen.window->mouseMoved(at, t += 0.016);
    }
    screen.window->mouseUp(at, t += 0.016);
    ASSERT_TRUE(screen.grid->isDecelerating());
    const Point before = screen.grid->contentOffset();
    int glideFrames = 0, glideCopies = 0;
    while (screen.grid->isDecelerating() && glideFrames < 600) {
        qvtest::advanceMainLoop(screen.clock.clock(), 1.0 / 60);
        glideCopies += copiedTheGrid(screen.frame());
        const Point now = screen.grid->contentOffset();
        EXPECT_EQ(now, ScrollView::onWholePoints(now)) << "glide frame " << glideFrames;
        ++glideFrames;
    }
    EXPECT_FALSE(screen.grid->isDecelerating()) << "the glide never came to rest";
    EXPECT_GT(screen.grid->contentOffset().x - before.x, 50) << "the glide barely moved";
    EXPECT_EQ(screen.differenceFromAFullRender(), 0) << "at rest";
    EXPECT_GE(glideCopies * 2, glideFrames) << "most frames of the glide move the pixels";
}
