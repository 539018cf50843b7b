/*
 * Drives the composite browsers against a fake back office and checks what they report, in which
 * order, and which requests they cause. One recorder implements the delegate interfaces and turns
 * each callback into an event in a single list, so tests of different composites share the same
 * waiting helpers. A test initializes a composite with the recorder, hands it the login and waits
 * for the first reports. It then takes the list's length as a mark, acts, and looks at the events
 * from that mark on. Reports may come from worker threads, so the list is read under the waiter's
 * lock.
 */
#include <gtest/gtest.h>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/composites/OnDemandRootWithCategoryBrowser.h"
#include "browsing/composites/TVChannelLineupWithEPGBrowser.h"
#include "browsing/composites/TVChannelWithEPGProgramInAir.h"
#include "browsing/composites/UnifiedRootWithContainersBrowser.h"
#include "browsing/composites/VODBundleBrowserWithPlayback.h"
#include "browsing/composites/VODCategoryWithSubCategoryBrowser.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "platform/Clock.h"

using namespace browsertest;

namespace {

// One report of a composite: which callback, the child index (-1: none), what it carried, and
// whether it arrived on the caller's thread.
struct CompositeEvent {
    std::string kind;
    int32_t index = -1;
    // Null has a meaning of its own: a "guide" or "child" event without info is the reset of that
    // child, and one with info is its content.
    std::shared_ptr<ContentContainerBrowserInfo> info;
    std::shared_ptr<ContentContainerBrowserEntryInfo> entry;
    std::shared_ptr<DetailEntryInfo> detail;
    // Set for "error" events and for a "purchase" that failed; a "purchase" with no value here
    // succeeded.
    std::optional<platform::Error> error;
    // Evaluated when the event is built, and each callback builds its event in place, so this is
    // the reporting thread. Copies keep the id, so a snapshot read on the test thread still tells
    // where the report came from.
    std::thread::id thread = std::this_thread::get_id();
};

// The delegate of every composite; records what it is told.
class CompositeRecorder : public TVChannelLineupWithEPGBrowserDelegate,
                          public TVChannelWithEPGProgramInAirDelegate,
                          public VODCategoryWithSubCategoryBrowserDelegate,
                          public VODBundleBrowserWithPlaybackDelegate,
                          public OnDemandRootWithCategoryBrowserDelegate,
                          public UnifiedRootWithContainersBrowserDelegate {
public:
    // Takes the event by value and moves it in, so the lock is held only for the append. The inner
    // scope releases the lock before the notification, so a woken waiter does not run into a lock
    // still held here.
    void add(CompositeEvent event)
    {
        {
            std::lock_guard guard(waiter.lock);
            events.push_back(std::move(event));
        }
        waiter.notify();
    }
    // Returns a copy, so a test can index and loop over it while workers go on appending. The copy
    // is shallow: its events point to the same info and entry objects as the originals.
    std::vector<CompositeEvent> snapshot()
    {
        std::lock_guard guard(waiter.lock);
        return events;
    }
    // The usual mark: events are only appended, so the value returned here is the index the next
    // report will get. Taken just before an action, it separates the reports that follow from the
    // older ones.
    size_t count()
    {
        std::lock_guard guard(waiter.lock);
        return events.size();
    }
    // Returns a copy of the first match at or after index from, or nullopt when the time runs out.
    // Events already recorded count as well: with the default from of 0 an old report satisfies
    // the wait at once, so pass a mark when only a new one will do.
    std::optional<CompositeEvent> waitFor(
        const std::function<bool(const CompositeEvent&)>& test, size_t from = 0, double seconds = 10)
    {
        std::optional<CompositeEvent> found;
        waiter.waitFor(
            [&] {
                // Scans from the start index again on each look, and takes no guard of its own: it
                // relies on the waiter to run it with the lock held.
                for (size_t i = from; i < events.size(); ++i)
                    if (test(events[i])) {
                        found = events[i];
                        return true;
                    }
                return false;
            },
            seconds);
        return found;
    }

    // Waits until the condition holds, looking at it again after every report. The condition is
    // read without the recorder's lock: it may call into a composite, which may be reporting.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 10)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so it is looked at once even with a timeout
        // of zero. The deadline is looked at only between waits, so the call may overrun it by
        // about one 0.2 second wait plus the time the condition takes.
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            // A report that lands between the failed condition and this count is already included
            // in seen and will not wake the wait below. The 0.2 second limit bounds that delay,
            // and also covers conditions that change without a report.
            const size_t seen = count();
            waiter.waitFor([&] { return events.size() != seen; }, 0.2);
        }
        return true;
    }

    // Line-up with guide.
    void tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(
        TVChannelLineupWithEPGBrowser&, std::shared_ptr<ContentContainerBrowserInfo> lineup) override
    {
        // The events are filled by position, and members left out keep their defaults: no entry,
        // no detail, no error, and the current thread.
        add({ "lineup", -1, lineup });
    }
    void tvChannelLineupWithEPGBrowserChannelIsUpdated(
        TVChannelLineupWithEPGBrowser&, std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel) override
    {
        // The channel travels as the entry and the index stays -1; read the position from the
        // entry itself.
        add({ "channel", -1, nullptr, channel });
    }
    void tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(TVChannelLineupWithEPGBrowser&,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
        std::shared_ptr<ContentContainerBrowserInfo> guide) override
    {
        // Carries both the guide and its channel, so a test can tell whose guide it is even when
        // the guide is null. The index falls back to -1 if no channel is passed.
        add({ "guide", channel ? channel->index() : -1, guide, channel });
    }
    void tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(TVChannelLineupWithEPGBrowser&,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
        std::shared_ptr<ContentContainerBrowserEntryInfo> programme) override
    {
        // Here the entry is the programme, unlike in "guide" events, so the channel is known only
        // by the index.
        add({ "programme", channel ? channel->index() : -1, nullptr, programme });
    }
    void tvChannelLineupWithEPGBrowserRequestPresentError(
        TVChannelLineupWithEPGBrowser&, const platform::Error& error) override
    {
        // The three null pointers only fill the places before the error, which is the sixth
        // member.
        add({ "error", -1, nullptr, nullptr, nullptr, error });
    }

    // Channel with programme on air.
    void tvChannelWithEPGProgramInAirChannelEntryIsUpdated(
        TVChannelWithEPGProgramInAir&, std::shared_ptr<ContentContainerBrowserInfo> channel) override
    {
        // The same kind as the line-up's channel report, but the channel is in info here and in
        // entry there. The two do not mix, because a test has one composite and its own recorder.
        add({ "channel", -1, channel });
    }
    void tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(
        TVChannelWithEPGProgramInAir&, std::shared_ptr<DetailEntryInfo> programme) override
    {
        add({ "details", -1, nullptr, nullptr, programme });
    }
    void tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(
        TVChannelWithEPGProgramInAir&, std::shared_ptr<ContentContainerBrowserInfo> channel) override
    {
        add({ "noProgramme", -1, channel });
    }
    void tvChannelWithEPGProgramInAirRequestPresentError(
        TVChannelWithEPGProgramInAir&, const platform::Error& error) override
    {
        add({ "error", -1, nullptr, nullptr, nullptr, error });
    }

    // Category with sub-categories.
    void vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(
        VODCategoryWithSubCategoryBrowser&, std::shared_ptr<ContentContainerBrowserInfo> category) override
    {
        // The category, on-demand and unified composites share the kinds "root", "rootEntry",
        // "child" and "childEntry", so closedInfo and the predicates in the tests read the same
        // for all three.
        add({ "root", -1, category });
    }
    void vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(
        VODCategoryWithSubCategoryBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        add({ "rootEntry", -1, nullptr, entry });
    }
    void vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(
        VODCategoryWithSubCategoryBrowser&, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info) override
    {
        add({ "child", index, info });
    }
    void vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(VODCategoryWithSubCategoryBrowser&,
        int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        add({ "childEntry", index, nullptr, entry });
    }
    void vodCategoryWithSubCategoryBrowserRequestPresentError(
        VODCategoryWithSubCategoryBrowser&, const platform::Error& error) override
    {
        add({ "error", -1, nullptr, nullptr, nullptr, error });
    }

    // Bundle with playback.
    void vodBundleBrowserWithPlaybackInfoIsUpdated(
        VODBundleBrowserWithPlayback&, std::shared_ptr<ContentContainerBrowserInfo> bundle) override
    {
        add({ "bundle", -1, bundle });
    }
    void vodBundleBrowserWithPlaybackEntryIsUpdated(
        VODBundleBrowserWithPlayback&, std::shared_ptr<ContentContainerBrowserEntryInfo> asset) override
    {
        add({ "asset", -1, nullptr, asset });
    }
    void vodBundleBrowserWithPlaybackRequestPresentError(
        VODBundleBrowserWithPlayback&, const platform::Error& error) override
    {
        add({ "error", -1, nullptr, nullptr, nullptr, error });
    }
    void vodBundleBrowserWithPlaybackPurchaseResult(VODBundleBrowserWithPlayback&,
        std::shared_ptr<ContentContainerBrowserInfo> bundle, const std::optional<platform::Error>& error) override
    {
        // Has its own kind even when it failed, so waiting for the outcome of a purchase needs no
        // look at "error" events.
        add({ "purchase", -1, bundle, nullptr, nullptr, error });
    }
    void vodBundleBrowserWithPlaybackPlayableEntryIsUpdated(
        VODBundleBrowserWithPlayback&, std::shared_ptr<DetailEntryInfo> asset) override
    {
        // Shares "details" with the programme on air: in both cases detail holds the one item the
        // composite follows, or null.
        add({ "details", -1, nullptr, nullptr, asset });
    }

    // On-demand root.
    void onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(
        OnDemandRootWithCategoryBrowser&, std::shared_ptr<ContentContainerBrowserInfo> root) override
    {
        add({ "root", -1, root });
    }
    void onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(
        OnDemandRootWithCategoryBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        add({ "rootEntry", -1, nullptr, entry });
    }
    void onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(
        OnDemandRootWithCategoryBrowser&, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info) override
    {
        add({ "child", index, info });
    }
    void onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(OnDemandRootWithCategoryBrowser&,
        int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        add({ "childEntry", index, nullptr, entry });
    }
    void onDemandRootWithCategoryBrowserRequestPresentError(
        OnDemandRootWithCategoryBrowser&, const platform::Error& error) override
    {
        add({ "error", -1, nullptr, nullptr, nullptr, error });
    }

    // Unified root.
    void unifiedRootWithContainersBrowserUnifiedRootContainerIsUpdated(
        UnifiedRootWithContainersBrowser&, std::shared_ptr<ContentContainerBrowserInfo> root) override
    {
        add({ "root", -1, root });
    }
    void unifiedRootWithContainersBrowserContainerInRootIsUpdated(
        UnifiedRootWithContainersBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        add({ "rootEntry", -1, nullptr, entry });
    }
    void unifiedRootWithContainersBrowserContainerAtIndexInfoIsUpdated(
        UnifiedRootWithContainersBrowser&, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info) override
    {
        add({ "child", index, info });
    }
    void unifiedRootWithContainersBrowserContainerAtIndexEntryInfoIsUpdated(UnifiedRootWithContainersBrowser&,
        int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        add({ "childEntry", index, nullptr, entry });
    }
    void unifiedRootWithContainersBrowserRequestPresentError(
        UnifiedRootWithContainersBrowser&, const platform::Error& error) override
    {
        add({ "error", -1, nullptr, nullptr, nullptr, error });
    }

    Waiter waiter;
    std::vector<CompositeEvent> events;  // guarded by waiter.lock
};

