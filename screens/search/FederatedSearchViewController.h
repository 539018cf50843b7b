#pragma once

#include <memory>

#include "screens/common/TabScreen.h"

class AccessInfo;
class FederatedSearchController;
class QVContentManager;

// The Search tab: a stand-alone search controller that is the tab's screen controller, so there is
// no swap; the search field is always shown. With both search providers, starting to edit the field
// switches the application to full screen so the result rows get the whole height. Main thread.
class FederatedSearchViewController : public TabScreen {
public:
    // Any search access info may be missing (one provider is then searched). Never fails.
    static std::shared_ptr<FederatedSearchViewController> federatedSearchViewController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodSearchAccessInfo,
        std::shared_ptr<AccessInfo> epgSearchAccessInfo, std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo);

    std::shared_ptr<FederatedSearchController> currentSearchController() const;
    bool singleSearchProvider() const { return singleSearchProvider_; }

    // The search button searches (a non-empty text); cancel only ends editing, the results stay.
    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarTextDidBeginEditing(ui::SearchBar& searchBar) override;

private:
    FederatedSearchViewController();

    bool singleSearchProvider_ = false;
};
