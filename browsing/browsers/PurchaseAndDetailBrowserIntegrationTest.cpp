/*
 * Checks buying bundles and assets, and the fetch rules of detail browsers, against the fake back
 * office. The bundle fixture does not finish SetUp until the bundle has children and a snapshot,
 * because a purchase takes that snapshot; the detail fixture leaves each test to build its own
 * browser. Purchases are stalled where a test needs one in flight, then released and awaited
 * through the recorder. The cases compare the returned bool, the recorded event and the requests
 * or purchases kept by the office.
 */
#include <gtest/gtest.h>

#include <thread>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/browsers/EPGProgramDetailsBrowser.h"
#include "browsing/browsers/TrailerAssetDetailsBrowser.h"
#include "browsing/browsers/VODAssetDetailsBrowser.h"
#include "browsing/browsers/VODBundleContainerBrowser.h"
#include "browsing/viewmodels/ContentPurchasableProtocol.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "client/model/QVContentEntry.h"

using namespace browsertest;

namespace {

class BundlePurchaseIntegrationTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        recorder = std::make_shared<ContainerRecorder>(manager);
        browser = VODBundleContainerBrowser::vodBundleContainerBrowser(manager);
        bundle = office->catalogue().bundles().at(0);
        browser->initializeContentContainer(recorder, accessInfoOf(bundle), bundle.title);
        browser->updateLoginEntry(login);
        auto filled = recorder->waitFor([](const ContainerEvent& e) {
            return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() > 0;
        });
        ASSERT_TRUE(filled);
        // The purchases below pass this snapshot or a changed copy of it, so the browsed bundle
        // can be told from another one.
        info = browser->getContentContainerInfo();
        // The browser must hand out the bundle's own snapshot class; the cast gives null for any
        // other.
        ASSERT_TRUE(std::dynamic_pointer_cast<VODBundleContainerBrowserInfo>(info));
    }

    std::shared_ptr<ContainerRecorder> recorder;
    std::shared_ptr<VODBundleContainerBrowser> browser;
    qvtest::FakeItem bundle;
    std::shared_ptr<ContentContainerBrowserInfo> info;
};

TEST_F(BundlePurchaseIntegrationTest, OnePurchaseAtATimeAndTheBundleIsReplacedByTheBoughtOne)
{
    // Many callers at once, while the purchase is still under way: exactly one purchase goes out.
    office->stall("/orb-ws-client/api/content/purchase");
    std::atomic<int> sent { 0 };
    std::vector<std::thread> callers;
    // Each true return counts one accepted purchase, so with the reply held the eight calls must
    // add up to 1.
    for (int i = 0; i < 8; ++i)
        callers.emplace_back([&] { sent += browser->purchaseContentContainer(info, "false", false) ? 1 : 0; });
    for (auto& caller : callers)
        caller.join();
    EXPECT_EQ(sent, 1);
    // Released only after all callers have joined; a reply in between could let a later caller
    // start a second purchase.
    office->releaseStalled();

    auto outcome = recorder->waitFor([](const ContainerEvent& e) { return e.kind == "purchase"; });
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->error) << outcome->error->description();
    ASSERT_TRUE(outcome->info);
    // The office keeps the content ids bought, which shows that the request named this bundle.
    EXPECT_EQ(office->purchases(), std::set<std::string>({ bundle.contentId }));
    EXPECT_EQ(requestsEndingWith("/api/content/purchase").size(), 1u);
    // The finished purchase must no longer be held, or the next one would be refused.
    EXPECT_FALSE(browser->purchaseTask());
    // Paging starts again from page 0 for the bought bundle.
    ASSERT_TRUE(recorder->waitFor(
        [](const ContainerEvent& e) { return e.kind == "info" && e.info && e.info->currentObjectsIntoContainer() > 0; },
        recorder->count() - 1));
}

