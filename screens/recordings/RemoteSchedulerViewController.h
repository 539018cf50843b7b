#pragma once

#include <memory>

#include "screens/common/TabScreen.h"

class RemoteSchedulerController;

// The Recordings tab: the network recordings' screen controller under a top bar without a search
// field. Main thread.
class RemoteSchedulerViewController : public TabScreen {
public:
    // Makes the tab screen with its recordings controller, loaded at once.
    static std::shared_ptr<RemoteSchedulerViewController> remoteSchedulerViewController();

    std::shared_ptr<RemoteSchedulerController> remoteSchedulerController() const;

private:
    RemoteSchedulerViewController();
};
