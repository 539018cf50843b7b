/*
 * Drives the on-demand screen against a fake back office, from the category galleries to detail
 * popovers, playback and poster loading. The fixture prepares a delegate and a login, open() shows
 * the screen and posts the log-in notification, and the tests then choose, press or scroll and
 * poll the main loop until replies are drawn. Canned replies are queued in the office as faults,
 * ahead of the requests they answer. Rows go by index: -10 holds the category's own entries, -20
 * the recommendations, -30 the row tied to a playback, and 0 upwards the sub-categories.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browsing/composites/VODCategoryWithSubCategoryBrowser.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"
#include "screens/details/VodAssetDetailViewController.h"
#include "screens/details/VodBundleDetailViewController.h"
#include "screens/ondemand/OnDemandScreenTestSupport.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryController.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PopoverController.h"
#include "ui/ScrollView.h"
#include "ui/TextView.h"
#include "ui/Window.h"

namespace {

using Controller = VideoOnDemandWithSubCategoryController;

class OnDemandScreenTest : public browsertest::BrowserFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines below use its manager, login and office.
        BrowserFixture::SetUp();
        app = qvtest::OnDemandAppDelegate::make(manager);
        app->login = LoginEntryInfo::loginEntryInfo();
        app->login->setLoginEntry(login);
        app->login->setAccessInfoObjectFor(kLoginRootOnDemand, browsertest::accessInfoOf(office->catalogue().onDemandRoot()));
        // Only the fourth argument, the URI, is filled in. The recommendations stay off until a
        // test sets recommendOn, so this alone adds no entry to the strip.
        app->recommended = AccessInfo::accessInfoWithContentID(
            std::nullopt, std::nullopt, std::nullopt, std::string("/api/recommendations/vod"), std::nullopt);
    }

    void TearDown() override
    {
        // Order matters here. The controller is uninitialised and released before its window, and
        // the main loop is drained while the delegate and the office still exist, because queued
        // callbacks may still reach for them. The check covers a test that ends without having
        // called open().
        if (controller) controller->uninitializeController();
        controller.reset();
        window.reset();
        qvtest::drainMainLoop();
        app.reset();
        BrowserFixture::TearDown();
    }

    // The screen, shown in a window, after the log-in notification.
    void open()
    {
        // Anything that must shape the first load, such as recommendOn or a canned category page,
        // has to be set before open() is called.
        controller = Controller::videoOnDemandWithSubCategoryController(nullptr, nullptr, nullptr);
        controller->viewDidLoad();
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 667));
        window->addSubview(controller->view());
        window->makeKeyAndVisible();
        controller->viewDidAppear(false);
        // The notification carries the login under this key. It is posted after viewDidLoad() and
        // viewDidAppear(), so the screen is already loaded and on display when the log-in reaches
        // it.
        platform::Value::Dictionary info { { "LOGIN_ENTRY_INFO_KEY", platform::Value(platform::ObjectRef(app->login)) } };
        platform::NotificationCenter::defaultCenter().post("LoginCompleted", nullptr, platform::Value(info));
    }

    bool until(const std::function<bool()>& done)
    {
        // Layout is forced before each check, so that frames and cells are up to date when the
        // condition looks at them. The result is false when the condition was not met in time,
        // which is why callers wrap the call in ASSERT_TRUE.
        return qvtest::runMainLoopUntil([&] {
            if (window) window->layoutIfNeeded();
            return done();
        });
    }

    std::shared_ptr<UIGaleryControlForContainerContent> row(int32_t index) const
    {
        // Gives null for a row that is not on screen, so tests also use it to check that a row is
        // absent.
        return controller->findControlForVodCategoryInSV(index);
    }

    int rowCount() const
    {
        // Counts only gallery controls; other subviews of the scroll view do not matter.
        int n = 0;
        for (const auto& v : controller->vodCategoryContentSV()->subviews())
            if (std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(v)) ++n;
        return n;
    }

    std::string categoryTitle() const
    {
        // Gives an empty string while no category is loaded, so it can be polled between two
        // levels without a null check.
        return controller->currentCategory() ? controller->currentCategory()->title().value_or("") : "";
    }

    // Waits for the shown category, then for the first entry of sub-category row `index` to be a
    // category, and chooses it.
    void chooseCategoryInRow(int32_t index)
    {
        // An entry that has not arrived yet fails the cast and the wait goes on. A failed ASSERT
        // in this helper leaves only the helper, not the test that called it.
        auto browser = controller->vodCategoryBrowser();
        ASSERT_TRUE(until([&] {
            return controller->currentCategory()
                && std::dynamic_pointer_cast<VODCategoryBrowserEntryInfo>(browser->getEntryForIndex(0, index));
        }));
        // The arguments run the other way round from getEntryForIndex above: here the row comes
        // first and the entry second.
        controller->inContainerAtIndex(index, 0);
    }

    std::shared_ptr<qvtest::OnDemandAppDelegate> app;
    // Null until open() has run.
    std::shared_ptr<Controller> controller;
    std::shared_ptr<ui::Window> window;
};

// ---- Galleries and navigation.

TEST_F(OnDemandScreenTest, ACategoryStacksItsRowsAndNavigatesDownTwoLevelsAndBack)
{
    const auto& catalogue = office->catalogue();
    const auto top = catalogue.topCategories();
    // Three top categories are needed: the screen starts in the first, and the two descents lead
    // to the second and the third.
    ASSERT_GE(top.size(), 3u);
    // The sub-category of each of the first two categories lists the next category: two levels
    // below the first one.
    auto subOf = [&](int i) { return catalogue.children(top[size_t(i)].browseURI).value().at(0); };
    const auto sub0 = subOf(0);
    const auto sub1 = subOf(1);
    ASSERT_EQ(sub0.contentType, "CATEGORY");
    // Each canned page holds a single category, so entry 0 of the sub-category row is the one to
    // descend into. A fault with status 200 simply replaces the body of a normal reply.
    for (auto [sub, next] : { std::pair { sub0, top[1] }, std::pair { sub1, top[2] } }) {
        demo::DemoFault fault;
        fault.path = "/orb-ws-client" + sub.browseURI;
        fault.status = 200;
        fault.body = qvtest::categoryPageReply({ next }, office->options().namespaceURI);
        office->addFault(fault);
    }

    open();
    // Two rows are expected: the category's own entries and its one sub-category. At 300 points
    // each they stack at y 0 and y 300, which gives the content height of 600 checked below.
    ASSERT_TRUE(until([&] { return controller->currentCategory() && rowCount() == 2; }));
    EXPECT_EQ(controller->selectedRootCategoryIndex(), 0);
    EXPECT_FALSE(controller->userAccessRecommendations());
    EXPECT_EQ(controller->rootCategoriesControl()->numberOfCells(), top.size()) << "no recommendations entry";
    EXPECT_EQ(categoryTitle(), top[0].title);
    EXPECT_EQ(row(-10)->frame(), ui::Rect(0, 0, 1024, 300)) << "own entries first";
    EXPECT_EQ(row(0)->frame(), ui::Rect(0, 300, 1024, 300));
    EXPECT_EQ(controller->vodCategoryContentSV()->contentSize().height, 600);
    EXPECT_FALSE(controller->rootCategoryView()->isHidden());
    EXPECT_TRUE(controller->upNavigationBtn()->isHidden());

    // Down: into the category listed in the sub-category row.
    chooseCategoryInRow(0);
    EXPECT_FALSE(controller->popoverController()) << "a category opens no detail";
    ASSERT_TRUE(until([&] { return categoryTitle() == top[1].title && rowCount() == 2; }));
    EXPECT_EQ(controller->navigationPath()->text(), top[0].title + " > " + sub0.title + " > " + top[1].title);
    EXPECT_TRUE(controller->rootCategoryView()->isHidden());
    EXPECT_FALSE(controller->upNavigationBtn()->isHidden());
    EXPECT_FALSE(controller->navigationPath()->isHidden());

    chooseCategoryInRow(0);
    ASSERT_TRUE(until([&] { return categoryTitle() == top[2].title; }));
    EXPECT_EQ(controller->navigationPath()->text(),
        top[0].title + " > " + sub0.title + " > " + top[1].title + " > " + sub1.title + " > " + top[2].title);
    // Each descent adds one access info, for the level to return to, and two titles, the category
    // left and the sub-category passed through. Two descents give 2 and 4; the current category's
    // title is the fifth part of the path and is not in the array.
    EXPECT_EQ(controller->upLevelNavigationAccessInfoArray().size(), 2u);
    EXPECT_EQ(controller->upLevelNavigationTitlesArray().size(), 4u);

    // Up, one level at a time.
    controller->upNavigationButtonPressed();
    // The old category is dropped as soon as the button is pressed, before the upper level has
    // been loaded, so the title has to be waited for again.
    EXPECT_FALSE(controller->currentCategory());
    ASSERT_TRUE(until([&] { return categoryTitle() == top[1].title; }));
    EXPECT_EQ(controller->navigationPath()->text(), top[0].title + " > " + sub0.title + " > " + top[1].title);
    EXPECT_EQ(controller->upLevelNavigationAccessInfoArray().size(), 1u);
    EXPECT_EQ(controller->upLevelNavigationTitlesArray().size(), 2u);

    controller->upNavigationButtonPressed();
    ASSERT_TRUE(until([&] { return categoryTitle() == top[0].title; }));
    EXPECT_FALSE(controller->rootCategoryView()->isHidden()) << "the strip is back at the root level";
    EXPECT_TRUE(controller->upNavigationBtn()->isHidden());
    EXPECT_TRUE(controller->navigationPath()->isHidden());
    controller->upNavigationButtonPressed();
    EXPECT_TRUE(controller->currentCategory()) << "nothing above the root level";
}

// ---- Recommendations.

TEST_F(OnDemandScreenTest, RecommendationsLeadTheStripAndTheRelatedRowFollowsAPlayback)
{
    app->recommendOn = true;
    open();
    ASSERT_TRUE(until([&] { return bool(row(-20)); }));
    EXPECT_TRUE(controller->userAccessRecommendations());
    EXPECT_EQ(controller->selectedRootCategoryIndex(), 0);
    EXPECT_EQ(row(-20)->frame().origin.y, 0);
    EXPECT_FALSE(row(-30)) << "nothing has been played yet";
    auto first = controller->rootCategoriesControl()->viewAtIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->viewWithTagAs<ui::Label>(Controller::kStripLabelTag)->text(), "Recommended");

    // A late category reply after the recommendations entry was chosen again draws nothing.
    ASSERT_TRUE(until([&] { return controller->onDemandRootCategoryBrowserInfo()
        && controller->rootCategoriesControl()->numberOfCells() > 1; }));
    // With recommendations on, index 0 is their entry and index 1 the first category. No main loop
    // runs between this selection and the one that goes back to 0, so the category's reply can
    // only be handled after the mode has changed back.
    controller->rootCategoriesControl()->selectCellAtIndex(1, false);
    EXPECT_FALSE(controller->userAccessRecommendations());
    // After a playback the application follows the played asset.
    const auto played = office->catalogue().assets().at(0);
    // The related row needs both an access info and the title of what was played. They are set
    // before entry 0 is selected again, as that selection builds the rows.
    app->related = app->recommended;
    app->relatedTitle = played.title;
    controller->rootCategoriesControl()->selectCellAtIndex(0, false);
    ASSERT_TRUE(until([&] { return row(-20) && row(-30); }));
    // The condition is never true, so this just runs the loop for half a second. That gives the
    // late category reply time to arrive; without it the absence of rows -10 and 0 would prove
    // nothing.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return false; }, 0.5) == false);
    EXPECT_FALSE(row(-10));
    EXPECT_FALSE(row(0)) << "the category reply came after the mode changed";
    EXPECT_EQ(row(-30)->frame().origin.y, 300);
    EXPECT_EQ(controller->vodCategoryContentSV()->contentSize().height, 600);
    EXPECT_EQ(row(-30)->labelView()->text(), "Because you watched " + played.title);
}

// ---- Detail popovers.

class OnDemandDetailTest : public OnDemandScreenTest {
protected:
    // An asset of the first category's own row, made free and not acquired on its first reply.
    void openFreeAsset(int replies = 1)
    {
        open();
        // Later entries are loaded only after the first ones, so the wait is for an entry further
        // along the row and not just for the row itself.
        ASSERT_TRUE(until([&] { return row(-10) && controller->vodCategoryBrowser()->getNonSubCategoryEntryAtIndex(5); }));
        // The first own entry that is a paid asset (bundles come first).
        for (position = 0; position < 8; ++position) {
            auto entry = controller->vodCategoryBrowser()->getNonSubCategoryEntryAtIndex(position);
            auto item = office->catalogue().itemForGetURI(*entry->accessInfo()->getURI());
            if (item && item->contentType == "ASSET" && item->price != "0.00") break;
        }
        // The loop leaves position at 8 when no entry matched, and that is what this check
        // catches.
        ASSERT_LT(position, 8);
        auto entry = controller->vodCategoryBrowser()->getNonSubCategoryEntryAtIndex(position);
        asset = *office->catalogue().itemForGetURI(*entry->accessInfo()->getURI());
        demo::DemoFault fault;
        fault.path = "/orb-ws-client" + asset.getURI;
        fault.status = 200;
        // The canned free reply is given this many times; later requests for the asset get the
        // office's own answer. A test that expects a second fetch to still say free has to pass 2.
        fault.remaining = replies;
        fault.body = qvtest::freeItemReply(asset, office->options().namespaceURI);
        office->addFault(fault);
        // Choosing the entry sends the request for its detail, so the fault has to be in place by
        // now.
        controller->inContainerAtIndex(-10, position);
        ASSERT_TRUE(controller->popoverController());
        detail = std::dynamic_pointer_cast<VodAssetDetailViewController>(controller->popoverController()->contentViewController());
        ASSERT_TRUE(detail);
        // Both conditions are needed: the info may be known while the container is still hidden,
        // and the tests go on to press buttons inside it.
        ASSERT_TRUE(until([&] { return detail->vodAssetDetailInfo() && !detail->containerView()->isHidden(); }));
    }

    // Counts the purchase requests the office received, whether it granted or refused them.
    int purchases() const { return int(requestsEndingWith("/api/content/purchase").size()); }

    // Index of the chosen asset within the category's own row, set by openFreeAsset().
    int32_t position = 0;
    qvtest::FakeItem asset;
    std::shared_ptr<VodAssetDetailViewController> detail;
};

TEST_F(OnDemandDetailTest, AFreeAssetIsAcquiredOncePerPressThenPlayed)
{
    openFreeAsset();
    ASSERT_TRUE(detail->vodAssetDetailInfo()->isFree());
    ASSERT_FALSE(detail->vodAssetDetailInfo()->isPurchased());
    EXPECT_TRUE(detail->playButton()->isEnabled());
    EXPECT_EQ(detail->playButton()->currentTitle(), "Watch now");
    // Read before the press, because the check further down is on the growth of the count and not
    // on its absolute value.
    const int64_t acquired = qvtest::analyticsEvents(41);

    // No main loop runs between the two presses, so the second one arrives while the first
    // acquisition is still pending.
    detail->playButtonPressed();
    detail->playButtonPressed();
    EXPECT_TRUE(detail->autoPlayCurrentObject());
    EXPECT_TRUE(detail->containerView()->isHidden());
    ASSERT_TRUE(until([&] { return !app->played.empty(); }));
    EXPECT_EQ(purchases(), 1) << "two presses while acquiring send one purchase";
    EXPECT_EQ(app->played.size(), 1u);
    EXPECT_EQ(app->played[0]->accessInfo()->getURI(), asset.getURI);
    EXPECT_EQ(qvtest::analyticsEvents(41), acquired + 1);
    EXPECT_FALSE(controller->popoverController()) << "dismissed after playing";
}

TEST_F(OnDemandDetailTest, ARefusedAcquisitionShowsItsTextAndThePlayButtonComesBack)
{
    openFreeAsset(2);
    office->setPurchaseRefused(true);
    const int64_t acquired = qvtest::analyticsEvents(41);
    // Counted before the press, so that the fetch following the refusal shows up as one more
    // request.
    const size_t fetched = requestsEndingWith(asset.getURI).size();
    detail->playButtonPressed();
    ASSERT_TRUE(until([&] { return !detail->errorMsgLabel()->isHidden(); }));
    EXPECT_EQ(detail->errorMsgLabel()->text(), "Purchase refused") << "the back office's own reason";
    EXPECT_FALSE(detail->containerView()->isHidden());
    EXPECT_TRUE(detail->playButton()->isEnabled()) << "the user may try again";
    EXPECT_FALSE(detail->autoPlayCurrentObject());
    // The asset is fetched again; its fresh detail keeps the reason and the button.
    ASSERT_TRUE(until([&] { return requestsEndingWith(asset.getURI).size() > fetched; }));
    // Seeing the request does not mean its reply has been handled. The extra 0.3 seconds let the
    // fresh detail be drawn, so the checks below would notice if it wiped the reason or started
    // playback.
    qvtest::runMainLoopUntil([] { return false; }, 0.3);
    EXPECT_FALSE(detail->errorMsgLabel()->isHidden());
    EXPECT_TRUE(detail->playButton()->isEnabled());
    EXPECT_TRUE(app->played.empty()) << "nothing plays on its own";
    EXPECT_EQ(qvtest::analyticsEvents(41), acquired);

    // The next press tries again and, once the back office agrees, plays.
    office->setPurchaseRefused(false);
    detail->playButtonPressed();
    // Either state will do, since both take the old refusal text off the screen.
    EXPECT_TRUE(detail->errorMsgLabel()->isHidden() || detail->containerView()->isHidden());
    ASSERT_TRUE(until([&] { return !app->played.empty(); }));
    EXPECT_EQ(qvtest::analyticsEvents(41), acquired + 1);
}

TEST_F(OnDemandDetailTest, Code418IsSilentAndAFreshPurchasedDetailPlays)
{
    openFreeAsset(2);
    office->setStatus("/orb-ws-client/api/content/purchase", 418, 1);
    // The answer 418: nothing is bought, nothing shown; the asset is fetched again (still free).
    detail->playButtonPressed();
    bool shownError = false;
    const size_t fetched = requestsEndingWith(asset.getURI).size();
    ASSERT_TRUE(until([&] {
        // The flag is gathered over the polls, so an error label that appeared and went away again
        // between two checks of the outcome still fails the test.
        shownError |= !detail->errorMsgLabel()->isHidden();
        return purchases() == 1 && requestsEndingWith(asset.getURI).size() > fetched
            && !detail->containerView()->isHidden();
    })) << "the asset is fetched again";
    qvtest::runMainLoopUntil([&] {
        shownError |= !detail->errorMsgLabel()->isHidden();
        return false;
    }, 0.3);
    EXPECT_FALSE(shownError) << "418 is never shown";
    EXPECT_TRUE(app->played.empty());
    // Here the wish to play outlives the failed purchase, unlike after a refusal, where
    // autoPlayCurrentObject() goes back to false.
    EXPECT_TRUE(detail->autoPlayCurrentObject()) << "waits for a detail that says purchased";
    EXPECT_TRUE(detail->playButton()->isEnabled()) << "the user may press again";
    ASSERT_FALSE(detail->containerView()->isHidden());
    detail->playButtonPressed();
    ASSERT_TRUE(until([&] { return purchases() == 2; }));
    ASSERT_TRUE(until([&] { return !app->played.empty(); }));
    EXPECT_EQ(purchases(), 2);
}

TEST_F(OnDemandScreenTest, AClosedPopoverHearsNothingMoreFromItsBrowser)
{
    open();
    ASSERT_TRUE(until([&] { return row(-10) && controller->vodCategoryBrowser()->getNonSubCategoryEntryAtIndex(0); }));
    auto entry = controller->vodCategoryBrowser()->getNonSubCategoryEntryAtIndex(0);
    // Holding back the reply keeps the detail in its loading state, so that the popover can be
    // closed while a request is still under way.
    office->stall("/orb-ws-client" + *entry->accessInfo()->getURI());
    controller->inContainerAtIndex(-10, 0);
    auto popover = controller->popoverController();
    ASSERT_TRUE(popover);
    auto detail = popover->contentViewController();
    // This pointer keeps the detail alive after the popover is gone, which lets the test inspect
    // it once the late reply has been released.
    auto bundle = std::dynamic_pointer_cast<VodBundleDetailViewController>(detail);
    ASSERT_TRUE(bundle) << "bundles come first among the own entries";
    popover->tapOutside();
    EXPECT_FALSE(controller->popoverController());
    EXPECT_FALSE(bundle->vodBundleBrowser()) << "uninitialised on dismissal";
    office->releaseStalled();
    qvtest::runMainLoopUntil([] { return false; }, 0.5);
    EXPECT_FALSE(bundle->bundleContainerInfo()) << "the late reply reached nobody";
    EXPECT_TRUE(bundle->activityView()->isAnimating()) << "still as it was closed";
}

TEST_F(OnDemandScreenTest, ABundleListsItsAssetsOncePagedAndAPaidOneCannotBePlayed)
{
    open();
    const auto bundle = office->catalogue().bundles().at(0);
    auto popover = std::make_shared<ui::PopoverController>(nullptr);
    auto detail = VodBundleDetailViewController::vodBundleDetailViewController();
    detail->setupWithAccessInfo(browsertest::accessInfoOf(bundle), app, controller);
    // Three things arrive separately: the bundle's own info, the last page of its list, and the
    // detail of an asset. The description is complete only when no more entries may come.
    ASSERT_TRUE(until([&] { return detail->bundleContainerInfo() && !detail->bundleContainerInfo()->mayHaveMoreEntries()
        && detail->vodAssetDetailInfo(); }));
    std::string titles;
    const auto assets = office->catalogue().children(bundle.browseURI).value();
    for (const auto& item : assets)
        titles += (titles.empty() ? "" : ", ") + item.title;
    EXPECT_EQ(detail->bundleTitle()->text(), bundle.title);
    // Only the beginning is compared. With assets titled A and B the expected text is "A, B", so
    // the first four characters must match and whatever follows is left open.
    EXPECT_EQ(detail->bundleDescription()->text().substr(0, titles.size()), titles);
    EXPECT_FALSE(detail->bundleContainerInfo()->isPurchased());
    EXPECT_FALSE(detail->playButton()->isEnabled()) << "a paid bundle is not bought here";
    // The handler is called directly although the button is disabled, which shows that it refuses
    // by itself and does not rely on the button's state.
    detail->playButtonPressed();
    EXPECT_TRUE(requestsEndingWith("/api/content/purchase").empty());
    // This detail was set up by the test and not by the screen, so TearDown() does not reach it
    // and it has to be uninitialised here.
    detail->uninitializeController();
}

TEST_F(OnDemandScreenTest, ABoughtBundleWhoseAssetSaysOtherwiseFetchesItAgainOnAPressAndPlays)
{
    const auto bundle = office->catalogue().bundles().at(0);
    const auto first = office->catalogue().children(bundle.browseURI).value().at(0);
    const std::string ns = office->options().namespaceURI;
    // Answers for an item at its normal price, with the purchased state chosen separately. The two
    // faults for the same asset are used in the order they were added: the first is spent after
    // one reply, and the next one then takes over.
    auto fault = [&](const qvtest::FakeItem& item, bool playable, int times) {
        demo::DemoFault f;
        f.path = "/orb-ws-client" + item.getURI;
        f.status = 200;
        f.remaining = times;
        f.body = qvtest::itemReply(item, ns, item.price, playable);
        office->addFault(f);
    };
    fault(bundle, true, -1);
    fault(first, false, 1);  // the first detail of the asset does not say purchased yet
    fault(first, true, -1);
    open();
    auto detail = VodBundleDetailViewController::vodBundleDetailViewController();
    detail->setupWithAccessInfo(browsertest::accessInfoOf(bundle), app, controller);
    ASSERT_TRUE(until([&] { return detail->bundleContainerInfo() && detail->vodAssetDetailInfo()
        && !detail->bundleContainerInfo()->mayHaveMoreEntries(); }));
    ASSERT_TRUE(detail->bundleContainerInfo()->isPurchased());
    ASSERT_FALSE(detail->vodAssetDetailInfo()->isPurchased());
    EXPECT_TRUE(detail->playButton()->isEnabled()) << "a press acts";
    // The bundle is bought but the loaded asset detail says otherwise, so the press fetches the
    // asset again. Playback starts from the fresh detail, without a purchase.
    detail->playButtonPressed();
    EXPECT_TRUE(detail->autoPlayCurrentObject());
    EXPECT_TRUE(detail->containerView()->isHidden());
    ASSERT_TRUE(until([&] { return !app->played.empty(); }));
    EXPECT_TRUE(app->played[0]->isPurchased());
    EXPECT_TRUE(requestsEndingWith("/api/content/purchase").empty()) << "nothing is bought";
    detail->uninitializeController();
}

// ---- Parental gate and popover anchors.

TEST_F(OnDemandScreenTest, ARestrictedItemAsksForThePinFirstAndPopoversAnchorOnWhatShows)
{
    open();
    // Entry 7 is used in the second half of the test, so the wait covers it from the start.
    ASSERT_TRUE(until([&] { return row(-10) && controller->vodCategoryBrowser()->getNonSubCategoryEntryAtIndex(7); }));
    app->restricted = [](const auto&) { return true; };
    app->masterPass = true;
    controller->inContainerAtIndex(-10, 0);
    ASSERT_EQ(app->unlockRequests.size(), 1u);
    EXPECT_FALSE(controller->popoverController()) << "nothing opens before the PIN";
    // Lifting the restriction and then running the stored callback stands in for the user entering
    // the PIN. The callback is what opens the detail.
    app->restricted = [](const auto&) { return false; };
    app->unlockRequests[0]();
    ASSERT_TRUE(controller->popoverController());
    const auto anchor = controller->lastPopoverAnchor();
    auto poster = row(-10)->getPosterViewForEntryAtIndex(0);
    ASSERT_TRUE(poster);
    // The anchor is in the coordinates of the controller's view, so the poster's bounds are
    // converted to them before the centres are compared.
    const auto shown = poster->convertRectTo(poster->bounds(), controller->view().get());
    EXPECT_NEAR(anchor.origin.x, shown.midX(), 0.5);

    // Without a master PIN the detail opens at once; a position whose cell is not drawn anchors the
    // popover at the centre of the row's visible part.
    app->restricted = [](const auto&) { return true; };
    app->masterPass = false;
    // A precondition: if this cell were drawn, the popover would anchor on its poster and the
    // fallback would go untested.
    ASSERT_FALSE(row(-10)->getPosterViewForEntryAtIndex(7));
    controller->inContainerAtIndex(-10, 7);
    EXPECT_EQ(app->unlockRequests.size(), 1u);
    ASSERT_TRUE(controller->popoverController());
    const auto sv = controller->vodCategoryContentSV();
    // The row is clipped to what the scroll view shows. If the row covered y 100 to 400 and the
    // scroll view only y 200 to 667, the visible part would be 200 to 400 and the anchor would sit
    // at y 300.
    const auto visible = row(-10)->convertRectTo(row(-10)->bounds(), controller->view().get())
                             .intersection(sv->convertRectTo(sv->bounds(), controller->view().get()));
    EXPECT_EQ(controller->lastPopoverAnchor(), ui::Rect(visible.midX(), visible.midY(), 1, 1));
}

// ---- A large category.

class OnDemandLargeCategoryTest : public OnDemandScreenTest {
protected:
    static constexpr int kAssets = 400;

    qvtest::FakeBackOfficeOptions options() override
    {
        // With a single category and no bundles or sub-categories, the own row holds nothing but
        // assets, so the number in a poster's path can be read as its position in the row.
        qvtest::FakeBackOfficeOptions options;
        options.sizes.categories = 1;
        options.sizes.subCategories = 0;
        options.sizes.bundles = 0;
        options.sizes.recommendations = 0;
        options.sizes.assetsPerCategory = kAssets;
        return options;
    }

    // The position of each asset poster asked for, with how often it was asked for.
    std::map<int, int> assetPosterRequests() const
    {
        std::map<int, int> asked;
        const std::string prefix = "/api/resource/poster/as-";
        for (const auto& request : office->requests())
            if (auto at = request.path.find(prefix); at != std::string::npos)
                ++asked[std::stoi(request.path.substr(at + prefix.size()))];
        return asked;
    }
};

// Scrolling the category's gallery to its end one screen at a time: a poster is asked for only once
// its cell comes on screen, and once only; the strip keeps no more cells (and decoded posters) than
// the window shows, whatever it has scrolled past.
TEST_F(OnDemandLargeCategoryTest, ScrollingThroughAsksForPostersOfTheVisibleCellsOnlyAndHoldsOnlyThose)
{
    open();
    ASSERT_TRUE(until([&] { return row(-10) && !row(-10)->tableView()->visibleViews().empty(); }));
    auto strip = row(-10)->tableView();
    auto postersIn = [&] {
        const auto views = strip->visibleViews();
        // The check for an empty list is needed because all_of is true for an empty range. A cell
        // counts as done when its poster has an image and its title, shown in the poster's
        // absence, is hidden.
        return !views.empty() && std::all_of(views.begin(), views.end(), [](const auto& cell) {
            auto* poster = cell->template viewWithTagAs<ui::ImageView>(UIGaleryControlForContainerContent::kPosterTag);
            auto* title = cell->template viewWithTagAs<ui::Label>(UIGaleryControlForContainerContent::kTitleTag);
            return poster && !poster->image().isNull() && title && title->isHidden();
        });
    };
    const double screen = strip->bounds().width();
    const double cell = strip->cellWidthOrHeight();
    ASSERT_GT(cell, 0);
    // The largest offset, at which the last cell touches the right edge. With cells 150 wide and a
    // screen of 1024 it would be 400 * 150 - 1024 = 58976.
    const double end = kAssets * cell - screen;
    std::set<const ui::View*> known;
    // Weak pointers let the test count the cells still alive without keeping any of them alive
    // itself.
    std::vector<std::weak_ptr<ui::View>> seen;
    int stops = 0;
    for (double x = 0;; x = std::min(end, x + screen)) {
        // The strip grows a page at a time: each stop waits until it holds every cell shown there.
        const double reach = std::min(x + screen, kAssets * cell);
        ASSERT_TRUE(until([&] {
            // The offset is set again at each poll, because the strip may not be long enough for
            // it until further pages have arrived.
            strip->setContentOffset({ x, 0 });
            return strip->tableView()->numberOfRowsInSection(0) * cell >= reach;
        })) << "at " << x;
        ASSERT_TRUE(until(postersIn)) << "at " << x;
        ++stops;
        // With cells 150 wide, the first stop gives 1024 / 150 = 6.8, cut to 6: posters 0 to 6 may
        // have been requested by then, but not 7.
        const int lastOnScreen = int((x + screen) / cell);
        for (const auto& [position, times] : assetPosterRequests())
            ASSERT_LE(position, lastOnScreen) << "a poster of a cell never shown, at " << x;
        const auto visible = strip->visibleViews();
        for (const auto& view : visible)
            if (known.insert(view.get()).second) seen.push_back(view);
        size_t alive = 0, holding = 0;
        for (const auto& weak : seen) {
            auto view = weak.lock();
            if (!view) continue;
            ++alive;
            auto* poster = view->viewWithTagAs<ui::ImageView>(UIGaleryControlForContainerContent::kPosterTag);
            holding += poster && !poster->image().isNull();
        }
        // Allows one cell beyond those on screen. The strong pointers in visible are local to this
        // pass, so they do not hold cells over to the next stop.
        ASSERT_LE(alive, visible.size() + 1) << "at " << x;
        ASSERT_LE(holding, visible.size() + 1) << "at " << x;
        if (x >= end) break;
    }
    // Guards against the loop ending early: 400 / 7 gives 57, so at least 58 stops are required.
    // Cells 150 wide would make 59, counting the ones at 0 and at the end.
    EXPECT_GT(stops, kAssets / 7);
    const auto asked = assetPosterRequests();
    EXPECT_EQ(asked.size(), size_t(kAssets));
    for (const auto& [position, times] : asked)
        EXPECT_EQ(times, 1) << "the poster of position " << position;
}

}  // namespace