TEST_F(BundlePurchaseIntegrationTest, ARefusedPurchaseCarriesTheReply)
{
    office->setPurchaseRefused(true);
    ASSERT_TRUE(browser->purchaseContentContainer(info, "false", false));
    auto outcome = recorder->waitFor([](const ContainerEvent& e) { return e.kind == "purchase"; });
    ASSERT_TRUE(outcome && outcome->error);
    EXPECT_EQ(outcome->error->domain, "QVPurchaseContentErrorDomain");
    EXPECT_EQ(outcome->error->code, 0);
    const auto* body = outcome->error->userInfo.at("purchaseErrorResponse").data();
    // The pointer is null when the value holds no data, so it is tested before the body is read.
    ASSERT_TRUE(body);
    EXPECT_NE(std::string(body->begin(), body->end()).find("Purchase refused"), std::string::npos);
    EXPECT_TRUE(browser->purchaseContentContainer(info, "false", false)) << "the purchase in flight was cleared";
}

TEST_F(BundlePurchaseIntegrationTest, OnlyTheBrowsedBundleCanBeBought)
{
    // A copy is changed so that info keeps naming the browsed bundle for the purchase further
    // down.
    auto other = info->copy();
    other->setAccessInfo(accessInfoOf(office->catalogue().bundles().at(1)));
    EXPECT_FALSE(browser->purchaseContentContainer(other, "false", false));
    auto anonymous = info->copy();
    // Only the get URI is given, and it is the right bundle's; that is not enough without a
    // content id.
    anonymous->setAccessInfo(
        AccessInfo::accessInfoWithContentID(std::nullopt, std::nullopt, bundle.getURI, std::nullopt, std::nullopt));
    EXPECT_FALSE(browser->purchaseContentContainer(anonymous, "false", false)) << "no content id: no purchase";
    EXPECT_TRUE(requestsEndingWith("/api/content/purchase").empty());

    // A cancelled purchase is never reported, and a new one may go at once.
    ASSERT_TRUE(browser->purchaseContentContainer(info, "false", false));
    // The cancel has to free the slot at once, as the very next line starts another purchase.
    EXPECT_TRUE(browser->cancelPurchase());
    EXPECT_TRUE(browser->purchaseContentContainer(info, "false", false));
    ASSERT_TRUE(recorder->waitFor([](const ContainerEvent& e) { return e.kind == "purchase"; }));
    ASSERT_TRUE(office->waitForRequests(office->requests().size()));
    // Two purchases were accepted, so a count of 1 shows that the cancelled one left no event
    // behind.
    int reports = 0;
    for (const auto& e : recorder->snapshot())
        reports += e.kind == "purchase" ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

class DetailBrowserIntegrationTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        recorder = std::make_shared<DetailRecorder>();
    }
    std::shared_ptr<DetailRecorder> recorder;
};

TEST_F(DetailBrowserIntegrationTest, AssetIsFetchedOnceAndBought)
{
    const auto asset = office->catalogue().assets().at(0);
    auto browser = VODAssetDetailsBrowser::vodAssetDetailsBrowser(manager);
    browser->initializeDetailEntry(recorder, accessInfoOf(asset), asset.title);
    office->stall("");  // the GET is still under way at the first ask
    browser->updateLoginEntry(login);
    EXPECT_FALSE(browser->getDetailEntryInfo()) << "none while the GET runs, and no second GET";
    office->releaseStalled();
    auto fetched = recorder->waitFor([](const DetailEvent& e) { return e.kind == "info" && e.info; });
    ASSERT_TRUE(fetched);
    // One GET on record, although the info was asked for while it ran.
    EXPECT_EQ(requestsEndingWith(asset.getURI).size(), 1u);
    browser->refresh();
    EXPECT_EQ(requestsEndingWith(asset.getURI).size(), 1u) << "refresh after a completed GET requests nothing";
    ASSERT_TRUE(dynamic_cast<ContentPurchasableProtocol*>(fetched->info.get()));

    office->stall("/orb-ws-client/api/content/purchase");  // still in flight at the second press
    EXPECT_TRUE(browser->purchaseDetailEntry(fetched->info, "false", false));
    EXPECT_FALSE(browser->purchaseDetailEntry(fetched->info, "false", false)) << "one in flight";
    office->releaseStalled();
    auto bought = recorder->waitFor([](const DetailEvent& e) { return e.kind == "purchase"; });
    ASSERT_TRUE(bought);
    EXPECT_FALSE(bought->error) << bought->error->description();
    ASSERT_TRUE(bought->info);
    // The reported snapshot must be of the asset bought, not just any non-null one.
    EXPECT_EQ(bought->info->accessInfo()->contentID(), std::optional(asset.contentId));
    EXPECT_EQ(office->purchases(), std::set<std::string>({ asset.contentId }));
}

