/*
 * Renders the Recordings tab into PNG files and checks it by counting drawn pixels inside
 * rectangles taken from the layout constants. Each test fills the list, shows the tab, brings it
 * into a state by a tap and then calls render(). Lower bounds prove that something is drawn in a
 * place, zero counts that it is empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/recordings/RecordingsScreenTestSupport.h"
#include "screens/recordings/RemoteSchedulerViewLayout.h"
#include "ui/Renderer.h"

using namespace rectest;

namespace {

// Adds picture taking to the shared fixture. The layout's rectangles are relative to the content
// view but the picture covers the window, so they go through inWindow() before pixels are counted.
class RecordingsTabRender : public RecordingsScreen {
protected:
    // Writes what the window shows to build/screens/<fileName> and answers the picture.
    graphics::Image render(const std::string& fileName)
    {
        // Pending main loop work and layout come first; otherwise the picture could show the views
        // before their update.
        qvtest::advanceMainLoop(clock.clock(), 1);
        window->layoutIfNeeded();
        return qvtest::writeScreenPNG(*window, fileName);
    }

    // A rectangle of the content view, in the window.
    ui::Rect inWindow(const graphics::Rect& rect) const
    {
        return controller->remoteSchedulesRootView()->convertRectTo(rect, window.get());
    }
};

}  // namespace

TEST_F(RecordingsTabRender, GroupedAndWithOneGroupOpen)
{
    addTheRecordings();
    showTheTab();
    auto grouped = render("recordings-tab-grouped.png");
    using Layout = RemoteSchedulerViewLayout;
    for (const auto& header : { Layout::titleBtn, Layout::dateBtn, Layout::channelBtn, Layout::deviceBtn })
        EXPECT_GT(qvtest::drawnPixels(grouped, inWindow(header)), 40) << "a header with its title";
    EXPECT_GT(qvtest::drawnPixels(grouped, inWindow(Layout::expandBtn)), 40);
    // Five rows, and below them the table's own background.
    const double rowsBottom = Layout::recordingsTable.origin.y + 5 * RecordingsArtwork::kRowHeight;
    EXPECT_GT(qvtest::drawnPixels(grouped, inWindow({ 60, Layout::recordingsTable.origin.y + 17, 352, 22 })), 50);
    // The strip begins 2 below the fifth row, clear of that row's edge. The same strip is counted
    // again after a group opens, when the added rows must fill it.
    EXPECT_EQ(qvtest::drawnPixels(grouped, inWindow({ 0, rowsBottom + 2, 1024, 20 })), 0);

    tap(*row("Evening News")->outlets()->scheduleGroupBtn());
    auto expanded = render("recordings-tab-expanded.png");
    EXPECT_GT(qvtest::drawnPixels(expanded, inWindow({ 0, rowsBottom + 2, 1024, 20 })), 50) << "the group's rows";
}

TEST_F(RecordingsTabRender, TheIndicatorInTheTablesPlaceWhileADeleteRuns)
{
    addTheRecordings();
    showTheTab();
    // render() moves the clock on by 1, less than this delay of 1.5.
    fake.setDelay("ContentManager/DeleteRecordedAsset", 1.5);  // still running when the picture is taken
    tap(*row("Formula 1: Grand Prix")->outlets()->scheduleActionBtn());
    auto running = render("recordings-tab-deleting.png");
    using Layout = RemoteSchedulerViewLayout;
    EXPECT_GT(qvtest::drawnPixels(running, inWindow(Layout::activityView)), 20) << "the indicator";
    EXPECT_EQ(qvtest::drawnPixels(running, inWindow({ 0, Layout::recordingsTable.origin.y + 2, 400, 50 })), 0)
        << "no rows";
    // Lets the delayed delete finish before the fixture is torn down.
    ASSERT_TRUE(operationDone());
}
