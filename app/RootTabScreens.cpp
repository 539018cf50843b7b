#include "app/RootTabScreens.h"

#include "app/PlaceholderTabScreen.h"

namespace {

class PlaceholderTabScreens : public RootTabScreens {
public:
    std::shared_ptr<ui::ViewController> liveTVViewController(std::shared_ptr<QVContentManager>,
        std::shared_ptr<AccessInfo>, std::shared_ptr<AccessInfo>, std::shared_ptr<AccessInfo>) override
    {
        return PlaceholderTabScreen::placeholderTabScreen("TAB_BAR_LIVE_TV");
    }
    std::shared_ptr<ui::ViewController> videoOnDemandWithSubCategoryViewController(std::shared_ptr<QVContentManager>,
        std::shared_ptr<AccessInfo>, std::shared_ptr<AccessInfo>, std::shared_ptr<AccessInfo>) override
    {
        return PlaceholderTabScreen::placeholderTabScreen("TAB_BAR_ON_DEMAND");
    }
    std::shared_ptr<ui::ViewController> remoteSchedulerViewController() override
    {
        return PlaceholderTabScreen::placeholderTabScreen("TAB_BAR_RECORDINGS");
    }
    std::shared_ptr<ui::ViewController> federatedSearchViewController(std::shared_ptr<QVContentManager>,
        std::shared_ptr<AccessInfo>, std::shared_ptr<AccessInfo>, std::shared_ptr<AccessInfo>) override
    {
        return PlaceholderTabScreen::placeholderTabScreen("TAB_BAR_SEARCH");
    }
};

}  // namespace

std::shared_ptr<RootTabScreens> RootTabScreens::applicationTabScreens()
{
    return std::make_shared<PlaceholderTabScreens>();
}
