/*
 * Runs container browsers against a fake back office and checks both sides: the events told to a
 * recording delegate and the requests the server got. Each test points a browser at a catalogue
 * item, hands it the login, then waits for recorder events before it asserts, because replies
 * arrive on worker threads. Stalling a path holds its replies, which lets a test act while a
 * request is known to be in flight; releaseStalled must follow before those replies can be
 * awaited. The page numbers seen by the server are the main proof that paging neither repeats nor
 * skips.
 */
#include <gtest/gtest.h>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/browsers/OnDemandRootContainerBrowser.h"
#include "browsing/browsers/VODCategoryContainerBrowser.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "client/model/QVContentContainerPageToCollectTask.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryContainer.h"
#include "testing/MainLoopPump.h"

using namespace browsertest;

namespace {

// Two top-level categories of 45 assets each, nothing else in them.
class ContainerBrowserIntegrationTest : public BrowserFixture {
protected:
    // 45 assets at 20 per page give pages of 20, 20 and 5 and then an empty one, so a full, a
    // short and a closing page all occur.
    qvtest::FakeBackOfficeOptions options() override
    {
        qvtest::FakeBackOfficeOptions o;
        o.sizes.categories = 2;
        o.sizes.subCategories = 0;
        o.sizes.bundles = 0;
        o.sizes.assetsPerCategory = 45;
        return o;
    }

    void SetUp() override
    {
        BrowserFixture::SetUp();
        // The browser holds its delegate weakly, so the fixture has to own the recorder for as
        // long as events are wanted.
        recorder = std::make_shared<ContainerRecorder>(manager);
        browser = VODCategoryContainerBrowser::vodCategoryContainerBrowser(manager);
        category = office->catalogue().topCategories().at(0);
    }

    // Access info has to be set before the login: updateLoginEntry starts the GET only when it
    // finds access info with a browse URI, and initializeContentContainer alone sends nothing.
    void start(const qvtest::FakeItem& item)
    {
        browser->initializeContentContainer(recorder, accessInfoOf(item), item.title);
        browser->updateLoginEntry(login);
    }

    // The page numbers the server was asked for, in order.
    std::vector<int> pagesAsked(const std::string& browseURI)
    {
        std::vector<int> pages;
        for (const auto& request : requestsEndingWith(browseURI))
            pages.push_back(std::stoi(decodedQuery(request.query)["page"]));
        return pages;
    }

    bool waitForChildren(int32_t count)
    {
        return recorder
            ->waitFor([&](const ContainerEvent& e) {
                return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() == count;
            })
            .has_value();
    }

    std::shared_ptr<ContainerRecorder> recorder;
    std::shared_ptr<VODCategoryContainerBrowser> browser;
    qvtest::FakeItem category;
};

TEST_F(ContainerBrowserIntegrationTest, PagesOnDemandInOrderAndClosesOnAnEmptyPage)
{
    start(category);
    ASSERT_TRUE(waitForChildren(20));
    // After page 0 the browser calls requestMoreEntries(0): 20 held is not less than 0 + 20, so it
    // stops until someone asks for an entry.
    EXPECT_EQ(pagesAsked(category.browseURI), std::vector<int>({ 0 })) << "a full first page asks for no more";

    // Asking near the end of what is held pulls the next page, once per page.
    browser->getContentContainerEntryAtIndex(19);
    ASSERT_TRUE(waitForChildren(40));
    // 40 held is less than 39 + 20, so page 2 goes out; it brings 5 children and leaves the
    // container open, since a short page is no sign of the end.
    browser->getContentContainerEntryAtIndex(39);
    ASSERT_TRUE(waitForChildren(45));
    browser->getContentContainerEntryAtIndex(44);
    auto closed = recorder->waitFor(
        [](const ContainerEvent& e) { return e.kind == "info" && e.info && !e.info->mayHaveMoreEntries(); });
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->info->currentObjectsIntoContainer(), 45);
    EXPECT_EQ(browser->maxCountOfEntriesInThisContainer(), 45);
    EXPECT_EQ(pagesAsked(category.browseURI), std::vector<int>({ 0, 1, 2, 3 }));
    for (const auto& request : requestsEndingWith(category.browseURI)) {
        auto query = decodedQuery(request.query);
        EXPECT_EQ(query["size"], "20");
        EXPECT_EQ(query["restricted"], "false");
    }

