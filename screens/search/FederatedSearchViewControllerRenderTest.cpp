#include <gtest/gtest.h>

#include "browsing/viewmodels/AccessInfo.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/common/TabScreenLayout.h"
#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/livetv/LiveTVViewController.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewController.h"
#include "screens/search/FederatedSearchViewController.h"

// The Search tab selected among the tabs of a login with live TV, on demand and search.
TEST(FederatedSearchViewControllerRender, TheSearchTabAmongItsNeighbours)
{
    platform::ScopedManualClock clock;
    auto app = qvtest::ScreenAppDelegate::make();
    auto info = [] { return std::make_shared<AccessInfo>(); };
    auto search = FederatedSearchViewController::federatedSearchViewController(nullptr, info(), info(), info());
    auto live = LiveTVViewController::liveTVViewController(nullptr, info(), info(), info());
    auto vod = VideoOnDemandWithSubCategoryViewController::videoOnDemandWithSubCategoryViewController(
        nullptr, info(), info(), info());
    auto image = qvtest::renderTabScreens({ live, vod, search }, "tab-search.png", clock.clock(), 2);
    EXPECT_GT(qvtest::drawnPixels(image, TabScreenLayout::searchBar), 100) << "the search field";
}