// True for a report of the given kind whose container is fully paged and has at least one object.
// An empty container does not count, so waiting for this on one runs into the timeout. The null
// check comes first because resets are reported without info.
bool closedInfo(const CompositeEvent& e, const std::string& kind)
{
    return e.kind == kind && e.info && !e.info->mayHaveMoreEntries() && e.info->currentObjectsIntoContainer() > 0;
}

// Adds a fresh recorder to the back office, manager and login the tests use from the base fixture.
// GoogleTest builds a new fixture object for each test, so marks and events do not carry over from
// one test to the next.
class CompositeFixture : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        recorder = std::make_shared<CompositeRecorder>();
    }
    std::shared_ptr<CompositeRecorder> recorder;
};

// ---- Line-up with guide.

class CompositeLineupTest : public CompositeFixture { };

// Checks laziness in three steps: after the whole line-up is in, each channel has a browser but no
// schedule request was made; the first access to channel 3 resets and fetches that channel alone;
// a second access finds the programmes and causes no new reset.
TEST_F(CompositeLineupTest, ChannelsGetAGuideBrowserEachThatFetchesOnlyOnFirstAccess)
{
    const auto live = office->catalogue().liveRoot();
    const int channels = office->catalogue().sizes().channels;
    const auto& sizes = office->catalogue().sizes();
    auto composite = TVChannelLineupWithEPGBrowser::tvChannelLineupWithEPGBrowser(manager);
    composite->defineEPGStartDate(platform::Date { double(sizes.guideStart) }, std::nullopt);
    composite->initializeBrowser(recorder, accessInfoOf(live), live.title);
    composite->updateLoginEntry(login);
    ASSERT_TRUE(recorder->waitFor([](const CompositeEvent& e) { return closedInfo(e, "lineup"); }));
    EXPECT_EQ(composite->countOfChannelBrowsers(), channels);
    EXPECT_TRUE(requestsEndingWith("/schedule").empty()) << "no guide is fetched before its channel is asked for";
    // Indices run from 0 to channels - 1, so -1 and channels are the nearest values outside. The
    // getters answer them with null, and the index lookup below answers a bad channel with -1.
    EXPECT_FALSE(composite->getTVChannelExtendedInfoForChannelAtIndex(-1));
    EXPECT_FALSE(composite->getTVChannelExtendedInfoForChannelAtIndex(channels));
    EXPECT_FALSE(composite->getEPGProgramAtIndex(0, channels));
    EXPECT_EQ(composite->getEPGProgramIndexWithAccessInfo(accessInfoOf(live), -1), -1);

    // The first access resets channel 3's browser: its report goes out before the getter returns.
    const size_t before = recorder->count();
    const platform::Date from { double(sizes.guideStart) };
    // The result is not used: this call is made for its side effect, the start of channel 3's
    // fetch. The span is 7200 seconds, two hours from the start of the guide.
    composite->getEPGProgramsForChannelAtIndex(3, from, platform::Date { from.secondsSince1970 + 7200 });
    auto events = recorder->snapshot();
    // Must be an ASSERT, since events[before] below would read past the end if nothing had been
    // reported.
    ASSERT_GT(events.size(), before);
    EXPECT_EQ(events[before].kind, "guide");
    EXPECT_EQ(events[before].index, 3);
    EXPECT_FALSE(events[before].info);
    // Equal ids show that the reset was reported inside the getter call, on the test's own thread,
    // and not later by a worker.
    EXPECT_EQ(events[before].thread, std::this_thread::get_id());
    auto guide = recorder->waitFor([](const CompositeEvent& e) {
        return e.kind == "guide" && e.index == 3 && e.info && e.info->currentObjectsIntoContainer() > 0;
    });
    ASSERT_TRUE(guide);
    const auto channel3 = office->catalogue().channels().at(3);
    EXPECT_EQ(guide->entry->title(), channel3.title) << "the report names the channel";
    EXPECT_FALSE(requestsEndingWith(channel3.browseURI).empty());
    // Channel 4 was not asked for, so its guide must not have been requested along with its
    // neighbour's.
    EXPECT_TRUE(requestsEndingWith(office->catalogue().channels().at(4).browseURI).empty());

    // A second access does not reset it again.
    const size_t settled = recorder->count();
    auto frame = composite->getEPGProgramsForChannelAtIndex(3, from, platform::Date { from.secondsSince1970 + 7200 });
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->epgPrograms().empty());
    auto after = recorder->snapshot();
    // Starts at settled, so the one expected reset from the first access is not counted again.
    for (size_t i = settled; i < after.size(); ++i)
        EXPECT_FALSE(after[i].kind == "guide" && !after[i].info) << "channel reset twice";
}

