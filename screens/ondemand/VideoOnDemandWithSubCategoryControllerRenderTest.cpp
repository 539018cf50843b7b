/*
 * Draws the on-demand screen in a 1024 by 667 window, fed by the fixture's catalogue, and judges
 * the pictures by counting drawn pixels. The fixture builds the app delegate, then the controller
 * and its window, and posts "LoginCompleted" last, so the screen is already listening and visible
 * when the login arrives. Content then comes in over turns of the main loop, so a test waits for
 * the state it needs before it renders.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "browsing/composites/VODCategoryWithSubCategoryBrowser.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/details/VodAssetDetailViewController.h"
#include "screens/details/VodBundleDetailViewController.h"
#include "screens/ondemand/OnDemandScreenTestSupport.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryController.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "ui/PopoverController.h"
#include "ui/Renderer.h"
#include "ui/TextView.h"
#include "ui/Window.h"

namespace {

using Controller = VideoOnDemandWithSubCategoryController;

class OnDemandScreenRender : public browsertest::BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        app = qvtest::OnDemandAppDelegate::make(manager);
        app->login = LoginEntryInfo::loginEntryInfo();
        app->login->setLoginEntry(login);
        // The controller below gets no access info of its own, so the catalogue root is put into
        // the login info that "LoginCompleted" carries.
        app->login->setAccessInfoObjectFor(
            kLoginRootOnDemand, browsertest::accessInfoOf(office->catalogue().onDemandRoot()));
        controller = Controller::videoOnDemandWithSubCategoryController(nullptr, nullptr, nullptr);
        controller->viewDidLoad();
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 667));
        window->addSubview(controller->view());
        window->makeKeyAndVisible();
        controller->viewDidAppear(false);
        platform::Value::Dictionary info { { "LOGIN_ENTRY_INFO_KEY", platform::Value(platform::ObjectRef(app->login)) } };
        platform::NotificationCenter::defaultCenter().post("LoginCompleted", nullptr, platform::Value(info));
    }

    void TearDown() override
    {
        // The controller is shut down while app and window still exist, and the main loop is
        // drained before the app delegate goes, so work still queued finds it alive.
        controller->uninitializeController();
        controller.reset();
        window.reset();
        qvtest::drainMainLoop();
        app.reset();
        BrowserFixture::TearDown();
    }

    // Lays the window out before each check, because rows and popovers get their frames in layout.
    // False means the wait ended without the condition coming true.
    bool until(const std::function<bool()>& done)
    {
        return qvtest::runMainLoopUntil([&] {
            window->layoutIfNeeded();
            return done();
        });
    }

    // Waits until the drawn posters of the row have arrived.
    bool postersShown(int32_t index, int count)
    {
        // The index only says which row must exist; the entries are the browser's first
        // non-sub-category ones, which belong to row -10. An entry that is missing or shows no
        // poster counts as not arrived, so a category with fewer than count entries ends in false.
        return until([&] {
            auto row = controller->findControlForVodCategoryInSV(index);
            if (!row) return false;
            for (int p = 0; p < count; ++p) {
                auto entry = std::dynamic_pointer_cast<ContentPosterProtocol>(
                    controller->vodCategoryBrowser()->getNonSubCategoryEntryAtIndex(p));
                if (!entry || !entry->posterIsCollectedFromProvider()) return false;
            }
            return true;
        });
    }

    graphics::Image render(const std::string& fileName)
    {
        // What moves (the popover coming in, posters handed over) comes to rest first, and every
        // poster asked for has arrived.
        EXPECT_TRUE(allRepliesHandled([&] { window->layoutIfNeeded(); }));
        qvtest::advanceMainLoop(clock.clock(), 1);
        window->layoutIfNeeded();
        return qvtest::writeScreenPNG(*window, fileName);
    }

    // Declared first, so it is destroyed after the app, controller and window below.
    platform::ScopedManualClock clock;
    std::shared_ptr<qvtest::OnDemandAppDelegate> app;
    std::shared_ptr<Controller> controller;
    std::shared_ptr<ui::Window> window;
};

TEST_F(OnDemandScreenRender, TheCategoryGalleriesUnderTheStrip)
{
    ASSERT_TRUE(until([&] { return controller->currentCategory() && controller->findControlForVodCategoryInSV(0); }));
    ASSERT_TRUE(postersShown(-10, 5));
    auto image = render("on-demand-galleries.png");
    // The strip is the 46 point top line, y 277 to 323, and the posters are looked for from y 330.
    // Both limits are far below the area's size (200 of 44160 pixels here), so they prove that
    // something was drawn, not what.
    EXPECT_GT(qvtest::drawnPixels(image, ui::Rect(0, 277, 960, 46)), 200) << "the strip";
    EXPECT_GT(qvtest::drawnPixels(image, ui::Rect(0, 330, 1024, 300)), 5000) << "the posters";
}

TEST_F(OnDemandScreenRender, AnAssetAndABundlePopover)
{
    ASSERT_TRUE(until([&] { return controller->currentCategory() && controller->findControlForVodCategoryInSV(-10); }));
    ASSERT_TRUE(postersShown(-10, 5));
    auto browser = controller->vodCategoryBrowser();
    // -1 stands for not found. Only the first entry of each type among the five is kept: types
    // ASSET, ASSET, BUNDLE would give 0 and 2.
    int32_t assetAt = -1;
    int32_t bundleAt = -1;
    for (int32_t p = 0; p < 5; ++p) {
        auto entry = browser->getNonSubCategoryEntryAtIndex(p);
        auto item = office->catalogue().itemForGetURI(*entry->accessInfo()->getURI());
        if (item->contentType == "ASSET" && assetAt < 0) assetAt = p;
        if (item->contentType == "BUNDLE" && bundleAt < 0) bundleAt = p;
    }
    ASSERT_GE(assetAt, 0);
    ASSERT_GE(bundleAt, 0);

    // Stands in for a tap on the poster. The popover's content is read straight afterwards, so the
    // call has to present it without waiting for the main loop.
    controller->inContainerAtIndex(-10, assetAt);
    auto asset = std::dynamic_pointer_cast<VodAssetDetailViewController>(
        controller->popoverController()->contentViewController());
    ASSERT_TRUE(asset);
    ASSERT_TRUE(until([&] {
        auto d = asset->vodAssetDetailInfo();
        return d && d->posterImage() && !asset->containerView()->isHidden() && !asset->assetDescription()->text().empty();
    }));
    auto image = render("on-demand-asset-popover.png");
    EXPECT_GT(qvtest::drawnPixels(image, controller->popoverController()->popoverFrame()), 2000);

    // The asset popover is still open here, so this also covers one detail replacing another.
    controller->inContainerAtIndex(-10, bundleAt);
    auto bundle = std::dynamic_pointer_cast<VodBundleDetailViewController>(
        controller->popoverController()->contentViewController());
    ASSERT_TRUE(bundle);
    // Complete means that no further bundle entries are expected and that the details of an asset
    // within it are there too.
    ASSERT_TRUE(until([&] {
        auto b = bundle->bundleContainerInfo();
        return b && !b->mayHaveMoreEntries() && b->posterImage() && bundle->vodAssetDetailInfo();
    }));
    image = render("on-demand-bundle-popover.png");
    EXPECT_GT(qvtest::drawnPixels(image, controller->popoverController()->popoverFrame()), 2000);
}

}  // namespace
