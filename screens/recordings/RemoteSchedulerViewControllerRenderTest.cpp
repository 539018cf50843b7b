/*
 * Renders the Recordings tab with playback off and checks that the search bar's area stays empty.
 */
#include <gtest/gtest.h>

#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/common/TabScreenLayout.h"
#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/recordings/RemoteSchedulerViewController.h"

TEST(RemoteSchedulerViewControllerRender, TheTabWithoutSearchFieldAndWithoutPlayback)
{
    platform::ScopedManualClock clock;
    auto app = qvtest::ScreenAppDelegate::make();
    // Set before the screen is made, because its factory already loads the recordings controller.
    app->playbackOn = false;
    auto screen = RemoteSchedulerViewController::remoteSchedulerViewController();
    auto image = qvtest::renderTabScreens({ screen }, "tab-recordings-no-playback.png", clock.clock());
    EXPECT_EQ(qvtest::drawnPixels(image, TabScreenLayout::searchBar), 0) << "no search field";
}
