#include <gtest/gtest.h>

#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/livetv/LiveTVGuideTestSupport.h"
#include "screens/livetv/LiveTVViewController.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"
#include "ui/Label.h"
#include "ui/qt/QtShutdownLeaks.h"

using namespace livetvtest;

namespace {

class LiveTVControllerRender : public LiveTVGuideFixture { };

}  // namespace

// The Live TV tab at 20:45 with channel 0 playing and a recording on channel 2 (row 1), then two
// days ahead.
TEST_F(LiveTVControllerRender, TheGuideNowWithAPlayingChannelAndARecordingThenTwoDaysAhead)
{
    startScheduler();
    recordProgramme(2, kGuideStart + 20 * 3600, 120);
    refreshScheduler();
    auto tab = LiveTVViewController::liveTVViewController(manager, liveRoot(), nullptr, nullptr);
    controller = tab->liveTVController();
    tab->view();
    ASSERT_TRUE(waitForGuide());
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return controller->playingChannelIndex() == 0; }));
    // The logos arrive after the cells.
    qvtest::runMainLoopUntil([&] { return false; }, 1);

    auto now = qvtest::renderTabScreens({ tab }, "livetv-tab-now.png", clock.clock());
    const ui::Rect grid
        = controller->guideOutlets().epgSV->convertRectTo(controller->guideOutlets().epgSV->bounds(), nullptr);
    EXPECT_GT(qvtest::drawnPixels(now, grid), 2000) << "programmes are drawn";
    EXPECT_EQ(controller->guideOutlets().currentChannelName->text().empty(), false);

    controller->daysSlider()->selectCellAtIndex(2, false);  // as a tap on the day button
    ASSERT_TRUE(waitForGuide());
    qvtest::runMainLoopUntil([&] { return false; }, 1);
    auto later = qvtest::renderTabScreens({ tab }, "livetv-tab-two-days-ahead.png", clock.clock());
    EXPECT_EQ(controller->geometry().currentDayInEPG(), 2);
    auto* day = controller->daysSlider()->viewAtIndex(2).get();
    ASSERT_TRUE(day);
    EXPECT_FALSE(day->viewWithTag(2003)->isHidden()) << "the day button shows itself selected";
    EXPECT_TRUE(controller->daysSlider()->viewAtIndex(0)->viewWithTag(2003)->isHidden());
    EXPECT_GT(qvtest::drawnPixels(later, grid), 2000);
    tab->uninitializeController();
}
