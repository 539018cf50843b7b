/*
 * Checks how the On Demand tab counts presses of the search button and when it swaps the catalogue
 * for the search. The swap is read from the view tree: whichever controller's view has the content
 * view as its superview is the one on show.
 */
#include <gtest/gtest.h>

#include <memory>

#include "browsing/viewmodels/AccessInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "platform/Clock.h"
#include "screens/common/FederatedSearchController.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryController.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewController.h"
#include "ui/SearchBar.h"
#include "ui/Window.h"

namespace {

// Counts the logged events of type 82. Events that are no dictionary or carry no type are passed
// over.
int64_t searchPresses()
{
    int64_t count = 0;
    for (const auto& event : QVAnalyticsEventLogger::sharedInstance()->events()) {
        const auto* record = event.dictionary();
        if (!record || !record->count("10")) continue;  // "10": the event type on the wire
        if (record->at("10").asInteger() == 82) ++count;
    }
    return count;
}

TEST(VideoOnDemandWithSubCategoryViewController, EverySearchPressIsCountedAndOnlyATextSwaps)
{
    platform::ScopedManualClock clock;
    auto app = qvtest::ScreenAppDelegate::make();
    auto screen = VideoOnDemandWithSubCategoryViewController::videoOnDemandWithSubCategoryViewController(
        nullptr, std::make_shared<AccessInfo>(), std::make_shared<AccessInfo>(), nullptr);
    ASSERT_TRUE(screen->vodSearch());
    EXPECT_TRUE(screen->vodSearch()->vodSearchAccessInfo());
    // The on-demand tab searches the catalogue alone, so no guide access info may reach the
    // search.
    EXPECT_FALSE(screen->vodSearch()->epgSearchAccessInfo());
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 719));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    EXPECT_EQ(screen->title(), "On Demand");
    EXPECT_EQ(screen->outlets().searchBar->placeholder(), "Search programmes and films");

    auto& bar = *screen->outlets().searchBar;
    // The logger is shared by the whole process and may hold presses from earlier tests, so only
    // the difference is compared.
    const int64_t before = searchPresses();
    screen->searchBarSearchButtonClicked(bar);
    EXPECT_EQ(searchPresses(), before + 1) << "also with an empty field";
    // An empty field starts no search: the catalogue stays in place although the press was
    // counted.
    EXPECT_EQ(screen->vodController()->view()->superview(), screen->outlets().contentView.get());

    bar.setText("space");
    screen->searchBarSearchButtonClicked(bar);
    EXPECT_EQ(searchPresses(), before + 2);
    EXPECT_EQ(screen->vodSearch()->view()->superview(), screen->outlets().contentView.get());
    // The catalogue's view is taken out of the content view, not merely covered.
    EXPECT_FALSE(screen->vodController()->view()->superview());

    // The remote-control button ends the search first.
    screen->openRemoteControl();
    EXPECT_EQ(screen->vodController()->view()->superview(), screen->outlets().contentView.get());

    // Without the third argument no search is made, and the tab reports search as disabled.
    auto plain = VideoOnDemandWithSubCategoryViewController::videoOnDemandWithSubCategoryViewController(
        nullptr, std::make_shared<AccessInfo>(), nullptr, nullptr);
    EXPECT_FALSE(plain->vodSearch());
    EXPECT_FALSE(plain->searchEnabled());
}

}  // namespace
