#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/ImageContext.h"
#include "graphics/TextLayout.h"
#include "ui/Label.h"
#include "ui/MoviePlayer.h"
#include "ui/MoviePlayerView.h"
#include "ui/Renderer.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Counts the times the renderer asks it to draw.
class CountingView : public View {
public:
    using View::View;
    int draws = 0;
    void draw(graphics::ImageContext&, const Rect&) override { ++draws; }
};

graphics::Image solid(Color color, double width, double height)
{
    graphics::ImageContext c({ width, height });
    c.setFillColor(color);
    c.fillRect(Rect(0, 0, width, height));
    return c.makeImage();
}

// How many pixels differ by more than a rounding step in some channel.
int differingPixels(const graphics::Image& a, const graphics::Image& b)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return -1;
    int count = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x) {
            uint32_t p = a.rgbaAt(x, y), q = b.rgbaAt(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 2) {
                    ++count;
                    break;
                }
        }
    return count;
}

// Frames drawn into a context that keeps what earlier frames drew, as a window host does.
struct Frames {
    std::shared_ptr<Window> window;
    graphics::ImageContext kept;

    explicit Frames(Size size)
        : window(std::make_shared<Window>(Rect(Point {}, size)))
        , kept(size, 1)
    {
    }
    std::vector<Rect> frame() { return Renderer::renderDamage(*window, kept); }
    // What the kept frames show against drawing the whole tree afresh.
    int differenceFromAFullRender() { return differingPixels(kept.makeImage(), Renderer::renderToImage(*window, 1)); }
};

}  // namespace

