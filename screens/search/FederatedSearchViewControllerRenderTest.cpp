/*
 * Draws the Search tab into picture files and checks that the expected areas hold enough drawn
 * pixels. One test shows the tab beside its neighbours without any data; the other logs in to the
 * fake back office, searches both providers through the search field and waits until the rows are
 * complete before it draws. Time is a manual clock that the tests advance themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <filesystem>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/browsers/UnifiedContainerSearchBrowser.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "screens/common/SearchProviderInfo.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/common/TabScreenLayout.h"
#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/livetv/LiveTVViewController.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewController.h"
#include "screens/common/FederatedSearchController.h"
#include "screens/search/FederatedSearchViewController.h"
#include "screens/search/SearchScreenTestSupport.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "ui/ImageView.h"
#include "ui/Renderer.h"
#include "ui/SearchBar.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

// The Search tab selected among the tabs of a login with live TV, on demand and search.
TEST(FederatedSearchViewControllerRender, TheSearchTabAmongItsNeighbours)
{
    // Created before the screens, so that they are built and drawn under the manual clock.
    platform::ScopedManualClock clock;
    auto app = qvtest::ScreenAppDelegate::make();
    auto info = [] { return std::make_shared<AccessInfo>(); };
    // No content manager is given: this picture needs the tab's own views and no search is made.
    auto search = FederatedSearchViewController::federatedSearchViewController(nullptr, info(), info(), info());
    auto live = LiveTVViewController::liveTVViewController(nullptr, info(), info(), info());
    auto vod = VideoOnDemandWithSubCategoryViewController::videoOnDemandWithSubCategoryViewController(
        nullptr, info(), info(), info());
    auto image = qvtest::renderTabScreens({ live, vod, search }, "tab-search.png", clock.clock(), 2);
    EXPECT_GT(qvtest::drawnPixels(image, TabScreenLayout::searchBar), 100) << "the search field";
}

namespace {

// The Search tab after a search over both providers, against the fake back office.
class SearchTabRender : public browsertest::BrowserFixture {
protected:
    // The screen is shut down before it and its window are released, and queued blocks are drained
    // while the delegate and the base still exist. The check covers a test that stopped before the
    // screen was made.
    void TearDown() override
    {
        if (screen) screen->uninitializeController();
        screen.reset();
        window.reset();
        qvtest::drainMainLoop();
        app.reset();
        BrowserFixture::TearDown();
    }

    // Declared ahead of the other members, so it exists before them and is destroyed after them.
    platform::ScopedManualClock clock;
    std::shared_ptr<qvtest::SearchAppDelegate> app;
    std::shared_ptr<FederatedSearchViewController> screen;
    std::shared_ptr<ui::Window> window;
};

TEST_F(SearchTabRender, ResultsOfBothProviders)
{
    app = qvtest::SearchAppDelegate::make(manager, login);
    auto at = [](const char* uri) {
        return AccessInfo::accessInfoWithContentID(std::nullopt, std::nullopt, std::nullopt, std::string(uri), std::nullopt);
    };
    // Both searches get an access info, so the screen does not count as having a single provider
    // and editing may switch to full screen.
    screen = FederatedSearchViewController::federatedSearchViewController(manager, at("/api/search/vod"),
        at("/api/search/tv"), browsertest::accessInfoOf(office->catalogue().liveRoot()));
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({ screen });
    window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // Posted once the tab is in a visible window; the dictionary carries the login entry.
    platform::Value::Dictionary info { { "LOGIN_ENTRY_INFO_KEY", platform::Value(platform::ObjectRef(app->login)) } };
    platform::NotificationCenter::defaultCenter().post("LoginCompleted", nullptr, platform::Value(info));

    // As the user does it: editing gives the rows the whole height, then the search.
    auto& bar = *screen->outlets().searchBar;
    ASSERT_TRUE(bar.becomeFirstResponder());
    qvtest::advanceMainLoop(clock.clock(), 1);
    bar.setText(qvtest::programmeWordOfTheCatalogue(office->catalogue(), true));
    // Calls the handler directly, in place of a press on the field's search button.
    screen->searchBarSearchButtonClicked(bar);
    auto search = screen->currentSearchController();
    // True when the first posters of a row are fetched and drawn. At most 5 are checked: 12 hits
    // check entries 0 to 4, 3 hits check 0 to 2. A row with no hits gives false, so the wait goes
    // on instead of accepting an empty row.
    auto postersIn = [&](int32_t row) {
        auto gallery = search->findControlForContainerAtIndex(row);
        if (!gallery) return false;
        auto browser = search->searchProviders()[size_t(row)]->providerBrowser();
        const int32_t shown = std::min<int32_t>(5, search->countOfCurrentObjectsInsideTheContainer(*gallery));
        for (int32_t p = 0; p < shown; ++p) {
            auto entry = std::dynamic_pointer_cast<ContentPosterProtocol>(browser->getContentContainerEntryAtIndex(p));
            if (!entry || !entry->posterIsCollectedFromProvider()) return false;
            // Drawn with it: the title under the default picture is gone.
            auto cell = gallery->getViewForEntryAtIndex(p);
            auto* title = cell ? cell->viewWithTag(UIGaleryControlForContainerContent::kTitleTag) : nullptr;
            // Only a visible title holds the row back; an entry without a cell or a title view
            // passes.
            if (title && !title->isHidden()) return false;
        }
        return shown > 0;
    };
    // The rows are judged differently. Row 1 needs its posters, while row 0 needs a drawn first
    // cell and an empty register, meaning that no programme hit still waits for its channel's
    // logo. On a timeout the message reports these states.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        window->layoutIfNeeded();
        auto programmes = search->findControlForContainerAtIndex(0);
        return search->rowCount() == 2 && postersIn(1) && programmes && programmes->getViewForEntryAtIndex(0)
            && search->missingChannelLogoRegister().empty();
    })) << "rows " << search->rowCount() << ", posters " << postersIn(1) << ", channels without logo "
        << search->missingChannelLogoRegister().size();
    qvtest::advanceMainLoop(clock.clock(), 1);
    window->layoutIfNeeded();
    auto image = qvtest::writeScreenPNG(*window, "search-tab-results.png");
    // The two areas follow each other without a gap: the first row spans y 100 to 400, the second
    // 400 to 700. Each is checked by itself, so a blank row cannot hide behind a full one.
    EXPECT_GT(qvtest::drawnPixels(image, ui::Rect(0, 100, 1024, 300)), 5000) << "the programme row";
    EXPECT_GT(qvtest::drawnPixels(image, ui::Rect(0, 400, 1024, 300)), 5000) << "the poster row";
}

}  // namespace
