#pragma once

#include <memory>

#include "screens/common/ScreenController.h"

class AccessInfo;
class QVContentManager;

// The screen controller of the Live TV tab: the playback area above the programme guide. The guide
// itself comes with its own screens; for now the content view (`epgControls`) is empty. Main thread.
class LiveTVController : public ScreenController {
public:
    static std::shared_ptr<LiveTVController> liveTVController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> accessInfo);

    // The guide's content view; it takes the playback area's place in full-screen mode.
    const std::shared_ptr<ui::View>& epgControls() const { return contentView(); }
    bool isCurrentEPGModeFullscreen() const { return isCurrentModeFullscreen(); }
    const std::shared_ptr<AccessInfo>& liveTVAccessInfo() const { return accessInfo_; }

protected:
    void refreshContentForNewSize() override { refreshUIForNewSVPositions(true); }
    // Lays the guide out for the content view's new size.
    virtual void refreshUIForNewSVPositions(bool animated) { }

private:
    LiveTVController() = default;

    std::shared_ptr<QVContentManager> contentManager_;
    std::shared_ptr<AccessInfo> accessInfo_;
};
