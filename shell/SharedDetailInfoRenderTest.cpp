#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "graphics/ImageContext.h"
#include "shell/FakeAppDelegateTestSupport.h"
#include "shell/SharedDetailInfoController.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/TextView.h"

namespace fs = std::filesystem;

namespace {

// Counts the pixels whose red, green and blue all exceed 0.6, which finds pale text and passes
// over strongly coloured or dark areas. The right and bottom edges are excluded.
int lightPixels(const graphics::Image& image, const ui::Rect& area)
{
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            graphics::Color c = image.colorAt(x, y);
            if (c.red > 0.6 && c.green > 0.6 && c.blue > 0.6) ++count;
        }
    return count;
}

}  // namespace

TEST(SharedDetailInfoRender, ThePanelBesideThePlayer)
{
    auto app = std::make_shared<qvtest::FakeAppDelegate>();
    auto panel = SharedDetailInfoController::sharedDetailInfoController(app);
    panel->setDateLocale("en_US", "Europe/Berlin");

    auto asset = std::make_shared<VODAssetDetailEntryInfo>();
    asset->setTitle("The Long Night at the Lighthouse on the Northern Cape");
    asset->setDuration(5430);
    asset->setPrice("3.99");
    asset->setYear("1999");
    asset->setRating("TV-14");
    asset->setRatingType("TV");
    asset->setLanguageRating(true);
    asset->setViolenceRating(true);
    asset->setDetailInfo("A lighthouse keeper waits out the longest storm of the century while the last supply "
                         "boat is overdue and the radio has gone silent.");
    asset->setDirectedBy("Ann Director");
    asset->setCast("Bo Actor, Cy Actor, Di Actor");
    panel->updateDetailInfo(asset);

    // A screen the size of the tablet's: the player on the left, the panel beside it.
    auto screen = ui::View::make(ui::Rect(0, 0, 852, 297));
    // This near-black and the player's black both stay far below the light threshold, so a light
    // pixel over the player can come only from something drawn there by mistake.
    screen->setBackgroundColor(ui::Color { 0.05, 0.05, 0.06, 1 });
    auto player = ui::View::make(ui::Rect(10, 10, 492, 277));
    player->setBackgroundColor(ui::Color::blackColor());
    screen->addSubview(player);
    screen->addSubview(panel->removeFromSupperViewAndGetView());
    // The panel spans 512 to 842, leaving 10 points to the player, which ends at 502, and 10 to
    // the screen's edge at 852.
    panel->changeFrame(ui::Rect(512, 10, 330, 277));
    auto assetImage = ui::Renderer::renderToImage(*screen, 1);

    // Then a programme of the guide that is on air: its start time, no director line.
    auto show = std::make_shared<EPGProgramDetailEntryInfo>();
    show->setTitle("Evening News");
    show->setStartDate(platform::Date { 1798748100 });  // 2026-12-31 20:15 UTC
    show->setRating("TV-PG");
    show->setRatingType("TV");
    show->setSuggestiveDialogRating(true);
    show->setDetailInfo("The day in review, with the weather for the holidays.");
    show->setCast("Dee Anchor");
    panel->updateDetailInfo(show);
    EXPECT_FALSE(panel->startDate()->isHidden());
    auto programmeImage = ui::Renderer::renderToImage(*screen, 1);

    // Twice the screen's height: the film goes to the top half, where the pixel checks look, and
    // the programme starts at 297.
    graphics::ImageContext sheet({ 852, 594 });
    sheet.drawImage(programmeImage, ui::Rect(0, 297, 852, 297));
    panel->updateDetailInfo(asset);
    // No render follows this update, so the layout is asked for here; the frames read below must
    // be the film's and not the programme's.
    screen->layoutIfNeeded();
    sheet.drawImage(assetImage, ui::Rect(0, 0, 852, 297));
    auto image = sheet.makeImage();

    fs::path out = fs::path(QV_BINARY_DIR) / "shell" / "shared-detail-info.png";
    // The data is dereferenced when written, so a failed encoding has to end the test first.
    auto png = image.pngData();
    ASSERT_TRUE(png);
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    std::printf("rendered %s\n", out.string().c_str());

    // Every line lies inside the panel, one under the other, left-aligned with the title.
    const ui::Rect panelFrame = panel->view()->frame();
    // Label frames are in the panel's coordinates, hence the comparison with the panel's width and
    // height and not with its right and bottom edges on the screen. The start label is left out of
    // the loop because it is hidden for a film.
    const double left = panel->contentTitle()->frame().minX();
    double previousBottom = panel->contentTitle()->frame().maxY();
    for (const auto& line : { panel->duration(), panel->price(), panel->releaseYear(), panel->raiting() }) {
        EXPECT_EQ(line->frame().minX(), left);
        EXPECT_GE(line->frame().minY(), previousBottom);
        EXPECT_LE(line->frame().maxX(), panelFrame.size.width);
        previousBottom = line->frame().maxY();
    }
    EXPECT_TRUE(panel->startDate()->isHidden()) << "an asset has no start time";
    const ui::Rect text = panel->detailInfo()->frame();
    EXPECT_GE(text.minY(), previousBottom);
    EXPECT_LE(text.maxY(), panelFrame.size.height);

    // Text where the lines are, on the panel's own background; nothing spills onto the player.
    EXPECT_GT(lightPixels(image, ui::Rect(512 + left, 10 + panel->contentTitle()->frame().minY(), 200, 28)), 50);
    EXPECT_GT(lightPixels(image, ui::Rect(512 + left, 10 + text.minY(), 300, 60)), 100);
    EXPECT_EQ(lightPixels(image, ui::Rect(10, 10, 492, 277)), 0);
}
