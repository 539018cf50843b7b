#include "screens/common/FederatedSearchController.h"

#include "screens/common/FederatedSearchViewLayout.h"

std::shared_ptr<FederatedSearchController> FederatedSearchController::federatedSearchController(
    std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodSearchAccessInfo,
    std::shared_ptr<AccessInfo> epgSearchAccessInfo, std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo,
    std::weak_ptr<SearchControllerDelegate> delegate, bool standAloneMode)
{
    std::shared_ptr<FederatedSearchController> controller(new FederatedSearchController());
    controller->contentManager_ = std::move(contentManager);
    controller->vodSearchAccessInfo_ = std::move(vodSearchAccessInfo);
    controller->epgSearchAccessInfo_ = std::move(epgSearchAccessInfo);
    controller->tvChannelLineupAccessInfo_ = std::move(tvChannelLineupAccessInfo);
    controller->delegate_ = std::move(delegate);
    controller->standAloneMode_ = standAloneMode;
    controller->setUp(FederatedSearchViewLayout::load());
    return controller;
}

void FederatedSearchController::changeSearchText(const std::string& text)
{
    searchText_ = text;
}
