#include <gtest/gtest.h>

#include <memory>

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "platform/Clock.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/livetv/LiveTVController.h"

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
    double buffer;
    std::optional<double> programmeAge;  // seconds since the programme began (negative: still to come)
    double expected;
};

class CatchupStartTest : public testing::TestWithParam<StartCase> { };

TEST_P(CatchupStartTest, StartsAtMostAnHourAndAtMostTheBufferBackNeverAhead)
{
    const auto& c = GetParam();
    platform::ScopedManualClock clock(kNow);
    auto app = std::make_shared<CatchupApp>();
    app->catchup = c.catchup;
    ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
    auto controller = LiveTVController::liveTVController(nullptr, nullptr);
    auto channel = std::make_shared<TVChannelContainerBrowserInfo>();
    channel->setCatchupStreamBuffer(c.buffer);
    std::shared_ptr<EPGProgramBrowserEntryInfo> programme;
    if (c.programmeAge) {
        programme = std::make_shared<EPGProgramBrowserEntryInfo>();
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
