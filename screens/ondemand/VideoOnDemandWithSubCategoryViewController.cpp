/*
 * Builds the On Demand tab by handing a table of traits to the general tab screen and attaching
 * the controllers that fill it. The factory sets the screen up, attaches the catalogue controller
 * and loads it, and does the same for a search if there is access info for one. The search reports
 * back to the tab through a weak pointer, so the two do not keep each other alive.
 */
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewController.h"

#include "client/analytics/QVAnalyticsEventLogger.h"
#include "screens/common/FederatedSearchController.h"
#include "screens/details/SearchHitDetailScreens.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryController.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewControllerLayout.h"

namespace {

constexpr int64_t kSearchPressedEvent = 82;

// What the On Demand tab is called and shows (localized-keys: its title key).
const TabScreenTraits kTraits {
    .titleKey = "TAB_BAR_ON_DEMAND",
    .tabImage = "tbar_ondemand",
    .memoryWarningLine = "---------VideoOnDemandWithSubCategoryViewController didReceiveMemoryWarning---------",
    .loadLayout = [] { return VideoOnDemandWithSubCategoryViewControllerLayout::load(); },
    .localizeAtCreation = false,
    .hasSearchBar = VideoOnDemandWithSubCategoryViewControllerLayout::hasSearchBar,
    .remoteEndsSearch = true,
};

}  // namespace

VideoOnDemandWithSubCategoryViewController::VideoOnDemandWithSubCategoryViewController()
    : TabScreen(kTraits)
{
}

std::shared_ptr<VideoOnDemandWithSubCategoryViewController>
VideoOnDemandWithSubCategoryViewController::videoOnDemandWithSubCategoryViewController(
    std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodAccessInfo,
    std::shared_ptr<AccessInfo> vodSearchAccessInfo, std::shared_ptr<AccessInfo> recommendAccessInfo)
{
    // The constructor is private, out of reach of make_shared. The screen must be owned by a
    // shared pointer before the search is made, since the search's weak delegate pointer is taken
    // from it.
    std::shared_ptr<VideoOnDemandWithSubCategoryViewController> screen(
        new VideoOnDemandWithSubCategoryViewController());
    screen->setUp();
    // contentManager is copied here because the search below still needs it; moving it already at
    // this point would hand the search a null manager.
    auto controller = VideoOnDemandWithSubCategoryController::videoOnDemandWithSubCategoryController(
        contentManager, std::move(vodAccessInfo), std::move(recommendAccessInfo));
    screen->setScreenController(controller);
    controller->viewDidLoad();
    if (vodSearchAccessInfo) {
        auto search = FederatedSearchController::federatedSearchController(std::move(contentManager),
            std::move(vodSearchAccessInfo), nullptr, nullptr, std::weak_ptr<SearchControllerDelegate>(screen), false);
        // Set before the search is attached and loaded, so that no hit can be opened without it.
        search->setDetailScreenMaker(&SearchHitDetailScreens::detailScreenForHit);
        screen->setSearchController(search);
        search->viewDidLoad();
    }
    return screen;
}

std::shared_ptr<VideoOnDemandWithSubCategoryController>
VideoOnDemandWithSubCategoryViewController::vodController() const
{
    // The unchecked cast holds because the factory attaches just this type; attaching another
    // controller class would break it.
    return std::static_pointer_cast<VideoOnDemandWithSubCategoryController>(screenController());
}

std::shared_ptr<FederatedSearchController> VideoOnDemandWithSubCategoryViewController::vodSearch() const
{
    // Null when the tab was made without search access info, so callers must check.
    return std::static_pointer_cast<FederatedSearchController>(searchController());
}

void VideoOnDemandWithSubCategoryViewController::searchBarSearchButtonClicked(ui::SearchBar& searchBar)
{
    // The event is logged after the base class has dealt with the press and without a look at the
    // text; moved behind a text check, presses on an empty field would no longer count.
    TabScreen::searchBarSearchButtonClicked(searchBar);
    QVAnalyticsEventLogger::sharedInstance()->logEvent({ { QVAEventTypeId, platform::Value(kSearchPressedEvent) } });
}