// Shows two ways to lose the children, a new target and a null login, and that children made after
// a new target start unfetched again. The duplicate registration at the start is checked on the
// way.
TEST_F(CompositeLineupTest, ReTargetingAndLoginNoneDropEveryChild)
{
    const auto live = office->catalogue().liveRoot();
    auto composite = TVChannelLineupWithEPGBrowser::tvChannelLineupWithEPGBrowser(manager);
    composite->initializeBrowser(recorder, accessInfoOf(live), live.title);
    composite->registerAsDelegate(recorder);  // twice: every report twice
    composite->updateLoginEntry(login);
    ASSERT_TRUE(recorder->waitFor([](const CompositeEvent& e) { return closedInfo(e, "lineup"); }));
    ASSERT_GT(composite->countOfChannelBrowsers(), 0);
    composite->getTVChannelExtendedInfoForChannelAtIndex(0);
    size_t resets = 0;
    // Each matching event adds one, so the single reset of channel 0 gives 2 when it is delivered
    // to both registrations.
    for (const auto& e : recorder->snapshot())
        resets += e.kind == "guide" && e.index == 0 && !e.info;
    EXPECT_EQ(resets, 2u) << "a delegate registered twice is told twice";
    // The recorder must still be registered once after this: the loop below waits for guide
    // reports that reach it only as a delegate.
    composite->unRegisterAsDelegate(recorder);

    // Re-targeting: the children go at once; the new line-up's pages make them again. Those pages are
    // held at the back office, and none is in the response cache, while the drop is looked at: a
    // page answered at once would already have made children again. (A line-up may still be reset
    // more than once: wait for the records rather than for one report.)
    const int channels = office->catalogue().sizes().channels;
    const size_t mark = recorder->count();
    manager->restRequestsManager()->cleanupAllDBRecords();
    office->stall("/orb-ws-client/api/content/tv*");
    composite->collectRestrictedContent(0, false);
    // Looked at while the new pages are stalled, so zero here is the drop itself. After
    // releaseStalled the children may reappear at any moment.
    EXPECT_EQ(composite->countOfChannelBrowsers(), 0);
    EXPECT_EQ(composite->mustCollectRestrictedContent(), 0);
    office->releaseStalled();
    bool fetched = false;
    // A fetch starts on the first access to a child, so if the line-up is reset after the access,
    // the new child has to be asked again. Each round therefore waits for the full count, asks,
    // and gives the report 3 seconds. A round that fails just leads to the next; with the default
    // 10 second wait, five rounds take roughly 65 seconds at worst.
    for (int attempt = 0; attempt < 5 && !fetched; ++attempt) {
        recorder->waitUntil([&] { return composite->countOfChannelBrowsers() == channels; });
        composite->getTVChannelExtendedInfoForChannelAtIndex(0);
        fetched = recorder
                      ->waitFor(
                          [](const CompositeEvent& e) { return e.kind == "guide" && e.index == 0 && e.info; }, mark, 3)
                      .has_value();
    }
    EXPECT_TRUE(fetched) << "channel 0 of the new line-up is fetched on its first access";

    // A null login drops the children inside the call, so the count can be checked without
    // waiting.
    composite->updateLoginEntry(nullptr);
    EXPECT_EQ(composite->countOfChannelBrowsers(), 0);
    composite->uninitializeBrowser();
}

