/*
 * Builds the Recordings tab screen from a table of traits and gives it its recordings controller.
 * The factory sets the screen up, attaches the controller and then has it load, so callers get a
 * finished screen.
 */
#include "screens/recordings/RemoteSchedulerViewController.h"

#include "screens/recordings/RemoteSchedulerController.h"
#include "screens/recordings/RemoteSchedulerViewControllerLayout.h"

namespace {

// What the Recordings tab is called and shows (localized-keys: its title key).
const TabScreenTraits kTraits {
    .titleKey = "TAB_BAR_RECORDINGS",
    .tabImage = "tbar_dvr",
    .memoryWarningLine = "---------RemoteSchedulerViewController didReceiveMemoryWarning---------",
    .loadLayout = [] { return RemoteSchedulerViewControllerLayout::load(); },
    .localizeAtCreation = true,
    .hasSearchBar = RemoteSchedulerViewControllerLayout::hasSearchBar,
    .keepsViewsOnUninitialize = true,
};

}  // namespace

RemoteSchedulerViewController::RemoteSchedulerViewController()
    : TabScreen(kTraits)
{
}

std::shared_ptr<RemoteSchedulerViewController> RemoteSchedulerViewController::remoteSchedulerViewController()
{
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<RemoteSchedulerViewController> screen(new RemoteSchedulerViewController());
    screen->setUp();
    auto controller = RemoteSchedulerController::remoteSchedulerController();
    screen->setScreenController(controller);
    controller->viewDidLoad();
    return screen;
}

std::shared_ptr<RemoteSchedulerController> RemoteSchedulerViewController::remoteSchedulerController() const
{
    // The static cast relies on the factory, which attaches a RemoteSchedulerController; another
    // controller type set here would make it undefined behaviour.
    return std::static_pointer_cast<RemoteSchedulerController>(screenController());
}
