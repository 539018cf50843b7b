/*
 * Renders small view trees to images and compares pixels with colours worked out by hand. The
 * rendering tests build their views on a white canvas, pass it through Renderer and probe points
 * inside and outside the expected shapes. Text is checked by counting dark pixels in an area,
 * which does not depend on exact glyph shapes. The last test runs a separate sample program and
 * reads back the picture it wrote.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "graphics/ImageContext.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/View.h"
#include "ui/qt/QtRaceSuppressions.h"  // once per program
#include "ui/qt/QtShutdownLeaks.h"

using namespace ui;

namespace {

uint32_t rgb(const graphics::Image& image, int x, int y)
{
    // Drops the low byte, alpha, so opaque red 0xFF0000FF compares as 0xFF0000.
    return image.rgbaAt(x, y) >> 8;
}

std::shared_ptr<View> canvas(double w = 200, double h = 200)
{
    auto root = View::make(Rect(0, 0, w, h));
    // Gives every pixel a known colour, so a place where nothing else was drawn reads 0xFFFFFF.
    root->setBackgroundColor(Color::whiteColor());
    return root;
}

// A 2 x 2 picture: red, green / blue, white.
graphics::Image quadrants()
{
    graphics::ImageContext c({ 2, 2 });
    c.setFillColor(Color::redColor());
    c.fillRect(Rect(0, 0, 1, 1));
    c.setFillColor(Color::greenColor());
    c.fillRect(Rect(1, 0, 1, 1));
    c.setFillColor(Color::blueColor());
    c.fillRect(Rect(0, 1, 1, 1));
    c.setFillColor(Color::whiteColor());
    c.fillRect(Rect(1, 1, 1, 1));
    return c.makeImage();
}

int darkPixels(const graphics::Image& image, const Rect& area)
{
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            graphics::Color c = image.colorAt(x, y);
            // The channels add up to 0 for black and 3 for white, so this is a mean below one
            // half. Pure red, at 1, counts as dark too.
            if (c.red + c.green + c.blue < 1.5) ++count;
        }
    return count;
}

}  // namespace

TEST(ToolkitRender, BackgroundsFillTheirFramesAndHiddenViewsDrawNothing)
{
    auto root = canvas();
    auto red = View::make(Rect(10, 10, 50, 50));
    red->setBackgroundColor(Color::redColor());
    auto hidden = View::make(Rect(100, 100, 50, 50));
    hidden->setBackgroundColor(Color::blackColor());
    hidden->setHidden(true);
    root->addSubview(red);
    root->addSubview(hidden);
    auto image = Renderer::renderToImage(*root, 1);
    EXPECT_EQ(image.pixelWidth(), 200);
    EXPECT_EQ(rgb(image, 30, 30), 0xFF0000u);
    EXPECT_EQ(rgb(image, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(rgb(image, 60, 30), 0xFFFFFFu);  // the maximum edge is outside
    EXPECT_EQ(rgb(image, 120, 120), 0xFFFFFFu);
    // At scale 2 every point is two pixels.
    auto doubled = Renderer::renderToImage(*root, 2);
    EXPECT_EQ(doubled.pixelWidth(), 400);
    // The left and top edges at 10 points fall on pixel 20, so 21 is inside and 19 outside.
    EXPECT_EQ(rgb(doubled, 21, 21), 0xFF0000u);
    EXPECT_EQ(rgb(doubled, 19, 19), 0xFFFFFFu);
}

TEST(ToolkitRender, AClippingViewCutsItsChildren)
{
    auto root = canvas();
    auto parent = View::make(Rect(20, 20, 60, 60));
    auto child = View::make(Rect(30, 30, 100, 100));  // reaches out to 150, 150 in the root
    child->setBackgroundColor(Color::blueColor());
    parent->addSubview(child);
    root->addSubview(parent);
    auto open = Renderer::renderToImage(*root, 1);
    EXPECT_EQ(rgb(open, 60, 60), 0x0000FFu);
    // The parent ends at 80, so this point shows the child only because children may draw outside
    // a parent that does not clip.
    EXPECT_EQ(rgb(open, 120, 120), 0x0000FFu);
    parent->setClipsToBounds(true);
    auto clipped = Renderer::renderToImage(*root, 1);
    EXPECT_EQ(rgb(clipped, 60, 60), 0x0000FFu);
    EXPECT_EQ(rgb(clipped, 120, 120), 0xFFFFFFu);
    // Inside the child, which starts at (50, 50), but just past the parent's right edge at 80.
    EXPECT_EQ(rgb(clipped, 85, 50), 0xFFFFFFu);
}

TEST(ToolkitRender, AlphaMultipliesDownTheTree)
{
    auto root = canvas();
    auto half = View::make(Rect(0, 0, 100, 100));
    half->setBackgroundColor(Color::blackColor());
    half->setAlpha(0.5);
    auto quarter = View::make(Rect(50, 50, 50, 50));
    quarter->setBackgroundColor(Color::blackColor());
    quarter->setAlpha(0.5);
    half->addSubview(quarter);
    root->addSubview(half);
    auto image = Renderer::renderToImage(*root, 1);
    graphics::Color c = image.colorAt(20, 20);
    // Only the parent covers this point: black at 0.5 over white leaves 0.5. The tolerance leaves
    // room for rounding to 8 bits, where one step is about 0.004.
    EXPECT_NEAR(c.red, 0.5, 0.01);
    // The child at 0.5 of 0.5 over its half-black parent: 0.5 * (1 - 0.25).
    graphics::Color d = image.colorAt(75, 75);
    EXPECT_NEAR(d.red, 0.375, 0.01);
}

TEST(ToolkitRender, AnImageIsDrawnIntoItsRectangleByTheContentMode)
{
    auto root = canvas();
    auto fill = std::make_shared<ImageView>(Rect(0, 0, 100, 100));
    // Each of the four source pixels becomes a 50 x 50 block, so (80, 20) lands in the green one.
    fill->setImage(quadrants());
    auto fit = std::make_shared<ImageView>(Rect(100, 0, 100, 50));
    fit->setImage(quadrants());
    fit->setContentMode(ContentMode::ScaleAspectFit);
    root->addSubview(fill);
    root->addSubview(fit);
    auto image = Renderer::renderToImage(*root, 1);
    EXPECT_EQ(rgb(image, 20, 20), 0xFF0000u);
    EXPECT_EQ(rgb(image, 80, 20), 0x00FF00u);
    EXPECT_EQ(rgb(image, 20, 80), 0x0000FFu);
    // Aspect fit: a 50 x 50 square in the middle of 100 x 50, white bars beside it.
    EXPECT_EQ(rgb(image, 130, 10), 0xFF0000u);
    // The fitted square covers x 125 to 175, which leaves 110 and 190 in the bars.
    EXPECT_EQ(rgb(image, 110, 10), 0xFFFFFFu);
    EXPECT_EQ(rgb(image, 190, 40), 0xFFFFFFu);
}

TEST(ToolkitRender, ALabelDrawsItsTextCentredVertically)
{
    auto root = canvas(300, 100);
    auto label = std::make_shared<Label>(Rect(10, 0, 280, 100));
    label->setFont(Font::boldSystemFont(20));
    root->addSubview(label);
    // With no text the label leaves no dark pixels, so those counted later come from the text.
    EXPECT_EQ(darkPixels(Renderer::renderToImage(*root, 1), Rect(0, 0, 300, 100)), 0);
    label->setText("Live TV");
    auto image = Renderer::renderToImage(*root, 1);
    // The label is 100 high, so its text is centred at 50: the band from 35 to 65 holds it, and
    // the bands above 30 and below 70 stay empty.
    EXPECT_GT(darkPixels(image, Rect(10, 35, 150, 30)), 50);
    EXPECT_EQ(darkPixels(image, Rect(0, 0, 300, 30)), 0);
    EXPECT_EQ(darkPixels(image, Rect(0, 70, 300, 30)), 0);
    EXPECT_EQ(darkPixels(image, Rect(200, 0, 100, 100)), 0);  // left aligned
}

TEST(ToolkitRender, AQuarterTurnDrawsTheViewTurned)
{
    auto root = canvas();
    auto bar = View::make(Rect(50, 90, 100, 20));  // a horizontal bar about the centre (100, 100)
    bar->setBackgroundColor(Color::redColor());
    root->addSubview(bar);
    // Turned about its centre, the bar covers x 90 to 110 and y 50 to 150. So (100, 60) becomes
    // red, while (60, 100), inside the bar before the turn, becomes white.
    bar->setTransform(AffineTransform::rotation(M_PI / 2));
    auto image = Renderer::renderToImage(*root, 1);
    EXPECT_EQ(rgb(image, 100, 60), 0xFF0000u);
    EXPECT_EQ(rgb(image, 60, 100), 0xFFFFFFu);
}

TEST(ToolkitRender, TheSampleToolWritesItsPicture)
{
    namespace fs = std::filesystem;
    fs::path tool = fs::path(QV_BINARY_DIR) / "tools" / "toolkit_sample";
    // A build without the sample tool skips the test instead of failing it.
    if (!fs::exists(tool)) GTEST_SKIP() << "toolkit_sample was not built";
    // The process id keeps test runs going on at the same time from writing the same picture.
    fs::path out = fs::temp_directory_path() / ("toolkit-sample-" + std::to_string(::getpid()) + ".png");
    // The quotes keep paths with spaces whole in the shell, and the tool's own output is
    // discarded.
    std::string command = "\"" + tool.string() + "\" \"" + out.string() + "\" >/dev/null 2>&1";
    // Stops the test here if the tool fails, as the checks below need its picture.
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto image = graphics::Image::fromFile(out.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 1024);
    EXPECT_EQ(image->pixelHeight(), 768);
    // The dark screen background, the white table and the blue selected row are where the sample puts them.
    EXPECT_LT(image->colorAt(5, 300).red, 0.2);
    EXPECT_EQ(rgb(*image, 600, 240), 0xFFFFFFu);
    EXPECT_GT(image->colorAt(600, 300).blue, 0.8);
    fs::remove(out);
}
