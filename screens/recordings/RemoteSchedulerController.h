#pragma once

#include <memory>

#include "screens/common/ScreenController.h"

// The screen controller of the Recordings tab: the playback area above the recordings lists. The
// lists come with their own screens; for now the content view (`remoteSchedulesRootView`) is empty.
// Main thread.
class RemoteSchedulerController : public ScreenController {
public:
    static std::shared_ptr<RemoteSchedulerController> remoteSchedulerController();

    const std::shared_ptr<ui::View>& remoteSchedulesRootView() const { return contentView(); }
    bool currentModeIsFullscreen() const { return isCurrentModeFullscreen(); }

private:
    RemoteSchedulerController() = default;
};