    // Positions appended are told before the info of the same page, on the worker.
    auto events = recorder->snapshot();
    std::vector<int32_t> firstAdded;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != "added") continue;
        firstAdded = events[i].positions;
        ASSERT_LT(i + 1, events.size());
        EXPECT_EQ(events[i + 1].kind, "info");
        EXPECT_TRUE(events[i].onWorker);
        break;
    }
    ASSERT_EQ(firstAdded.size(), 20u);
    EXPECT_EQ(firstAdded.front(), 0);
    EXPECT_EQ(firstAdded.back(), 19);

    // Every child's snapshot knows its position; positions outside the children give none.
    auto child = browser->getContentContainerEntryAtIndex(44, false);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->index(), 44);
    EXPECT_FALSE(browser->getContentContainerEntryAtIndex(45, false));
    EXPECT_FALSE(browser->getContentContainerEntryAtIndex(-1, false));
    EXPECT_FALSE(browser->getClassOfEntryAtIndex(-1));
    EXPECT_EQ(browser->getContentContainerEntryIndexForEntryWithAccessInfo(child->accessInfo()), 44);
}

TEST_F(ContainerBrowserIntegrationTest, OnlyOnePageIsInFlight)
{
    start(category);
    ASSERT_TRUE(waitForChildren(20));
    // Page 1 is held by the server, so all five asks below fall while it is in flight.
    office->stall("/orb-ws-client" + category.browseURI);
    // The first ask raises nextPageToRequest from 1 to 2; with lastReceivedPage still 0, the later
    // four fail the test next == last + 1 and send nothing.
    for (int i = 0; i < 5; ++i)
        browser->getContentContainerEntryAtIndex(19);
    ASSERT_TRUE(office->waitForRequests(office->requests().size()));  // whatever was sent has arrived
    EXPECT_TRUE(browser->currentBrowsePageTask());
    EXPECT_EQ(browser->nextPageToRequest(), 2);
    office->releaseStalled();
    ASSERT_TRUE(waitForChildren(40));
    EXPECT_EQ(pagesAsked(category.browseURI), std::vector<int>({ 0, 1 }));
}

TEST_F(ContainerBrowserIntegrationTest, RequestsMadeInsideACallbackRunAfterTheWorkersTask)
{
    // Starts as true so that the check below fails if the callback never gets to set it.
    std::atomic<bool> sentInsideCallback { true };
    std::atomic<int> tries { 0 };
    recorder->onInfo = [&](QVContentContainerBrowser& b, const std::shared_ptr<ContentContainerBrowserInfo>& info) {
        // The reset's null info and the info told after the GET are passed over; tries lets the
        // body run once, or each further info with 20 children would ask again.
        if (!info || info->currentObjectsIntoContainer() != 20 || tries++ > 0) return;
        b.getContentContainerEntryAtIndex(19);  // wants page 1, from the worker
        // On a worker threadSmart queues the request, so the task must still be null straight
        // after the ask.
        sentInsideCallback = b.currentBrowsePageTask() != nullptr;
    };
    start(category);
    ASSERT_TRUE(waitForChildren(40));
    EXPECT_FALSE(sentInsideCallback) << "the page went out while the worker was still in the reply";
    EXPECT_EQ(pagesAsked(category.browseURI), std::vector<int>({ 0, 1 }));
}

TEST_F(ContainerBrowserIntegrationTest, PostersOfAskedChildrenAreFetchedOnceAtTheCataloguedSize)
{
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(2, 40, 60),
        VODAssetBrowserEntryInfo::staticClass());
    browser->defineCatalogForBrowserObjects(catalog);
    start(category);
    ASSERT_TRUE(waitForChildren(20));
    EXPECT_TRUE(requestsEndingWith(".png").empty()) << "nothing is fetched for children nobody asked for";

    browser->getContentContainerEntryAtIndex(3, false, true);  // skip posters
    auto first = browser->getContentContainerEntryAtIndex(2, false);
    // applyPoster keeps no record of requests already sent, so this second ask may hand the
    // manager another task for the same picture; the server must still see one.
    browser->getContentContainerEntryAtIndex(2, false);  // again while in flight
    ASSERT_TRUE(first);
    // The first snapshot was made before the data came and is not filled in later; the poster
    // arrives with a new snapshot in the entry event.
    EXPECT_FALSE(dynamic_cast<ContentPosterProtocol&>(*first).posterImage());
    auto updated = recorder->waitFor([](const ContainerEvent& e) { return e.kind == "entry"; });
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->entry->index(), 2);
    auto& poster = dynamic_cast<ContentPosterProtocol&>(*updated->entry);
    ASSERT_TRUE(poster.posterImage());
    EXPECT_TRUE(poster.posterIsCollectedFromProvider());
    EXPECT_EQ(poster.posterImage()->pixelWidth(), 40);

    const auto images = requestsEndingWith(".png");
    ASSERT_EQ(images.size(), 1u);
    auto query = decodedQuery(images[0].query);
    EXPECT_EQ(query["width"], "40");
    EXPECT_EQ(query["height"], "60");

    // Kept with the entry: the next snapshot has it without a request.
    auto again = browser->getContentContainerEntryAtIndex(2, false);
    EXPECT_TRUE(dynamic_cast<ContentPosterProtocol&>(*again).posterImage());
    EXPECT_EQ(requestsEndingWith(".png").size(), 1u);
}

