/*
 * Forwards each request for a tab screen to the factory function of the matching screen class and
 * returns the result as a plain ui::ViewController. The implementing class sits in an unnamed
 * namespace and is reached only through applicationTabScreens, so callers depend on the
 * RootTabScreens interface and can be given another implementation.
 */
#include "app/RootTabScreens.h"

#include "screens/livetv/LiveTVViewController.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewController.h"
#include "screens/recordings/RemoteSchedulerViewController.h"
#include "screens/search/FederatedSearchViewController.h"

namespace {

class ApplicationTabScreens : public RootTabScreens {
public:
    std::shared_ptr<ui::ViewController> liveTVViewController(std::shared_ptr<QVContentManager> contentManager,
        std::shared_ptr<AccessInfo> liveTV, std::shared_ptr<AccessInfo> liveTVSearch,
        std::shared_ptr<AccessInfo> lineup) override
    {
        return LiveTVViewController::liveTVViewController(contentManager, liveTV, liveTVSearch, lineup);
    }
    std::shared_ptr<ui::ViewController> videoOnDemandWithSubCategoryViewController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vod,
        std::shared_ptr<AccessInfo> vodSearch, std::shared_ptr<AccessInfo> recommendations) override
    {
        return VideoOnDemandWithSubCategoryViewController::videoOnDemandWithSubCategoryViewController(
            contentManager, vod, vodSearch, recommendations);
    }
    std::shared_ptr<ui::ViewController> remoteSchedulerViewController() override
    {
        return RemoteSchedulerViewController::remoteSchedulerViewController();
    }
    // The on-demand search comes before the live-TV search here. Both have the same pointer type,
    // so swapping them would compile and hand the screen the wrong roots.
    std::shared_ptr<ui::ViewController> federatedSearchViewController(std::shared_ptr<QVContentManager> contentManager,
        std::shared_ptr<AccessInfo> vodSearch, std::shared_ptr<AccessInfo> epgSearch,
        std::shared_ptr<AccessInfo> lineup) override
    {
        return FederatedSearchViewController::federatedSearchViewController(
            contentManager, vodSearch, epgSearch, lineup);
    }
};

}  // namespace

// The object holds no state, so each call can make a new one.
std::shared_ptr<RootTabScreens> RootTabScreens::applicationTabScreens()
{
    return std::make_shared<ApplicationTabScreens>();
}
