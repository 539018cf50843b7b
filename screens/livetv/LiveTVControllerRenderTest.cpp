#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/ImageContext.h"
#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/livetv/LiveTVGuideTestSupport.h"
#include "screens/livetv/LiveTVViewController.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"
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

namespace {

// How many pixels of `area` differ at all between the two pictures.
int differingPixels(const graphics::Image& a, const graphics::Image& b, const ui::Rect& area)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return -1;
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x)
            count += a.rgbaAt(x, y) != b.rgbaAt(x, y);
    return count;
}

}  // namespace

// The guide scrolled as a person scrolls it (a row down through the channel column, a screen to the
// right through the grid, a drag back diagonally), each place settled with its new cells faded in,
// and drawn frame by frame over the earlier frames: every frame shows in the guide exactly what
// drawing the screen afresh shows, and the row and the drag move what was drawn rather than drawing the grid.
TEST_F(LiveTVControllerRender, ScrollingTheGuideFrameByFrameShowsWhatAFullRenderShows)
{
    open();
    qvtest::advanceMainLoop(clock.clock(), 1);
    auto& outlets = controller->guideOutlets();
    graphics::ImageContext kept(window->bounds().size, 1);
    ui::Renderer::renderFrame(*window, kept);
    const ui::Rect grid = outlets.epgSV->convertRectTo(outlets.epgSV->bounds(), nullptr);
    // The guide below the playback area (the detail panel above it is no part of the scrolls).
    const ui::Rect guide = outlets.epgSV->superview()->convertRectTo(outlets.epgSV->superview()->bounds(), nullptr);
    auto copiedGrid = [&](const ui::Renderer::FrameDrawn& drawn) {
        return std::find(drawn.copied.begin(), drawn.copied.end(), grid) != drawn.copied.end();
    };
    auto settle = [&](ui::ScrollView& view) {
        controller->scrollViewDidEndDecelerating(view);
        waitForGuide();
        qvtest::advanceMainLoop(clock.clock(), 1);
    };

    outlets.channelsSV->setContentOffset({ 0, LiveTVGuideGeometry::kRowHeight });
    auto row = ui::Renderer::renderFrame(*window, kept);  // the frame of the move itself
    EXPECT_TRUE(copiedGrid(row)) << "a row down moves the grid's pixels";
    EXPECT_EQ(differingPixels(kept.makeImage(), ui::Renderer::renderToImage(*window, 1), guide), 0) << "a row down";
    settle(*outlets.channelsSV);
    ui::Renderer::renderFrame(*window, kept);
    EXPECT_EQ(differingPixels(kept.makeImage(), ui::Renderer::renderToImage(*window, 1), guide), 0)
        << "a row down, settled";

    const ui::Point at = outlets.epgSV->contentOffset();
    outlets.epgSV->setContentOffset({ at.x + outlets.epgSV->bounds().width(), at.y });
    settle(*outlets.epgSV);
    ui::Renderer::renderFrame(*window, kept);
    EXPECT_EQ(differingPixels(kept.makeImage(), ui::Renderer::renderToImage(*window, 1), guide), 0) << "a screen right";

    const ui::Point from { grid.midX(), grid.midY() };
    window->mouseDown(from);
    for (int i = 1; i <= 4; ++i) {
        window->mouseMoved({ from.x + 23 * i, from.y + 11 * i });
        auto drag = ui::Renderer::renderFrame(*window, kept);
        EXPECT_TRUE(i == 1 || copiedGrid(drag)) << "drag step " << i;
        EXPECT_EQ(differingPixels(kept.makeImage(), ui::Renderer::renderToImage(*window, 1), guide), 0)
            << "drag step " << i;
    }
    window->mouseUp({ from.x + 92, from.y + 44 });
    settle(*outlets.epgSV);
    ui::Renderer::renderFrame(*window, kept);
    EXPECT_EQ(differingPixels(kept.makeImage(), ui::Renderer::renderToImage(*window, 1), guide), 0) << "after the drag";
}
