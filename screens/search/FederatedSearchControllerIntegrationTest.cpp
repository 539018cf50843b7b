/*
 * Drives the search controller, shown in a real window, against a fake back office, and checks
 * rows, texts, popovers and channel logos. A test opens the controller with one or both providers,
 * changes the search text and then runs the main loop until the expected state is reached, because
 * replies only take effect there. With both providers the programme search has row 0 and the
 * on-demand search row 1; a provider that is alone has row 0. Faults and stalls are set at the
 * fake before the request they are meant for goes out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/browsers/UnifiedContainerSearchBrowser.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "screens/common/FederatedSearchController.h"
#include "screens/common/ScreenImage.h"
#include "screens/common/SearchProviderInfo.h"
#include "screens/details/ProgramDetailedInfoViewController.h"
#include "screens/details/SearchHitDetailScreens.h"
#include "screens/details/VodAssetDetailViewController.h"
#include "screens/search/SearchScreenTestSupport.h"
#include "shell/Localized.h"
#include "shell/QVContentContainerBrowserMainThreadBridge.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PopoverController.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"

namespace {

// Endings of the request paths. Requests are looked up by these endings, while faults and statuses
// need the full path, with "/orb-ws-client" in front.
const char* kVodSearch = "/api/search/vod";
const char* kTvSearch = "/api/search/tv";

std::shared_ptr<AccessInfo> searchAt(const std::string& browseURI)
{
    return AccessInfo::accessInfoWithContentID(std::nullopt, std::nullopt, std::nullopt, browseURI, std::nullopt);
}

// The search controller shown in a window, logged in to the fake back office.
class FederatedSearchTest : public browsertest::BrowserFixture {
protected:
    // A reply held at the fake leaves a worker for the others.
    int poolSize() const override { return 2; }

    // The application delegate is built from the base's manager and login, so the base is set up
    // first.
    void SetUp() override
    {
        BrowserFixture::SetUp();
        app = qvtest::SearchAppDelegate::make(manager, login);
    }

    // Undoes the set-up from the inside out. The controller is shut down before it is released,
    // and the main loop is drained while the delegate and the base are still there, so that blocks
    // already queued do not run after them. The check on the controller covers a test that ended
    // before open().
    void TearDown() override
    {
        if (controller) controller->uninitializeController();
        controller.reset();
        window.reset();
        qvtest::drainMainLoop();
        app.reset();
        BrowserFixture::TearDown();
    }

    // Shows the controller with the chosen providers; a null access info leaves that provider out.
    // The line-up's access info is passed in either case. The login notification is posted last,
    // when the view is loaded and on screen, and carries the login entry in its dictionary.
    void open(bool vod, bool epg)
    {
        controller = FederatedSearchController::federatedSearchController(manager, vod ? searchAt(kVodSearch) : nullptr,
            epg ? searchAt(kTvSearch) : nullptr, browsertest::accessInfoOf(office->catalogue().liveRoot()), {}, true);
        controller->setDetailScreenMaker(&SearchHitDetailScreens::detailScreenForHit);
        controller->viewDidLoad();
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 667));
        window->addSubview(controller->view());
        window->makeKeyAndVisible();
        controller->viewDidAppear(false);
        platform::Value::Dictionary info { { "LOGIN_ENTRY_INFO_KEY", platform::Value(platform::ObjectRef(app->login)) } };
        platform::NotificationCenter::defaultCenter().post("LoginCompleted", nullptr, platform::Value(info));
    }

    // Lays the window out before each check, since conditions often ask for cells that exist only
    // after a layout. The limit is in real seconds, and callers assert the result so that a
    // timeout ends the test.
    bool until(const std::function<bool()>& done, double realSeconds = 30)
    {
        return qvtest::runMainLoopUntil([&] {
            if (window) window->layoutIfNeeded();
            return done();
        }, realSeconds);
    }

    // Finds the provider by its row in the UI and not by its place in the list. -1 means that the
    // row has no provider or no result yet, 0 that a search was answered and found nothing, so
    // "hits(0) > 0" also waits for the answer.
    int32_t hits(int32_t row) const
    {
        for (const auto& provider : controller->searchProviders())
            if (provider->providerIndexInUI() == row && provider->searchResultInfo())
                return provider->searchResultInfo()->currentObjectsIntoContainer();
        return -1;
    }

    std::string emptyText(int32_t row) const { return controller->textForEmptyReasonInGalery(row); }

    // Adds the window's layout to the wait of the base, as until() does.
    bool allRepliesHandled()
    {
        return BrowserFixture::allRepliesHandled([&] {
            if (window) window->layoutIfNeeded();
        });
    }

    std::shared_ptr<qvtest::SearchAppDelegate> app;
    // Empty until open() has run; hits() and emptyText() use the controller without a check, so
    // they come after it.
    std::shared_ptr<FederatedSearchController> controller;
    std::shared_ptr<ui::Window> window;
};

TEST_F(FederatedSearchTest, BothProvidersGetARowEachAndTheTextGoesOutOnce)
{
    open(true, true);
    ASSERT_EQ(controller->searchProviders().size(), 2u);
    EXPECT_EQ(emptyText(0), localized("IS_EMPTY")) << "before any search";
    // Each special character shows up one encoding mistake. Sent raw, the text would be read as
    // searchText "e" and a second parameter x with "1 A"; encoded twice, a single decoding would
    // still leave "%26" where the "&" was.
    const std::string typed = "e&x=1 %41";
    controller->changeSearchText(typed);
    EXPECT_EQ(controller->rowCount(), 0) << "no row before a provider reports";
    EXPECT_EQ(controller->searchResultsTitle()->text(), localized("SEARCH_RESULTS_FOR") + " \"" + typed + "\"");
    // The requests are waited for together with the rows because their queries are read below.
    ASSERT_TRUE(until([&] {
        return controller->rowCount() == 2 && !requestsEndingWith(kVodSearch).empty()
            && !requestsEndingWith(kTvSearch).empty();
    }));
    EXPECT_EQ(controller->findControlForContainerAtIndex(0)->frame(), ui::Rect(0, 0, 1024, 300));
    EXPECT_EQ(controller->findControlForContainerAtIndex(1)->frame(), ui::Rect(0, 300, 1024, 300));
    EXPECT_EQ(controller->findControlForContainerAtIndex(0)->galeryType(), 10);
    EXPECT_EQ(controller->findControlForContainerAtIndex(1)->galeryType(), 20);
    // Two rows of 300 each; the second starts where the first ends.
    EXPECT_EQ(controller->searchContainerView()->contentSize().height, 600);
    for (const char* path : { kVodSearch, kTvSearch }) {
        auto sent = requestsEndingWith(path);
        ASSERT_FALSE(sent.empty()) << path;
        EXPECT_EQ(browsertest::decodedQuery(sent[0].query)["searchText"], typed) << path << ": encoded exactly once";
    }
    EXPECT_TRUE(browsertest::decodedQuery(requestsEndingWith(kTvSearch)[0].query).count("dateFrom"))
        << "the programme search starts now";

    // A real search: hits in both rows.
    controller->changeSearchText("e");
    EXPECT_EQ(controller->rowCount(), 0) << "a new search takes the rows away at once";
    ASSERT_TRUE(until([&] { return hits(0) > 0 && hits(1) > 0; }));
    EXPECT_EQ(emptyText(0), "");
    EXPECT_EQ(emptyText(1), "");
}

// Beside the programme search the on-demand row lies second, at y 300; alone it has to move up to
// y 0. No line-up may be loaded then, although open() hands over its access info.
TEST_F(FederatedSearchTest, OneProviderMissingLeavesOneRowAtTheTop)
{
    open(true, false);
    ASSERT_EQ(controller->searchProviders().size(), 1u);
    EXPECT_FALSE(controller->tvChannelsInLineup()) << "no line-up without the programme search";
    controller->changeSearchText("e");
    ASSERT_TRUE(until([&] { return hits(0) > 0; }));
    EXPECT_EQ(controller->rowCount(), 1);
    EXPECT_EQ(controller->findControlForContainerAtIndex(0)->frame().origin.y, 0);
    EXPECT_EQ(controller->searchContainerView()->contentSize().height, 300);
}

TEST_F(FederatedSearchTest, NoResultsAndAnErrorReplyShowTheirTexts)
{
    open(true, true);
    // Only the programme search fails, so row 0 must show the error while row 1 reports an empty
    // result. One provider's failure must not spill over to the other.
    office->setStatus("/orb-ws-client" + std::string(kTvSearch), 500);
    controller->changeSearchText("qqqqzzzz");
    ASSERT_TRUE(until([&] {
        return controller->rowCount() == 2 && emptyText(0) == localized("SEARCH_ERROR_IN_RESPONSE")
            && emptyText(1) == localized("SEARCH_NO_RESULTS_RESPONSE");
    }));
    EXPECT_EQ(hits(0), -1) << "a failed search keeps no result";
    EXPECT_EQ(hits(1), 0);
}

// A poster that cannot be fetched is not a failed search: the provider stays unfailed and the row
// has no text for an empty result.
TEST_F(FederatedSearchTest, FailedPostersLeaveTheHitsShown)
{
    office->setStatus("/orb-ws-client/api/resource/*", 404);
    open(true, false);
    controller->changeSearchText("e");
    ASSERT_TRUE(until([&] { return hits(0) > 0; }));
    // Without this wait, the next one could end before any poster was requested, and the test
    // would prove nothing.
    ASSERT_TRUE(until([&] { return !requestsEndingWith(".png").empty(); })) << "the posters were asked for";
    ASSERT_TRUE(allRepliesHandled());
    EXPECT_FALSE(controller->searchProviders()[0]->searchFailed());
    EXPECT_EQ(emptyText(0), "");
}

// The reply for the first text comes after the one for the second: the second's result stays.
TEST_F(FederatedSearchTest, AReplyForAnEarlierTextIsDropped)
{
    open(true, false);
    demo::DemoFault fault;
    fault.path = "/orb-ws-client" + std::string(kVodSearch);
    // Only one request is held, so the search for the second text gets its answer while the first
    // still waits.
    fault.remaining = 1;
    fault.stall = true;
    office->addFault(fault);
    controller->changeSearchText("e");
    // The first request has to reach the fake before the text changes; otherwise the second one
    // could use up the single fault.
    ASSERT_TRUE(until([&] { return requestsEndingWith(kVodSearch).size() == 1; }));
    controller->changeSearchText("qqqqzzzz");
    ASSERT_TRUE(until([&] { return hits(0) == 0 && emptyText(0) == localized("SEARCH_NO_RESULTS_RESPONSE"); }));
    office->releaseStalled();
    // The late reply must have been handled before the check, or the result would look right
    // merely because nothing had arrived.
    ASSERT_TRUE(allRepliesHandled());
    EXPECT_EQ(hits(0), 0) << "the hits of \"e\" never replace those of the current text";
    EXPECT_EQ(controller->searchText(), "qqqqzzzz");

    // A failure the browser reported just before the new text, still queued for the main thread,
    // does not mark the new search failed.
    const auto& provider = controller->searchProviders()[0];
    // The main loop does not run between this report and the new text, so the error is still
    // queued when the new search begins.
    provider->providerBridge()->contentContainerRequestPresentError(
        *provider->providerBrowser(), platform::Error("QVRESTCommonErrorDomain", 500));
    controller->changeSearchText("qqqqzzzz");
    // The count is already 0 from the search before, so it cannot show that the new one is done.
    // The text must also have left its empty and waiting states.
    ASSERT_TRUE(until([&] {
        return hits(0) == 0 && !emptyText(0).empty() && emptyText(0) != localized("SEARCH_WAIT_FOR_SERVER_RESPONSE");
    }));
    EXPECT_EQ(emptyText(0), localized("SEARCH_NO_RESULTS_RESPONSE"));
    EXPECT_FALSE(provider->searchFailed());
}

TEST_F(FederatedSearchTest, AChosenAssetOpensItsPopoverAnchoredOnTheRow)
{
    open(true, false);
    controller->changeSearchText("e");
    // More than 8 hits, so that the last one, at index 8 or higher, lies outside the drawn cells,
    // as asserted further down.
    ASSERT_TRUE(until([&] { return hits(0) > 8; }));
    auto row = controller->findControlForContainerAtIndex(0);
    ASSERT_TRUE(until([&] { return row->getPosterViewForEntryAtIndex(0) != nullptr; }));
    controller->inContainerAtIndex(0, 0);
    ASSERT_TRUE(controller->contentDetailInfoPopover());
    EXPECT_TRUE(std::dynamic_pointer_cast<VodAssetDetailViewController>(
        controller->contentDetailInfoPopover()->contentViewController()));
    // The anchor is given in the coordinates of the controller's view, so the visible area is
    // converted to them before the comparison.
    const auto visible = controller->searchContainerView()->convertRectTo(
        controller->searchContainerView()->bounds(), controller->view().get());
    EXPECT_TRUE(visible.contains(controller->lastPopoverAnchor().origin));

    // A hit whose cell is not drawn: the centre of the row's visible part.
    const int32_t far = hits(0) - 1;
    ASSERT_FALSE(row->getPosterViewForEntryAtIndex(far));
    controller->inContainerAtIndex(0, far);
    const auto rowArea = row->convertRectTo(row->bounds(), controller->view().get()).intersection(visible);
    // A visible part at (0, 100) of 1024 by 300 gives an anchor of 1 by 1 at (512, 250).
    EXPECT_EQ(controller->lastPopoverAnchor(),
        ui::Rect(rowArea.origin.x + rowArea.size.width / 2, rowArea.origin.y + rowArea.size.height / 2, 1, 1));
}

TEST_F(FederatedSearchTest, AChosenProgrammeOpensTheProgrammePopover)
{
    open(false, true);
    controller->changeSearchText(qvtest::programmeWordOfTheCatalogue(office->catalogue(), false));
    ASSERT_TRUE(until([&] { return hits(0) > 0 && controller->tvChannelsInLineup(); }));
    controller->inContainerAtIndex(0, 0);
    ASSERT_TRUE(controller->contentDetailInfoPopover());
    EXPECT_TRUE(std::dynamic_pointer_cast<ProgramDetailedInfoViewController>(
        controller->contentDetailInfoPopover()->contentViewController()));
}

// A restricted hit is drawn masked; choosing it asks for the PIN first when a master PIN exists,
// and opens at once otherwise.
TEST_F(FederatedSearchTest, RestrictedHitsAreMaskedAndAskForThePinFirst)
{
    open(true, false);
    // The predicate ignores its argument, so every hit counts as restricted.
    app->restricted = [](const auto&) { return true; };
    controller->changeSearchText("e");
    ASSERT_TRUE(until([&] { return hits(0) > 0 && controller->findControlForContainerAtIndex(0)->getViewForEntryAtIndex(0); }));
    auto row = controller->findControlForContainerAtIndex(0);
    auto shown = controller->infoForObjectAtPosition(0, *row);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), localized("PARENTAL_RESTRICTION_TXT")) << "the hit is shown masked";

    app->masterPass = true;
    controller->inContainerAtIndex(0, 0);
    // The delegate stores the unlock request instead of asking for a PIN; calling it further down
    // plays the part of a correct entry.
    ASSERT_EQ(app->unlockRequests.size(), 1u);
    EXPECT_FALSE(controller->contentDetailInfoPopover()) << "nothing opens before the PIN";
    // Lifted before the stored request runs, so that the title is expected unmasked afterwards.
    app->restricted = [](const auto&) { return false; };
    app->unlockRequests[0]();
    EXPECT_TRUE(controller->contentDetailInfoPopover()) << "the unlock opens the detail";
    // The expected title is looked up in the catalogue by the hit's own URI, not taken from what
    // the controller showed earlier.
    EXPECT_EQ(controller->infoForObjectAtPosition(0, *row)->title(), office->catalogue().itemForGetURI(
        *controller->infoForObjectAtPosition(0, *row)->accessInfo()->getURI())->title);

    app->restricted = [](const auto&) { return true; };
    app->masterPass = false;
    // The popover of the first part is closed, so the one found at the end must come from the new
    // choice. The count of unlock requests staying at 1 shows that no PIN was asked for.
    controller->requestDissmisOfViewController(*controller->contentDetailInfoPopover()->contentViewController());
    EXPECT_FALSE(controller->contentDetailInfoPopover());
    controller->inContainerAtIndex(0, 0);
    EXPECT_EQ(app->unlockRequests.size(), 1u);
    EXPECT_TRUE(controller->contentDetailInfoPopover()) << "without a master PIN the masked detail opens at once";
}

// Programme hits whose channel has no logo yet are registered under the channel, and drawn again
// with the logo when the line-up brings it; the channel's entry is then gone from the register.
TEST_F(FederatedSearchTest, ProgrammeHitsTakeTheirChannelLogoWhenItArrives)
{
    // Set before open(), so that the line-up's channels arrive without their logos.
    office->setStatus("/orb-ws-client/api/resource/logo/*", 404);
    open(false, true);
    controller->changeSearchText(qvtest::programmeWordOfTheCatalogue(office->catalogue(), false));
    auto lineup = controller->tvChannelsInLineup();
    ASSERT_TRUE(lineup);
    std::string channelId;
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel;
    // Needs a hit, a registered channel and that channel in the line-up. The captured id and
    // channel are set anew on each pass and keep the values of the last one.
    ASSERT_TRUE(until([&] {
        if (hits(0) <= 0 || controller->missingChannelLogoRegister().empty()) return false;
        channelId = controller->missingChannelLogoRegister().begin()->first;
        channel = lineup->getTVChannelWithChannelId(channelId);
        return channel != nullptr;
    }));
    EXPECT_FALSE(channel->posterImage()) << "its logo could not be fetched";
    // A copy, because the register drops this entry once the logo has come.
    const auto positions = controller->missingChannelLogoRegister().at(channelId);
    auto row = controller->findControlForContainerAtIndex(0);
    const int32_t drawn = positions.front();
    ASSERT_TRUE(row->getViewForEntryAtIndex(drawn));

    // A line-up report without a logo changes nothing.
    controller->contentContainerEntryIsUpdated(*lineup, channel);
    EXPECT_TRUE(controller->missingChannelLogoRegister().count(channelId));

    // The logo goes on a clone, so the entry held by the line-up stays without one and the report
    // alone brings the change.
    auto withLogo = std::static_pointer_cast<TVChannelLineupBrowserEntryInfo>(channel->clone());
    withLogo->setPosterImage(screens::screenImage("logo_quorvel"));
    controller->contentContainerEntryIsUpdated(*lineup, withLogo);
    EXPECT_FALSE(controller->missingChannelLogoRegister().count(channelId));
    auto* logo = row->getViewForEntryAtIndex(drawn)->viewWithTagAs<ui::ImageView>(
        UIGaleryControlForContainerContent::kChannelLogoTag);
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->image().isNull()) << "the drawn hit shows the logo now";
}

// Hits drawn while the line-up is still on its way get their channels' logos once it comes.
TEST_F(FederatedSearchTest, HitsShownBeforeTheLineUpTakeTheirLogosWhenItComes)
{
    // The line-up is held before open(), so it cannot get in ahead of the hits. The second worker
    // of the pool still serves the search.
    office->stall("/orb-ws-client/api/content/tv*");
    open(false, true);
    controller->changeSearchText(qvtest::programmeWordOfTheCatalogue(office->catalogue(), false));
    // Looks the cell up on each call, because a redraw can change what is there; gives null while
    // the row, the cell or its logo view is missing.
    auto logoOfCell0 = [&]() -> const ui::ImageView* {
        auto row = controller->findControlForContainerAtIndex(0);
        auto cell = row ? row->getViewForEntryAtIndex(0) : nullptr;
        return cell ? cell->viewWithTagAs<ui::ImageView>(UIGaleryControlForContainerContent::kChannelLogoTag) : nullptr;
    };
    ASSERT_TRUE(until([&] { return hits(0) > 0 && logoOfCell0() && !controller->missingChannelLogoRegister().empty(); }));
    EXPECT_TRUE(logoOfCell0()->image().isNull() || logoOfCell0()->isHidden()) << "no line-up, no logo";
    office->releaseStalled();
    // An empty register shows that the line-up was matched to the hits; the wait after it checks
    // that the logo is also visible in the cell.
    ASSERT_TRUE(until([&] { return controller->missingChannelLogoRegister().empty(); }));
    ASSERT_TRUE(until([&] { return logoOfCell0() && !logoOfCell0()->image().isNull() && !logoOfCell0()->isHidden(); }));
}

}  // namespace