// The retention window reaches the guide browsers made later and those already there.
TEST_F(CompositeLineupTest, TheRetentionWindowReachesNewAndExistingGuides)
{
    const auto live = office->catalogue().liveRoot();
    const auto& sizes = office->catalogue().sizes();
    // Length of one programme in seconds: with 48 programmes a day, for example, 86400 / 48 =
    // 1800, half an hour.
    const double slot = 86400.0 / sizes.programmesPerDay;
    const int total = sizes.guideDays * sizes.programmesPerDay;
    // Turns a position counted in programmes into a date. The fractions used below put the bounds
    // inside programmes and not on their borders: 120.25 to 121.75 starts within programme 120 and
    // ends within programme 121.
    const auto at = [&](double slots) { return platform::Date { double(sizes.guideStart) + slots * slot }; };
    auto composite = TVChannelLineupWithEPGBrowser::tvChannelLineupWithEPGBrowser(manager);
    composite->defineRetentionWindow(at(120.25), at(121.75));  // before any guide browser exists
    composite->initializeBrowser(recorder, accessInfoOf(live), live.title);
    composite->updateLoginEntry(login);
    ASSERT_TRUE(recorder->waitFor([](const CompositeEvent& e) { return closedInfo(e, "lineup"); }));
    composite->getEPGProgramsForChannelAtIndex(1, at(120.25), at(121.75));
    // Waits for the whole guide to have been paged. Before that, a missing programme 5 could
    // simply mean that its page had not come yet, and the check below would prove nothing.
    ASSERT_TRUE(recorder->waitFor([&](const CompositeEvent& e) {
        return e.kind == "guide" && e.index == 1 && e.info && e.info->currentObjectsIntoContainer() == total;
    }));
    // Programme 120 overlaps the window, so it is still held; programme 5 lies far before it.
    EXPECT_TRUE(composite->getEPGProgramAtIndex(120, 1));
    const size_t mark = recorder->count();
    EXPECT_FALSE(composite->getEPGProgramAtIndex(5, 1)) << "let go by the window the new guide was given";
    // The failed lookup above has asked for the programme again. Polling the same getter sees it
    // arrive, and the count compared with mark shows that a report came with it.
    EXPECT_TRUE(recorder->waitUntil([&] { return composite->getEPGProgramAtIndex(5, 1) != nullptr; }))
        << "fetched again when asked";
    EXPECT_GT(recorder->count(), mark);

    // A new window reaches the guide already there.
    composite->defineRetentionWindow(at(10.25), at(11.75));
    // The window now covers programmes 10 and 11, so 120 must be gone as soon as the call returns,
    // with no new access to the guide in between.
    EXPECT_FALSE(composite->getEPGProgramAtIndex(120, 1));
    EXPECT_TRUE(recorder->waitUntil([&] {
        // 10.5 is the middle of programme 10. Null is expected until its page is back, so the
        // pointer is tested before the index is read.
        auto programme = composite->getEPGProgramForChannelIndex(1, at(10.5));
        return programme && programme->index() == 10;
    })) << "the programme on air in the new window comes back by date, at its index";
    composite->uninitializeBrowser();
}

