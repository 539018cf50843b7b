#pragma once

#include <memory>

#include "screens/common/ScreenController.h"

class AccessInfo;
class QVContentManager;

// The screen controller of the On Demand tab: the playback area above the category area. The
// root-category strip and the galleries come with their own screens; for now the content view
// (`vodCategoryView`) is empty. Main thread.
class VideoOnDemandWithSubCategoryController : public ScreenController {
public:
    static std::shared_ptr<VideoOnDemandWithSubCategoryController> videoOnDemandWithSubCategoryController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodAccessInfo,
        std::shared_ptr<AccessInfo> recommendAccessInfo);

    const std::shared_ptr<ui::View>& vodCategoryView() const { return contentView(); }
    bool isCurrentGalleryModeFullscreen() const { return isCurrentModeFullscreen(); }
    const std::shared_ptr<AccessInfo>& vodAccessInfo() const { return vodAccessInfo_; }

private:
    VideoOnDemandWithSubCategoryController() = default;

    std::shared_ptr<AccessInfo> vodAccessInfo_;
};
