#pragma once

#include <memory>
#include <optional>
#include <string>

#include "screens/common/ScreenController.h"
#include "screens/common/SearchControllerProtocol.h"

class AccessInfo;
class QVContentManager;
class SearchControllerDelegate;

// The search controller: one text searched in the programme guide and in the on-demand catalogue,
// each with a result row of its own, below the playback area. Hosted stand-alone by the Search tab,
// and swapped into the Live TV and On Demand tabs in place of their screen controllers. The result
// rows come with the search providers; for now the content is empty. Main thread.
class FederatedSearchController : public ScreenController, public SearchControllerProtocol {
public:
    // Any access info may be missing. The delegate (the hosting tab screen) is not owned.
    static std::shared_ptr<FederatedSearchController> federatedSearchController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> vodSearchAccessInfo,
        std::shared_ptr<AccessInfo> epgSearchAccessInfo, std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo,
        std::weak_ptr<SearchControllerDelegate> delegate, bool standAloneMode);

    void changeSearchText(const std::string& text) override;

    // The text of the search under way, nothing before the first.
    const std::optional<std::string>& searchText() const { return searchText_; }
    bool standAloneMode() const { return standAloneMode_; }
    const std::shared_ptr<AccessInfo>& vodSearchAccessInfo() const { return vodSearchAccessInfo_; }
    const std::shared_ptr<AccessInfo>& epgSearchAccessInfo() const { return epgSearchAccessInfo_; }
    const std::shared_ptr<AccessInfo>& tvChannelLineupAccessInfo() const { return tvChannelLineupAccessInfo_; }
    std::shared_ptr<SearchControllerDelegate> delegate() const { return delegate_.lock(); }

private:
    FederatedSearchController() = default;

    std::shared_ptr<QVContentManager> contentManager_;
    std::shared_ptr<AccessInfo> vodSearchAccessInfo_;
    std::shared_ptr<AccessInfo> epgSearchAccessInfo_;
    std::shared_ptr<AccessInfo> tvChannelLineupAccessInfo_;
    std::weak_ptr<SearchControllerDelegate> delegate_;
    bool standAloneMode_ = false;
    std::optional<std::string> searchText_;
};
