/*
 * Draws the On Demand tab in full-screen mode and checks that the search field is still drawn.
 */
#include <gtest/gtest.h>

#include "browsing/viewmodels/AccessInfo.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/common/TabScreenLayout.h"
#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewController.h"

TEST(VideoOnDemandWithSubCategoryViewControllerRender, TheTabInFullScreenMode)
{
    platform::ScopedManualClock clock;
    auto app = qvtest::ScreenAppDelegate::make();
    app->fullScreen = true;
    // The third argument is the search access info; without it the tab would have no search field
    // to look for.
    auto screen = VideoOnDemandWithSubCategoryViewController::videoOnDemandWithSubCategoryViewController(
        nullptr, std::make_shared<AccessInfo>(), std::make_shared<AccessInfo>(), nullptr);
    // Called for its effect: the view is loaded before the mode change is announced.
    screen->view();
    platform::NotificationCenter::defaultCenter().post(std::string(kChangeFullScreenModeNotification));
    auto image = qvtest::renderTabScreens({ screen }, "tab-on-demand-full-screen.png", clock.clock());
    EXPECT_GT(qvtest::drawnPixels(image, TabScreenLayout::searchBar), 100) << "the search field";
}