// ---- Channel with programme on air.

class CompositeProgrammeInAirTest : public CompositeFixture {
protected:
    // A fixture member, so it is constructed before SetUp runs and outlives TearDown: the clock is
    // already under the test's control when the composite is made.
    platform::ScopedManualClock clock;
};

// Resolves the same channel at three instants, inside slot 3, just inside slot 4 and past the
// guide, and compares the reported details with the catalogue. The composite starts with no
// target; each resolution is caused by a new access info.
TEST_F(CompositeProgrammeInAirTest, TheProgrammeOnAirFollowsTheInstantOfEachResolution)
{
    const auto& sizes = office->catalogue().sizes();
    const double slot = 86400.0 / sizes.programmesPerDay;
    const auto channel = office->catalogue().channels().at(2);
    auto composite = TVChannelWithEPGProgramInAir::tvChannelWithEPGProgramInAir(manager);
    composite->initializeBrowser(recorder, nullptr, std::string());
    composite->updateLoginEntry(login);

    auto resolveAt = [&](double seconds) -> std::optional<CompositeEvent> {
        // The time has to be set before the re-target, which is what makes the composite look for
        // the programme. The mark comes before it too, so details from an earlier instant cannot
        // be returned.
        clock->set(seconds);
        const size_t mark = recorder->count();
        composite->changeBrowsedObjectWithNewAccessInfo(accessInfoOf(channel), std::string());
        return recorder->waitFor([](const CompositeEvent& e) { return e.kind == "details" && e.detail; }, mark);
    };
    // In the middle of slot 3, then just after its end: slot 4 is on air.
    const double start = double(sizes.guideStart);
    // With 48 programmes a day a slot is 1800 seconds: 3.5 slots is 6300 seconds, in the middle of
    // slot 3, which ends at 7200. The second instant is then 7201, one second into slot 4.
    auto third = resolveAt(start + 3.5 * slot);
    ASSERT_TRUE(third);
    const auto programme3 = office->catalogue().programme(2, 3);
    EXPECT_TRUE(third->detail->accessInfo()->isEqualToAccessInfo(accessInfoOf(programme3).get()));
    auto fourth = resolveAt(start + 4 * slot + 1);
    ASSERT_TRUE(fourth);
    EXPECT_TRUE(
        fourth->detail->accessInfo()->isEqualToAccessInfo(accessInfoOf(office->catalogue().programme(2, 4)).get()));
    // Exactly one request over both resolutions: the move to slot 4 did not fetch the programme
    // that had ended.
    EXPECT_EQ(requestsEndingWith(programme3.getURI).size(), 1u);
    auto pages = requestsEndingWith(channel.browseURI);
    ASSERT_FALSE(pages.empty());
    auto query = decodedQuery(pages.back().query);
    // The latest guide request asks for a single entry at one point in time, not for a page of the
    // guide.
    EXPECT_EQ(query["size"], "1");
    EXPECT_EQ(query["dateFrom"], query["dateTo"]) << "one instant";

    // Beyond the guide: nothing on air.
    clock->set(start + 30 * 86400.0);
    const size_t mark = recorder->count();
    composite->changeBrowsedObjectWithNewAccessInfo(accessInfoOf(channel), std::string());
    auto none = recorder->waitFor([](const CompositeEvent& e) { return e.kind == "noProgramme"; }, mark);
    ASSERT_TRUE(none);
    auto events = recorder->snapshot();
    // Looks at everything since the mark. A "details" event without detail is allowed, since it
    // names no programme; one that carries a programme would contradict the "noProgramme" report.
    for (size_t i = mark; i < events.size(); ++i)
        EXPECT_FALSE(events[i].kind == "details" && events[i].detail);
    composite->uninitializeBrowser();
}

