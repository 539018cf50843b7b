#include "screens/livetv/LiveTVController.h"

#include "screens/livetv/LiveTVViewLayout.h"

std::shared_ptr<LiveTVController> LiveTVController::liveTVController(
    std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> accessInfo)
{
    std::shared_ptr<LiveTVController> controller(new LiveTVController());
    controller->contentManager_ = std::move(contentManager);
    controller->accessInfo_ = std::move(accessInfo);
    controller->setUp(LiveTVViewLayout::load());
    return controller;
}
