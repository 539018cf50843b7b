/*
 * Exercises the Live TV tab without a back office: the content manager is null and the access
 * infos are empty. The fixture installs a test application delegate, whose switches and companion
 * device the tests change, and shows the tab in a window. Which controller is in place is read
 * from the view tree, and whether it was told that it appeared is read from where the shared
 * detail panel hangs. Device changes and full screen are played in by posting notifications.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browsing/viewmodels/AccessInfo.h"
#include "multiscreen/MSEDeviceList.h"
#include "platform/Clock.h"
#include "screens/common/FederatedSearchController.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/livetv/LiveTVController.h"
#include "screens/livetv/LiveTVViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/MoviePlayer.h"
#include "ui/SearchBar.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace {

// A companion device of the household.
class Companion : public MSEGenericDevice {
public:
    // The flag is what decides whether the remote button is enabled; the name is what the device
    // button shows.
    Companion(std::string name, bool softRemote)
        : name_(std::move(name))
        , softRemote_(softRemote)
    {
    }
    std::string deviceName() const override { return name_; }
    int32_t deviceType() const override { return 1; }
    std::string deviceTypeAsString() const override { return "STB"; }
    int32_t priority() const override { return 1; }
    bool deviceSupportsSoftRemoteControll() const override { return softRemote_; }
    void pushContentWithURI(const std::string&, double) override { }
    void popContent() override { }
    void replayToMSECommand(const MSEGenericCommand&, const std::string&) override { }
    void keyPressed(int32_t) override { }

private:
    std::string name_;
    bool softRemote_;
};

// Empty but not null, which is enough for the factory: it makes the search on the presence of the
// infos, not on their content.
std::shared_ptr<AccessInfo> accessInfo()
{
    return std::make_shared<AccessInfo>();
}

class LiveTVViewControllerTest : public testing::Test {
protected:
    // The delegate has to exist before a screen is made, because the tests set its switches first
    // and the controllers load inside the factory.
    void SetUp() override { app = qvtest::ScreenAppDelegate::make(); }

    // The tab shown in a window, as the root tab screen shows it.
    std::shared_ptr<LiveTVViewController> show(bool withSearch = true)
    {
        // Without search the line-up info is still passed, so the missing search info alone turns
        // the search off.
        auto screen = LiveTVViewController::liveTVViewController(
            nullptr, accessInfo(), withSearch ? accessInfo() : nullptr, accessInfo());
        // 719 is the 768 of the screen less the 49 of the tab bar.
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 719));
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        return screen;
    }
    static ui::View* content(LiveTVViewController& screen) { return screen.outlets().contentView.get(); }
    static bool shows(LiveTVViewController& screen, const std::shared_ptr<ScreenController>& controller)
    {
        // Both controllers stay alive during a swap, so being shown is judged by whose view hangs
        // directly in the content view.
        return controller->view()->superview() == content(screen);
    }
    // Goes through the steps of a user: focus the field, type, press search. The button press is a
    // direct call of the delegate method, so the field must be given focus first for the tests to
    // see it let go.
    void search(LiveTVViewController& screen, const std::string& text)
    {
        auto& bar = *screen.outlets().searchBar;
        bar.becomeFirstResponder();
        bar.setText(text);
        screen.searchBarSearchButtonClicked(bar);
    }

    // Declared first and so destroyed last: the manual clock outlasts the delegate and the window.
    platform::ScopedManualClock clock;
    std::shared_ptr<qvtest::ScreenAppDelegate> app;
    std::shared_ptr<ui::Window> window;
};

TEST_F(LiveTVViewControllerTest, TheFactoryMakesTheTabWithItsControllers)
{
    auto screen = LiveTVViewController::liveTVViewController(nullptr, accessInfo(), accessInfo(), accessInfo());
    ASSERT_TRUE(screen->liveTVController());
    ASSERT_TRUE(screen->liveTVSearch());
    EXPECT_FALSE(screen->isViewLoaded()) << "the controllers load before the tab screen's own view";
    EXPECT_TRUE(screen->searchEnabled());
    EXPECT_FALSE(screen->liveTVSearch()->standAloneMode());
    EXPECT_EQ(screen->title(), "Live TV") << "localised at creation";
    EXPECT_EQ(screen->tabBarItem().title, "Live TV");

    // Each round leaves out one of the two infos, first the line-up and then the search, to show
    // that neither is enough alone.
    for (auto [search, lineup] : { std::pair { true, false }, std::pair { false, true } }) {
        auto plain = LiveTVViewController::liveTVViewController(
            nullptr, accessInfo(), search ? accessInfo() : nullptr, lineup ? accessInfo() : nullptr);
        EXPECT_FALSE(plain->liveTVSearch());
        EXPECT_FALSE(plain->searchEnabled());
        // The factory leaves the tab's own view unloaded, so it is asked for here before its
        // outlets are read.
        plain->view();
        EXPECT_TRUE(plain->outlets().searchBar->isHidden()) << "no search controller, no search field";
    }
}

TEST_F(LiveTVViewControllerTest, ASearchSwapsTheSearchControllerInAndCancelSwapsBack)
{
    auto screen = show();
    auto guide = screen->liveTVController();
    auto results = screen->liveTVSearch();
    ASSERT_TRUE(shows(*screen, guide));
    // The panel is a single shared view with one parent at a time. Its parent therefore tells
    // which controller took it last on appearing.
    EXPECT_EQ(app->panel->view()->superview(), guide->detailInfoView().get());

    // An empty text changes nothing, and the field still lets go of the keyboard.
    search(*screen, "");
    EXPECT_TRUE(shows(*screen, guide));
    EXPECT_FALSE(shows(*screen, results));
    EXPECT_FALSE(results->searchText());
    EXPECT_FALSE(screen->outlets().searchBar->isEditing());

    search(*screen, "news");
    EXPECT_FALSE(shows(*screen, guide));
    EXPECT_TRUE(shows(*screen, results));
    EXPECT_EQ(results->searchText(), "news");
    EXPECT_EQ(app->panel->view()->superview(), results->detailInfoView().get()) << "told it appeared";
    EXPECT_FALSE(screen->outlets().searchBar->isEditing());

    // A second search stays in place and runs the new text.
    search(*screen, "weather");
    EXPECT_TRUE(shows(*screen, results));
    EXPECT_EQ(results->searchText(), "weather");

    screen->searchBarCancelButtonClicked(*screen->outlets().searchBar);
    EXPECT_TRUE(shows(*screen, guide));
    EXPECT_FALSE(shows(*screen, results));
    EXPECT_EQ(app->panel->view()->superview(), guide->detailInfoView().get()) << "told it appeared again";

    // Cancelling with the guide shown does not tell the guide again that it appeared.
    auto elsewhere = ui::View::make();
    // Parks the panel in a view that belongs to neither controller. If the cancel told the guide
    // again that it appeared, the guide would take the panel back and the check below would fail.
    elsewhere->addSubview(app->panel->removeFromSupperViewAndGetView());
    screen->searchBarCancelButtonClicked(*screen->outlets().searchBar);
    EXPECT_TRUE(shows(*screen, guide));
    EXPECT_EQ(app->panel->view()->superview(), elsewhere.get());

    // The search controller may end the search itself.
    search(*screen, "film");
    // Takes the route from the search back to the tab, through the weak delegate that the factory
    // passed in.
    results->delegate()->requestCancelOfSearch();
    EXPECT_TRUE(shows(*screen, guide));
    EXPECT_FALSE(shows(*screen, results));
}

TEST_F(LiveTVViewControllerTest, TheOverlayCatchesTapsWhileTheFieldIsEdited)
{
    auto screen = show();
    auto& bar = *screen->outlets().searchBar;
    auto& overlay = *screen->outlets().overlayArea;
    EXPECT_TRUE(overlay.isHidden());
    ASSERT_TRUE(bar.becomeFirstResponder());
    EXPECT_FALSE(overlay.isHidden());
    // The point lies outside the search field, over the guide. The one tap has to end the editing,
    // which in turn hides the overlay again.
    window->tap(ui::Point { 500, 500 });
    EXPECT_FALSE(bar.isEditing());
    EXPECT_TRUE(overlay.isHidden());
}

TEST_F(LiveTVViewControllerTest, TheTopBarFollowsTheCompanionDeviceAndTheFeatures)
{
    auto screen = show();
    const auto& o = screen->outlets();
    EXPECT_EQ(o.mseBtn->currentTitle(), "This tablet");
    EXPECT_FALSE(o.remoteBtn->isEnabled()) << "no companion, no remote control";
    ASSERT_TRUE(screen->deviceLockBtn());
    EXPECT_EQ(screen->deviceLockBtn()->superview(), o.topBar.get());
    EXPECT_EQ(screen->deviceLockBtn()->frame(), ui::Rect(0, 0, 45, 45));

    // The escape character is dropped and the line break becomes a space. With the space already
    // in front of "box" that makes two, hence "Living room  box".
    app->companion = std::make_shared<Companion>("Living\x1b room\n box", false);
    // The companion is set before the post, and the title is checked straight after it without
    // running the main loop, so the screen must update within the post.
    platform::NotificationCenter::defaultCenter().post(MSEDeviceList::kCompanionDeviceSelected);
    EXPECT_EQ(o.mseBtn->currentTitle(), "Living room  box") << "a peer's name is cleaned for the screen";
    EXPECT_FALSE(o.remoteBtn->isEnabled());

    // Differs from the first companion in supporting the soft remote, which is what enables the
    // button.
    app->companion = std::make_shared<Companion>("Hall", true);
    platform::NotificationCenter::defaultCenter().post(MSEDeviceList::kCompanionDeviceSelected);
    EXPECT_TRUE(o.remoteBtn->isEnabled());

    app->companion = nullptr;
    platform::NotificationCenter::defaultCenter().post(MSEDeviceList::kCompanionDeviceDisappeared);
    EXPECT_EQ(o.mseBtn->currentTitle(), "This tablet");
    EXPECT_FALSE(o.remoteBtn->isEnabled());

    // With the soft remote off the button stays off whatever the companion.
    app->remoteOn = false;
    app->mseOn = false;
    // A new screen is made after the switches change, so that it is built with both features off.
    auto off = LiveTVViewController::liveTVViewController(nullptr, accessInfo(), nullptr, nullptr);
    off->view();
    // This companion supports the soft remote, so if the button stays off, the switch is the cause
    // and not the device.
    app->companion = std::make_shared<Companion>("Hall", true);
    platform::NotificationCenter::defaultCenter().post(MSEDeviceList::kCompanionDeviceSelected);
    EXPECT_FALSE(off->outlets().remoteBtn->isEnabled());
    EXPECT_FALSE(off->outlets().mseBtn->isEnabled());
}

TEST_F(LiveTVViewControllerTest, TheMoviePlayersOwnFullScreenLeavesTheHolderWhereItWas)
{
    auto screen = show();
    // A copy, not a reference, since the frame changes below and the old value is needed for both
    // checks.
    const ui::Rect holder = screen->outlets().holderView->frame();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(ui::kMoviePlayerWillEnterFullscreenNotification);
    // The holder sits 20 points lower between the two notifications; the second must undo that
    // exactly, or the holder would creep down with each round.
    EXPECT_EQ(screen->outlets().holderView->frame().origin.y, holder.origin.y + 20);
    center.post(ui::kMoviePlayerDidExitFullscreenNotification);
    EXPECT_EQ(screen->outlets().holderView->frame(), holder);
}

TEST_F(LiveTVViewControllerTest, WithoutPlaybackBothControllersKeepTheWholeHeight)
{
    // Set before show(), which makes and loads both controllers.
    app->playbackOn = false;
    auto screen = show();
    EXPECT_TRUE(screen->liveTVController()->fullScreenIsForced());
    EXPECT_TRUE(screen->liveTVSearch()->fullScreenIsForced());
    EXPECT_TRUE(screen->liveTVController()->toggleFullscreenMode()->isHidden());
}

TEST_F(LiveTVViewControllerTest, OnlyLandscape)
{
    auto screen = show();
    using O = ui::InterfaceOrientation;
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(O::LandscapeLeft));
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(O::LandscapeRight));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(O::Portrait));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(O::PortraitUpsideDown));
}

TEST_F(LiveTVViewControllerTest, UninitialisingLetsTheControllersGo)
{
    auto screen = show();
    // Weak pointers, so that the test itself keeps neither controller alive; the shared pointers
    // returned here end with their statements.
    std::weak_ptr<LiveTVController> guide = screen->liveTVController();
    std::weak_ptr<FederatedSearchController> results = screen->liveTVSearch();
    screen->uninitializeController();
    EXPECT_TRUE(content(*screen)->subviews().empty());
    // The tab and its window still exist at this point, so the controllers were released by the
    // call above and not by the tab's destruction. A strong reference left anywhere, such as a
    // cycle through a delegate, would fail here.
    EXPECT_TRUE(guide.expired());
    EXPECT_TRUE(results.expired());
}

}  // namespace