// ---- Category with sub-categories.

class CompositeCategoryTest : public CompositeFixture {
protected:
    // Fixes the number the test below relies on: with three sub-categories the last valid index is
    // 2 and the first invalid one is 3. Other options keep their defaults.
    qvtest::FakeBackOfficeOptions options() override
    {
        qvtest::FakeBackOfficeOptions o;
        o.sizes.subCategories = 3;
        return o;
    }
};

// Separates making a child from fetching it: three browsers exist once the category's entries are
// in, while the request for sub-category 1 appears only after its info is asked for. Then the
// composite is pointed at another category, and finally loses its login.
TEST_F(CompositeCategoryTest, SubCategoriesAreMadeWithTheCategoryAndFetchedOnFirstAccess)
{
    const auto category = office->catalogue().topCategories().at(0);
    auto composite = VODCategoryWithSubCategoryBrowser::vodCategoryWithSubCategoryBrowser(manager);
    composite->initializeBrowser(recorder, nullptr, std::nullopt);
    composite->updateLoginEntry(login);
    composite->changeBrowsedObjectWithNewAccessInfo(accessInfoOf(category), category.title);
    ASSERT_TRUE(recorder->waitFor([](const CompositeEvent& e) { return e.kind == "root" && e.info; }));
    ASSERT_TRUE(recorder->waitUntil([&] { return composite->countOfSubCategoryBrowsers() == 3; }));
    // The cast shows that the entry is a category and not merely present.
    EXPECT_TRUE(std::dynamic_pointer_cast<VODCategoryBrowserEntryInfo>(composite->getSubCategoryEntryAtIndex(2)));
    EXPECT_FALSE(composite->getSubCategoryEntryAtIndex(3));
    EXPECT_FALSE(composite->getSubCategoryEntryAtIndex(-1));
    EXPECT_FALSE(composite->getSubCategoryInfoForIndex(3));
    EXPECT_FALSE(composite->getSubCategoryInfoForIndex(-1));
    EXPECT_FALSE(composite->getEntryForIndex(0, -1));
    auto subCategory = composite->getSubCategoryEntryAtIndex(1);
    ASSERT_TRUE(subCategory);
    ASSERT_TRUE(subCategory->accessInfo()->browseURI());
    // Taken before the first access; the same lookup after it must find a request, and the pair
    // proves that the access caused the fetch.
    EXPECT_TRUE(requestsEndingWith(*subCategory->accessInfo()->browseURI()).empty());

    const size_t mark = recorder->count();
    // Called for its effect only. The first event after the mark must be the reset of child 1,
    // without info, and the content follows later.
    composite->getSubCategoryInfoForIndex(1);
    auto events = recorder->snapshot();
    ASSERT_GT(events.size(), mark);
    EXPECT_EQ(events[mark].kind, "child");
    EXPECT_EQ(events[mark].index, 1);
    EXPECT_FALSE(events[mark].info) << "the reset, before the getter returns";
    ASSERT_TRUE(
        recorder->waitFor([](const CompositeEvent& e) { return e.kind == "child" && e.index == 1 && e.info; }, mark));
    EXPECT_FALSE(requestsEndingWith(*subCategory->accessInfo()->browseURI()).empty());

    // Re-targeted: the children go, and come back with the new category's pages.
    const auto other = office->catalogue().topCategories().at(1);
    composite->changeBrowsedObjectWithNewAccessInfo(accessInfoOf(other), other.title);
    EXPECT_EQ(composite->countOfSubCategoryBrowsers(), 0);
    ASSERT_TRUE(recorder->waitUntil([&] { return composite->countOfSubCategoryBrowsers() == 3; }));
    auto fresh = composite->getSubCategoryEntryAtIndex(0);
    ASSERT_TRUE(fresh);
    // subCategory is a shared_ptr held by the test, so its title can still be read after the
    // composite has dropped the old children.
    EXPECT_NE(fresh->title(), subCategory->title()) << "the new category's own sub-category";
    // This index counts only the entries after the sub-categories: 0 here is 0 + 3, entry 3 of the
    // category, which must not be a category itself.
    auto asset = composite->getNonSubCategoryEntryAtIndex(0);
    ASSERT_TRUE(asset);
    EXPECT_FALSE(std::dynamic_pointer_cast<VODCategoryBrowserEntryInfo>(asset)) << "entry 3 of the category";
    composite->updateLoginEntry(nullptr);
    EXPECT_EQ(composite->countOfSubCategoryBrowsers(), 0);
    composite->uninitializeBrowser();
}

