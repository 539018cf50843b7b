/*
 * Tests the parental decision in two ways: as a pure function over a table of inputs, and through
 * a live manager fed by a scripted delegate. The table tests build view models from two small
 * enums and call the static rule with a fixed date. The monitor tests start a manager, move a
 * manual clock forward while pumping the main loop, and count the reports that the delegate has
 * collected. Reports add up over a whole test, so an expected count includes those of the earlier
 * steps.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/ViewModelTestSupport.h"
#include "client/requests/QVContentManager.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "testing/MainLoopPump.h"

namespace {

// Sets the content ID and the get URI: "a1" gives "a1" and "/get/a1". Infos made from different
// ids therefore compare unequal, while two made from the same id compare equal although they are
// separate objects.
std::shared_ptr<AccessInfo> idInfo(const std::string& id)
{
    return AccessInfo::accessInfoWithContentID(id, std::nullopt, "/get/" + id, std::nullopt, std::nullopt);
}

template <class T> std::shared_ptr<T> viewModel(std::shared_ptr<AccessInfo> info)
{
    auto made = std::make_shared<T>();
    made->setAccessInfo(std::move(info));
    return made;
}

template <class T> std::shared_ptr<T> rated(std::shared_ptr<AccessInfo> info, bool restricted)
{
    auto made = viewModel<T>(std::move(info));
    made->setRestricted(restricted);
    return made;
}

// None is a null pointer, whereas Anonymous is a real item whose access info has no field set; the
// rule answers them in opposite ways. The two channel kinds are different view-model classes that
// must both be recognised as channels.
enum class Playable { None, Asset, LineupChannel, GuideChannel, Anonymous };
enum class Parental { None, Unrestricted, Restricted, Trailer };

// The locked flag is passed as mustApplyParentalRestrictions, and allowed is compared with
// contentIsNotRestricted, so true means that the item may be shown.
struct RuleCase {
    const char* name;
    Playable playable;
    Parental parental;
    bool locked;
    bool blockUnrated;
    bool allowed;
    bool channel;
};

std::shared_ptr<BrowserViewModel> makePlayable(Playable kind)
{
    switch (kind) {
    case Playable::None:
        return nullptr;
    case Playable::Asset:
        return viewModel<VODAssetDetailEntryInfo>(idInfo("a1"));
    case Playable::LineupChannel:
        return viewModel<TVChannelLineupBrowserEntryInfo>(idInfo("ch1"));
    case Playable::GuideChannel:
        return viewModel<TVChannelContainerBrowserInfo>(idInfo("ch1"));
    case Playable::Anonymous:
        return viewModel<VODAssetDetailEntryInfo>(std::make_shared<AccessInfo>());
    }
    // Reached only by a value outside the enumerators; without it such a call would run off the
    // end of the function, which is undefined.
    return nullptr;
}

std::shared_ptr<BrowserViewModel> makeParental(Parental kind)
{
    switch (kind) {
    case Parental::None:
        return nullptr;
    case Parental::Unrestricted:
        return rated<EPGProgramBrowserEntryInfo>(idInfo("p1"), false);
    case Parental::Restricted:
        return rated<EPGProgramBrowserEntryInfo>(idInfo("p1"), true);
    case Parental::Trailer:
        // No mark is set here: the trailer brings its own, and the two trailer rows of the table
        // depend on it being restricted.
        return std::make_shared<TrailerAssetDetailEntryInfo>(*fixtures::trailer());
    }
    return nullptr;
}

class ParentalRuleTest : public testing::TestWithParam<RuleCase> { };

TEST_P(ParentalRuleTest, DecidesFromRatingUnratedFlagAndDeviceLock)
{
    const auto& c = GetParam();
    const platform::Date now { 1000 };
    const auto status = ParentalControlManager::calculateParentalStatus(
        makePlayable(c.playable), makeParental(c.parental), c.locked, c.blockUnrated, now);
    EXPECT_EQ(status.contentIsNotRestricted, c.allowed) << c.name;
    EXPECT_EQ(status.isTVChannel, c.channel) << c.name;
    // The due date is the moment of the decision, 1000 here, for allowed and restricted answers
    // alike; a missing playable item gives the distant future instead.
    EXPECT_EQ(status.parentalDueDate, c.playable == Playable::None ? ParentalStatus::distantFuture() : now) << c.name;
}

// Neighbouring rows change one input at a time. An unrated channel is refused with blocking on and
// the device locked, and allowed as soon as either is off. The last row is unlocked and rated as
// allowed, so the missing identifier is the only thing left that can refuse it.
INSTANTIATE_TEST_SUITE_P(Table, ParentalRuleTest,
    testing::Values(RuleCase { "nothing to decide", Playable::None, Parental::None, true, true, true, false },
        RuleCase { "restricted rating, locked", Playable::Asset, Parental::Restricted, true, false, false, false },
        RuleCase { "restricted rating, unlocked", Playable::Asset, Parental::Restricted, false, false, true, false },
        RuleCase { "allowed rating, locked", Playable::Asset, Parental::Unrestricted, true, true, true, false },
        RuleCase {
            "trailer is always marked restricted", Playable::Asset, Parental::Trailer, true, false, false, false },
        RuleCase { "trailer, unlocked", Playable::Asset, Parental::Trailer, false, false, true, false },
        RuleCase {
            "item without parental info, even unlocked", Playable::Asset, Parental::None, false, false, false, false },
        RuleCase {
            "unrated channel, blocked and locked", Playable::LineupChannel, Parental::None, true, true, false, true },
        RuleCase { "unrated channel, not blocked", Playable::LineupChannel, Parental::None, true, false, true, true },
        RuleCase {
            "unrated channel, blocked but unlocked", Playable::GuideChannel, Parental::None, false, true, true, true },
        RuleCase { "guide channel with restricted programme", Playable::GuideChannel, Parental::Restricted, true, false,
            false, true },
        RuleCase { "item with no identifier fails closed", Playable::Anonymous, Parental::Unrestricted, false, false,
            false, false }));

// The application side, scripted: what plays, whether the device is locked, and what it was told.
class FakeParentalDelegate : public ParentalControlDelegate {
public:
    bool mustApplyParentalRestrictions() override { return locked; }
    platform::Date dateToUseForParentalCheck() override { return checkDate; }
    platform::Date epgStartupDate() override { return platform::Date { 0 }; }
    void parentalStatusChangedFor(std::shared_ptr<BrowserViewModel> playable,
        std::shared_ptr<BrowserViewModel> parental, const ParentalStatus& status) override
    {
        // Calling back into the manager from the handler must not deadlock.
        if (manager) manager->getCurrentMonitoredPlayableContent();
        // The report keeps the shared pointers, so the objects handed over stay alive and can
        // later be compared with the originals.
        reports.push_back({ std::move(playable), std::move(parental), status });
    }
    void parentalStatusValidateFailedForContentWithAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, const platform::Error& error) override
    {
        failures.push_back({ std::move(accessInfo), error });
    }
    std::shared_ptr<BrowserViewModel> getCurrentPlayableContentSubjectToParentalMonitor() override { return playing; }

    struct Report {
        std::shared_ptr<BrowserViewModel> playable;
        std::shared_ptr<BrowserViewModel> parental;
        ParentalStatus status;
    };
    // Starts locked, so a test that wants restricted content to pass has to clear this first.
    bool locked = true;
    platform::Date checkDate;
    std::shared_ptr<BrowserViewModel> playing;
    // Assigned after construction, because the manager needs an existing delegate to be created.
    // It is an owning pointer, so it has to be dropped before the manager can be destroyed.
    std::shared_ptr<ParentalControlManager> manager;
    std::vector<Report> reports;
    std::vector<std::pair<std::shared_ptr<AccessInfo>, platform::Error>> failures;
};

class ParentalMonitorTest : public testing::Test {
protected:
    void SetUp() override
    {
        contentManager = QVContentManager::qvContentManagerWithThreadPoolSize(1);
        // The manager takes its delegate as a weak pointer, so this member is what keeps the fake
        // alive during a test.
        delegate = std::make_shared<FakeParentalDelegate>();
        parental = ParentalControlManager::parentalControlManager(contentManager, nullptr, delegate);
        delegate->manager = parental;
        // The channel browser's first reset asks for a check; nothing plays yet.
        qvtest::drainMainLoop();
    }
    void TearDown() override
    {
        // The delegate's owning pointer goes first, so that it does not keep the manager alive
        // after the fixture lets go. The last drain runs work still queued on the main loop before
        // the clock and the delegate are destroyed.
        delegate->manager.reset();
        parental.reset();
        qvtest::drainMainLoop();
    }

    // Declared first, so it is constructed before the other members and destroyed after them; the
    // manual time covers their whole life.
    platform::ScopedManualClock clock;
    std::shared_ptr<QVContentManager> contentManager;
    std::shared_ptr<FakeParentalDelegate> delegate;
    std::shared_ptr<ParentalControlManager> parental;
};

TEST_F(ParentalMonitorTest, RechecksEveryIntervalAndStopsReportingOnceUnlocked)
{
    auto asset = viewModel<VODAssetDetailEntryInfo>(idInfo("a1"));
    auto detail = rated<VODAssetDetailEntryInfo>(idInfo("a1"), true);
    delegate->playing = asset;
    // The detail is marked restricted from the start, so the lock alone decides whether this test
    // sees a report.
    delegate->locked = false;
    parental->startMonitorForPlayableContent(asset, detail, 30);

    qvtest::advanceMainLoop(clock.clock(), 29);
    EXPECT_TRUE(delegate->reports.empty()) << "the first timed check comes one interval after the start";
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_TRUE(delegate->reports.empty()) << "unlocked: allowed, and only restrictions are reported";

    // The device is locked: the lock notification checks at once, and every tick reports again.
    delegate->locked = true;
    // The count is checked without pumping the loop in between, so the check has to run inside
    // this call.
    platform::NotificationCenter::defaultCenter().post(kParentalStatusForDeviceChangedNotification);
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_FALSE(delegate->reports[0].status.contentIsNotRestricted);
    // Identity differs but the fields agree: both sides carry "a1" and "/get/a1", so the access
    // infos compare equal.
    EXPECT_NE(delegate->reports[0].playable, asset) << "the delegate is given copies";
    EXPECT_TRUE(delegate->reports[0].playable->accessInfo()->isEqualToAccessInfo(asset->accessInfo().get()));
    // 60 seconds hold two ticks of 30, which brings the count from 1 to 3.
    qvtest::advanceMainLoop(clock.clock(), 60);
    EXPECT_EQ(delegate->reports.size(), 3u);

    // Unlocking stops the reports.
    delegate->locked = false;
    // Three more ticks fall into these 90 seconds; each one finds the content allowed and stays
    // silent.
    qvtest::advanceMainLoop(clock.clock(), 90);
    EXPECT_EQ(delegate->reports.size(), 3u);
}

TEST_F(ParentalMonitorTest, AnotherItemInThePlayerIsRestrictedAndNothingPlayingStopsTheMonitor)
{
    auto asset = viewModel<VODAssetDetailEntryInfo>(idInfo("a1"));
    delegate->locked = false;
    delegate->playing = asset;
    parental->startMonitorForPlayableContent(asset, rated<VODAssetDetailEntryInfo>(idInfo("a1"), false), 30);
    qvtest::advanceMainLoop(clock.clock(), 30);
    EXPECT_TRUE(delegate->reports.empty());

    // The player switched without a new start: nothing vouches for the new item.
    delegate->playing = viewModel<VODAssetDetailEntryInfo>(idInfo("a2"));
    qvtest::advanceMainLoop(clock.clock(), 30);
    // The monitored item is "a1" and the playing one "a2", so the stored parental information does
    // not apply. The answer is restricted even with the device unlocked, since an on-demand item
    // without such information is refused regardless of the lock.
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_FALSE(delegate->reports[0].status.contentIsNotRestricted);

    // An item without any identifier would "equal" parental info without one: it is restricted.
    auto anonymous = viewModel<VODAssetDetailEntryInfo>(std::make_shared<AccessInfo>());
    delegate->playing = anonymous;
    // Two access infos without fields compare equal, the rating is unrestricted and the device is
    // unlocked; the identifier test is what must refuse the item.
    parental->startMonitorForPlayableContent(
        anonymous, rated<VODAssetDetailEntryInfo>(std::make_shared<AccessInfo>(), false), 30);
    qvtest::advanceMainLoop(clock.clock(), 30);
    // One report for "a2" and one for the anonymous item.
    EXPECT_EQ(delegate->reports.size(), 2u);

    // A tick that finds nothing playing clears the monitored contents and ends the timer.
    delegate->playing.reset();
    qvtest::advanceMainLoop(clock.clock(), 30);
    EXPECT_FALSE(parental->getCurrentMonitoredPlayableContent());
    delegate->playing = asset;
    // Four intervals pass with an item playing that has no parental information any more. A
    // surviving timer would have reported it each time, so an unchanged count shows that it is
    // gone.
    qvtest::advanceMainLoop(clock.clock(), 120);
    EXPECT_EQ(delegate->reports.size(), 2u) << "the timer stopped with the monitor";
}

TEST_F(ParentalMonitorTest, NewLoginClearsTheMonitoredContentsButKeepsTheTimer)
{
    auto asset = viewModel<VODAssetDetailEntryInfo>(idInfo("a1"));
    delegate->locked = false;
    delegate->playing = asset;
    parental->startMonitorForPlayableContent(asset, rated<VODAssetDetailEntryInfo>(idInfo("a1"), false), 30);
    // The new flag does not influence the counts below, because it concerns channels and the
    // playing item is an on-demand asset.
    parental->updateLoginEntry(nullptr, true);
    EXPECT_FALSE(parental->getCurrentMonitoredParentalContent());
    EXPECT_TRUE(parental->blockUnrated());
    // The channel browser's reset (new login) asks for a check at once; the timer goes on too.
    qvtest::drainMainLoop();
    ASSERT_EQ(delegate->reports.size(), 1u) << "the still playing item has no parental information now";
    EXPECT_FALSE(delegate->reports[0].status.contentIsNotRestricted);
    // One interval after the start the original timer fires and adds the second report, although
    // the monitored contents were cleared.
    qvtest::advanceMainLoop(clock.clock(), 30);
    EXPECT_EQ(delegate->reports.size(), 2u);
}

TEST_F(ParentalMonitorTest, IntervalZeroStartsNoTimerAndStopsNone)
{
    auto asset = viewModel<VODAssetDetailEntryInfo>(idInfo("a1"));
    delegate->playing = asset;
    // The item is marked restricted and the device is locked by default, so even a single check
    // would leave a report.
    parental->startMonitorForPlayableContent(asset, rated<VODAssetDetailEntryInfo>(idInfo("a1"), true), 0);
    qvtest::advanceMainLoop(clock.clock(), 300);
    EXPECT_TRUE(delegate->reports.empty());

    parental->startMonitorForPlayableContent(asset, rated<VODAssetDetailEntryInfo>(idInfo("a1"), true), 30);
    // Interval 0 replaces the contents and leaves the 30 second timer running, so one tick and one
    // report follow.
    parental->startMonitorForPlayableContent(asset, rated<VODAssetDetailEntryInfo>(idInfo("a1"), true), 0);
    qvtest::advanceMainLoop(clock.clock(), 30);
    EXPECT_EQ(delegate->reports.size(), 1u) << "the running timer is kept";
}

TEST_F(ParentalMonitorTest, IsContentRestrictedReadsTheMarkAndTheLock)
{
    auto restricted = rated<VODAssetDetailEntryInfo>(idInfo("a1"), true);
    delegate->locked = true;
    // No monitoring has been started: the one-argument form answers from the mark of the given
    // information and the delegate's current lock state.
    EXPECT_TRUE(parental->isContentRestricted(restricted));
    EXPECT_FALSE(parental->isContentRestricted(rated<VODAssetDetailEntryInfo>(idInfo("a1"), false)));
    delegate->locked = false;
    EXPECT_FALSE(parental->isContentRestricted(restricted));
    // Still unlocked, but the form with two arguments gets no parental information for an
    // on-demand item, which is restricted whatever the lock says.
    EXPECT_TRUE(parental->isContentRestricted(viewModel<VODAssetDetailEntryInfo>(idInfo("a1")), nullptr));
}

}  // namespace
