/*
 * Draws the Live TV tab into an image and checks that its top bar, playback title and tab bar
 * leave enough drawn pixels in their frames.
 */
#include <gtest/gtest.h>

#include "browsing/viewmodels/AccessInfo.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/common/TabScreenLayout.h"
#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/livetv/LiveTVViewController.h"
#include "ui/qt/QtRaceSuppressions.h"  // once per program
#include "ui/qt/QtShutdownLeaks.h"

TEST(LiveTVViewControllerRender, TheTabWithItsTopBarAndPlaybackArea)
{
    platform::ScopedManualClock clock;
    auto app = qvtest::ScreenAppDelegate::make();
    app->playingType = "Live TV";  // what the application names a live channel that plays
    auto screen = LiveTVViewController::liveTVViewController(
        nullptr, std::make_shared<AccessInfo>(), std::make_shared<AccessInfo>(), std::make_shared<AccessInfo>());
    auto image = qvtest::renderTabScreens({ screen }, "tab-live-tv.png", clock.clock());

    // The limits are floors, not exact counts: a slightly different font or picture still passes,
    // while an area left blank fails.
    EXPECT_GT(qvtest::drawnPixels(image, TabScreenLayout::providerLogo), 100) << "the logo";
    EXPECT_GT(qvtest::drawnPixels(image, TabScreenLayout::mseBtn), 100) << "the device button";
    EXPECT_GT(qvtest::drawnPixels(image, TabScreenLayout::contetnTypeTitle), 30) << "the kind of what plays";
    // The tab bar is the bottom strip of a 1024 by 768 screen, from y = 719 down to 768.
    EXPECT_GT(qvtest::drawnPixels(image, ui::Rect(0, 768 - 49, 1024, 49)), 50) << "the tab bar";
}
