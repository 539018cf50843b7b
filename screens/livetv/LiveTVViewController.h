#pragma once

#include <memory>

#include "screens/common/TabScreen.h"

class AccessInfo;
class FederatedSearchController;
class LiveTVController;
class QVContentManager;

// The Live TV tab: the guide's screen controller, and a programme search swapped into its place
// when the login offers live-TV search. Main thread.
class LiveTVViewController : public TabScreen {
public:
    // Makes the tab screen with its live-TV controller (loaded at once); with both the search and
    // the line-up access infos also the programme search, and the search field. Never fails.
    static std::shared_ptr<LiveTVViewController> liveTVViewController(std::shared_ptr<QVContentManager> contentManager,
        std::shared_ptr<AccessInfo> liveTVAccessInfo, std::shared_ptr<AccessInfo> liveTVSearchAccessInfo,
        std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo);

    std::shared_ptr<LiveTVController> liveTVController() const;
    std::shared_ptr<FederatedSearchController> liveTVSearch() const;

private:
    LiveTVViewController();
};
