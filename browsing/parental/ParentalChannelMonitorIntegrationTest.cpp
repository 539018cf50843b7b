#include <gtest/gtest.h>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "platform/Clock.h"
#include "testing/MainLoopPump.h"

using namespace browsertest;

namespace {

// The application side: what plays, the moment watched in the stream and the device lock.
class ChannelParentalDelegate : public ParentalControlDelegate {
public:
    bool mustApplyParentalRestrictions() override { return locked; }
    platform::Date dateToUseForParentalCheck() override { return checkDate; }
    platform::Date epgStartupDate() override { return guideStart; }
    void parentalStatusChangedFor(std::shared_ptr<BrowserViewModel> playable,
        std::shared_ptr<BrowserViewModel> parental, const ParentalStatus& status) override
    {
        reports.push_back({ std::move(playable), std::move(parental), status });
    }
    void parentalStatusValidateFailedForContentWithAccessInfo(
        std::shared_ptr<AccessInfo>, const platform::Error&) override
    {
        ++failures;
    }
    std::shared_ptr<BrowserViewModel> getCurrentPlayableContentSubjectToParentalMonitor() override { return playing; }

    struct Report {
        std::shared_ptr<BrowserViewModel> playable;
        std::shared_ptr<BrowserViewModel> parental;
        ParentalStatus status;
    };
    // Touched on the main thread only (checks run there).
    bool locked = true;
    platform::Date guideStart;
    platform::Date checkDate;
    std::shared_ptr<BrowserViewModel> playing;
    std::vector<Report> reports;
    int failures = 0;
};

bool isRestricted(const qvtest::FakeItem& programme)
{
    return programme.fieldsXml.find("<restricted>true</restricted>") != std::string::npos;
}

class ParentalChannelMonitorTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        const auto& sizes = office->catalogue().sizes();
        slot = 86400.0 / sizes.programmesPerDay;
        delegate = std::make_shared<ChannelParentalDelegate>();
        delegate->guideStart = platform::Date { double(sizes.guideStart) };
        parental = ParentalControlManager::parentalControlManager(manager, login, delegate);
        parental->updateLoginEntry(login, false);
        qvtest::drainMainLoop();
    }
    void TearDown() override
    {
        parental.reset();
        qvtest::drainMainLoop();
        BrowserFixture::TearDown();
    }
    platform::Date startOf(int index) const
    {
        return platform::Date { delegate->guideStart.secondsSince1970 + index * slot };
    }
    std::shared_ptr<BrowserViewModel> channelViewModel(int channel) const
    {
        auto viewModel = std::make_shared<TVChannelLineupBrowserEntryInfo>();
        viewModel->setAccessInfo(accessInfoOf(office->catalogue().channels().at(channel)));
        return viewModel;
    }
    bool waitForReports(size_t count)
    {
        return qvtest::runMainLoopUntil([&] { return delegate->reports.size() >= count; });
    }

    platform::ScopedManualClock clock;
    double slot = 0;
    std::shared_ptr<ChannelParentalDelegate> delegate;
    std::shared_ptr<ParentalControlManager> parental;
};

TEST_F(ParentalChannelMonitorTest, ARestrictedProgrammeStartingMidPlaybackIsReported)
{
    // A channel whose guide has an allowed programme followed by a restricted one within the first
    // page, and a restricted one beyond it.
    const auto& catalogue = office->catalogue();
    int channel = -1, allowed = -1, restricted = -1, late = -1;
    for (int c = 0; c < catalogue.sizes().channels && channel < 0; ++c) {
        int a = -1, r = -1, l = -1;
        for (int s = 0; s + 1 < 40 && r < 0; ++s)
            if (!isRestricted(catalogue.programme(c, s)) && isRestricted(catalogue.programme(c, s + 1))) {
                a = s;
                r = s + 1;
            }
        for (int s = 110; s < catalogue.programmeCount() && l < 0; ++s)
            if (isRestricted(catalogue.programme(c, s))) l = s;
        if (r >= 0 && l >= 0) {
            channel = c;
            allowed = a;
            restricted = r;
            late = l;
        }
    }
    ASSERT_GE(channel, 0) << "the catalogue has no suitable channel";

    auto playing = channelViewModel(channel);
    delegate->playing = playing;
    delegate->checkDate = platform::Date { startOf(allowed).secondsSince1970 + 60 };
    parental->startMonitorForPlayableContent(playing, nullptr, 30);
    EXPECT_TRUE(parental->monitoringTVChannel());

    // The first page of the guide runs a check: a channel's status is reported either way.
    ASSERT_TRUE(waitForReports(1));
    EXPECT_TRUE(delegate->reports.back().status.contentIsNotRestricted);
    EXPECT_TRUE(delegate->reports.back().status.isTVChannel);

    // Playback reaches the restricted programme: the next tick reports it.
    delegate->checkDate = platform::Date { startOf(restricted).secondsSince1970 + 60 };
    const size_t before = delegate->reports.size();
    qvtest::advanceMainLoop(clock.clock(), 30);
    ASSERT_GT(delegate->reports.size(), before);
    const auto& report = delegate->reports.back();
    EXPECT_FALSE(report.status.contentIsNotRestricted);
    ASSERT_TRUE(report.parental);
    EXPECT_TRUE(report.parental->accessInfo()->isEqualToAccessInfo(
        accessInfoOf(catalogue.programme(channel, restricted)).get()));

    // Long playback past the loaded pages: the programmes up to the check date are fetched and
    // the check runs again when they arrive.
    delegate->checkDate = platform::Date { startOf(late).secondsSince1970 + 60 };
    const size_t reportsBefore = delegate->reports.size();
    qvtest::advanceMainLoop(clock.clock(), 30);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        return delegate->reports.size() > reportsBefore && delegate->reports.back().parental
            && delegate->reports.back().parental->accessInfo()->isEqualToAccessInfo(
                accessInfoOf(catalogue.programme(channel, late)).get());
    }));
    EXPECT_FALSE(delegate->reports.back().status.contentIsNotRestricted);
    // The page holding the late programme was fetched, whether the guide's own paging asked for it
    // before the check date moved or the check did.
    EXPECT_GE(requestsEndingWith(catalogue.channels().at(channel).browseURI).size(), size_t(late / 100 + 1));

    // Unlocked: the channel is reported as allowed again.
    delegate->locked = false;
    qvtest::advanceMainLoop(clock.clock(), 30);
    EXPECT_TRUE(delegate->reports.back().status.contentIsNotRestricted);
    EXPECT_EQ(delegate->failures, 0);
}

TEST_F(ParentalChannelMonitorTest, AnotherItemInThePlayerIsJudgedNotIgnored)
{
    auto playing = channelViewModel(0);
    delegate->playing = playing;
    delegate->locked = false;
    delegate->checkDate = platform::Date { startOf(1).secondsSince1970 };
    parental->startMonitorForPlayableContent(playing, nullptr, 30);
    ASSERT_TRUE(waitForReports(1));

    // The player moved to another channel without a new start of the monitor.
    delegate->playing = channelViewModel(1);
    const size_t before = delegate->reports.size();
    qvtest::advanceMainLoop(clock.clock(), 30);
    ASSERT_GT(delegate->reports.size(), before);
    EXPECT_FALSE(delegate->reports.back().status.contentIsNotRestricted)
        << "nothing vouches for the item now playing, even unlocked";
}

}  // namespace
