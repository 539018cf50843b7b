/*
 * Checks the controller without a line-up: first how far back a channel's playback starts, then
 * the layout of an empty guide. The start position is tested as a table, one StartCase per rule,
 * against a fixed clock. In both parts the application delegate is set before the controller is
 * created, and the controller is uninitialized at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "platform/Clock.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/livetv/LiveTVController.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"

namespace {

constexpr double kNow = 1767300000;

// An application with catch-up on or off.
class CatchupApp : public qvtest::ScreenAppDelegate {
public:
    bool catchup = true;
    bool featureCatchupTVIsOn() override { return catchup; }
};

struct StartCase {
    const char* name;
    bool catchup;
    // How many seconds of the channel's stream can be played back; 0 means none.
    double buffer;
    std::optional<double> programmeAge;  // seconds since the programme began (negative: still to come)
    // Seconds relative to the live position, so 0 is live and -600 is ten minutes back.
    double expected;
};

class CatchupStartTest : public testing::TestWithParam<StartCase> { };

// The result is minus the smallest of 3600, the buffer and the programme's age, and never above 0.
// With a buffer of 7200, an age of 5400 gives -3600 and an age of 1200 gives -1200; with a buffer
// of 600 the same age gives -600.
TEST_P(CatchupStartTest, StartsAtMostAnHourAndAtMostTheBufferBackNeverAhead)
{
    const auto& c = GetParam();
    platform::ScopedManualClock clock(kNow);
    auto app = std::make_shared<CatchupApp>();
    app->catchup = c.catchup;
    // The application holds the delegate weakly, so the local shared pointer must live until the
    // end of the test.
    ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
    auto controller = LiveTVController::liveTVController(nullptr, nullptr);
    auto channel = std::make_shared<TVChannelContainerBrowserInfo>();
    channel->setCatchupStreamBuffer(c.buffer);
    std::shared_ptr<EPGProgramBrowserEntryInfo> programme;
    if (c.programmeAge) {
        programme = std::make_shared<EPGProgramBrowserEntryInfo>();
        // A negative age puts the start after the clock's time: -900 is a programme that begins in
        // a quarter of an hour.
        programme->setStartDate(platform::Date { kNow - *c.programmeAge });
    }
    EXPECT_EQ(controller->calculateStartupPositionForChannel(channel, programme), c.expected) << c.name;
    controller->uninitializeController();
}

INSTANTIATE_TEST_SUITE_P(Table, CatchupStartTest,
    testing::Values(StartCase { "an hour at most", true, 7200, 5400, -3600 },
        StartCase { "the programme's age", true, 7200, 1200, -1200 },
        StartCase { "the buffer at most", true, 600, 1200, -600 },
        StartCase { "a programme still to come", true, 7200, -900, 0 },
        StartCase { "no programme", true, 7200, std::nullopt, 0 }, StartCase { "no buffer", true, 0, 1200, 0 },
        StartCase { "catch-up off", false, 7200, 1200, 0 }));

}  // namespace

namespace {

class LiveTVControllerLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        app = qvtest::ScreenAppDelegate::make();
        controller = LiveTVController::liveTVController(nullptr, nullptr);
        controller->viewDidLoad();
    }
    void TearDown() override { controller->uninitializeController(); }

    // Declared first, so the manual time is in force before SetUp creates the controller and is
    // given back after the controller member is gone.
    platform::ScopedManualClock clock { kNow };
    std::shared_ptr<qvtest::ScreenAppDelegate> app;
    std::shared_ptr<LiveTVController> controller;
};

}  // namespace

TEST_F(LiveTVControllerLayoutTest, WithoutALineUpTheGuideShowsTheRulerAndTheDaysAndNoRows)
{
    const auto& g = controller->guideOutlets();
    EXPECT_EQ(g.timelineSV->subviews().size(), 2u * LiveTVGuideGeometry::kSlotCount) << "slots and dividers";
    // Fourteen days of 86400 seconds at 0.1 points a second make 120960 points.
    EXPECT_EQ(g.timelineSV->contentSize(), (ui::Size { 120960, 60 }));
    EXPECT_EQ(g.epgSV->contentSize().height, 0);
    EXPECT_EQ(g.channelsSV->contentSize().height, 0);
    EXPECT_TRUE(g.channelsSV->subviews().empty());
    EXPECT_EQ(controller->geometry().visibleChannelsRange(), (GuideRowRange { 0, 0 }));
    EXPECT_EQ(g.epgSV->contentOffset().x, LiveTVGuideGeometry::kInitialXoffset);
    EXPECT_EQ(controller->daysSlider()->superview(), g.quickDateView.get());
    EXPECT_EQ(controller->numberOfCellsForEasyTableView(*controller->daysSlider()), 14u);
    EXPECT_EQ(controller->daysSlider()->frame().maxX(), g.quickDateView->bounds().maxX())
        << "the slider ends before the full-screen toggle";
}

TEST_F(LiveTVControllerLayoutTest, WithoutPlaybackTheGridTakesThePlaybackAreasHeight)
{
    const auto& g = controller->guideOutlets();
    const double before = g.epgSV->frame().height();
    controller->disablePlayback();
    // The grid and the channel column must grow by the same amount, or their rows would no longer
    // scroll in step; the ruler keeps its height.
    EXPECT_EQ(g.epgSV->frame().height(), before + ScreenController::kPlaybackAreaHeight);
    EXPECT_EQ(g.channelsSV->frame().height(), before + ScreenController::kPlaybackAreaHeight);
    EXPECT_EQ(g.timelineSV->frame().height(), LiveTVViewLayout::kRulerHeight);
    controller->refreshUIForNewSVPositions(true);
    // The length comes from the height of the view alone, not from the number of channels, which
    // is why it is 11 even with no line-up.
    EXPECT_EQ(controller->geometry().visibleChannelsRange().length, 11) << "561 points of rows, plus two";
    EXPECT_TRUE(g.channelsSV->subviews().empty()) << "no line-up, no cells";
}