// Views outside the clip or the damage are never drawn: a scroll view shows four of its twenty
// cells, and a change draws again only the views that reach into what it damaged.
TEST(DamageRender, ViewsOutsideTheClipOrTheDamageAreNeverDrawn)
{
    Frames screen({ 400, 300 });
    auto a = std::make_shared<CountingView>(Rect(0, 0, 100, 50));
    auto b = std::make_shared<CountingView>(Rect(200, 0, 100, 50));
    auto scroll = std::make_shared<ScrollView>(Rect(0, 100, 400, 100));
    scroll->setContentSize({ 2000, 100 });
    std::vector<std::shared_ptr<CountingView>> cells;
    for (int i = 0; i < 20; ++i) {
        cells.push_back(std::make_shared<CountingView>(Rect(i * 100, 0, 100, 100)));
        scroll->addSubview(cells.back());
    }
    screen.window->addSubview(a);
    screen.window->addSubview(b);
    screen.window->addSubview(scroll);
    screen.window->makeKeyAndVisible();
    auto draws = [&] {
        std::vector<int> out { a->draws, b->draws };
        for (auto& cell : cells)
            out.push_back(cell->draws);
        return out;
    };

    screen.frame();
    EXPECT_EQ(draws(), (std::vector<int> { 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    b->setNeedsDisplay();
    EXPECT_EQ(screen.frame(), (std::vector<Rect> { Rect(200, 0, 100, 50) }));
    EXPECT_EQ(draws(), (std::vector<int> { 1, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // Shows cells 1 to 5, two of them in part; what was drawn of 1 to 3 moves, only the strip that
    // comes into view is drawn: cells 4 and 5.
    scroll->setContentOffset({ 150, 0 });
    screen.frame();
    EXPECT_EQ(draws(), (std::vector<int> { 1, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    cells[2]->setNeedsDisplayInRect(Rect(90, 0, 10, 10));  // its right edge, which cell 3 only touches
    screen.frame();
    EXPECT_EQ(draws(), (std::vector<int> { 1, 2, 1, 1, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_TRUE(screen.frame().empty()) << "nothing changed, nothing drawn";
    EXPECT_EQ(screen.differenceFromAFullRender(), 0);
}

// Whatever changes, the damaged rectangles drawn again over the earlier frames show what a fresh
// drawing of the whole tree shows.
TEST(DamageRender, FramesOfDamagedRectanglesShowWhatAFullRenderShows)
{
    Frames screen({ 300, 200 });
    auto& window = *screen.window;
    window.setBackgroundColor(Color::whiteColor());
    auto panel = View::make(Rect(20, 20, 120, 80));  // does not clip: its child reaches out
    panel->setBackgroundColor(Color::lightGrayColor());
    auto overhang = View::make(Rect(90, 50, 60, 40));
    overhang->setBackgroundColor(Color::blueColor());
    panel->addSubview(overhang);
    auto rounded = View::make(Rect(180, 20, 100, 70));
    rounded->setBackgroundColor(Color::greenColor());
    rounded->setCornerRadius(12);
    rounded->setClipsToBounds(true);
    rounded->setBorderWidth(3);
    rounded->setBorderColor(Color::blackColor());
    auto inside = View::make(Rect(60, 40, 80, 80));
    inside->setBackgroundColor(Color::redColor());
    rounded->addSubview(inside);
    auto label = std::make_shared<Label>(Rect(20, 130, 200, 30));
    label->setText("Channel 4");
    label->setFont(Font::boldSystemFont(18));
    auto veil = View::make(Rect(100, 110, 150, 60));
    veil->setBackgroundColor(Color { 0, 0, 0, 0.3 });
    auto scroll = std::make_shared<ScrollView>(Rect(230, 100, 60, 90));
    scroll->setContentSize({ 60, 400 });
    auto content = View::make(Rect(10, 120, 40, 40));
    content->setBackgroundColor(Color::magentaColor());
    scroll->addSubview(content);
    window.addSubview(panel);
    window.addSubview(rounded);
    window.addSubview(label);
    window.addSubview(veil);
    window.addSubview(scroll);
    window.makeKeyAndVisible();
    screen.frame();
    ASSERT_EQ(screen.differenceFromAFullRender(), 0);

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    std::vector<Step> steps {
        { "a view with overhang moved", [&] { panel->setFrame(Rect(40, 60, 120, 80)); } },
        { "a label's text under a translucent view", [&] { label->setText("Channel 12 HD"); } },
        { "a clipped subview moved", [&] { inside->setFrame(Rect(-20, 30, 80, 80)); } },
        { "a turn", [&] { rounded->setTransform(AffineTransform::rotation(0.3)); } },
        { "a translucent view hidden", [&] { veil->setHidden(true); } },
        { "a view faded", [&] { panel->setAlpha(0.4); } },
        { "the window's background made translucent: areas are cleared",
            [&] {
                window.setBackgroundColor(Color { 1, 1, 1, 0.5 });
            } },
        { "a view removed", [&] { overhang->removeFromSuperview(); } },
        { "a view shown again", [&] { veil->setHidden(false); } },
        { "a scroll view dragged: its indicator shows",
            [&] {
                window.mouseDown({ 260, 180 }, 0);
                window.mouseMoved({ 260, 120 }, 1);
            } },
        { "let go without a fling: the indicator goes",
            [&] {
                window.mouseUp({ 260, 120 }, 2);
            } },
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_FALSE(screen.frame().empty()) << step.name;
        EXPECT_EQ(screen.differenceFromAFullRender(), 0) << step.name;
    }
}

// Frames that draw an unchanged label again lay nothing out; a new text or width lays it out once,
// and going back to an earlier text lays out nothing.
TEST(DamageRender, ALabelLaysItsTextOutOnceAcrossFrames)
{
    Frames screen({ 300, 100 });
    auto label = std::make_shared<Label>(Rect(10, 10, 200, 40));
    label->setText("The evening news and a long title that is shortened");
    auto cover = View::make(Rect(0, 0, 50, 50));
    screen.window->addSubview(label);
    screen.window->addSubview(cover);
    screen.window->makeKeyAndVisible();
    screen.frame();
    uint64_t made = graphics::TextLayout::madeCount();
    for (int i = 0; i < 3; ++i) {
        label->setTextColor(i % 2 ? Color::redColor() : Color::blueColor());
        cover->setFrame(Rect(i * 20, 0, 50, 50));
        label->setHighlighted(i == 1);
        screen.frame();
    }
    label->textRectForBounds(label->bounds(), 1);  // measures with the layout it draws
    EXPECT_EQ(graphics::TextLayout::madeCount(), made) << "colour, highlight, neighbours: no new layout";
    label->setText("Late film");
    screen.frame();
    EXPECT_EQ(graphics::TextLayout::madeCount(), made + 1);
    label->setFrame(Rect(10, 10, 150, 40));
    screen.frame();
    screen.frame();
    EXPECT_EQ(graphics::TextLayout::madeCount(), made + 2);
    label->setText("< Late film");  // as a guide marks a title cut at its left edge
    screen.frame();
    label->setText("Late film");
    screen.frame();
    EXPECT_EQ(graphics::TextLayout::madeCount(), made + 3) << "back to an earlier text: its layout is kept";
}

// The latest decoded frame is converted only when the video's rectangle is drawn, frames replaced
// before that never, and a new frame damages only the rectangle the video takes.
TEST(DamageRender, AVideoFrameIsConvertedWhenDrawnAndDamagesOnlyItsRectangle)
{
    Frames screen({ 400, 300 });
    auto video = std::make_shared<MoviePlayerView>(std::weak_ptr<MoviePlayer>());
    video->setFrame(Rect(0, 0, 400, 300));
    video->controlBar().setHidden(true);
    auto beside = std::make_shared<CountingView>(Rect(0, 0, 400, 30));  // over the black bar above the video
    screen.window->addSubview(video);
    screen.window->addSubview(beside);
    screen.window->makeKeyAndVisible();
    screen.frame();
    int conversions[3] = { 0, 0, 0 };
    auto frame = [&](int i, Color color) {
        graphics::Image image = solid(color, 160, 90);
        video->setVideoFrame(Size { 160, 90 }, [&conversions, i, image] {
            ++conversions[i];
            return image;
        });
    };
    frame(0, Color::redColor());
    frame(1, Color::greenColor());
    // 160 x 90 fitted into 400 x 300: 400 x 225 from y = 37.5, rounded out to whole points.
    EXPECT_EQ(screen.window->damage(), (std::vector<Rect> { Rect(0, 37, 400, 226) }));
    EXPECT_EQ(conversions[1], 0) << "nothing is converted before it is drawn";
    int besideDraws = beside->draws;
    screen.frame();
    EXPECT_EQ(conversions[0], 0) << "a frame replaced before it was drawn is never converted";
    EXPECT_EQ(conversions[1], 1);
    EXPECT_EQ(beside->draws, besideDraws) << "the view over the bar is outside the video's rectangle";
    EXPECT_EQ(screen.kept.makeImage().rgbaAt(200, 150) >> 8, 0x00FF00u);
    EXPECT_EQ(screen.differenceFromAFullRender(), 0);

    video->setHidden(true);
    screen.frame();
    frame(2, Color::blueColor());
    EXPECT_TRUE(screen.frame().empty()) << "a hidden video damages nothing";
    EXPECT_EQ(conversions[2], 0);
}

namespace {

// A guide under a playing video at 1024 x 768: a ruler of slot labels and rows of programme
// cells with two labels each, both in scroll views.
struct GuideScreen : Frames {
    static constexpr double kCell = 200;
    std::shared_ptr<MoviePlayerView> video = std::make_shared<MoviePlayerView>(std::weak_ptr<MoviePlayer>());
    std::shared_ptr<ScrollView> ruler = std::make_shared<ScrollView>(Rect(0, 270, 1024, 30));
    std::shared_ptr<ScrollView> grid = std::make_shared<ScrollView>(Rect(0, 300, 1024, 468));
    std::shared_ptr<Label> title;

    GuideScreen()
        : Frames({ 1024, 768 })
    {
        window->setBackgroundColor(Color::fromBytes(20, 24, 36));
        video->setFrame(Rect(0, 0, 480, 270));
        video->controlBar().setHidden(true);
        window->addSubview(video);
        title = std::make_shared<Label>(Rect(500, 20, 500, 30));
        title->setText("Evening news");
        title->setFont(Font::boldSystemFont(24));
        title->setTextColor(Color::whiteColor());
        window->addSubview(title);
        ruler->setBackgroundColor(Color::fromBytes(40, 44, 60));
        ruler->setContentSize({ 96 * kCell, 30 });
        for (int i = 0; i < 96; ++i) {
            auto slot = std::make_shared<Label>(Rect(i * kCell + 6, 0, kCell - 12, 30));
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", i / 2 % 24, i % 2 * 30);
            slot->setText(text);
            slot->setFont(Font::systemFont(13));
            slot->setTextColor(Color::whiteColor());
            ruler->addSubview(slot);
        }
        grid->setBackgroundColor(Color::fromBytes(28, 32, 46));
        grid->setContentSize({ 96 * kCell, 22 * 52 });
        for (int r = 0; r < 22; ++r) {
            auto row = View::make(Rect(0, r * 52, 24 * kCell, 52));
            for (int c = 0; c < 24; ++c) {
                auto cell = View::make(Rect(c * kCell, 0, kCell - 2, 50));
                cell->setBackgroundColor((r + c) % 2 ? Color::fromBytes(52, 60, 84) : Color::fromBytes(46, 52, 74));
                auto name = std::make_shared<Label>(Rect(6, 4, kCell - 14, 22));
                name->setText("Programme " + std::to_string(r) + "." + std::to_string(c) + " with a long title");
                name->setFont(Font::boldSystemFont(15));
                name->setTextColor(Color::whiteColor());
                auto time = std::make_shared<Label>(Rect(6, 28, kCell - 14, 16));
                time->setText("20:00 - 20:30");
                time->setFont(Font::systemFont(12));
                time->setTextColor(Color::lightGrayColor());
                cell->addSubview(name);
                cell->addSubview(time);
                row->addSubview(cell);
            }
            grid->addSubview(row);
        }
        window->addSubview(ruler);
        window->addSubview(grid);
        window->makeKeyAndVisible();
    }
};

}  // namespace

// The guide drawn frame by frame (a full frame, a scroll by one cell, a new title, a video frame)
// shows what drawing it whole shows, nothing cut wrong by culling. The picture is written beside
// the tests for a person to look at.
TEST(DamageRender, TheGuideDrawnFrameByFrameShowsWhatDrawingItWholeShows)
{
    GuideScreen guide;
    guide.frame();
    EXPECT_EQ(guide.differenceFromAFullRender(), 0);
    guide.grid->setContentOffset({ GuideScreen::kCell * 1.5, 26 });
    guide.ruler->setContentOffset({ GuideScreen::kCell * 1.5, 0 });
    guide.frame();
    EXPECT_EQ(guide.differenceFromAFullRender(), 0) << "after scrolling";
    guide.title->setText("The late film, in a new title that is shortened at the end");
    graphics::Image picture = solid(Color::fromBytes(200, 120, 40), 480, 270);
    guide.video->setVideoFrame(picture.size(), [picture] { return picture; });
    auto damage = guide.frame();
    EXPECT_EQ(damage.size(), 2u) << "the title and the video";
    EXPECT_EQ(guide.differenceFromAFullRender(), 0) << "after a new title and a video frame";
    std::string path = (std::filesystem::path(QV_BINARY_DIR) / "ui" / "guide-frame-by-frame.png").string();
    auto png = guide.kept.makeImage().pngData();
    ASSERT_TRUE(png);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(png->data(), 1, png->size(), file);
    std::fclose(file);
    std::printf("guide picture: %s\n", path.c_str());
}

// Opaque panels side by side that cover a damaged area only between them: what earlier frames left
// there is painted over, as a full render shows it, and where a gap lets the translucent window
// through, what was there before is cleared, not kept.
TEST(DamageRender, AnAreaCoveredByOpaquePanelsSideBySideShowsOnlyWhatTheyPaint)
{
    Frames screen({ 200, 100 });
    auto& window = *screen.window;
    auto screenView = View::make(Rect(0, 0, 200, 100));  // clear, as a screen controller's view is
    auto top = View::make(Rect(0, 0, 200, 40));
    top->setBackgroundColor(Color::blueColor());
    auto bottom = View::make(Rect(0, 40, 200, 60));
    bottom->setBackgroundColor(Color::greenColor());
    screenView->addSubview(top);
    screenView->addSubview(bottom);
    window.addSubview(screenView);
    window.makeKeyAndVisible();
    screen.kept.setFillColor(Color::redColor());  // what an earlier frame left
    screen.kept.fillRect(Rect(0, 0, 200, 100));

    window.setNeedsRender();
    screen.frame();
    EXPECT_EQ(screen.differenceFromAFullRender(), 0) << "tiled: painted over";

    bottom->setFrame(Rect(0, 50, 200, 50));  // a gap of ten points between the panels
    screen.kept.fillRect(Rect(0, 0, 200, 100));
    window.setNeedsRender();
    screen.frame();
    EXPECT_EQ(screen.differenceFromAFullRender(), 0) << "a gap: cleared";
    EXPECT_EQ(screen.kept.makeImage().rgbaAt(100, 45) & 0xFF, 0u) << "the gap shows the clear window";
}

// A view of hundreds of subviews is drawn past the runs of them that miss what is drawn: every
// change of one of them (moved in from far away, a subview of it reaching out, hidden, added,
// brought to the front or sent to the back) shows at its place, in the frames and afresh.
TEST(DamageRender, AViewOfManySubviewsShowsEveryChangeOfThemAtItsPlace)
{
    Frames screen({ 400, 100 });
    auto strip = View::make(Rect(0, 0, 3000, 100));  // reaches far out of the window
    std::vector<std::shared_ptr<View>> cells;
    for (int i = 0; i < 300; ++i) {
        cells.push_back(View::make(Rect(i * 10, 0, 10, 10)));
        cells.back()->setBackgroundColor(Color::grayColor());
        strip->addSubview(cells.back());
    }
    screen.window->addSubview(strip);
    screen.window->makeKeyAndVisible();
    screen.frame();
    auto shows = [&](double x, double y) {
        screen.frame();
        const uint32_t kept = screen.kept.makeImage().rgbaAt(int(x), int(y)) >> 8;
        const uint32_t fresh = Renderer::renderToImage(*screen.window, 1).rgbaAt(int(x), int(y)) >> 8;
        EXPECT_EQ(kept, fresh) << "at " << x << ", " << y;
        return fresh;
    };
    const uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, gray = 0x808080;
    ASSERT_EQ(shows(55, 5), gray);

    cells[250]->setFrame(Rect(200, 50, 10, 10));  // from the eighth run, far out, into view
    cells[250]->setBackgroundColor(Color::redColor());
    EXPECT_EQ(shows(205, 55), red);

    auto reaching = View::make(Rect(-2720, 70, 10, 10));  // a subview of cell 280, at x = 80
    reaching->setBackgroundColor(Color::greenColor());
    cells[280]->addSubview(reaching);
    EXPECT_EQ(shows(85, 75), green);
    reaching->setFrame(Rect(-2640, 70, 10, 10));
    EXPECT_EQ(shows(165, 75), green);
    EXPECT_EQ(shows(85, 75), 0u) << "left where it was";

    cells[250]->setHidden(true);
    EXPECT_EQ(shows(205, 55), 0u);

    auto added = View::make(Rect(300, 50, 10, 10));
    added->setBackgroundColor(Color::blueColor());
    strip->addSubview(added);
    EXPECT_EQ(shows(305, 55), blue);

    cells[290]->setFrame(Rect(50, 0, 10, 10));  // over cell 5: later in the list, so in front
    cells[290]->setBackgroundColor(Color::redColor());
    EXPECT_EQ(shows(55, 5), red);
    strip->sendSubviewToBack(cells[290].get());
    EXPECT_EQ(shows(55, 5), gray);
    strip->bringSubviewToFront(cells[290].get());
    EXPECT_EQ(shows(55, 5), red);
}