TEST_F(ContainerBrowserIntegrationTest, RetargetingResetsAndIgnoresTheOldContainersReplies)
{
    start(category);
    ASSERT_TRUE(waitForChildren(20));
    office->stall("/orb-ws-client" + category.browseURI);
    browser->getContentContainerEntryAtIndex(19);  // page 1 of the old category, held by the server

    const auto other = office->catalogue().topCategories().at(1);
    // The reset is told on the calling thread before changeBrowsedObjectWithNewAccessInfo returns,
    // so it is the first event past this count; no page reply can come between while page 1 is
    // stalled.
    const size_t before = recorder->count();
    browser->changeBrowsedObjectWithNewAccessInfo(accessInfoOf(other), other.title);
    auto events = recorder->snapshot();
    ASSERT_GT(events.size(), before);
    EXPECT_EQ(events[before].kind, "info");
    EXPECT_FALSE(events[before].info) << "the reset is told with no container";
    EXPECT_FALSE(events[before].onWorker);

    // One worker: the old page 1 comes back first and must change nothing.
    office->releaseStalled();
    // Searching from before on keeps the old category's info, which also had 20 children, from
    // matching.
    ASSERT_TRUE(recorder->waitFor(
        [](const ContainerEvent& e) {
            return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() == 20;
        },
        before));
    ASSERT_TRUE(office->waitForRequests(office->requests().size()));
    EXPECT_EQ(browser->contentContainer()->contentID(), std::optional(other.contentId));
    EXPECT_EQ(browser->contentContainer()->childEntriesCount(), 20);
    // Both categories give 20 children for a first page, so the count does not tell whose they
    // are; the first child's get URI does.
    EXPECT_EQ(browser->getContentContainerEntryAtIndex(0, false)->accessInfo()->getURI(),
        std::optional(office->catalogue().children(other.browseURI)->at(0).getURI));
    EXPECT_EQ(pagesAsked(other.browseURI), std::vector<int>({ 0 }));
    EXPECT_EQ(browser->nextPageToRequest(), browser->lastReceivedPage() + 1);
}

TEST_F(ContainerBrowserIntegrationTest, AFailedPageIsReportedWithItsTaskAndGivenBack)
{
    start(category);
    ASSERT_TRUE(waitForChildren(20));
    office->setStatus("/orb-ws-client" + category.browseURI, 500, 1);
    browser->getContentContainerEntryAtIndex(19);
    auto failed = recorder->waitFor([](const ContainerEvent& e) { return e.kind == "error"; });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error->code, 500);
    const auto& key = failed->error->userInfo.at(kFailedContentContainerBrowserTaskKey);
    ASSERT_TRUE(key.object());
    // A failed page carries the task object itself under this key, while a failed GET carries a
    // string.
    auto task = key.object()->get<QVContentContainerPageToCollectTask>();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->pageToCollect(), 1);
    // Sending page 1 raised the counter to 2, and the failure takes it back to 1.
    EXPECT_EQ(browser->nextPageToRequest(), 1) << "the same page is asked for next";
    EXPECT_EQ(browser->maxCountOfEntriesInThisContainer(), 20) << "without retry the container closes";
    EXPECT_FALSE(browser->getContentContainerInfo()->mayHaveMoreEntries());
}

TEST_F(ContainerBrowserIntegrationTest, AFailedGetIsReportedAndRepeatedByTheNextAsk)
{
    office->setStatus("/orb-ws-client" + category.getURI, 500, 1);
    start(category);
    auto failed = recorder->waitFor([](const ContainerEvent& e) { return e.kind == "error"; });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error->userInfo.at(kFailedContentContainerBrowserTaskKey).stringOr(),
        kFailedContentContainerBrowserTaskGet);
    EXPECT_TRUE(requestsEndingWith(category.browseURI).empty());
    EXPECT_FALSE(browser->getRequestIsRunning());

    // The failure cleared both GET flags, so a plain ask for the info is enough to send it again.
    browser->getContentContainerInfo();
    EXPECT_TRUE(waitForChildren(20));
}

