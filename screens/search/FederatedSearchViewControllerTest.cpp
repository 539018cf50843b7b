#include <gtest/gtest.h>

#include <memory>

#include "browsing/viewmodels/AccessInfo.h"
#include "platform/Clock.h"
#include "screens/common/FederatedSearchController.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/search/FederatedSearchViewController.h"
#include "testing/MainLoopPump.h"
#include "ui/SearchBar.h"
#include "ui/Window.h"

namespace {

struct EditingCase {
    const char* name;
    bool vodSearch;
    bool epgSearch;
    bool playback;
    bool switchesToFullScreen;
};

class FederatedSearchEditingTest : public testing::TestWithParam<EditingCase> { };

TEST_P(FederatedSearchEditingTest, EditingGivesTheRowsTheWholeHeightOnlyWithBothProviders)
{
    const auto& c = GetParam();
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
    EXPECT_EQ(app->fullScreen, c.switchesToFullScreen) << c.name;
    EXPECT_FALSE(screen->outlets().overlayArea->isHidden()) << c.name;
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(screen->currentSearchController()->isCurrentModeFullscreen(), c.switchesToFullScreen) << c.name;

    // Search, then cancel: the results stay, the search controller stays in place.
    bar.setText("news");
    screen->searchBarSearchButtonClicked(bar);
    EXPECT_EQ(screen->currentSearchController()->searchText(), "news");
    bar.becomeFirstResponder();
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
