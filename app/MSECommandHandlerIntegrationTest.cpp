/*
 * Runs the application against fake set-top boxes on loopback addresses and checks how it reacts
 * to their pushes, pulls and notifications. Each test starts with pairBox(), which logs in, starts
 * the transports and waits until the box is listed as a device. The tests then send messages as
 * the box would and read the tablet's answers from what the box received, matched to their command
 * by its random number. Playback shows up in PlaybackLog or in the calls of the scripted movie
 * player. Effects arrive through the main loop, so a test pumps it until the expected one is there
 * and drains it before asserting that nothing more happened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/MSECommandHandler.h"
#include "app/PlaybackHub.h"
#include "app/PlaybackHubTestSupport.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/ContentPlayableProtocol.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/requests/QVContentManager.h"
#include "multiscreen/MSCSConnector.h"
#include "multiscreen/MSEConnector.h"
#include "multiscreen/MSEDeviceList.h"
#include "platform/NotificationCenter.h"
#include "testing/FakeSetTopBox.h"
#include "testing/MainLoopPump.h"
#include "ui/AlertView.h"
#include "ui/ScriptedMoviePlayer.h"

using qvtest::FakeSetTopBox;
using qvtest::runMainLoopUntil;

namespace {

using namespace qvtest;

const std::string kTablet = "127.0.0.1";

// The application with its UDP connector on 127.0.0.1 and a set-top box on 127.0.0.2 at the same
// port; the box's address stands in for the broadcast address, so nothing leaves the loopback.
class MSECommandHandlerTest : public PlaybackHubTest {
protected:
    void configure(AppDelegate::Services& s) override
    {
        // The box has its port before the tablet is configured, and the tablet takes the same
        // number, so the two sockets differ only by address.
        s.configuration.mseListenerPort = box.port();
        s.mseOptions.bindAddress = kTablet;
        s.mseOptions.unicastAddress = [] { return std::optional<std::string>(kTablet); };
        s.mseOptions.broadcastAddress = [this] { return std::optional<std::string>(box.address()); };
        s.mseOptions.deviceName = "Tablet";
        // Counts each command that arrives, handled or not. Tests that expect no answer wait on
        // this count, since the box would have nothing to show them.
        arrivedToken = platform::NotificationCenter::defaultCenter().addObserver(
            MSEConnector::kCommandArrivedNotification, nullptr, [this](const platform::Notification&) { ++arrived; });
    }
    void TearDown() override
    {
        // The reset needs the application, so it comes before the base class tears down. It has an
        // effect only while the feature is on, which is why a test that turns the feature off
        // turns it on again at its end.
        if (app && app->featureMSEIsOn()) app->resetMSEDevicesList();
        PlaybackHubTest::TearDown();
    }

    // Logs in, starts the transports as the root screen does and has the box heard in version 2.
    void pairBox()
    {
        ASSERT_NE(box.port(), 0);
        info = completeLogin();
        ASSERT_NE(info, nullptr);
        // The messages the box builds carry this customer id, so a login without one has to stop
        // the test here.
        customer = info->loginEntry()->customerID().value_or("");
        ASSERT_FALSE(customer.empty());
        info->setMscsConfigured(false);  // the control server is not under test here
        app->startMSEServiceWithLoginEntryInfo(info);
        // The tablet's own hello proves that its transports are running. Only then does the box
        // introduce itself, so its message cannot arrive before there is a socket to take it.
        ASSERT_TRUE(runMainLoopUntil([&] { return box.count({ "\"Hello\"" }) > 0; }));
        box.send(FakeSetTopBox::v2Hello(customer, "box-1", "Living room"), kTablet, box.port());
        ASSERT_TRUE(runMainLoopUntil([&] { return app->mseConnector()->mseDevices().size() == 1; }));
    }

    // The play status the box is answered with for the command with this random number.
    std::optional<std::string> answerTo(const std::string& random, const FakeSetTopBox& peer)
    {
        auto found = peer.find({ "\"Notification\"", "\"RandomNum\":\"" + random + "\"" });
        // Three results are kept apart: nullopt while no answer has come, an empty string for an
        // answer without a play status, and otherwise the status itself. Waiting loops test
        // has_value(), so an answer without a status ends the wait and then fails the comparison.
        if (!found) return std::nullopt;
        const std::string key = "\"PlayStatus\":\"";
        const size_t from = found->data.find(key);
        if (from == std::string::npos) return std::string();
        // The key is 14 characters long and ends with the opening quote of the value. For
        // "PlayStatus":"7" found at 0, the closing quote is at 15, and one character from 14 on
        // gives 7.
        const size_t to = found->data.find('"', from + key.size());
        return found->data.substr(from + key.size(), to - from - key.size());
    }
    // Pushes from the box and waits for its one answer.
    std::string push(const std::string& uri, const std::string& position)
    {
        // A fresh number for each push, the first being 11, ties the answer to its command. The
        // numbers written out in the tests start at 501 and so stay clear of these.
        const std::string random = std::to_string(++lastRandom);
        box.send(FakeSetTopBox::v2Push(customer, "box-1", uri, position, random), kTablet, box.port());
        EXPECT_TRUE(runMainLoopUntil([&] { return answerTo(random, box).has_value(); })) << uri;
        // The wait above ends with the first answer. Draining gives a second one the chance to
        // arrive, so that the count below can catch it.
        qvtest::drainMainLoop();
        EXPECT_EQ(box.count({ "\"Notification\"", "\"RandomNum\":\"" + random + "\"" }), 1u) << uri << ": one answer";
        return answerTo(random, box).value_or("none");
    }
    // Sends a notification from the box and waits until the tablet has taken it.
    void notify(const std::string& status)
    {
        // The count is taken before sending, otherwise a quick arrival could be missed and the
        // wait would run out. Draining afterwards lets work queued by the arrival finish before
        // the caller looks at the alerts.
        const int before = arrived;
        box.send(FakeSetTopBox::v2Notification(customer, "box-1", status, "1"), kTablet, box.port());
        ASSERT_TRUE(runMainLoopUntil([&] { return arrived > before; }));
        qvtest::drainMainLoop();
    }
    std::shared_ptr<ui::ScriptedMoviePlayer> movie() const
    {
        // The cast is unchecked and relies on the fixture's services holding a scripted player.
        return std::static_pointer_cast<ui::ScriptedMoviePlayer>(services.moviePlayer);
    }
    // The stream on screen, `duration` seconds long.
    void loadStream(double duration)
    {
        // The length goes first so that the duration is known when the stream reports itself
        // playable, the moment at which a start position is limited to the stream and sought.
        movie()->perform({ ui::ScriptedMoviePlayer::Step::length(duration),
            ui::ScriptedMoviePlayer::Step::load(ui::MovieLoadStatePlayable | ui::MovieLoadStatePlaythroughOK) });
        qvtest::drainMainLoop();
    }
    // The first asset of the catalogue that `matches`.
    qvtest::FakeItem assetWhere(const std::function<bool(const qvtest::FakeItem&)>& matches) const
    {
        for (const auto& item : office->catalogue().assets())
            if (matches(item)) return item;
        // ASSERT macros cannot be used in a function that returns a value. The failure is recorded
        // and the test goes on with an empty item.
        ADD_FAILURE() << "no such asset in the catalogue";
        return {};
    }
    static bool isFree(const qvtest::FakeItem& item) { return item.price == "0.00"; }
    static bool isRestricted(const qvtest::FakeItem& item)
    {
        return item.fieldsXml.find("<restricted>true</restricted>") != std::string::npos;
    }
    // Unrated means that the item's XML has no parental level at all. Tests pair this with the
    // price so that the parental lock cannot be the cause of a result that is meant to depend on
    // the purchase.
    static bool isUnrated(const qvtest::FakeItem& item)
    {
        return item.fieldsXml.find("<parentalLevel>") == std::string::npos;
    }
    // Stores a bookmark in the back office, as a stop on another screen would have.
    void bookmark(const qvtest::FakeItem& item, int seconds)
    {
        app->getQVContentManager()->requestSetBookmarkForResourceID(
            item.contentId, double(seconds), info->loginEntry());
        // The request completes later, so the wait lasts until the back office holds exactly this
        // value. A push sent sooner could resolve the item without its bookmark.
        ASSERT_TRUE(runMainLoopUntil([&] {
            auto marks = office->bookmarks();
            return marks.count(item.contentId) && marks.at(item.contentId) == seconds;
        }));
    }

    FakeSetTopBox box { "127.0.0.2" };
    std::shared_ptr<LoginEntryInfo> info;
    std::string customer;
    int lastRandom = 10;
    int arrived = 0;
    platform::ObserverToken arrivedToken;
};

// Gives -1 for content that is not playable, a start position that no test here expects, so a
// wrong content type fails the comparison instead of crashing.
double startPosition(const PlaybackLog::Post& post)
{
    auto* playable = dynamic_cast<ContentPlayableProtocol*>(post.content.get());
    return playable ? playable->startupPlaybackPosition() : -1;
}

TEST_F(MSECommandHandlerTest, PushedItemsArePlayedOrAnsweredWithWhatStopsThem)
{
    pairBox();
    PlaybackLog log;
    const auto free = assetWhere([](const auto& a) { return isFree(a) && isUnrated(a); });
    bookmark(free, 754);
    // Position -1 leaves the start to the item itself: the back office holds 754 for it, so
    // playback starts at 754.
    EXPECT_EQ(push(free.getURI, "-1"), "0");
    ASSERT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(log.starts[0].source, "PLAY_FROM_MSE");
    EXPECT_EQ(log.startedContentID(0), free.contentId);
    EXPECT_EQ(startPosition(log.starts[0]), 754) << "from the item's own bookmark";
    // Once a push has been answered the hub no longer holds it. Other tests rely on this when they
    // take a non-null command as the sign of a push still being resolved.
    EXPECT_EQ(app->playbackHub()->lastMSEPushCommand(), nullptr);

    // The bookmark of 754 is still stored, so a start at 30 shows that an explicit position takes
    // precedence over it.
    EXPECT_EQ(push(free.getURI, "30"), "0") << "a pushed position";
    ASSERT_EQ(log.starts.size(), 2u);
    EXPECT_EQ(startPosition(log.starts[1]), 30);

    const auto trailer = office->catalogue().trailer(0);

    struct Refusal {
        const char* name;
        std::string uri;
        std::string status;
    };
    // Each entry is chosen to have a single reason for its refusal. The paid item is unrated, for
    // instance, so that status 3 cannot be mixed up with the parental status 2.
    const Refusal refusals[] = {
        { "not purchased", assetWhere([](const auto& a) { return !isFree(a) && isUnrated(a); }).getURI, "3" },
        { "restricted on the locked tablet", assetWhere(isRestricted).getURI, "2" },
        { "a trailer keeps its parental restriction", trailer.getURI, "2" },
        { "the back office knows no such item", "/api/content/asset/99999", "-1" },
        { "a category is nothing to play", "/api/content/category/0", "6" },
    };
    for (const auto& r : refusals)
        EXPECT_EQ(push(r.uri, "0"), r.status) << r.name;
    // The two starts are those of the free item above. A refused push must neither start playback
    // nor post an abort.
    EXPECT_EQ(log.starts.size(), 2u) << "nothing else started";
    EXPECT_TRUE(log.aborts.empty());

    // The same trailer was answered with 2 a moment ago, so the lock is the only thing that
    // changes between the two results.
    unlock();
    EXPECT_EQ(push(trailer.getURI, "0"), "0") << "unlocked, the trailer plays";
    EXPECT_EQ(log.starts.size(), 3u);
}

TEST_F(MSECommandHandlerTest, PushedChannelsAreAnsweredByTheirResolution)
{
    pairBox();
    PlaybackLog log;
    auto channels = office->catalogue().channels();
    const int free = channelWithProgrammeRestricted(false);
    const int restricted = channelWithProgrammeRestricted(true);
    // The lookup gives an index into the channel list, and a negative one means that no channel
    // fits. It has to be ruled out before the index is used.
    ASSERT_GE(free, 0);
    ASSERT_GE(restricted, 0);
    EXPECT_EQ(push(channels[free].getURI, "0"), "0");
    ASSERT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(log.startedContentID(0), channels[free].contentId);
    EXPECT_EQ(log.starts[0].source, "PLAY_FROM_MSE");
    EXPECT_EQ(push(channels[restricted].getURI, "0"), "2");

    // Takes a channel other than the free one, whose normal reply has already been used: channel 1
    // if the free one is 0, otherwise channel 0.
    const int unplayable = free == 0 ? 1 : 0;
    qvtest::FakeFault fault;
    fault.path = "/orb-ws-client" + channels[unplayable].getURI;
    // The request itself succeeds, only with a channel document made here instead of the
    // catalogue's. Status 8 therefore comes from what the reply says and not from a failed
    // request, which is answered with -1 further down.
    fault.status = 200;
    fault.body = document(channelElement(channels[unplayable], false));
    office->addFault(fault);
    EXPECT_EQ(push(channels[unplayable].getURI, "0"), "8");
    EXPECT_EQ(log.starts.size(), 1u);

    // The channel is found, its guide is not: the resolution fails.
    const int broken = free == 2 ? 3 : 2;
    // The index differs from both channels used before: with the free one at 0 the unplayable one
    // is 1 and this is 2, with the free one at 2 they are 0 and 3.
    office->setStatus("/orb-ws-client" + channels[broken].browseURI, 500);
    EXPECT_EQ(push(channels[broken].getURI, "0"), "-1");
    EXPECT_EQ(log.starts.size(), 1u);
    // A pushed channel is not a swipe, and a failed resolution must not leave the hub believing
    // that one is under way.
    EXPECT_FALSE(app->playbackHub()->tvChannelGestureChange());
}

TEST_F(MSECommandHandlerTest, ANewerPushALogoutOrPushesWhileLoggedOutNeverLeaveAPushUnansweredOrTaken)
{
    pairBox();
    PlaybackLog log;
    const auto free = assetWhere([](const auto& a) { return isFree(a) && isUnrated(a); });
    // The back office holds the first item's reply: the second push replaces the first.
    office->stall("/orb-ws-client/api/content/asset/0");
    // Sent directly and not through push(), which would wait for an answer that cannot come while
    // the item's reply is held back.
    box.send(FakeSetTopBox::v2Push(customer, "box-1", "/api/content/asset/0", "0", "501"), kTablet, box.port());
    // A non-null command shows that the hub has taken the push and is resolving it. Without this
    // wait the second push could overtake the first and nothing would be replaced.
    ASSERT_TRUE(runMainLoopUntil([&] { return app->playbackHub()->lastMSEPushCommand() != nullptr; }));
    EXPECT_EQ(push(free.getURI, "0"), "0");
    EXPECT_EQ(answerTo("501", box), "7") << "the replaced push is rejected";
    office->releaseStalled();
    // The held reply has to be delivered and processed before the count is checked, otherwise the
    // check would pass only because the reply had not arrived yet.
    qvtest::drainMainLoop();
    EXPECT_EQ(log.starts.size(), 1u) << "the late reply of the replaced push plays nothing";

    // A logout while a push resolves rejects it; a push while logged out is not taken.
    office->stall("/orb-ws-client/api/content/asset/0");
    box.send(FakeSetTopBox::v2Push(customer, "box-1", "/api/content/asset/0", "0", "502"), kTablet, box.port());
    ASSERT_TRUE(runMainLoopUntil([&] { return app->playbackHub()->lastMSEPushCommand() != nullptr; }));
    // Dropping the feature set and then the login makes up the logout here, while push 502 is
    // still waiting for its item.
    app->updateFeatureSet(nullptr);
    app->setLoginInfo(nullptr);
    ASSERT_TRUE(runMainLoopUntil([&] { return answerTo("502", box).has_value(); }));
    EXPECT_EQ(answerTo("502", box), "7");
    office->releaseStalled();
    // The logout emptied the device lists: the box is heard again first.
    box.send(FakeSetTopBox::v2Hello(customer, "box-1", "Living room"), kTablet, box.port());
    ASSERT_TRUE(runMainLoopUntil([&] { return app->mseConnector()->mseDevices().size() == 1; }));
    // This push must stay unanswered, so its arrival is the only event to wait for. The missing
    // answer and the empty hub are checked only after the loop has been drained.
    const int before = arrived;
    box.send(FakeSetTopBox::v2Push(customer, "box-1", free.getURI, "0", "503"), kTablet, box.port());
    ASSERT_TRUE(runMainLoopUntil([&] { return arrived > before; }));
    qvtest::drainMainLoop();
    EXPECT_EQ(app->playbackHub()->lastMSEPushCommand(), nullptr);
    EXPECT_FALSE(answerTo("503", box).has_value());
    EXPECT_EQ(log.starts.size(), 1u);
}

TEST_F(MSECommandHandlerTest, ASwipeRejectsAPendingPushAndAPushAfterACancelledSwipeIsNoSwipe)
{
    pairBox();
    PlaybackLog log;
    const int restricted = channelWithProgrammeRestricted(true);
    // The swipe goes to the next channel, so playback starts one place before the restricted one:
    // with that at 3, channel 2 is started and the swipe leads to 3. Index 0 would have no channel
    // before it.
    ASSERT_GT(restricted, 0);
    // A swipe while a push waits for its item: the push is rejected.
    qvtest::postStart(lineupEntry(restricted - 1));
    office->stall("/orb-ws-client/api/content/asset/0");
    box.send(FakeSetTopBox::v2Push(customer, "box-1", "/api/content/asset/0", "0", "601"), kTablet, box.port());
    // The push must be pending before the swipe is posted, since the rejection with 7 is about a
    // push that is still waiting.
    ASSERT_TRUE(runMainLoopUntil([&] { return app->playbackHub()->lastMSEPushCommand() != nullptr; }));
    platform::NotificationCenter::defaultCenter().post(std::string(kPlayNextChannelNotification));
    ASSERT_TRUE(runMainLoopUntil([&] { return answerTo("601", box).has_value(); }));
    EXPECT_EQ(answerTo("601", box), "7");
    office->releaseStalled();

    // The restricted channel's prompt is cancelled: the swipe is over, a pushed channel is answered.
    ASSERT_TRUE(runMainLoopUntil([&] { return app->parentalLock()->askForMasterPassAlertView() != nullptr; }));
    // Button 1 is Cancel in the master password prompt, so the typed text does not matter.
    answerPrompt("", 1);
    EXPECT_FALSE(app->playbackHub()->tvChannelGestureChange());
    const int free = channelWithProgrammeRestricted(false);
    ASSERT_GE(free, 0);
    // If the cancelled swipe were still in force, this channel could be taken for its
    // continuation. The answer 0 and the source of the start show that it is treated as a push.
    EXPECT_EQ(push(office->catalogue().channels()[size_t(free)].getURI, "0"), "0");
    EXPECT_EQ(log.starts.back().source, "PLAY_FROM_MSE");
}

TEST_F(MSECommandHandlerTest, PullsAreAnsweredWithWhatPlays)
{
    pairBox();
    // The second screen shares the port and has an address of its own, so the tablet can list both
    // as separate devices.
    FakeSetTopBox old { "127.0.0.3", box.port() };  // a version-1 screen
    old.send(FakeSetTopBox::v1Hello(customer, "Bedroom"), kTablet, box.port());
    ASSERT_TRUE(runMainLoopUntil([&] { return app->mseConnector()->mseDevices().size() == 2; }));

    box.send(FakeSetTopBox::v2Pull(customer, "box-1", "701"), kTablet, box.port());
    ASSERT_TRUE(runMainLoopUntil([&] { return answerTo("701", box).has_value(); }));
    EXPECT_EQ(answerTo("701", box), "5") << "nothing plays";

    // The item is filled in by hand with everything needed to play it, so no back office request
    // is involved. The pull must hand on its URI, not the path to the stream.
    auto item = std::make_shared<VODAssetDetailEntryInfo>();
    item->setAccessInfo(accessInfo("as-00007", "/api/content/asset/7"));
    item->setIsHLSContent(true);
    item->setIsPurchased(true);
    item->setPathToPlayableResource(std::string("https://127.0.0.1:9/vod/7/index.m3u8"));
    app->playContentForVODAsset(item);
    loadStream(600);
    // The pull reports the position playback has reached. Version 2 writes 120 as 120.000000,
    // while version 1 below writes it as 120.
    movie()->perform({ ui::ScriptedMoviePlayer::Step::time(120) });
    box.send(FakeSetTopBox::v2Pull(customer, "box-1", "702"), kTablet, box.port());
    ASSERT_TRUE(runMainLoopUntil([&] { return box.find({ "\"PushContent\"" }).has_value(); }));
    auto pushed = box.find({ "\"PushContent\"" });
    EXPECT_NE(pushed->data.find("\"URI\":\"/api/content/asset/7\""), std::string::npos) << pushed->data;
    EXPECT_NE(pushed->data.find("\"Position\":\"120.000000\""), std::string::npos) << pushed->data;
    EXPECT_EQ(pushed->toPort, box.port());
    EXPECT_FALSE(answerTo("702", box).has_value()) << "the push back is the answer";

    // The version-1 screen gets the same in version 1, from a socket of the tablet's own.
    old.sendFromNewPort(FakeSetTopBox::v1Pull(customer, "77"), kTablet, box.port());
    // The pull left from a new port, but the push back is looked for at the screen's regular port.
    ASSERT_TRUE(runMainLoopUntil([&] { return old.find({ "MSE_cmd_PushContent" }, old.port()).has_value(); }));
    auto v1 = old.find({ "MSE_cmd_PushContent" }, old.port());
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. The fields after the position are left open.
    EXPECT_EQ(v1->data.rfind("MSE_cmd_PushContent|" + customer + "|/api/content/asset/7|120|", 0), 0u) << v1->data;

    // Selected as companion, it receives what the tablet is asked to play.
    auto& devices = *MSEDeviceList::singleton();
    for (auto& listed : devices.getDeviceList()) {
        if (listed->deviceName() == "Bedroom") {
            ASSERT_TRUE(devices.setAsCompanionDevice(listed));
        }
    }
    EXPECT_EQ(app->getCompanionMSEDeviceImageName(), "tbar_mse_stb");
    auto other = std::make_shared<VODAssetDetailEntryInfo>(*item);
    other->setAccessInfo(accessInfo("as-00008", "/api/content/asset/8"));
    // The fraction shows the rounding of version 1: 45.5 is sent as 45.
    other->setStartupPlaybackPosition(45.5);
    app->playContentForVODAsset(other);
    // The first of the two pushes is the answer to the pull above, the second is the item handed
    // to the companion.
    ASSERT_TRUE(runMainLoopUntil([&] { return old.count({ "MSE_cmd_PushContent" }) == 2; }));
    EXPECT_TRUE(old.find({ "MSE_cmd_PushContent|" + customer + "|/api/content/asset/8|45|" }));
    // The selection is kept in the shared device list, so it is undone before the trailer is
    // played.
    devices.clearCompanionDevice();

    // While a trailer plays a pull is refused, and the trailer is not handed on.
    unlock();
    auto trailer = std::make_shared<TrailerAssetDetailEntryInfo>();
    trailer->setAccessInfo(accessInfo("tr-00007", "/api/content/trailer/7"));
    trailer->setIsHLSContent(true);
    trailer->setRestricted(false);
    trailer->setPathToPlayableResource(std::string("https://127.0.0.1:9/trailer/7/index.m3u8"));
    app->playContentForTrailerAsset(trailer);
    box.send(FakeSetTopBox::v2Pull(customer, "box-1", "703"), kTablet, box.port());
    ASSERT_TRUE(runMainLoopUntil([&] { return answerTo("703", box).has_value(); }));
    EXPECT_EQ(answerTo("703", box), "6");
    // The one push is still the answer to pull 702. Neither the start of the trailer nor pull 703
    // has added another.
    EXPECT_EQ(box.count({ "\"PushContent\"" }), 1u);
}

TEST_F(MSECommandHandlerTest, ARemoteStartPositionStaysWithinTheStream)
{
    pairBox();
    PlaybackLog log;
    const auto free = assetWhere([](const auto& a) { return isFree(a) && isUnrated(a); });
    struct Case {
        const char* name;
        std::string position;
        std::string seek;  // the movie player's seek once the stream has loaded; empty: none
    };
    const Case cases[] = {
        { "within", "200", "seek 200" },
        { "past the end", "5000", "seek 600" },
        { "nothing to seek", "0", "" },
    };
    for (const auto& c : cases) {
        // The player is shared by all cases, so earlier calls are dropped to leave only the seeks
        // of this one.
        movie()->clearCalls();
        ASSERT_EQ(push(free.getURI, c.position), "0") << c.name;
        // Without a duration there is nothing to limit the position by, so 5000 is kept as it is.
        // Once the 600 seconds are known the seek goes to 600.
        EXPECT_EQ(startPosition(log.starts.back()), std::stod(c.position)) << c.name << ": unknown before loading";
        loadStream(600);
        std::vector<std::string> seeks;
        for (const auto& call : movie()->calls())
            if (call.rfind("seek", 0) == 0) seeks.push_back(call);
        // The whole list is compared, so a second seek fails the case just as a missing one does.
        EXPECT_EQ(seeks, c.seek.empty() ? std::vector<std::string> {} : std::vector<std::string> { c.seek }) << c.name;
    }

    struct PositionCase {
        const char* name;
        std::optional<std::string> text;
        double own;
        double expected;
    };
    // Only the text -1 selects the item's own position. The malformed texts have 7 as that
    // position and expect 0, so falling back to the item's own would be noticed.
    const PositionCase positions[] = {
        { "whole seconds", "125", 7, 125 },
        { "the item's own", "-1", 754, 754 },
        { "a fraction is no integer", "12.5", 7, 0 },
        { "words", "soon", 7, 0 },
        { "too large for 64 bits", "99999999999999999999", 7, 0 },
        { "nothing", std::nullopt, 7, 0 },
    };
    for (const auto& p : positions)
        EXPECT_EQ(PlaybackHub::remoteStartPosition(p.text, p.own), p.expected) << p.name;
    // The limit applies in both directions: -900 in a stream of 600 seconds becomes -600, not 0.
    EXPECT_EQ(PlaybackHub::clampedStartPosition(-900, 600), -600);
    EXPECT_EQ(PlaybackHub::clampedStartPosition(900, 600), 600);
    EXPECT_EQ(PlaybackHub::clampedStartPosition(300, 0), 0) << "no duration known";
}

TEST_F(MSECommandHandlerTest, NotificationsShowOneAlertWhoseMessageFollowsTheLatest)
{
    pairBox();
    auto handler = app->mseCommandHandler();
    notify("0");
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr) << "played: nothing to say";
    notify("7");
    auto alert = handler->mseNotificationAlertView();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(ui::AlertView::visibleAlert(), alert);
    EXPECT_EQ(alert->title(), "Multiscreen");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    EXPECT_EQ(alert->message(), app->translateMSEPlayStatus("7"));
    EXPECT_EQ(alert->message(), "The other screen refused the request.");
    // The alert is still on screen when the next status arrives. Its message is replaced in place,
    // so the handler returns the same object and nothing is queued behind it.
    notify("3");
    EXPECT_EQ(handler->mseNotificationAlertView(), alert);
    EXPECT_EQ(alert->message(), app->translateMSEPlayStatus("3"));
    EXPECT_EQ(ui::AlertView::queuedAlertCount(), 0u) << "no second alert";
    // The translation of 42 is empty, so the handler has to fall back to the text for -1, or the
    // alert would be blank.
    notify("42");
    EXPECT_EQ(alert->message(), app->translateMSEPlayStatus("-1")) << "an unknown status still says something";
    EXPECT_EQ(app->translateMSEPlayStatus("42"), "");

    // The handler is the delegate of more than one alert and tells them apart by identity.
    // Dismissing one it does not hold must leave its own in place.
    ui::AlertView stale("other", "", {}, std::string("OK"));
    handler->alertViewDidDismissWithButtonIndex(stale, 0);
    EXPECT_EQ(handler->mseNotificationAlertView(), alert) << "another alert's dismissal keeps it";
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(handler->mseNotificationAlertView(), nullptr);

    // The companion leaves: the user is told, once.
    auto& devices = *MSEDeviceList::singleton();
    // The box from pairBox() is the only device, so the first entry is the one whose goodbye
    // follows.
    ASSERT_EQ(devices.getDeviceList().size(), 1u);
    ASSERT_TRUE(devices.setAsCompanionDevice(devices.getDeviceList()[0]));
    box.send(FakeSetTopBox::v2ByeBye(customer, "box-1"), kTablet, box.port());
    ASSERT_TRUE(runMainLoopUntil([&] { return handler->companionDeviceDisappearedAlertView() != nullptr; }));
    auto gone = handler->companionDeviceDisappearedAlertView();
    EXPECT_EQ(gone->message(), "The device you selected is no longer available.");
    EXPECT_EQ(gone->buttonTitleAtIndex(0), "OK");
    EXPECT_EQ(app->getCompanionMSEDeviceImageName(), "tbar_mse_ipad");
    gone->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(handler->companionDeviceDisappearedAlertView(), nullptr);
}

TEST_F(MSECommandHandlerTest, WithTheFeatureOffCommandsAreIgnoredAndTheTransportsLeftAlone)
{
    pairBox();
    PlaybackLog log;
    // The feature is switched off only after pairing. The transports keep running, so the commands
    // below really do reach the application.
    info->setFeatureMSE(false);
    app->updateFeatureSet(info);
    const auto free = assetWhere([](const auto& a) { return isFree(a) && isUnrated(a); });
    const int before = arrived;
    box.send(FakeSetTopBox::v2Push(customer, "box-1", free.getURI, "0", "801"), kTablet, box.port());
    box.send(FakeSetTopBox::v2Pull(customer, "box-1", "802"), kTablet, box.port());
    box.send(FakeSetTopBox::v2Notification(customer, "box-1", "7", "1"), kTablet, box.port());
    // All three commands arrive and are counted, and what is missing is any reaction to them.
    // Waiting for all of them keeps the checks below from passing too early.
    ASSERT_TRUE(runMainLoopUntil([&] { return arrived == before + 3; }));
    qvtest::drainMainLoop();
    EXPECT_EQ(app->playbackHub()->lastMSEPushCommand(), nullptr);
    EXPECT_EQ(box.count({ "\"Notification\"" }), 0u);
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
    EXPECT_TRUE(log.starts.empty());

    // With the feature off both calls must do nothing: the connector stays active and the box
    // stays listed.
    app->stopMSEService();
    app->resetMSEDevicesList();
    EXPECT_TRUE(app->mseConnector()->isActive());
    EXPECT_EQ(app->mseConnector()->mseDevices().size(), 1u);
    // Switched on again so that TearDown() resets the device lists.
    info->setFeatureMSE(true);
    app->updateFeatureSet(info);
}

}  // namespace
