/*
 * Renders the shared player without a window in two states, playing under its control bar and
 * showing the failure text, then joins both pictures into one PNG and probes its pixels. A
 * scripted movie player replaces the media backend and a manual clock replaces real time, so the
 * position, the video frame and the fade are the same on each run. After each posted start the
 * main loop is drained before the state is read or drawn.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "graphics/ImageContext.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "shell/UISharedContentPlayerCustomControls.h"
#include "testing/MainLoopPump.h"
#include "ui/Label.h"
#include "ui/MoviePlayerView.h"
#include "ui/Renderer.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/qt/QtShutdownLeaks.h"

namespace fs = std::filesystem;
using namespace qvtest;
using Step = ui::ScriptedMoviePlayer::Step;

namespace {

// Seven vertical colour bars, as a video frame.
graphics::Image colourBars()
{
    graphics::ImageContext c({ 320, 180 });
    // No channel exceeds 0.75, which stays under the 0.8 that lightPixels asks for, so even the
    // grey bar is not mistaken for white text.
    const ui::Color bars[] = { { 0.75, 0.75, 0.75, 1 }, { 0.75, 0.75, 0, 1 }, { 0, 0.75, 0.75, 1 }, { 0, 0.75, 0, 1 },
        { 0.75, 0, 0.75, 1 }, { 0.75, 0, 0, 1 }, { 0, 0, 0.75, 1 } };
    for (int i = 0; i < 7; ++i) {
        c.setFillColor(bars[i]);
        // A bar is 320 / 7 = 45.7 pixels wide. The extra pixel closes the seam at the fractional
        // edge, and the next bar paints over it.
        c.fillRect(ui::Rect(i * 320.0 / 7, 0, 320.0 / 7 + 1, 180));
    }
    return c.makeImage();
}

// Looks at every pixel, without a step, because the strokes of text and symbols are thin.
int lightPixels(const graphics::Image& image, const ui::Rect& area)
{
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            graphics::Color c = image.colorAt(x, y);
            if (c.red > 0.8 && c.green > 0.8 && c.blue > 0.8) ++count;
        }
    return count;
}

std::string text(const char* key)
{
    return platform::StringTable::shared().localizedString(key, "en");
}

}  // namespace

TEST(SharedContentPlayerRender, ThePlayerWithItsControlBarAndThenAFailure)
{
    platform::ScopedManualClock clock;
    auto root = ui::View::make(ui::Rect(0, 0, 512, 297));
    root->setBackgroundColor(ui::Color { 0.12, 0.12, 0.14, 1 });

    // An asset playing at 01:02:05 of two hours, with the bar shown.
    auto movie = ui::ScriptedMoviePlayer::make();
    // The script must be in place before the start is posted. The length comes ahead of the load
    // state, so it is known when the player learns that the stream is playable.
    movie->onCommand(ui::ScriptedMoviePlayer::Command::Prepare,
        { Step::length(7200), Step::playable(7200),
            Step::load(ui::MovieLoadStatePlayable | ui::MovieLoadStatePlaythroughOK) });
    auto player = SharedContentPlayer::sharedContentPlayerForiPad({}, ui::Rect(), movie);
    player->changeFrame(ui::Rect(10, 10, 492, 277));
    player->setBackgroundColor(ui::Color::blackColor());
    player->setErrMsgContentNotAvailable(text("PLAYBACK_CONTENT_NOT_AVAILABLE"));
    // An empty logger keeps the events away from the shared analytics logger, which is the
    // default.
    player->setEventLogger([](const platform::Value::Dictionary&) {});
    root->addSubview(player);
    auto bar = UISharedContentPlayerCustomControls::uiSharedContentPlayerCustomControlsInFrame(ui::Rect());
    bar->setControllerInEmbededMode(true);
    player->attachCustomController(bar);
    postStart(playable(1, "A1", "http://127.0.0.1/a.m3u8"));
    qvtest::drainMainLoop();
    movie->perform({ Step::time(3725) });
    movie->view()->setVideoFrame(colourBars());
    player->requestShowConroller();
    // 0.6 s is far below the 10 s of kHideControllerDelay, so the bar is still up when the picture
    // is taken.
    qvtest::advanceMainLoop(clock.clock(), 0.6);  // the bar has faded in
    // 3725 s is 3600 + 2 * 60 + 5; the remainder, 7200 - 3725 = 3475 s, is 57 * 60 + 55.
    EXPECT_EQ(bar->timePassed().text(), "01:02:05");
    EXPECT_EQ(bar->timeRemain().text(), "-00:57:55");
    auto playing = ui::Renderer::renderToImage(*root, 1);

    // Then a content without a playable resource: the text in place of the video.
    postStart(playable(1, "A2", std::nullopt));
    // This start arrives while the first content is still playing, with no abort posted in
    // between.
    qvtest::drainMainLoop();
    ASSERT_TRUE(player->noContentLabel());
    EXPECT_EQ(player->noContentLabel()->text(), text("PLAYBACK_CONTENT_NOT_AVAILABLE"));
    auto failed = ui::Renderer::renderToImage(*root, 1);

    graphics::ImageContext sheet({ 1024, 297 });
    sheet.drawImage(playing, ui::Rect(0, 0, 512, 297));
    sheet.drawImage(failed, ui::Rect(512, 0, 512, 297));
    auto image = sheet.makeImage();
    // Written before the pixel checks, so the picture is there to look at when one of them fails.
    fs::path out = fs::path(QV_BINARY_DIR) / "shell" / "shared-content-player.png";
    auto png = image.pngData();
    ASSERT_TRUE(png);
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    std::printf("rendered %s\n", out.string().c_str());

    // The bar is the grey band at the bottom of the video, with white times and buttons on it.
    graphics::Color band = image.colorAt(300, 10 + 277 - 3);
    // The point is 3 pixels above the player's bottom edge. The video bar behind it is magenta,
    // whose equal red and blue would pass this check; its red of 0.75 would fail the next one.
    EXPECT_NEAR(band.red, band.blue, 0.05);
    EXPECT_LT(band.red, 0.4);
    // The leading 10 is the player's origin in the picture. The control bar covers y 243 to 287,
    // and these areas take 245 to 285 of it.
    EXPECT_GT(lightPixels(image, ui::Rect(10 + 102, 10 + 235, 52, 40)), 10);  // elapsed time
    EXPECT_GT(lightPixels(image, ui::Rect(10 + 492 - 59, 10 + 235, 52, 40)), 10);  // remaining time
    EXPECT_GT(lightPixels(image, ui::Rect(10 + 52, 10 + 235, 40, 40)), 10);  // the pause symbol
    // The video above the bar; the failure text centred in the same player.
    EXPECT_GT(image.colorAt(400, 100).red, 0.6);  // the red bar
    // (400 - 10) / 492 * 7 = 5.5 falls in the bar with index 5. Low green tells it from the grey
    // and yellow bars, which are just as red.
    EXPECT_LT(image.colorAt(400, 100).green, 0.2);
    // The failed state is the right half, hence the 512. The area spans x 622 to 914, centred on
    // 768 like the player there.
    EXPECT_GT(lightPixels(image, ui::Rect(512 + 110, 10 + 120, 292, 40)), 20);
}
