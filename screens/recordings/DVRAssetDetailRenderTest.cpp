#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "browsing/viewmodels/DVRAssetDetailEntryInfo.h"
#include "graphics/ImageContext.h"
#include "screens/recordings/DVRAssetDetailViewController.h"
#include "shell/FakeAppDelegateTestSupport.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Renderer.h"

namespace fs = std::filesystem;

namespace {

// Agrees to every asset, so in this test the playback path decides whether the button is enabled.
class PlayingApp : public qvtest::FakeAppDelegate {
public:
    bool canEnablePlayButtonForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>&) override { return true; }
};

}  // namespace

TEST(DVRAssetDetailRender, TheDetailInItsPopover)
{
    // The application object and the controller hold this only weakly, so the local pointer keeps
    // it alive for the whole test.
    auto app = std::make_shared<PlayingApp>();
    ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
    DVRAssetDetailEntryInfo::Recording fields;
    fields.taskId = "rec-1";
    fields.deviceId = "10.0.0.5:8080";
    fields.title = "The Long Night at the Lighthouse on the Northern Cape";
    fields.isFromAssetsList = true;
    fields.pathToPlayback = "http://127.0.0.1:9/rec/lighthouse.m3u8";
    fields.parentalRating = "TV-14";
    fields.directedBy = "Ann Director";
    fields.cast = "Bo Actor, Cy Actor, Di Actor, Ed Actor, Flo Actor, Gus Actor";
    auto playable = std::make_shared<DVRAssetDetailEntryInfo>(fields);
    auto detail = DVRAssetDetailViewController::dvrAssetDetailViewController();
    detail->setupWithDVRAsset(playable, app, {});
    detail->viewDidAppear(false);
    ASSERT_TRUE(detail->playButton()->isEnabled());
    auto first = ui::Renderer::renderToImage(*detail->view(), 1);

    // A record task: nothing recorded yet, no credits, the button disabled.
    fields.isFromAssetsList = false;
    // The play rule still answers yes; the missing path alone disables the button.
    fields.pathToPlayback.reset();
    fields.directedBy.reset();
    fields.cast.reset();
    fields.title = "Evening News";
    detail->refreshUIWithDetailInfo(std::make_shared<DVRAssetDetailEntryInfo>(fields));
    ASSERT_FALSE(detail->playButton()->isEnabled());
    auto second = ui::Renderer::renderToImage(*detail->view(), 1);

    // Two 600-point pictures with a 20-point gap: 600 + 20 + 600 = 1220.
    graphics::ImageContext sheet({ 1220, 370 });
    sheet.setFillColor(graphics::Color { 0.4, 0.4, 0.45, 1 });
    sheet.fillRect(graphics::Rect(0, 0, 1220, 370));
    sheet.drawImage(first, graphics::Rect(0, 0, 600, 370));
    sheet.drawImage(second, graphics::Rect(620, 0, 600, 370));
    auto image = sheet.makeImage();
    fs::path out = fs::path(QV_BINARY_DIR) / "screens" / "recorded-asset-detail.png";
    auto png = image.pngData();
    ASSERT_TRUE(png);
    // The temporary stream closes the file at the end of this statement, before its path is
    // printed.
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    std::printf("rendered %s\n", out.string().c_str());
    ui::Application::shared().setDelegate({});
}
