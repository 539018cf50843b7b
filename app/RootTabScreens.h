#pragma once

#include <memory>

class AccessInfo;
class QVContentManager;

namespace ui {
class ViewController;
}

// Makes the tab screens of the root screen. Each operation answers a new screen the root screen may
// let go of at any time; none fails. Main thread.
class RootTabScreens {
public:
    virtual ~RootTabScreens() = default;

    virtual std::shared_ptr<ui::ViewController> liveTVViewController(std::shared_ptr<QVContentManager> contentManager,
        std::shared_ptr<AccessInfo> liveTVAccessInfo, std::shared_ptr<AccessInfo> liveTVSearchAccessInfo,
        std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo)
        = 0;
    virtual std::shared_ptr<ui::ViewController> videoOnDemandWithSubCategoryViewController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodAccessInfo,
        std::shared_ptr<AccessInfo> vodSearchAccessInfo, std::shared_ptr<AccessInfo> recommendAccessInfo)
        = 0;
    virtual std::shared_ptr<ui::ViewController> remoteSchedulerViewController() = 0;
    virtual std::shared_ptr<ui::ViewController> federatedSearchViewController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodSearchAccessInfo,
        std::shared_ptr<AccessInfo> epgSearchAccessInfo, std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo)
        = 0;

    // The application's tab screens (screens/): Live TV, On Demand, Recordings and Search.
    static std::shared_ptr<RootTabScreens> applicationTabScreens();
};