// ---- Bundle with playback.

class CompositeBundleTest : public CompositeFixture { };

// Follows one bundle from its first page to its purchase. Requests for the first asset's details
// are counted at two points: one after paging, whatever number of bundle reports came, and two
// after the purchase.
TEST_F(CompositeBundleTest, FollowsTheFirstAssetAndBuysTheBundleOnce)
{
    const auto bundle = office->catalogue().bundles().at(0);
    auto composite = VODBundleBrowserWithPlayback::vodBundleBrowserWithPlayback(manager);
    composite->initializeBrowser(recorder, accessInfoOf(bundle), bundle.title);
    composite->updateLoginEntry(login);
    auto details = recorder->waitFor([](const CompositeEvent& e) { return e.kind == "details" && e.detail; });
    ASSERT_TRUE(details);
    ASSERT_TRUE(std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(details->detail));
    auto first = composite->getBundleContentEntryAtIndex(0);
    ASSERT_TRUE(first);
    // The details must belong to entry 0 of the bundle, compared by access info because the two
    // are different objects.
    EXPECT_TRUE(details->detail->accessInfo()->isEqualToAccessInfo(first->accessInfo().get()));
    ASSERT_TRUE(first->accessInfo()->getURI());
    // Copied as a string, because the count after the purchase needs the URI when the entries may
    // have been replaced.
    const std::string assetURI = *first->accessInfo()->getURI();
    ASSERT_TRUE(recorder->waitFor([](const CompositeEvent& e) { return closedInfo(e, "bundle"); }));
    // Counted only once the bundle is closed, so the reports of its later pages have had their
    // chance to cause a second fetch.
    EXPECT_EQ(requestsEndingWith(assetURI).size(), 1u) << "later bundle reports keep the same first asset";
    EXPECT_FALSE(composite->getBundleContentEntryAtIndex(-1));

    auto info = composite->getBundleContainerInfo();
    ASSERT_TRUE(info);
    const size_t mark = recorder->count();
    // Without the stall the first purchase could finish before the second call, which might then
    // be accepted. The stall must be in place before the first press and be released before
    // waiting for the outcome.
    office->stall("/orb-ws-client/api/content/purchase");  // still in flight at the second press
    EXPECT_TRUE(composite->purchaseBundleContent(info, "false", false));
    EXPECT_FALSE(composite->purchaseBundleContent(info, "false", false)) << "one purchase in flight";
    office->releaseStalled();
    auto outcome = recorder->waitFor([](const CompositeEvent& e) { return e.kind == "purchase"; }, mark);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->error);
    EXPECT_TRUE(outcome->info);
    EXPECT_EQ(office->purchases(), std::set<std::string>({ bundle.contentId }));
    // The refused second press was turned down before anything was sent, so the back office sees
    // one request and one bought id.
    EXPECT_EQ(requestsEndingWith("/api/content/purchase").size(), 1u);
    // The bought bundle is paged again and its first asset's details fetched afresh.
    ASSERT_TRUE(recorder->waitUntil([&] { return requestsEndingWith(assetURI).size() == 2; }));
    composite->uninitializeBrowser();
}

