/*
 * Drives the federated search screen and its on-demand host against a fake application, with a
 * manual clock standing in for real time. A table of cases varies which providers get access info
 * and whether playback is on, then runs one screen through editing, searching and cancelling. A
 * separate test follows a search embedded in the on-demand screen until its up-level button hands
 * the content area back. Changes that arrive through the main loop are checked after
 * advanceMainLoop.
 */
#include <gtest/gtest.h>

#include <memory>

#include "browsing/viewmodels/AccessInfo.h"
#include "platform/Clock.h"
#include "screens/common/FederatedSearchController.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryController.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewController.h"
#include "screens/search/FederatedSearchViewController.h"
#include "ui/Button.h"
#include "testing/MainLoopPump.h"
#include "ui/SearchBar.h"
#include "ui/Window.h"

namespace {

struct EditingCase {
    // Printed with the failing check, since all cases run through the same body.
    const char* name;
    bool vodSearch;
    bool epgSearch;
    bool playback;
    // The expected outcome, not an input: true when both providers are present and playback is on.
    bool switchesToFullScreen;
};

class FederatedSearchEditingTest : public testing::TestWithParam<EditingCase> { };

TEST_P(FederatedSearchEditingTest, EditingGivesTheRowsTheWholeHeightOnlyWithBothProviders)
{
    const auto& c = GetParam();
    // Declared first, so it is destroyed last: the application, screen and window all go while the
    // manual clock is still in place.
    platform::ScopedManualClock clock;
    auto app = qvtest::ScreenAppDelegate::make();
    app->playbackOn = c.playback;
    auto screen = FederatedSearchViewController::federatedSearchViewController(nullptr,
        c.vodSearch ? std::make_shared<AccessInfo>() : nullptr, c.epgSearch ? std::make_shared<AccessInfo>() : nullptr,
        std::make_shared<AccessInfo>());
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 719));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    EXPECT_EQ(screen->singleSearchProvider(), !(c.vodSearch && c.epgSearch)) << c.name;
    EXPECT_TRUE(screen->currentSearchController()->standAloneMode());
    EXPECT_FALSE(screen->outlets().searchBar->isHidden()) << c.name << ": the field is always there";

    auto& bar = *screen->outlets().searchBar;
    ASSERT_TRUE(bar.becomeFirstResponder());
    // The application's flag is expected to change at once, while the controller's own mode is
    // read after the main loop has run.
    EXPECT_EQ(app->fullScreen, c.switchesToFullScreen) << c.name;
    EXPECT_FALSE(screen->outlets().overlayArea->isHidden()) << c.name;
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(screen->currentSearchController()->isCurrentModeFullscreen(), c.switchesToFullScreen) << c.name;

    // Search, then cancel: the results stay, the search controller stays in place.
    bar.setText("news");
    screen->searchBarSearchButtonClicked(bar);
    EXPECT_EQ(screen->currentSearchController()->searchText(), "news");
    bar.becomeFirstResponder();
    // The field is emptied before the cancel, so the "news" expected below can come from the
    // controller's kept search and not from the field.
    bar.setText("");
    screen->searchBarCancelButtonClicked(bar);
    EXPECT_FALSE(bar.isEditing());
    EXPECT_EQ(screen->currentSearchController()->searchText(), "news") << c.name;
    EXPECT_EQ(screen->currentSearchController()->view()->superview(), screen->outlets().contentView.get());
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
}

INSTANTIATE_TEST_SUITE_P(Table, FederatedSearchEditingTest,
    testing::Values(EditingCase { "both providers", true, true, true, true },
        EditingCase { "programme guide only", false, true, true, false },
        EditingCase { "catalogue only", true, false, true, false },
        EditingCase { "playback off", true, true, false, false }));

}  // namespace

namespace {

// Embedded in the On Demand tab the search shows its up-level button, which ends the search; on
// the Search tab it has none.
TEST(FederatedSearchEmbedded, TheUpLevelButtonEndsTheSearchThroughTheHost)
{
    platform::ScopedManualClock clock;
    auto app = qvtest::ScreenAppDelegate::make();
    auto info = [] { return std::make_shared<AccessInfo>(); };
    auto vod = VideoOnDemandWithSubCategoryViewController::videoOnDemandWithSubCategoryViewController(
        nullptr, info(), info(), info());
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 719));
    window->setRootViewController(vod);
    window->makeKeyAndVisible();
    auto search = vod->vodSearch();
    // Stops the test here when there is no embedded search, because everything below dereferences
    // it.
    ASSERT_TRUE(search);
    EXPECT_FALSE(search->standAloneMode());
    EXPECT_FALSE(search->upLevelButton()->isHidden());
    auto& bar = *vod->outlets().searchBar;
    bar.setText("news");
    vod->searchBarSearchButtonClicked(bar);
    EXPECT_EQ(search->view()->superview(), vod->outlets().contentView.get());
    EXPECT_EQ(search->searchText(), "news");

    // Sends the touch event through the button's own action, so the wiring from button to host is
    // tested and not just the host's handler.
    search->upLevelButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_FALSE(search->view()->superview()) << "the search is over";
    EXPECT_EQ(vod->vodController()->view()->superview(), vod->outlets().contentView.get());

    auto tab = FederatedSearchViewController::federatedSearchViewController(nullptr, info(), info(), info());
    EXPECT_TRUE(tab->currentSearchController()->upLevelButton()->isHidden());
    // Both screens are shut down while the application and clock still exist, and the loop then
    // runs once more for work they may have left queued.
    vod->uninitializeController();
    tab->uninitializeController();
    qvtest::advanceMainLoop(clock.clock(), 1);
}

}  // namespace
