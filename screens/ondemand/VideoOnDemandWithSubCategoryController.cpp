#include "screens/ondemand/VideoOnDemandWithSubCategoryController.h"

#include "screens/ondemand/VideoOnDemandWithSubCategoryViewLayout.h"

// The content manager and the recommendations access info are not kept: the screen takes both from
// the application delegate when it needs them.
std::shared_ptr<VideoOnDemandWithSubCategoryController>
VideoOnDemandWithSubCategoryController::videoOnDemandWithSubCategoryController(
    std::shared_ptr<QVContentManager>, std::shared_ptr<AccessInfo> vodAccessInfo, std::shared_ptr<AccessInfo>)
{
    std::shared_ptr<VideoOnDemandWithSubCategoryController> controller(new VideoOnDemandWithSubCategoryController());
    controller->vodAccessInfo_ = std::move(vodAccessInfo);
    controller->setUp(VideoOnDemandWithSubCategoryViewLayout::load());
    return controller;
}
