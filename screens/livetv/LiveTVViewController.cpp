/*
 * Builds the Live TV tab on the shared TabScreen. The constant traits give the base class its
 * title, image and layout, and the factory then attaches the guide controller and, when both
 * search infos are present, a programme search. The base class stores the two controllers, and the
 * accessors cast them back to their own types.
 */
#include "screens/livetv/LiveTVViewController.h"

#include "screens/common/FederatedSearchController.h"
#include "screens/details/SearchHitDetailScreens.h"
#include "screens/livetv/LiveTVController.h"
#include "screens/livetv/LiveTVViewControllerLayout.h"

namespace {

// What the Live TV tab is called and shows (localized-keys: its title key).
const TabScreenTraits kTraits {
    .titleKey = "TAB_BAR_LIVE_TV",
    .tabImage = "tbar_live",
    .memoryWarningLine = "---------LiveTVViewController didReceiveMemoryWarning---------",
    .loadLayout = [] { return LiveTVViewControllerLayout::load(); },
    .localizeAtCreation = true,
    .hasSearchBar = LiveTVViewControllerLayout::hasSearchBar,
};

}  // namespace

LiveTVViewController::LiveTVViewController()
    : TabScreen(kTraits)
{
}

std::shared_ptr<LiveTVViewController> LiveTVViewController::liveTVViewController(
    std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> liveTVAccessInfo,
    std::shared_ptr<AccessInfo> liveTVSearchAccessInfo, std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo)
{
    // Plain new, because the constructor is private and std::make_shared could not reach it.
    std::shared_ptr<LiveTVViewController> screen(new LiveTVViewController());
    screen->setUp();
    // The content manager is copied here, as the search below takes it by move.
    auto controller = LiveTVController::liveTVController(contentManager, std::move(liveTVAccessInfo));
    screen->setScreenController(controller);
    controller->viewDidLoad();
    if (liveTVSearchAccessInfo && tvChannelLineupAccessInfo) {
        // The screen holds the search, so the search gets the screen as a weak delegate; a strong
        // one would make a cycle.
        auto search = FederatedSearchController::federatedSearchController(std::move(contentManager), nullptr,
            std::move(liveTVSearchAccessInfo), std::move(tvChannelLineupAccessInfo),
            std::weak_ptr<SearchControllerDelegate>(screen), false);
        search->setDetailScreenMaker(&SearchHitDetailScreens::detailScreenForHit);
        screen->setSearchController(search);
        search->viewDidLoad();
    }
    return screen;
}

std::shared_ptr<LiveTVController> LiveTVViewController::liveTVController() const
{
    // The cast is unchecked and relies on the factory having stored a LiveTVController.
    return std::static_pointer_cast<LiveTVController>(screenController());
}

std::shared_ptr<FederatedSearchController> LiveTVViewController::liveTVSearch() const
{
    // Null when the factory made no search, since casting a null pointer gives null.
    return std::static_pointer_cast<FederatedSearchController>(searchController());
}
