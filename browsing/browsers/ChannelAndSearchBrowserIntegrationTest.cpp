/*
 * Drives the channel, lineup and search browsers against the scripted back office and checks both
 * what they send and what they report. A test sets a browser up with the recorder, makes its
 * settings, and then gives it the login, which starts the fetching; settings that must shape the
 * first request therefore come before that call. Results arrive asynchronously, so a test waits on
 * the recorder or the office before reading the browser. Expected values come from the office's
 * catalogue, with programmes counted in equal slots from the start of the guide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/browsers/TVChannelContainerBrowser.h"
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/browsers/UnifiedContainerSearchBrowser.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentEntryContainer.h"

using namespace browsertest;

namespace {

class ChannelBrowserIntegrationTest : public BrowserFixture {
protected:
    // The base goes first, because the recorder needs the manager made there.
    void SetUp() override
    {
        BrowserFixture::SetUp();
        recorder = std::make_shared<ContainerRecorder>(manager);
    }
    std::shared_ptr<ContainerRecorder> recorder;
};

TEST_F(ChannelBrowserIntegrationTest, GuideWindowGoesOutInMillisecondsAndIsCoveredPageByPage)
{
    const auto& sizes = office->catalogue().sizes();
    const double slot = 86400.0 / sizes.programmesPerDay;  // 2 h
    const auto channel = office->catalogue().channels().at(0);
    auto guide = TVChannelContainerBrowser::tvChannelContainerBrowser(manager);
    guide->initializeContentContainer(recorder, accessInfoOf(channel), channel.title);
    // The whole guide (14 days of 12) in pages of 100; the window is stored before the login, so
    // every page goes out with it.
    const platform::Date from { double(sizes.guideStart) + 0.5 * slot };
    // Both ends lie in the middle of a slot: 0.5 in slot 0 and 150.5 in slot 150. The first page
    // ends with slot 99, so the window cannot be met without the second.
    const platform::Date to { double(sizes.guideStart) + 150.5 * slot };
    guide->defineEPGStartDate(from, to);
    guide->updateLoginEntry(login);
    ASSERT_TRUE(recorder->waitFor([](const ContainerEvent& e) {
        return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() > 0;
    }));

    auto pages = requestsEndingWith(channel.browseURI);
    ASSERT_FALSE(pages.empty());
    auto query = decodedQuery(pages.back().query);
    // Dates hold seconds and the query whole milliseconds: half a slot is 3600 s, so `dateFrom` is
    // the guide's start in milliseconds plus 3600000.
    EXPECT_EQ(query["dateFrom"], std::to_string(int64_t(from.secondsSince1970 * 1000)));
    EXPECT_EQ(query["dateTo"], std::to_string(int64_t(to.secondsSince1970 * 1000)));
    EXPECT_EQ(query["size"], "100");

    // The window reaches past the first page: asking for it pulls the next page until covered.
    auto frame = guide->getTVChannelEPGInTimeFrame(from, to);
    ASSERT_TRUE(frame);
    // More than 100 objects means that the second page has been taken in.
    ASSERT_TRUE(recorder->waitFor([](const ContainerEvent& e) {
        return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() > 100;
    }));
    // Asked for again, since the first frame was made before the second page had been waited for.
    frame = guide->getTVChannelEPGInTimeFrame(from, to);
    const auto programmes = frame->epgPrograms();
    ASSERT_EQ(programmes.size(), 151u) << "slots 0 to 150 meet the window";
    // The frame reports the bounds of whole programmes and not the window's own: it begins with
    // slot 0 instead of 0.5, and ends where slot 150 does, 151 * 2 h = 302 h after the guide's
    // start.
    EXPECT_EQ(frame->startDate(), std::optional(platform::Date { double(sizes.guideStart) }));
    EXPECT_EQ(frame->endDate(), std::optional(platform::Date { double(sizes.guideStart) + 151 * slot }));
    // Steps of exactly one also cover the seam between the pages, from 99 to 100, where a gap or a
    // repeated programme would show.
    for (size_t i = 1; i < programmes.size(); ++i)
        EXPECT_EQ(programmes[i]->index(), programmes[i - 1]->index() + 1);

    // At a boundary the ending programme is the one on air.
    auto onAir = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(
        guide->getTVChannelEPGProgramForDate(platform::Date { double(sizes.guideStart) + 2 * slot }));
    ASSERT_TRUE(onAir);
    // Slot 1 runs from 2 h to 4 h after the start. The moment asked for is 4 h, where slot 2
    // begins as well.
    EXPECT_EQ(onAir->index(), 1);
    EXPECT_FALSE(guide->getTVChannelEPGProgramForDate(platform::Date { 0 }));
}

// The retention window lets go what lies outside it plus its own length on each side; whatever is
// asked for again (by index, by date, by window) comes back at the index it had.
TEST_F(ChannelBrowserIntegrationTest, ProgrammesOutsideTheRetentionWindowAreLetGoAndFetchedAgainWhenAsked)
{
    const auto& sizes = office->catalogue().sizes();
    const double slot = 86400.0 / sizes.programmesPerDay;  // 2 h
    const int total = sizes.guideDays * sizes.programmesPerDay;  // 168, in pages of 100
    const double origin = double(sizes.guideStart);
    // Turns a slot number into a date: `at(120.25)` is 240.5 h after the guide's start, a quarter
    // into slot 120.
    const auto at = [&](double slots) { return platform::Date { origin + slots * slot }; };
    const auto channel = office->catalogue().channels().at(0);
    auto guide = TVChannelContainerBrowser::tvChannelContainerBrowser(manager);
    guide->initializeContentContainer(recorder, accessInfoOf(channel), channel.title);
    // Slots 120 and 121 on screen, a margin of 1.5 slots each side: 118 to 123 stay.
    const platform::Date windowStart = at(120.25);
    // The window is 121.75 - 120.25 = 1.5 slots long. Widened by that on both sides it runs from
    // 118.75 to 123.25, and the slots it touches are 118 to 123.
    const platform::Date windowEnd = at(121.75);
    guide->defineRetentionWindow(windowStart, windowEnd);
    guide->updateLoginEntry(login);
    // The guide must have some content before a window is asked of it, so this waits for the first
    // info.
    ASSERT_TRUE(recorder->waitFor([](const ContainerEvent& e) { return e.kind == "info" && e.info; }));
    guide->getTVChannelEPGInTimeFrame(windowStart, windowEnd);  // pages on until the window is covered
    auto whole = recorder->waitFor([&](const ContainerEvent& e) {
        return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() == total;
    });
    ASSERT_TRUE(whole);
    // The container reports 168 objects and holds 6: the reported count is not the number of
    // entries in memory.
    EXPECT_EQ(guide->countOfHeldChildEntries(), 6) << "slots 118 to 123";
    auto frame = guide->getTVChannelEPGInTimeFrame(windowStart, windowEnd);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->epgPrograms().size(), 2u);
    EXPECT_EQ(frame->epgPrograms()[0]->index(), 120);
    EXPECT_EQ(frame->epgPrograms()[1]->index(), 121);

    // The two values that letting go and fetching again must leave alone; the pair taken now is
    // compared after each case below.
    const auto summary = [&] {
        auto info = guide->getContentContainerInfo();
        return std::pair(info->currentObjectsIntoContainer(), info->mayHaveMoreEntries());
    };
    const auto before = summary();
    EXPECT_EQ(before.first, total) << "a programme let go keeps its place in the count";

    struct Case {
        const char* name;
        int32_t index;  // the programme asked for, in the page let go
        // Called twice per case: the first call finds nothing and sets off the fetch, the second
        // must find the programme.
        std::function<bool()> ask;  // answers whether the programme came
    };
    // Programmes 5 and 50 belong to the first page, 0 to 99, and 140 to the second, 100 to 167.
    // The second page also holds the window's own programmes, so that case refills a page that is
    // only partly let go.
    const Case cases[] = {
        { "by index", 5, [&] { return guide->getContentContainerEntryAtIndex(5) != nullptr; } },
        { "by date", 50,
            [&] {
                auto programme = guide->getTVChannelEPGProgramForDate(at(50.5));
                return programme && programme->index() == 50;
            } },
        { "by window", 140,
            [&] {
                auto found = guide->getTVChannelEPGInTimeFrame(at(140.25), at(140.75));
                return found && found->epgPrograms().size() == 1 && found->epgPrograms()[0]->index() == 140;
            } },
    };
    for (const auto& c : cases) {
        guide->defineRetentionWindow(windowStart, windowEnd);  // lets go what an earlier case fetched
        EXPECT_EQ(guide->countOfHeldChildEntries(), 6) << c.name;
        // The mark is taken before the question, so the refill cannot slip in ahead of it, and
        // "added" events of earlier cases are left out.
        const size_t mark = recorder->count();
        EXPECT_FALSE(c.ask()) << c.name << ": nothing for a programme let go";
        // A refill is recognised by the "added" event that lists the position. Waiting for an
        // "info" event would not show which programme came back.
        auto refilled = recorder->waitFor(
            [&](const ContainerEvent& e) {
                return e.kind == "added"
                    && std::find(e.positions.begin(), e.positions.end(), c.index) != e.positions.end();
            },
            mark);
        ASSERT_TRUE(refilled) << c.name;
        EXPECT_TRUE(c.ask()) << c.name;
        auto programme = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(
            guide->getContentContainerEntryAtIndex(c.index, false));
        ASSERT_TRUE(programme) << c.name;
        EXPECT_EQ(programme->index(), c.index) << c.name;
        // The programme at index n starts at `at(n)`, for 50 that is 100 h after the guide's
        // start. A page put back at a shifted place would fail here even though the index looks
        // right.
        EXPECT_EQ(programme->startDate(), std::optional(at(c.index))) << c.name << ": the same programme";
        EXPECT_EQ(summary(), before) << c.name;
    }

    // Without a window nothing more goes; what is held stays.
    const int32_t held = guide->countOfHeldChildEntries();
    guide->defineRetentionWindow(std::nullopt, std::nullopt);
    EXPECT_EQ(guide->countOfHeldChildEntries(), held);
    guide->uninitializeContentContainer();
}

TEST_F(ChannelBrowserIntegrationTest, DatesBefore1970AreNeverSentAsHugeNumbers)
{
    struct Case {
        const char* name;
        std::optional<platform::Date> start;
        std::optional<platform::Date> end;
        bool startSent;
        bool endSent;
    };
    // Zero counts as no date: in the second case the start is left out while the end is sent. A
    // negative value, turned into an unsigned number, would come out huge, so it is left out as
    // well.
    const Case cases[] = {
        { "none", std::nullopt, std::nullopt, false, false },
        { "exactly 1970", platform::Date { 0 }, platform::Date { 1767225600 }, false, true },
        { "before 1970", platform::Date { -86400 }, platform::Date { -1 }, false, false },
    };
    for (const auto& c : cases) {
        // A new browser per case, so that flags stored by one case cannot show up in the next.
        auto guide = TVChannelContainerBrowser::tvChannelContainerBrowser(manager);
        guide->defineEPGStartDate(c.start, c.end);  // no login: only stored
        auto flags = guide->browseFlags();
        ASSERT_TRUE(flags) << c.name;
        EXPECT_EQ(flags->count("startDate"), c.startSent ? 1u : 0u) << c.name;
        EXPECT_EQ(flags->count("endDate"), c.endSent ? 1u : 0u) << c.name;
    }
    // Half a second before 1970 gives 0 instead of wrapping around, while 1.5 s keeps its fraction
    // as 1500 ms.
    EXPECT_EQ(TVChannelContainerBrowser::millisecondsSince1970(platform::Date { -0.5 }), 0u);
    EXPECT_EQ(TVChannelContainerBrowser::millisecondsSince1970(platform::Date { 1.5 }), 1500u);
}

TEST_F(ChannelBrowserIntegrationTest, LineupCollectedWholeTellsTheDelegateOnce)
{
    auto lineup = TVChannelLineupContainerBrowser::tvChannelLineupContainerBrowser(manager);
    // Set before the login, because the first page could otherwise be reported before the setting
    // applies.
    lineup->setCollectAllChannelsBeforeInformTheDelegate(true);
    const auto live = office->catalogue().liveRoot();
    lineup->initializeContentContainer(recorder, accessInfoOf(live), live.title);
    lineup->updateLoginEntry(login);
    auto complete = recorder->waitFor([](const ContainerEvent& e) { return e.kind == "info" && e.info; });
    ASSERT_TRUE(complete);
    // The first filled info must already be the complete one: nothing more to come, and as many
    // objects as the catalogue has channels.
    EXPECT_FALSE(complete->info->mayHaveMoreEntries());
    const int channels = int(office->catalogue().channels().size());
    EXPECT_EQ(complete->info->currentObjectsIntoContainer(), channels);
    int filled = 0;
    // Counts only info events that carry an info; one report per page would make the sum greater
    // than 1.
    for (const auto& e : recorder->snapshot())
        filled += (e.kind == "info" && e.info) ? 1 : 0;
    EXPECT_EQ(filled, 1);

    const auto third = office->catalogue().channels().at(2);
    // Indexes start at 0, so the third channel of the catalogue is found at 2.
    EXPECT_EQ(lineup->getTVChannelIndexWithAccessInfo(accessInfoOf(third)), 2);
    auto channel
        = std::dynamic_pointer_cast<QVContentContainerTVChannel>(lineup->contentContainer()->childEntryAtIndex(2));
    // The id is taken from the child the lineup holds, and both the child's type and the id are
    // checked before it is dereferenced for the lookup.
    ASSERT_TRUE(channel && channel->getChannelId());
    auto byId = lineup->getTVChannelWithChannelId(*channel->getChannelId());
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->index(), 2);
    EXPECT_FALSE(lineup->getTVChannelWithChannelId("no such channel"));
}

// Takes the recorder and the logged-in manager from the channel fixture and adds only a way to
// make a search browser.
class SearchBrowserIntegrationTest : public ChannelBrowserIntegrationTest {
protected:
    std::shared_ptr<UnifiedContainerSearchBrowser> search()
    {
        auto browser = UnifiedContainerSearchBrowser::unifiedContainerSearchBrowser(manager);
        // The access info has a browse URI and nothing else. With no get URI, the page request is
        // the only one a search sends.
        browser->initializeContentContainer(recorder,
            AccessInfo::accessInfoWithContentID(
                std::nullopt, std::nullopt, std::nullopt, "/api/search/vod", std::nullopt),
            "Search");
        return browser;
    }
};

TEST_F(SearchBrowserIntegrationTest, NothingIsSentWithoutText)
{
    auto browser = search();
    browser->updateLoginEntry(login);
    // The login, a refresh and a read of the info could each set off a fetch; with no search text
    // set, none of them may.
    browser->refresh();
    browser->getContentContainerInfo();
    EXPECT_TRUE(requestsEndingWith("/api/search/vod").empty());
}

TEST_F(SearchBrowserIntegrationTest, TypedTextReachesTheServerExactly)
{
    auto browser = search();
    browser->updateLoginEntry(login);
    // One value of each sort: a date goes out in milliseconds, a number as text, a list not at
    // all, and a date before 1970 as 0.
    browser->defineAdditionalCustomBrowserFlags(
        { { "startDate", platform::Date { 1.0 } }, { "limit", int64_t(5) }, { "list", platform::Value::Array {} },
            { "old", platform::Date { -5 } } },
        false);
    // Each special character would change the text if sent raw: '&' would end the value, '+' would
    // be read as a space, and "%41" would turn into "A".
    browser->changeSearchText("x&free=true %41+");
    ASSERT_TRUE(office->waitForRequests(2));  // the login, then page 0 (no get URI: no GET)
    auto sent = requestsEndingWith("/api/search/vod");
    // A single request shows that giving the login without text sent nothing; the new text alone
    // caused this one.
    ASSERT_EQ(sent.size(), 1u);
    auto query = decodedQuery(sent[0].query);
    EXPECT_EQ(query["searchText"], "x&free=true %41+");
    // An unencoded '&' would have made "free" a parameter of its own.
    EXPECT_EQ(query.count("free"), 0u);
    EXPECT_EQ(query["size"], "40");
    EXPECT_EQ(query["restricted"], "false");
    EXPECT_EQ(query["dateFrom"], "1000") << "a custom date goes out in milliseconds";
    EXPECT_EQ(query["limit"], "5");
    EXPECT_EQ(query.count("list"), 0u);
    // This differs from the guide's own dates, which are left out altogether when they lie before
    // 1970.
    EXPECT_EQ(query["old"], "0") << "a date before 1970 counts as 0";

    // Taking the text away also takes the results away, so there is no info to give.
    browser->changeSearchText(std::nullopt);
    EXPECT_FALSE(browser->getContentContainerInfo());
}

TEST_F(SearchBrowserIntegrationTest, ResultsConvertToTheirRealKinds)
{
    const auto asset = office->catalogue().assets().at(0);
    auto browser = search();
    browser->updateLoginEntry(login);
    // Searching for the title of a known asset ensures a hit, which must then convert to the video
    // asset kind.
    browser->changeSearchText(asset.title);
    auto result = recorder->waitFor([](const ContainerEvent& e) {
        return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() > 0;
    });
    ASSERT_TRUE(result);
    auto unified = browser->getContentContainerEntryAtIndex(0, false);
    ASSERT_TRUE(std::dynamic_pointer_cast<UnifiedContainerBrowserEntryInfo>(unified));
    // The search result is a general entry; the conversion uses its index and must keep index and
    // title.
    auto real = std::dynamic_pointer_cast<VODAssetBrowserEntryInfo>(
        browser->getClassSpecificContainerBrowserEntryInfo(unified));
    ASSERT_TRUE(real);
    EXPECT_EQ(real->index(), 0);
    EXPECT_EQ(real->title(), unified->title());

    // A snapshot that no longer stands for the child at its index gives none; so does a bad index.
    auto moved = std::dynamic_pointer_cast<UnifiedContainerBrowserEntryInfo>(unified->clone());
    // The changes below are made to clones, so the entry under test stays as it was and a refusal
    // can be traced to the one property altered.
    ASSERT_TRUE(moved);
    moved->setAccessInfo(
        AccessInfo::accessInfoWithContentID("another", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(browser->getClassSpecificContainerBrowserEntryInfo(moved));
    auto otherKind = std::dynamic_pointer_cast<UnifiedContainerBrowserEntryInfo>(unified->clone());
    ASSERT_TRUE(otherKind);
    // Here the access info still matches and only the content type differs, which is enough for a
    // refusal.
    otherKind->setUnifiedContentType("TRAILER");
    EXPECT_FALSE(browser->getClassSpecificContainerBrowserEntryInfo(otherKind));
    auto beyond = std::dynamic_pointer_cast<UnifiedContainerBrowserEntryInfo>(unified->clone());
    ASSERT_TRUE(beyond);
    // An index of -1 must be turned down before it is used to look up a child.
    beyond->setIndex(-1);
    EXPECT_FALSE(browser->getClassSpecificContainerBrowserEntryInfo(beyond));
}

}  // namespace
