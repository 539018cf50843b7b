#include "screens/recordings/RemoteSchedulerController.h"

#include "screens/recordings/RemoteSchedulerViewLayout.h"

std::shared_ptr<RemoteSchedulerController> RemoteSchedulerController::remoteSchedulerController()
{
    std::shared_ptr<RemoteSchedulerController> controller(new RemoteSchedulerController());
    controller->setUp(RemoteSchedulerViewLayout::load());
    return controller;
}
