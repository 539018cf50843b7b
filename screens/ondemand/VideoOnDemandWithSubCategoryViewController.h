#pragma once

#include <memory>

#include "screens/common/TabScreen.h"

class AccessInfo;
class FederatedSearchController;
class QVContentManager;
class VideoOnDemandWithSubCategoryController;

// The On Demand tab: the catalogue's screen controller, and an on-demand search swapped into its
// place when the login offers on-demand search. Every press of the field's search button is counted
// for the operator (analytics event 82), also with an empty field. Main thread.
class VideoOnDemandWithSubCategoryViewController : public TabScreen {
public:
    // Makes the tab screen with its on-demand controller (loaded at once); with a search access info
    // also the on-demand search, and the search field. Any access info may be missing.
    static std::shared_ptr<VideoOnDemandWithSubCategoryViewController> videoOnDemandWithSubCategoryViewController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodAccessInfo,
        std::shared_ptr<AccessInfo> vodSearchAccessInfo, std::shared_ptr<AccessInfo> recommendAccessInfo);

    std::shared_ptr<VideoOnDemandWithSubCategoryController> vodController() const;
    std::shared_ptr<FederatedSearchController> vodSearch() const;

    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;

private:
    VideoOnDemandWithSubCategoryViewController();
};