TEST_F(DetailBrowserIntegrationTest, ARefusedAssetPurchaseKeepsTheEntryAndCarriesTheReply)
{
    const auto asset = office->catalogue().assets().at(1);
    auto browser = VODAssetDetailsBrowser::vodAssetDetailsBrowser(manager);
    browser->initializeDetailEntry(recorder, accessInfoOf(asset), asset.title);
    browser->updateLoginEntry(login);
    auto fetched = recorder->waitFor([](const DetailEvent& e) { return e.kind == "info" && e.info; });
    ASSERT_TRUE(fetched);
    // Access info is what tells the assets apart, so a copy of a valid snapshot with another
    // asset's info must be turned down.
    auto other = fetched->info->copy();
    other->setAccessInfo(accessInfoOf(office->catalogue().assets().at(2)));
    EXPECT_FALSE(browser->purchaseDetailEntry(other, "false", false)) << "another asset's snapshot";

    office->setPurchaseRefused(true);
    // Kept to compare by pointer: a refused purchase must leave the same entry object in place,
    // not an equal copy.
    const auto entryBefore = browser->entryDetails();
    ASSERT_TRUE(browser->purchaseDetailEntry(fetched->info, "false", false));
    auto refused = recorder->waitFor([](const DetailEvent& e) { return e.kind == "purchase"; });
    ASSERT_TRUE(refused && refused->error);
    EXPECT_EQ(refused->error->domain, "QVPurchaseContentErrorDomain");
    EXPECT_TRUE(refused->error->userInfo.at("purchaseErrorResponse").data());
    EXPECT_EQ(browser->entryDetails(), entryBefore);
    EXPECT_FALSE(browser->purchaseTask());
}

TEST_F(DetailBrowserIntegrationTest, AFailedGetIsPassedOnUnchangedAndRefreshRepeatsIt)
{
    const auto trailer = office->catalogue().trailer(0);
    // One failing request, so that the GET repeated by refresh gets through.
    office->setStatus("/orb-ws-client" + trailer.getURI, 500, 1);
    auto browser = TrailerAssetDetailsBrowser::trailerAssetDetailsBrowser(manager);
    browser->initializeDetailEntry(recorder, accessInfoOf(trailer), trailer.title);
    browser->updateLoginEntry(login);
    auto failed = recorder->waitFor([](const DetailEvent& e) { return e.kind == "error"; });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error->code, 500);
    // Container browsers add this key to their errors; a detail browser hands the error on without
    // it.
    EXPECT_EQ(failed->error->userInfo.count(kFailedContentContainerBrowserTaskKey), 0u);
    // Refresh sends the GET again because the first never completed; after a completed one it
    // would send nothing.
    browser->refresh();
    EXPECT_TRUE(recorder->waitFor([](const DetailEvent& e) { return e.kind == "info" && e.info; }));
}

TEST_F(DetailBrowserIntegrationTest, RetargetingWithoutGetURIResetsAndRequestsNothing)
{
    auto browser = EPGProgramDetailsBrowser::epgProgramDetailsBrowser(manager);
    // The one URI given is the browse URI; the get URI is absent, so there is nothing to fetch.
    browser->initializeDetailEntry(recorder,
        AccessInfo::accessInfoWithContentID("p", std::nullopt, std::nullopt, "/x", std::nullopt), "Programme");
    const size_t before = office->requests().size();
    browser->updateLoginEntry(login);
    // Read without waiting: the reset must already have been told when updateLoginEntry returns.
    auto events = recorder->snapshot();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].info);
    EXPECT_EQ(office->requests().size(), before);
}

}  // namespace
