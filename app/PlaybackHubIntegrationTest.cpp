/*
 * Checks playback through the application object against a fake back office: which play buttons
 * are enabled, where a play request goes, how a swipe or a pushed channel is resolved, and how the
 * parental lock holds a call until the master password is given. A test usually logs in, sets up
 * content and perhaps a companion device, then makes a request or posts a player notification.
 * Results that come from the back office or another thread reach the hub on the main thread, so
 * the test has to run the main loop before it reads the recorded starts, aborts, pushes or
 * replies. The two static helpers of the hub and the text comparison of the lock are checked
 * without any application.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LoginCatcherTestSupport.h"
#include "app/ParentalLock.h"
#include "app/PlaybackHub.h"
#include "app/PlaybackHubTestSupport.h"
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/composites/TVChannelWithEPGProgramInAir.h"
#include "browsing/login/LoginBrowser.h"
#include "browsing/login/LoginBrowserDelegate.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/DVRAssetDetailEntryInfo.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/analytics/QVAnalyticsManager.h"
#include "client/net/QVURLConnection.h"
#include "client/reports/DeviceReportManager.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericCommand.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/Clock.h"
#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "shell/UserSettingsManager.h"
#include "testing/FakeBackOffice.h"
#include "testing/MainLoopPump.h"
#include "testing/TempFolder.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/TextField.h"

using platform::Value;
using qvtest::FakeBackOffice;
using qvtest::FakeBackOfficeOptions;

namespace {

using namespace qvtest;

// Makes the on-demand asset "as-7" with the four inputs of the play-button rule set by the caller.
// The start position of 75 is there to be recognised later: the routing test expects it in the
// push to the companion.
std::shared_ptr<VODAssetDetailEntryInfo> asset(bool purchased, bool free, bool restricted, bool hls)
{
    auto item = std::make_shared<VODAssetDetailEntryInfo>();
    item->setAccessInfo(accessInfo("as-7", "/api/content/asset/7"));
    item->setIsPurchased(purchased);
    item->setIsFree(free);
    item->setRestricted(restricted);
    item->setIsHLSContent(hls);
    item->setStartupPlaybackPosition(75);
    return item;
}

// One row of the play-button table. The rows are filled by position, so the order of the flags
// matters: purchased, free, restricted, hls, playbackOn, companion, then the expected result. A
// new flag placed in the middle would shift the meaning of the existing rows.
struct AssetRuleCase {
    const char* name;
    bool purchased, free, restricted, hls, playbackOn, companion;
    bool enabled;
};

// Takes the parameter through WithParamInterface because PlaybackHubTest is already a gtest
// fixture; TestWithParam would bring in a second testing::Test base. Each row runs on a fixture
// object of its own, so a companion or a login from one row is not carried to the next through its
// members.
class PlayButtonRuleTest : public PlaybackHubTest, public testing::WithParamInterface<AssetRuleCase> { };

// Checks each row three times: for the asset alone, for a bundle that holds the purchase, and for
// the same bundle once it is restricted.
TEST_P(PlayButtonRuleTest, OnDemandAssetAndBundle)
{
    const auto& c = GetParam();
    auto info = loginThroughBackOffice();
    ASSERT_NE(info, nullptr);
    // The feature flag is changed on the login info before the login is completed with it, so the
    // rule under test sees the row's value from the start.
    info->setFeaturePlayback(c.playbackOn);
    completeLogin(info);
    if (c.companion) selectCompanion();
    auto item = asset(c.purchased, c.free, c.restricted, c.hls);
    EXPECT_EQ(app->canEnablePlayButtonForVODAsset(item), c.enabled) << c.name;

    // In a bundle the bundle's purchase counts, and its parental data restricts too.
    auto bundle = std::make_shared<VODBundleContainerBrowserInfo>();
    bundle->setAccessInfo(accessInfo("as-7", "/api/content/asset/7"));  // same content: its data applies
    bundle->setIsPurchased(c.purchased);
    bundle->setIsFree(c.free);
    // Neither purchased nor free, whatever the row says, so an enabled button can come only from
    // the bundle's own purchase or price.
    auto unbought = asset(false, false, c.restricted, c.hls);
    EXPECT_EQ(app->canEnablePlayButtonForVODBundle(bundle, unbought), c.enabled) << c.name << " (bundle)";
    // The device was not unlocked in this test, so restricting the bundle has to disable the
    // button even in rows that were enabled a moment ago, including those where a companion would
    // play the content.
    bundle->setRestricted(true);
    EXPECT_FALSE(app->canEnablePlayButtonForVODBundle(bundle, unbought)) << c.name << ": a restricted bundle";
}

// The first row is the baseline, and the tablet rows below it change the purchase, the
// restriction, the format or the feature flag. With a companion, the format and the flag stop
// mattering while the purchase and the restriction still count: purchased, not HLS, with a
// companion gives true, but restricted with a companion gives false.
INSTANTIATE_TEST_SUITE_P(Table, PlayButtonRuleTest,
    testing::Values(AssetRuleCase { "purchased and playable", true, false, false, true, true, false, true },
        AssetRuleCase { "free", false, true, false, true, true, false, true },
        AssetRuleCase { "neither purchased nor free", false, false, false, true, true, false, false },
        AssetRuleCase { "restricted on the locked tablet", true, false, true, true, true, false, false },
        AssetRuleCase { "not HLS", true, false, false, false, true, false, false },
        AssetRuleCase { "playback off", true, false, false, true, false, false, false },
        AssetRuleCase { "companion: playback off does not matter", true, false, false, true, false, true, true },
        AssetRuleCase { "companion: not HLS does not matter", true, false, false, false, true, true, true },
        AssetRuleCase { "companion: restricted still disables", true, false, true, true, true, true, false },
        AssetRuleCase { "companion: not bought still disables", false, false, false, true, true, true, false }));

// Turns one condition off at a time from a state where the button is enabled, and puts it back
// before the next, so each refusal has a single cause.
TEST_F(PlaybackHubTest, ChannelAndTrailerRulesNeedAProgrammeOnAirAndNothingAlreadyPlaying)
{
    completeLogin();
    unlock();
    // The clock is read once and all dates are offsets from it: now - 60 to now + 60 is on air, a
    // start at now + 1 is still to come, and an end at now - 1 is over.
    const double now = platform::Clock::current().now();
    auto channel = std::make_shared<TVChannelLineupBrowserEntryInfo>();
    channel->setAccessInfo(accessInfo("ch-0001", "/api/content/channel/1"));
    channel->setIsHLSContent(true);
    auto programme = std::make_shared<EPGProgramDetailEntryInfo>();
    programme->setAccessInfo(accessInfo("ch-0001", "/api/content/channel/1"));
    programme->setStartDate(platform::Date { now - 60 });
    programme->setEndDate(platform::Date { now + 60 });
    EXPECT_TRUE(app->canEnablePlayButtonTVChannelInfo(channel, nullptr, programme));
    EXPECT_FALSE(app->canEnablePlayButtonTVChannelInfo(channel, nullptr, nullptr)) << "no programme";
    EXPECT_FALSE(app->canEnablePlayButtonTVChannelInfo(nullptr, nullptr, programme)) << "no channel";
    programme->setStartDate(platform::Date { now + 1 });
    EXPECT_FALSE(app->canEnablePlayButtonTVChannelInfo(channel, nullptr, programme)) << "not yet on air";
    // Puts the start back in the past before the end is moved; otherwise the next refusal could
    // still come from the start date.
    programme->setStartDate(platform::Date { now - 60 });
    programme->setEndDate(platform::Date { now - 1 });
    EXPECT_FALSE(app->canEnablePlayButtonTVChannelInfo(channel, nullptr, programme)) << "over";
    programme->setEndDate(platform::Date { now + 60 });
    // The same channel and programme are asked about twice, first on the tablet and then with a
    // companion. The format blocks the first and not the second, since the tablet's player is not
    // the one that would play it.
    channel->setIsHLSContent(false);
    EXPECT_FALSE(app->canEnablePlayButtonTVChannelInfo(channel, nullptr, programme)) << "not HLS";
    selectCompanion();
    EXPECT_TRUE(app->canEnablePlayButtonTVChannelInfo(channel, nullptr, programme)) << "the companion plays it";
    MSEDeviceList::singleton()->clearCompanionDevice();
    // Restored because the channel is asked about once more at the end, on the tablet, where it
    // has to be HLS to be enabled.
    channel->setIsHLSContent(true);

    // Already in the player: disabled.
    auto trailer = std::make_shared<TrailerAssetDetailEntryInfo>();
    trailer->setAccessInfo(accessInfo("tr-00007", "/api/content/trailer/7"));
    trailer->setIsHLSContent(true);
    trailer->setPathToPlayableResource(std::string("https://127.0.0.1:9/trailer/7/index.m3u8"));
    // Enabled before the play request, which shows that the refusal after it comes from the
    // trailer being in the player and not from its own data.
    EXPECT_TRUE(app->canEnablePlayButtonForTrailerAsset(trailer));
    app->playContentForTrailerAsset(trailer);
    ASSERT_TRUE(app->sharedPlayer()->isPlayerAttachedToConntent());
    EXPECT_FALSE(app->canEnablePlayButtonForTrailerAsset(trailer)) << "already playing";
    // The already-playing rule compares the content and not merely whether the player is busy:
    // with the trailer attached, a channel can still be started in its place.
    EXPECT_TRUE(app->canEnablePlayButtonTVChannelInfo(channel, nullptr, programme)) << "another content plays";
    EXPECT_FALSE(app->canEnablePlayButtonForDVRAsset(nullptr));
}

// Checks the recording rule from an enabled baseline: a companion, an empty path, a missing path
// and a recording already in the player each disable the button.
TEST_F(PlaybackHubTest, ARecordingPlaysOnlyOnTheTabletFromItsPathAndNotTwice)
{
    completeLogin();
    unlock();
    auto recording = std::make_shared<DVRAssetDetailEntryInfo>(DVRAssetDetailEntryInfo::Recording {
        .taskId = "rec-1",
        .deviceId = std::string("10.0.0.5:8080"),
        .title = "Evening News",
        .isFromAssetsList = true,
        .pathToPlayback = std::string("https://127.0.0.1:9/rec/1/index.m3u8"),
    });
    recording->setIsHLSContent(true);
    EXPECT_TRUE(app->canEnablePlayButtonForDVRAsset(recording));

    // Unlike an asset or a channel, a recording loses its button when a companion is selected,
    // although nothing about the recording itself has changed.
    selectCompanion();
    EXPECT_FALSE(app->canEnablePlayButtonForDVRAsset(recording)) << "a recording is never pushed";
    MSEDeviceList::singleton()->clearCompanionDevice();

    // The path is removed on a copy, because the original is played further down and still needs
    // its path.
    auto withoutPath = recording->copy();
    withoutPath->setPathToPlayableResource(std::string());
    EXPECT_FALSE(app->canEnablePlayButtonForDVRAsset(withoutPath)) << "an empty path";
    withoutPath->setPathToPlayableResource(std::nullopt);
    EXPECT_FALSE(app->canEnablePlayButtonForDVRAsset(withoutPath)) << "no path";

    // A null recording must leave the player unattached. This comes before the real request, as
    // afterwards an attached player would hide a wrong start.
    app->playContentForDVRAsset(nullptr);
    EXPECT_FALSE(app->sharedPlayer()->isPlayerAttachedToConntent()) << "nothing to play";
    app->playContentForDVRAsset(recording);
    ASSERT_TRUE(app->sharedPlayer()->isPlayerAttachedToConntent());
    EXPECT_FALSE(app->canEnablePlayButtonForDVRAsset(recording)) << "already playing";
}

// Follows one asset through the possible routes: pushed to the companion, started on the tablet,
// refused by the parental check, and ignored when playback is off and there is no companion.
TEST_F(PlaybackHubTest, PlayRequestsRouteToTheCompanionOrTheTablet)
{
    completeLogin();
    PlaybackLog log;
    auto item = asset(true, false, false, true);
    selectCompanion();
    app->playContentForVODAsset(item);
    // The push carries the asset's get URI and its own start position, 75 as set by the helper,
    // and no start is posted on the tablet.
    ASSERT_EQ(device->pushes.size(), 1u);
    EXPECT_EQ(device->pushes[0].first, "/api/content/asset/7");
    EXPECT_EQ(device->pushes[0].second, 75);
    EXPECT_TRUE(log.starts.empty()) << "nothing starts on the tablet";

    // Pushed from the companion itself: played here, from a worker thread too.
    const int64_t counter = app->deviceReport()->currentSessionCounter();
    std::atomic<bool> done { false };
    std::thread worker([&] {
        app->playContent(item, item, item, std::string(kPlayFromMSE));  // waits for the main thread
        done = true;
    });
    // The main loop has to run before the join. playContent waits for the main thread, so joining
    // first would leave each thread waiting for the other. The flag is atomic because the worker
    // writes it while this thread polls it.
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return done.load(); }));
    worker.join();
    qvtest::drainMainLoop();
    ASSERT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(log.starts[0].source, "PLAY_FROM_MSE");
    // Compares pointers: the start notification carries the very object that was passed in, not a
    // copy.
    EXPECT_EQ(log.starts[0].content, item);
    EXPECT_EQ(app->playingContentType(), 1);
    EXPECT_EQ(app->getCurrentlyPlayingContentType(), "On Demand");
    EXPECT_EQ(app->deviceReport()->currentSessionCounter(), counter + 1);
    // The companion is still selected here, yet the push count stays at one. The source
    // "PLAY_FROM_MSE" keeps the item on the tablet; without that rule a pushed item would be sent
    // straight back to a companion.
    EXPECT_EQ(device->pushes.size(), 1u);

    // Restricted on the tablet: aborted with the parental message, never started.
    MSEDeviceList::singleton()->clearCompanionDevice();
    auto restricted = asset(true, false, true, true);
    app->playContentForVODAsset(restricted);
    qvtest::drainMainLoop();
    // The start count is the one left by the previous step, so an unchanged 1 means that the
    // restricted asset was not started, and the single abort is the one caused by it.
    EXPECT_EQ(log.starts.size(), 1u);
    ASSERT_EQ(log.aborts.size(), 1u);
    EXPECT_EQ(log.aborts[0].source, "PLAY_FROM_PARENTAL");
    EXPECT_EQ(log.aborts[0].message, "This content is locked by parental control.");
    EXPECT_EQ(log.aborts[0].content, restricted);

    // Playback off and no companion: nothing at all.
    auto info = app->getLoginInfo();
    // Turns playback off after the login and applies it with updateFeatureSet. The play and the
    // stop request that follow must both be dropped, so neither count moves.
    info->setFeaturePlayback(false);
    app->updateFeatureSet(info);
    app->playContentForVODAsset(item);
    app->stopPlaybackWithErrorMessage(std::string("x"), item, nullptr, nullptr, std::nullopt);
    // The loop is drained before checking that nothing happened; a notification still waiting for
    // the main thread would otherwise go unnoticed.
    qvtest::drainMainLoop();
    EXPECT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(log.aborts.size(), 1u);
}

// Plays the part of the player by posting its stop notification, once at the threshold and once
// 100 past it, then looks at the related-assets row, the bookmark and the stored copy.
TEST_F(PlaybackHubTest, StoppingAnAssetKeepsItAsLastPlayedPastTheThresholdAndBookmarksIt)
{
    auto info = completeLogin();
    ASSERT_NE(info, nullptr);
    // The threshold is read from the login info rather than written here, so the test follows
    // whatever value the back office sends.
    const double threshold = info->recommendationsTimeThreshold();
    auto item = asset(true, false, false, true);
    item->setTitle(std::string("The Long Night"));
    item->setPlaybackPosition(threshold);  // at the threshold: no last played asset
    auto post = [&](double position) {
        Value::Dictionary stop { { std::string(kStopPlaybackNotification_Position), Value(position) },
            { std::string(kStopPlaybackNotification_PlayableConntent),
                Value(platform::ObjectRef(std::shared_ptr<BrowserViewModel>(item))) } };
        platform::NotificationCenter::defaultCenter().post(
            std::string(kStopPlaybackNotification), nullptr, Value(stop));
    };
    // Exactly at the threshold the asset is not kept, so the position has to be greater than the
    // limit. The bookmark does not depend on it and has to reach the back office in both cases.
    post(threshold);
    EXPECT_EQ(app->getRelatedVODAccessInfo(), nullptr);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return office->bookmarks().count("as-7") == 1; }))
        << "the bookmark is sent all the same";

    item->setPlaybackPosition(threshold + 100);
    post(threshold + 100);
    auto related = app->getRelatedVODAccessInfo();
    ASSERT_NE(related, nullptr);
    // The browse URI is the login's recommendations URI with its last segment replaced by the
    // identifier of the asset that was stopped, here "as-7".
    EXPECT_EQ(related->browseURI(), "/api/recommendations/as-7");
    EXPECT_EQ(related->browseID(), "as-7");
    EXPECT_EQ(app->getRaletedVODTitle(), "The Long Night");

    // Kept per account across a restart of the hub's memory.
    auto again = AppDelegate::appDelegate(services);
    ASSERT_TRUE(again->applicationDidFinishLaunching());
    again->updateFeatureSet(info);
    again->setLoginInfo(info);
    auto last = again->getLastPlayedContentAccessInfo();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->contentID(), "as-7");
    EXPECT_EQ(again->getRaletedVODTitle(), "The Long Night");
    again->pauseTheApplication();
}

// One row of the URI table. An empty `expected` means that the result must be null, which is
// different from an access info with an empty URI.
struct RelatedCase {
    const char* name;
    std::optional<std::string> browseURI;
    std::optional<std::string> contentID;
    std::optional<std::string> expected;
};

// Needs no application or login, since the function under test is static and works on its two
// arguments alone.
class RelatedAccessInfoTest : public testing::TestWithParam<RelatedCase> { };

TEST_P(RelatedAccessInfoTest, ReplacesTheLastSegmentWithAPlainIdentifierOnly)
{
    const auto& c = GetParam();
    auto recommendations = AccessInfo::accessInfoWithContentID(
        std::string("rec"), std::string("rec"), std::nullopt, c.browseURI, std::nullopt);
    auto related = PlaybackHub::relatedAccessInfo(recommendations, c.contentID);
    // Rows that must be refused stop here, as the checks below read from the result.
    if (!c.expected) {
        EXPECT_EQ(related, nullptr) << c.name;
        return;
    }
    ASSERT_NE(related, nullptr) << c.name;
    EXPECT_EQ(related->browseURI(), c.expected) << c.name;
    EXPECT_EQ(related->browseID(), c.contentID) << c.name;
    // The recommendations info is shared with the login and is used again for the next asset, so
    // the function has to build a new one and leave its argument as it was.
    EXPECT_EQ(recommendations->browseURI(), c.browseURI) << c.name << ": the login's own is untouched";
}

// The last segment is whatever follows the final slash: "a/b/c" with 42 gives "/a/b/42", while in
// "a/b/c/" that segment is empty and the result is "/a/b/c/42". An identifier that could change
// the path is refused whole, not cleaned up, so "x/../admin" gives nothing. Dots are refused only
// when they are the entire identifier, which is why "as.1" passes.
INSTANTIATE_TEST_SUITE_P(Table, RelatedAccessInfoTest,
    testing::Values(RelatedCase { "last part replaced", "a/b/c", "42", "/a/b/42" },
        RelatedCase { "trailing slash: the empty part is replaced", "a/b/c/", "42", "/a/b/c/42" },
        RelatedCase { "one part", "c", "42", "/42" }, RelatedCase { "no browse URI", std::nullopt, "42", std::nullopt },
        RelatedCase { "no identifier", "a/b/c", std::nullopt, std::nullopt },
        RelatedCase { "empty identifier", "a/b/c", "", std::nullopt },
        RelatedCase { "dot", "a/b/c", ".", std::nullopt }, RelatedCase { "dot dot", "a/b/c", "..", std::nullopt },
        RelatedCase { "slash", "a/b/c", "x/../admin", std::nullopt },
        RelatedCase { "query", "a/b/c", "42?all=1", std::nullopt },
        RelatedCase { "fragment", "a/b/c", "42#x", std::nullopt },
        RelatedCase { "escape", "a/b/c", "%2e%2e", std::nullopt },
        RelatedCase { "control character", "a/b/c", "4\n2", std::nullopt },
        RelatedCase { "dots inside are plain", "a/b/c", "as.1", "/a/b/as.1" }));

// Checks the results of the comparison, not its timing: a different case, a longer text, an empty
// text and an embedded zero byte must all count as different.
TEST(ParentalLockCompare, EqualOnlyForTheSameText)
{
    EXPECT_TRUE(ParentalLock::constantTimeEquals("secret", "secret"));
    EXPECT_TRUE(ParentalLock::constantTimeEquals("", ""));
    EXPECT_FALSE(ParentalLock::constantTimeEquals("secret", "secreT"));
    EXPECT_FALSE(ParentalLock::constantTimeEquals("secret", "secret2"));
    EXPECT_FALSE(ParentalLock::constantTimeEquals("secret", ""));
    // The length is given explicitly so that the string really holds three bytes. A comparison
    // that stopped at the zero byte would see "a" on both sides and wrongly report a match.
    EXPECT_FALSE(ParentalLock::constantTimeEquals(std::string("a\0b", 3), "a"));
}

// Goes through cancel, a wrong password, the right password and locking again, while counting the
// runs of the stored call and the status posts. A call that should be refused adds 100 instead of
// 1, so running it by mistake would stand out in the total.
TEST_F(PlaybackHubTest, ParentalLockMasterPasswordFlowThroughTheAlerts)
{
    completeLogin();
    PlaybackLog log;
    auto button = app->parentalControllButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isHidden());
    EXPECT_FALSE(button->isSelected()) << "locked";

    // Cancel: stays locked, the status is posted anyway, the stored call is dropped.
    int ran = 0;
    EXPECT_TRUE(app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([&] { ++ran; }));
    EXPECT_FALSE(app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([&] { ran += 100; }))
        << "a second stored call is refused";
    // Button 1 cancels and button 0 confirms. The correct password is typed here on purpose:
    // cancelling must leave the device locked whatever the field holds.
    answerPrompt(kMasterPassword, 1);
    EXPECT_TRUE(app->parentalyLocked());
    EXPECT_EQ(log.parentalPosts, 1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(app->parentalLock()->askForMasterPassAlertView(), nullptr);

    // Wrong, then the wrong-password alert, then the prompt again; the call keeps waiting.
    EXPECT_TRUE(app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([&] { ++ran; }));
    answerPrompt("m4ster-pas", 0);
    EXPECT_TRUE(app->parentalyLocked());
    auto wrong = app->parentalLock()->wrongMasterPassAlertView();
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->title(), "Wrong password");
    // The first call is still stored while the wrong-password alert is up, so the single place for
    // a waiting call is taken and another is refused.
    EXPECT_FALSE(app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([&] { ran += 100; }));
    // Dismissing this alert brings the password prompt back, which the next answer relies on.
    wrong->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(app->parentalLock()->wrongMasterPassAlertView(), nullptr);
    answerPrompt(kMasterPassword, 0);
    EXPECT_FALSE(app->parentalyLocked());
    EXPECT_EQ(ran, 1) << "the stored call ran once";
    // One post came from the cancel and one from the unlock. The wrong attempt added none, because
    // it ended neither the prompt nor the lock.
    EXPECT_EQ(log.parentalPosts, 2);
    app->updateParentalControllButtonState(*button);
    EXPECT_TRUE(button->isSelected());

    // Unlocked: a stored call runs at once; the button locks again.
    EXPECT_TRUE(app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([&] { ++ran; }));
    EXPECT_EQ(ran, 2);
    app->parentalButtonPressed();
    EXPECT_TRUE(app->parentalyLocked());
    EXPECT_EQ(log.parentalPosts, 3);
    app->requestParentalyLockedDevice();  // what every activation does
    EXPECT_EQ(log.parentalPosts, 3) << "re-locking a locked device posts nothing";
}

// An alert other than the two held by the lock reports its dismissal, with each button index in
// turn. The lock has to go by the alert's identity: reacting to the index alone would drop the
// waiting prompt on 1 or treat the dismissal as a password entry on 0.
TEST_F(PlaybackHubTest, AStaleAlertsDismissalLeavesTheStoredPromptAlone)
{
    completeLogin();
    app->parentalButtonPressed();
    auto prompt = app->parentalLock()->askForMasterPassAlertView();
    ASSERT_NE(prompt, nullptr);
    ui::AlertView stale("other", "", {}, std::string("OK"));
    app->parentalLock()->alertViewDidDismissWithButtonIndex(stale, 1);
    EXPECT_EQ(app->parentalLock()->askForMasterPassAlertView(), prompt);
    app->parentalLock()->alertViewDidDismissWithButtonIndex(stale, 0);
    EXPECT_EQ(app->parentalLock()->wrongMasterPassAlertView(), nullptr);
}

// With no master password there is nothing to ask for, so a stored call can't ever be released.
// The request still returns true, but the call is dropped at once, and a second request is
// accepted because no earlier one holds the place.
TEST_F(PlaybackHubTest, WithoutAMasterPasswordThereIsNoButtonAndNoStoredCall)
{
    auto info = loginThroughBackOffice();
    ASSERT_NE(info, nullptr);
    info->setPrimaryAccountPass(std::nullopt);
    completeLogin(info);
    EXPECT_TRUE(app->parentalControllButton()->isHidden());
    int ran = 0;
    EXPECT_TRUE(app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([&] { ++ran; }));
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
    EXPECT_TRUE(app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([&] { ++ran; }))
        << "the first call was dropped";
    EXPECT_EQ(ran, 0);
}

// Channel resolution for a pending push: the answers the pushing device gets.
TEST_F(PlaybackHubTest, ResolvedChannelsAnswerThePendingPush)
{
    completeLogin();
    PlaybackLog log;
    device = std::make_shared<RecordingDevice>();
    auto channels = office->catalogue().channels();
    // Sends one push through resolution and waits for its answer. The assertions inside are fatal
    // to this lambda only, and the test body goes on after a failure, so the caller checks the
    // reply again itself.
    auto resolve = [&](const qvtest::FakeItem& channel, const std::string& position) {
        ASSERT_TRUE(app->playbackHub()->beginMSEPush(std::make_shared<PushCommand>(device, channel.getURI, position)));
        app->playbackHub()->resolvePushedChannel(AccessInfo::accessInfoWithContentID(
            channel.contentId, channel.contentId, channel.getURI, channel.browseURI, std::nullopt));
        // Reading the count after the request is enough: the browser reports on a worker thread
        // and the hub answers on the main thread, so no reply can come in until the loop below
        // runs.
        const size_t before = device->replies.size();
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return device->replies.size() > before; }));
        EXPECT_EQ(app->playbackHub()->lastMSEPushCommand(), nullptr) << "forgotten once answered";
    };

    const int free = channelWithProgrammeRestricted(false);
    ASSERT_GE(free, 0);
    resolve(channels[free], "120");
    ASSERT_EQ(device->replies.back(), "0");
    ASSERT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(log.starts[0].source, "PLAY_FROM_MSE");
    EXPECT_EQ(log.startedContentID(0), channels[free].contentId);
    // The notification holds the content by its general view model type, so the start position has
    // to be reached with a cast to the playable interface. The value 120 is the text "120" from
    // the push, turned into seconds.
    auto* playable = dynamic_cast<ContentPlayableProtocol*>(log.starts[0].content.get());
    ASSERT_NE(playable, nullptr);
    EXPECT_EQ(playable->startupPlaybackPosition(), 120);

    const int restricted = channelWithProgrammeRestricted(true);
    ASSERT_GE(restricted, 0);
    // The device was not unlocked in this test, so the restricted programme is answered "2" and
    // the number of starts stays at one. A push gets its answer at once instead of waiting for a
    // master password.
    resolve(channels[restricted], "0");
    EXPECT_EQ(device->replies.back(), "2");
    EXPECT_EQ(log.starts.size(), 1u);

    // Takes a channel other than the free one that was just played: index 1 if that was 0,
    // otherwise 0. Its reply is then replaced by one without a stream address, which makes it not
    // playable.
    const int unplayable = free == 0 ? 1 : 0;
    qvtest::FakeFault fault;
    fault.path = "/orb-ws-client" + channels[unplayable].getURI;
    fault.status = 200;
    fault.body = document(channelElement(channels[unplayable], false));
    office->addFault(fault);
    resolve(channels[unplayable], "0");
    EXPECT_EQ(device->replies.back(), "8");
    EXPECT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(device->replies.size(), 3u) << "one answer per push";
    EXPECT_TRUE(device->answeredOnMainThread);
}

// Carries one asset and one channel from a worker thread, because the two are resolved along
// different paths and both have to answer on the main thread.
TEST_F(PlaybackHubTest, PushesAreAnsweredOnTheMainThreadWhicheverThreadCarriedThem)
{
    completeLogin();
    PlaybackLog log;
    device = std::make_shared<RecordingDevice>();
    qvtest::FakeItem free;
    // Looks for an asset that costs nothing and has no parental level, since the device stays
    // locked and any other would not be answered "0".
    for (const auto& item : office->catalogue().assets())
        if (item.price == "0.00" && item.fieldsXml.find("<parentalLevel>") == std::string::npos) free = item;
    ASSERT_FALSE(free.getURI.empty());
    // Copies the replies under the device's lock, so that the list is not read while an answer is
    // being added.
    auto replies = [&] {
        std::lock_guard guard(device->lock);
        return device->replies;
    };
    const auto channel = office->catalogue().channels()[size_t(channelWithProgrammeRestricted(false))];
    for (const auto& uri : { free.getURI, channel.getURI }) {
        const size_t before = replies().size();
        std::thread worker([&] { app->executeMSECommand(std::make_shared<PushCommand>(device, uri, "0")); });
        // Joined before the main loop runs, so executeMSECommand must return without waiting for
        // the main thread. If it waited, the test would hang here.
        worker.join();
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return replies().size() == before + 1; })) << uri;
        EXPECT_EQ(replies().back(), "0") << uri;
    }
    EXPECT_TRUE(device->answeredOnMainThread);
    EXPECT_EQ(log.starts.size(), 2u);
}

TEST_F(PlaybackHubTest, TheCompanionsTabImageFollowsItsKind)
{
    EXPECT_EQ(app->getCompanionMSEDeviceImageName(), "tbar_mse_ipad") << "no companion";
    const std::pair<int32_t, const char*> kinds[] = { { kMSEDeviceTypeSTB, "tbar_mse_stb" },
        { kMSEDeviceTypePC, "tbar_mse_pc" }, { kMSEDeviceTypeIPad, "tbar_mse_ipad" },
        { kMSEDeviceTypeIPhone, "tbar_mse_iphone" }, { kMSEDeviceTypeAndroidTablet, "tbar_mse_androidtablet" },
        { kMSEDeviceTypeAndroidPhone, "tbar_mse_androidphone" }, { kMSEDeviceTypeUnknown, "" }, { 7, "" } };
    // Covers each known kind, the unknown kind and the unlisted number 7. The last two give an
    // empty name, whereas having no companion at all gives the iPad image. The device is removed
    // at the end of each turn so that the next one starts with a new companion.
    for (const auto& [type, image] : kinds) {
        selectCompanion();
        device->type = type;
        EXPECT_EQ(app->getCompanionMSEDeviceImageName(), image) << type;
        MSEDeviceList::singleton()->clearCompanionDevice();
        MSEDeviceList::singleton()->removeDevice(device);
    }
}

TEST_F(PlaybackHubTest, SwipesWrapAroundTheLineupOnTheTablet)
{
    completeLogin();
    unlock();
    PlaybackLog log;
    selectCompanion();  // a swipe plays on the tablet all the same
    // Posts a swipe and returns the identifier of the channel that was started. The swipe flag is
    // set as soon as the post returns and is down again once the start has been seen, which covers
    // the whole resolution.
    auto swipe = [&](std::string_view notification) {
        const size_t before = log.starts.size();
        platform::NotificationCenter::defaultCenter().post(std::string(notification));
        EXPECT_TRUE(app->playbackHub()->tvChannelGestureChange());
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return log.starts.size() > before; }));
        EXPECT_FALSE(app->playbackHub()->tvChannelGestureChange());
        return log.startedContentID(log.starts.size() - 1);
    };
    const int last = int(office->catalogue().channels().size()) - 1;
    // Starts the last channel directly, so that the first "next" has to wrap around to "ch-0000".
    // The steps after it go to 1, back to 0, and then backwards past the start to the last
    // channel.
    qvtest::postStart(lineupEntry(last));
    ASSERT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(swipe(kPlayNextChannelNotification), "ch-0000") << "past the end";
    EXPECT_EQ(log.starts.back().source, "PLAY_FROM_UI");
    EXPECT_NE(log.starts.back().content, app->tvChannelWithEPGProgramInAir()->getTVChannelContainerEntryInfo())
        << "the hub plays a copy of what the worker delivered, not the browser's own entry";
    EXPECT_EQ(swipe(kPlayNextChannelNotification), "ch-0001");
    EXPECT_EQ(swipe(kPlayPreviousChannelNotification), "ch-0000");
    EXPECT_EQ(swipe(kPlayPreviousChannelNotification), office->catalogue().channels().back().contentId)
        << "before the first";
    EXPECT_TRUE(device->pushes.empty());
}

TEST_F(PlaybackHubTest, SwipesOverALineupWithoutAPlayableChannelPlayNothing)
{
    // Every channel of the line-up comes without its stream address: the first probe of one entry,
    // the first page of them all, then no more.
    const auto channels = office->catalogue().channels();
    const std::string total = std::to_string(channels.size());
    // Queues one line-up reply holding `count` channels without a stream address, while the total
    // in its header is that of the full line-up. A reply with entries is meant for a single
    // request, so the request after it moves on to the next one queued.
    auto page = [&](int number, size_t size, size_t count) {
        std::string entries;
        for (size_t i = 0; i < count; ++i)
            entries += channelElement(channels[i], false);
        qvtest::FakeFault fault;
        fault.path = "/orb-ws-client/api/content/tv/children";
        fault.remaining = count ? 1 : -1;
        fault.status = 200;
        fault.body = document("<contents page=\"" + std::to_string(number) + "\" size=\"" + std::to_string(size)
            + "\" total=\"" + total + "\">" + entries + "</contents>");
        office->addFault(fault);
    };
    page(0, 1, 1);
    page(0, 1000, channels.size());
    page(1, 1000, 0);
    // The login comes after the replies are queued, so that the line-up loaded for it is the
    // unplayable one.
    completeLogin();
    PlaybackLog log;
    qvtest::postStart(lineupEntry(int(channels.size()) - 1));
    // Confirms that the prepared replies took effect; without this the test could pass for some
    // other reason.
    ASSERT_FALSE(app->isContentTechnicallyPlayable(lineupEntry(0)));
    for (auto notification : { kPlayNextChannelNotification, kPlayPreviousChannelNotification }) {
        platform::NotificationCenter::defaultCenter().post(std::string(notification));
        // Checked right after the post, without running the loop: when no other channel is
        // playable the swipe ends at once and no resolution is begun.
        EXPECT_FALSE(app->playbackHub()->tvChannelGestureChange()) << notification;
    }
    qvtest::drainMainLoop();
    EXPECT_EQ(log.starts.size(), 1u) << "only the channel started by the test";
    EXPECT_EQ(app->tvChannelWithEPGProgramInAir()->tvChannelAccessInfo(), nullptr) << "nothing was resolved";
}

TEST_F(PlaybackHubTest, WithoutAMasterPasswordARestrictedSwipeEndsTheSwipe)
{
    auto info = loginThroughBackOffice();
    ASSERT_NE(info, nullptr);
    info->setPrimaryAccountPass(std::nullopt);
    completeLogin(info);
    const int restricted = channelWithProgrammeRestricted(true);
    // Greater than zero and not just found, because the test starts on the channel before it and
    // needs restricted - 1 to be a valid index.
    ASSERT_GT(restricted, 0);
    PlaybackLog log;
    qvtest::postStart(lineupEntry(restricted - 1));
    platform::NotificationCenter::defaultCenter().post(std::string(kPlayNextChannelNotification));
    EXPECT_TRUE(app->playbackHub()->tvChannelGestureChange());
    // The flag comes down even though nothing is played. If it stayed up after the call was
    // dropped, a channel resolved later would be taken for the result of this swipe.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !app->playbackHub()->tvChannelGestureChange(); }));
    qvtest::drainMainLoop();
    EXPECT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr) << "no prompt";
}

// One step through a line-up whose length is that of `playable`. An expected value of -1 means
// that no other entry can be played.
struct StepCase {
    const char* name;
    int32_t index;
    int direction;
    std::vector<bool> playable;
    int32_t expected;
};

class ChannelStepTest : public testing::TestWithParam<StepCase> { };

TEST_P(ChannelStepTest, FindsTheNextPlayableEntryWithinOneRound)
{
    const auto& c = GetParam();
    int asked = 0;
    const int32_t found
        = PlaybackHub::nextPlayableIndex(c.index, int32_t(c.playable.size()), c.direction, [&](int32_t at) {
              ++asked;
              return c.playable[size_t(at)];
          });
    EXPECT_EQ(found, c.expected) << c.name;
    // Strictly fewer questions than entries, because the starting entry is not asked about: four
    // entries allow three questions, and a line-up of one allows none. This also guards against a
    // search that would go round endlessly.
    EXPECT_LT(asked, int(c.playable.size())) << c.name << ": never more than one round";
}

// From index 1 going back over { false, true, true, false, true }, the search asks 0, wraps to 4
// and stops there. From index 1 going forward over { false, true, false }, it asks 2 and 0 and
// gives -1, although the starting entry itself is playable.
INSTANTIATE_TEST_SUITE_P(Table, ChannelStepTest,
    testing::Values(StepCase { "next", 1, +1, { true, true, true }, 2 },
        StepCase { "next from the last wraps to 0", 2, +1, { true, true, true }, 0 },
        StepCase { "previous from 0 wraps to the last", 0, -1, { true, true, true }, 2 },
        StepCase { "next skips unplayable entries", 0, +1, { true, false, false, true }, 3 },
        StepCase { "previous skips unplayable entries across the start", 1, -1, { false, true, true, false, true }, 4 },
        StepCase { "nothing else playable", 1, +1, { false, true, false }, -1 },
        StepCase { "all unplayable", 0, -1, { false, false, false, false }, -1 },
        StepCase { "a line-up of one", 0, +1, { true }, -1 }));

// Takes a swipe onto a restricted channel through its three endings: the prompt is cancelled, the
// password is given, or the user logs out while the prompt waits.
TEST_F(PlaybackHubTest, ARestrictedChannelReachedBySwipeWaitsForTheMasterPassword)
{
    completeLogin();
    const int restricted = channelWithProgrammeRestricted(true);
    ASSERT_GT(restricted, 0);
    PlaybackLog log;
    qvtest::postStart(lineupEntry(restricted - 1));
    platform::NotificationCenter::defaultCenter().post(std::string(kPlayNextChannelNotification));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return app->parentalLock()->askForMasterPassAlertView() != nullptr; }));
    EXPECT_TRUE(app->playbackHub()->tvChannelGestureChange()) << "while the prompt waits";

    // Cancel drops the stored call and the swipe with it: a later push is no swipe.
    answerPrompt("", 1);
    EXPECT_FALSE(app->playbackHub()->tvChannelGestureChange());
    EXPECT_EQ(log.starts.size(), 1u);

    // Again, with the password: played on the tablet from the swipe. (The cancel's status post
    // had the parental monitor stop the channel posted past the hub: start it again.)
    qvtest::postStart(lineupEntry(restricted - 1));
    platform::NotificationCenter::defaultCenter().post(std::string(kPlayNextChannelNotification));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return app->parentalLock()->askForMasterPassAlertView() != nullptr; }));
    answerPrompt(kMasterPassword, 0);
    qvtest::drainMainLoop();
    // Two of the three starts were posted by the test to put a channel in the player, so the one
    // that came from the swipe is at index 2.
    ASSERT_EQ(log.starts.size(), 3u);
    EXPECT_EQ(log.starts[2].source, "PLAY_FROM_UI");
    EXPECT_EQ(log.startedContentID(2), office->catalogue().channels()[size_t(restricted)].contentId);
    EXPECT_FALSE(app->playbackHub()->tvChannelGestureChange());

    // A logout while a swipe's prompt waits drops the call and the swipe.
    app->parentalButtonPressed();  // lock
    // The right password above left the device unlocked, and the lock just before this line is
    // what makes the swipe ask again; otherwise the channel would play and there would be no
    // waiting call to drop.
    qvtest::postStart(lineupEntry(restricted - 1));
    platform::NotificationCenter::defaultCenter().post(std::string(kPlayNextChannelNotification));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return app->parentalLock()->askForMasterPassAlertView() != nullptr; }));
    app->updateFeatureSet(nullptr);
    app->setLoginInfo(nullptr);
    // Both have to be gone after the logout: a call left behind could start the old account's
    // channel later, and a flag left up would mark the next resolution as a swipe.
    EXPECT_FALSE(app->parentalLock()->hasStoredCall());
    EXPECT_FALSE(app->playbackHub()->tvChannelGestureChange());
}

}  // namespace
