/*
 * Builds the Search tab's screen around one search controller and passes the search field's events
 * on to it. The factory sets up the screen, makes the controller its screen controller and loads
 * it; later a press of the search button hands the field's text over. The screen owns the
 * controller, which gets only a weak reference back as its delegate, so the two do not keep each
 * other alive.
 */
#include "screens/search/FederatedSearchViewController.h"

#include "screens/common/FederatedSearchController.h"
#include "screens/details/SearchHitDetailScreens.h"
#include "screens/search/FederatedSearchViewControllerLayout.h"
#include "shell/AppDelegateProtocol.h"
#include "ui/SearchBar.h"

namespace {

// What the Search tab is called and shows (localized-keys: its title key).
const TabScreenTraits kTraits {
    .titleKey = "TAB_BAR_SEARCH",
    .tabImage = "tbar_search",
    .memoryWarningLine = "---------FederatedSearchVC didReceiveMemoryWarning---------",
    .loadLayout = [] { return FederatedSearchViewControllerLayout::load(); },
    .localizeAtCreation = false,
    .hasSearchBar = FederatedSearchViewControllerLayout::hasSearchBar,
    .remoteEndsSearch = true,
};

}  // namespace

FederatedSearchViewController::FederatedSearchViewController()
    : TabScreen(kTraits)
{
}

std::shared_ptr<FederatedSearchViewController> FederatedSearchViewController::federatedSearchViewController(
    std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodSearchAccessInfo,
    std::shared_ptr<AccessInfo> epgSearchAccessInfo, std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo)
{
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<FederatedSearchViewController> screen(new FederatedSearchViewController());
    screen->setUp();
    // Has to be read before the access infos are moved into the controller, which leaves these
    // pointers null.
    screen->singleSearchProvider_ = !vodSearchAccessInfo || !epgSearchAccessInfo;
    auto search = FederatedSearchController::federatedSearchController(std::move(contentManager),
        std::move(vodSearchAccessInfo), std::move(epgSearchAccessInfo), std::move(tvChannelLineupAccessInfo),
        std::weak_ptr<SearchControllerDelegate>(screen), true);
    search->setDetailScreenMaker(&SearchHitDetailScreens::detailScreenForHit);
    screen->setScreenController(search);
    screen->enableSearch();
    search->viewDidLoad();
    return screen;
}

std::shared_ptr<FederatedSearchController> FederatedSearchViewController::currentSearchController() const
{
    // The cast needs no check, since the factory sets this type of controller as the screen
    // controller.
    return std::static_pointer_cast<FederatedSearchController>(screenController());
}

// An empty text starts no search and leaves the results as they are, but editing ends either way.
void FederatedSearchViewController::searchBarSearchButtonClicked(ui::SearchBar& searchBar)
{
    const std::string text = searchBar.text();
    if (!text.empty()) currentSearchController()->changeSearchText(text);
    searchBar.resignFirstResponder();
}

void FederatedSearchViewController::searchBarCancelButtonClicked(ui::SearchBar& searchBar)
{
    searchBar.resignFirstResponder();
}

void FederatedSearchViewController::searchBarTextDidBeginEditing(ui::SearchBar& searchBar)
{
    // Full screen is entered only if it is not already on; the base class gets the event in every
    // case.
    auto app = appDelegate();
    if (app && app->featurePlaybackIsOn() && !singleSearchProvider_ && !app->getInFullScreenModeState())
        app->setInFullScreenModeState(true);
    TabScreen::searchBarTextDidBeginEditing(searchBar);
}