// ---- Composite roots.

class CompositeRootTest : public CompositeFixture { };

// Takes the entry count from the closed root report and expects the same number of children, then
// fetches the last one, re-targets, and expects the full count to come back.
TEST_F(CompositeRootTest, OnDemandRootMakesOneCategoryBrowserPerEntryAndDropsThemOnReTarget)
{
    const auto vod = office->catalogue().onDemandRoot();
    auto composite = OnDemandRootWithCategoryBrowser::onDemandRootWithCategoryBrowser(manager);
    composite->initializeBrowser(recorder, accessInfoOf(vod), vod.title);
    composite->updateLoginEntry(login);
    auto closed = recorder->waitFor([](const CompositeEvent& e) { return closedInfo(e, "root"); });
    ASSERT_TRUE(closed);
    const int32_t count = closed->info->currentObjectsIntoContainer();
    EXPECT_EQ(composite->countOfChildBrowsers(), count);
    // count is the first index past the end; the getter must answer with null for it and for -1.
    EXPECT_FALSE(composite->getCategoryInfoForIndex(count));
    EXPECT_FALSE(composite->getCategoryInfoForIndex(-1));
    EXPECT_FALSE(composite->getEntryForIndex(0, -1));

    const size_t mark = recorder->count();
    // Uses the last valid child, so an off-by-one in the upper bound would show here as a missing
    // report.
    composite->getCategoryInfoForIndex(count - 1);
    ASSERT_TRUE(recorder->waitFor(
        [&](const CompositeEvent& e) { return e.kind == "child" && e.index == count - 1 && e.info; }, mark));

    composite->collectRestrictedContent(0, false);
    EXPECT_EQ(composite->countOfChildBrowsers(), 0) << "refresh off still re-targets";
    // The closed root report found at the start lies before mark, so this wait cannot be satisfied
    // by it and needs one that came later.
    ASSERT_TRUE(recorder->waitFor([](const CompositeEvent& e) { return closedInfo(e, "root"); }, mark + 1));
    ASSERT_TRUE(recorder->waitUntil([&] { return composite->countOfChildBrowsers() == count; }));
    // A null delegate matches no registration; the test only asks that the call returns and that
    // the composite can still be uninitialized.
    composite->unRegisterAsDelegate(nullptr);
    composite->uninitializeBrowser();
}

// Uses the same on-demand root as the test above with the unified composite: one child per root
// entry, content for child 0 after its first access, and no children left once the login is null.
TEST_F(CompositeRootTest, UnifiedRootMakesOneUnifiedBrowserPerEntry)
{
    const auto vod = office->catalogue().onDemandRoot();
    auto composite = UnifiedRootWithContainersBrowser::unifiedRootWithContainersBrowser(manager);
    composite->initializeBrowser(recorder, accessInfoOf(vod), vod.title);
    composite->updateLoginEntry(login);
    auto closed = recorder->waitFor([](const CompositeEvent& e) { return closedInfo(e, "root"); });
    ASSERT_TRUE(closed);
    const int32_t count = closed->info->currentObjectsIntoContainer();
    EXPECT_EQ(composite->countOfChildBrowsers(), count);
    EXPECT_FALSE(composite->getUnifiedContainerInfoForIndex(count));
    // Taken after the root has closed and before child 0 is asked for, so the content found must
    // have been reported after that point.
    const size_t mark = recorder->count();
    composite->getUnifiedContainerInfoForIndex(0);
    ASSERT_TRUE(
        recorder->waitFor([](const CompositeEvent& e) { return e.kind == "child" && e.index == 0 && e.info; }, mark));
    composite->updateLoginEntry(nullptr);
    EXPECT_EQ(composite->countOfChildBrowsers(), 0);
    composite->uninitializeBrowser();
}

}  // namespace
