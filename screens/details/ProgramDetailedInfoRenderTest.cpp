/*
 * Draws the popover in its dialog states and while it waits, writes each picture to a PNG and
 * checks that enough pixels were drawn in the expected region. The pixel counts are lower bounds,
 * so they catch an empty area but not a wrong layout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "screens/common/TabScreenRenderTestSupport.h"
#include "screens/details/ProgramDetailTestSupport.h"
#include "shell/EasyTableView.h"
#include "ui/Button.h"
#include "ui/Renderer.h"

using namespace programdetailtest;

namespace {

class ProgramDetailRender : public ProgramDetailFixture {
public:
    // Lets the main loop move on and lays the window out first, so pending changes are in the
    // picture.
    graphics::Image render(const std::string& fileName)
    {
        qvtest::advanceMainLoop(clock.clock(), 1);
        window->layoutIfNeeded();
        return qvtest::writeScreenPNG(*window, fileName);
    }
    // Must equal the frame that open() gives the popover's view.
    ui::Rect popoverFrame() const { return ui::Rect(212, 200, 600, 370); }
    void tapRecord() { popover->recordNowButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside); }
};

TEST_F(ProgramDetailRender, TheThreeDialogStates)
{
    // Stored before the login, so the first refresh already finds the programme marked and the
    // first tap leads to its schedules.
    storeTask("51", true, false);
    startScheduler();
    open();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        auto d = popover->programDetailInfo();
        return d && d->posterImage();
    }));
    popover->remoteScheduleContentIsUpdated();  // the detail with its poster
    auto image = render("programme-popover-details.png");
    EXPECT_GT(qvtest::drawnPixels(image, popoverFrame()), 2000);

    tapRecord();
    ASSERT_EQ(popover->dialogState(), 1);
    image = render("programme-popover-schedules.png");
    EXPECT_GT(qvtest::drawnPixels(image, ui::Rect(380, 214, 412, 200)), 500) << "the series and its occurrences";

    // Without recordings: the create state with the recorder strip, the living room picked.
    tapRecord();
    ASSERT_EQ(popover->dialogState(), 0);
    // Deleting the series unmarks the programme, so the next tap moves from state 0 to 2 instead
    // of to 1.
    popover->requestDeleteOfSeriesTask(popover->allRSTasks()->front());
    ASSERT_TRUE(settle([&] { return !popover->currentRSTask() && app->scheduler->backgroundStepsInFlight() == 0; }));
    tapRecord();
    ASSERT_EQ(popover->dialogState(), 2);
    window->layoutIfNeeded();
    // Index 0 is the running living-room recorder, so the selection also enables creating.
    popover->devicesEasyTableView()->selectCellAtIndex(0, false);
    image = render("programme-popover-create.png");
    EXPECT_GT(qvtest::drawnPixels(image, ui::Rect(380, 364, 412, 130)), 300) << "the recorder tiles";
}

TEST_F(ProgramDetailRender, TheWholeHomeRecorderAndTheWaitingSpinner)
{
    startScheduler(true);
    open();
    // The poster comes with a second report of the detail, which would show the content again.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        auto d = popover->programDetailInfo();
        return d && d->posterImage();
    }));
    tapRecord();
    auto image = render("programme-popover-create-whole-home.png");
    EXPECT_GT(qvtest::drawnPixels(image, popoverFrame()), 2000);
    // The delay keeps the request open long enough for the waiting picture to be taken.
    recorder.setDelay("ScheduleManager/CreateRecordSchedule", 0.5);
    popover->createSingleRecording()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_TRUE(popover->currentRSTask());
    EXPECT_TRUE(popover->detailsView()->isHidden());
    render("programme-popover-waiting.png");
    // Lets the delayed request end before teardown begins.
    ASSERT_TRUE(settle([&] { return !popover->currentRSTask() && app->scheduler->backgroundStepsInFlight() == 0; }));
}

}  // namespace