TEST_F(ContainerBrowserIntegrationTest, RestrictedParameterFollowsTheSetting)
{
    struct Case {
        int32_t value;
        std::optional<std::string> sent;
    };
    // The value and the parameter run opposite ways: 1 sends false and 0 sends true.
    for (const Case& c : { Case { 1, "false" }, Case { 0, "true" }, Case { 2, std::nullopt } }) {
        // The category's own flags say "false"; 2 leaves them as they are.
        auto root = OnDemandRootContainerBrowser::onDemandRootContainerBrowser(manager);
        // A recorder per case keeps events of the previous browser out of the wait below; the
        // local pointer also keeps it alive, as the browser holds it weakly.
        auto own = std::make_shared<ContainerRecorder>(manager);
        const auto vod = office->catalogue().onDemandRoot();
        root->initializeContentContainer(own, accessInfoOf(vod), vod.title);
        // Set before the login, since the parameters are built when a page request is made, and
        // with false so that no refresh is tried.
        root->collectRestrictedContent(c.value, false);
        root->updateLoginEntry(login);
        ASSERT_TRUE(own->waitFor([](const ContainerEvent& e) {
            return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() == 2;
        }));
        auto pages = requestsEndingWith(vod.browseURI);
        ASSERT_FALSE(pages.empty());
        auto query = decodedQuery(pages.back().query);
        if (c.value == 2)
            EXPECT_EQ(query.count("restricted"), 0u) << "the root has no flags of its own";
        else
            EXPECT_EQ(query["restricted"], *c.sent) << c.value;
    }
}

TEST_F(ContainerBrowserIntegrationTest, OnDemandRootKeepsOnlyItsCategories)
{
    auto root = OnDemandRootContainerBrowser::onDemandRootContainerBrowser(manager);
    const auto vod = office->catalogue().onDemandRoot();
    root->initializeContentContainer(recorder, accessInfoOf(vod), vod.title);
    root->updateLoginEntry(login);
    // Two children are fewer than a page of 20, so the browser asks for the next page by itself;
    // an empty reply then closes the container.
    auto closed = recorder->waitFor(
        [](const ContainerEvent& e) { return e.kind == "info" && e.info && !e.info->mayHaveMoreEntries(); });
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->info->currentObjectsIntoContainer(), 2);
}

}  // namespace

namespace {

TEST_F(ContainerBrowserIntegrationTest, OwnPageWithoutBrowseURIIsMergedAndForeignPagesAreIgnored)
{
    // An item whose own reply names no browse URI either: its pages have none on both sides.
    auto info = accessInfoOf(office->catalogue().assets().at(0));
    ASSERT_FALSE(info->browseURI());
    std::atomic<bool> stalled { false };
    // The null info of the reset is passed over, and exchange lets stall run once; holding replies
    // any earlier would hold the GET too.
    recorder->onInfo = [&](QVContentContainerBrowser&, const std::shared_ptr<ContentContainerBrowserInfo>& filled) {
        // On the worker, after the GET and before its deferred page request goes out.
        if (filled && !stalled.exchange(true)) office->stall("");
    };
    browser->initializeContentContainer(recorder, info, category.title);
    browser->updateLoginEntry(login);  // no browse URI: re-targeting fetches nothing
    EXPECT_FALSE(browser->getRequestIsRunning());
    browser->getContentContainerInfo();  // a first access fetches by get URI
    ASSERT_TRUE(recorder->waitFor([](const ContainerEvent& e) { return e.kind == "info" && e.info; }));
    // The page request goes out deferred after the GET's callback, possibly after poster requests;
    // every reply is held by the server from here on.
    std::shared_ptr<QVContentContainerPageToCollectTask> own;
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return (own = browser->currentBrowsePageTask()) != nullptr; }));
    EXPECT_FALSE(own->contentContainer()->browseURI());

    // The foreign task has no browse URI either, so the URIs compare equal and only the comparison
    // of task pointers can turn it away.
    auto foreign = QVContentContainerPageToCollectTask::qvContentContainerCollectTask(
        &QVContentContainerVODCategory::qvContentEntry, std::nullopt, 0, 20, {});
    browser->browseForContentContainerPageCompleated(foreign);
    EXPECT_EQ(browser->lastReceivedPage(), -1) << "a page this browser did not ask for";
    EXPECT_EQ(browser->currentBrowsePageTask(), own);

    // The reply has not come, so the task's container has no children: it merges as an empty page,
    // closes the container and thus sets off no further request.
    browser->browseForContentContainerPageCompleated(own);  // its reply, as the worker would deliver it
    EXPECT_EQ(browser->lastReceivedPage(), 0);
    EXPECT_EQ(browser->nextPageToRequest(), 1);
    EXPECT_FALSE(browser->currentBrowsePageTask());
    // The real reply now finds no current task and is dropped.
    office->releaseStalled();
}

}  // namespace
