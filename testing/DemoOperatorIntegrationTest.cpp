/*
 * Runs the demo operator's servers and its set-top box on loopback and talks to them as a client
 * would, over HTTP, HTTPS and the box's discovery messages. The fixture starts a new operator for
 * each of its tests and keeps the trust needed to reach the back office. The later tests need no
 * fixture: they start single peers, or write small clip folders and check how stream paths are
 * mapped to files. The send helper does the HTTP calls that are expected to get an answer, and
 * waitFor covers answers that arrive on another thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "demo/DemoClips.h"
#include "demo/DemoHttpServer.h"
#include "demo/DemoOperator.h"
#include "platform/URLConnection.h"
#include "testing/TempFolder.h"
#include "testing/TestCertificates.h"

using demo::DemoOperator;
using demo::DemoSetTopBox;

namespace {

// A transport failure is recorded without ending the test, and a default-constructed reply goes
// back, so callers can read status and body without checking first. A call that is meant to fail
// has to use URLConnection directly. Without a trust argument a default one is used, which suits
// the plain HTTP peers.
platform::URLReply send(const std::string& method, const std::string& url, const std::string& body,
    const platform::HeaderList& headers, const platform::ServerTrust& trust = {})
{
    platform::URLRequest request;
    request.method = method;
    request.url = url;
    request.headers = headers;
    request.body = body;
    request.timeout = 10;
    auto reply = platform::URLConnection::send(request, trust);
    EXPECT_TRUE(reply.ok()) << url;
    return reply.ok() ? reply.value() : platform::URLReply {};
}

bool waitFor(const std::function<bool()>& done)
{
    // Checks about once a millisecond for at least three seconds before giving up, and stops as
    // soon as the condition holds.
    for (int i = 0; i < 3000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a peer's thread, not a timer
    // Asks once more, so a condition that came true during the last sleep still counts.
    return done();
}

class DemoOperatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        demoOperator = DemoOperator::start();
        trust = demoOperator->serverTrust();
        // Has to follow the assignment above, which would overwrite it.
        trust.systemCABundle = qvtest::TestCertificates::shared().systemBundle;  // nothing of the system's
    }

    std::unique_ptr<DemoOperator> demoOperator;
    platform::ServerTrust trust;
};

TEST_F(DemoOperatorTest, EveryPeerListensOnLoopbackAndTheBackOfficeIsTrustedThroughTheAnchorOnly)
{
    EXPECT_EQ(demoOperator->serverURL(), "https://127.0.0.1");
    EXPECT_GT(demoOperator->serverPort(), 0);
    // rfind from position 0 can only match at the very start, so a result of 0 means "starts
    // with"; the port after the colon is left open.
    EXPECT_EQ(demoOperator->remoteSchedulerURL().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(demoOperator->controlServerAddress().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(demoOperator->setTopBoxAddress(), "127.0.0.2");
    EXPECT_GT(demoOperator->setTopBoxPort(), 0);
    EXPECT_EQ(trust.expectedSubject, "Orbline5.0");
    EXPECT_EQ(trust.anchorPath, demoOperator->anchorCertificatePath());

    const auto& account = demoOperator->account();
    auto login = send("POST", demoOperator->backOfficeURL("/orb-ws-client/api/login/auth"),
        "accountId=" + account.accountId + "&password=" + account.password,
        { { "Content-Type", "application/x-www-form-urlencoded" } }, trust);
    EXPECT_EQ(login.response.status, 200);
    // Keeps the name=value part and drops the attributes after the first semicolon. Without a
    // semicolon find gives npos and the whole header is kept.
    const std::string cookie
        = login.response.header("Set-Cookie").substr(0, login.response.header("Set-Cookie").find(';'));
    auto token = send("POST", demoOperator->backOfficeURL("/orb-ws-client/api/login/token"), "{}",
        { { "Content-Type", "application/json" }, { "Cookie", cookie } }, trust);
    EXPECT_EQ(token.response.status, 200);
    // The address handed out with the token must be the one the control server really listens on,
    // or a client would be sent elsewhere.
    EXPECT_EQ(nlohmann::json::parse(token.body, nullptr, false)["followUp"]["multiscreenData"]["multiScreenAddress"],
        demoOperator->controlServerAddress())
        << "the control-server token names the demo's control server";
    const std::string theme = "/download/theme/" + account.themeVersion + "/iOS/iPad_Theme.tar";
    EXPECT_EQ(send("GET", demoOperator->backOfficeURL(theme + ".md5"), {}, {}, trust).body,
        demoOperator->backOffice().themeMd5());

    platform::URLRequest request;
    request.url = demoOperator->backOfficeURL("/orb-ws-client/api/content/list");
    request.timeout = 10;
    platform::ServerTrust withoutAnchor = trust;
    // Only the anchor changes, to a root from the test certificates that did not sign the back
    // office, so the failure below is down to the anchor. The system bundle can't make up for it,
    // as SetUp replaced that too.
    withoutAnchor.anchorPath = qvtest::TestCertificates::shared().systemRoot.derPath;
    EXPECT_FALSE(platform::URLConnection::send(request, withoutAnchor).ok());
}

TEST_F(DemoOperatorTest, TheBackOfficeNamesTheRemoteSchedulerWhichKnowsTheSubscriberAndTheBox)
{
    const auto& account = demoOperator->account();
    EXPECT_EQ(account.rsEndPoint, demoOperator->remoteSchedulerURL());

    nlohmann::json user = { { "user", { { "username", account.rsUserName }, { "password", account.password } } } };
    auto login = send("POST", demoOperator->remoteSchedulerURL() + "UserManager/Login", user.dump(),
        { { "Content-Type", "application/json" } });
    ASSERT_EQ(login.response.status, 200);
    const std::string cookie
        = login.response.header("Set-Cookie").substr(0, login.response.header("Set-Cookie").find(';'));

    auto recorders
        = send("GET", demoOperator->remoteSchedulerURL() + "UserManager/ListDVR", {}, { { "Cookie", cookie } });
    // With exceptions turned off, bad JSON gives a discarded value, which is no object. The
    // assertion then stops the test before the lookups below and prints the body.
    auto list = nlohmann::json::parse(recorders.body, nullptr, false);
    ASSERT_TRUE(list.is_object()) << recorders.body;
    EXPECT_EQ(list["stBs"]["stb"][0]["rsDeviceIp"], "127.0.0.2");
    auto channels
        = send("GET", demoOperator->remoteSchedulerURL() + "UserManager/ListChannels", {}, { { "Cookie", cookie } });
    auto lineup = nlohmann::json::parse(channels.body, nullptr, false);
    ASSERT_TRUE(lineup.is_object()) << channels.body;
    EXPECT_EQ(lineup["channels"]["channel"].size(), demoOperator->backOffice().catalogue().channels().size());

    auto devices = send(
        "POST", demoOperator->controlServerAddress() + "/list", "{}", { { "Content-Type", "application/json" } });
    auto answer = nlohmann::json::parse(devices.body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << devices.body;
    EXPECT_EQ(answer["deviceIDList"][0]["deviceID"], "demo-stb-1");

    // The box records programmes of the guide to come and has recorded some the day before.
    const std::string box = demoOperator->setTopBoxAddress() + ":" + std::to_string(demoOperator->setTopBoxPort());
    const auto tasks = demoOperator->remoteScheduler().recordTasks();
    ASSERT_EQ(tasks.size(), 3u);
    for (const auto& task : tasks) {
        EXPECT_EQ(task["deviceId"], box);
        // A text comparison: a string that begins with this prefix and goes on sorts after it, as
        // does one with a later year.
        EXPECT_GT(task["taskStartDateTime"].get<std::string>(), "2026-") << task.dump();
    }
    const auto recorded = demoOperator->remoteScheduler().recordedAssets();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0]["deviceID"], box);
    EXPECT_EQ(recorded[0]["writeStatus"], "DONE_FULL");
}

TEST_F(DemoOperatorTest, TheGuideCoversFourteenDaysFromTheStartOfToday)
{
    const auto& sizes = demoOperator->backOffice().catalogue().sizes();
    const int64_t now = int64_t(std::time(nullptr));
    // Together the three checks leave one possible value, the last midnight in UTC. With now at
    // 200000 it is 172800: a multiple of 86400, not after now, and less than a day before it.
    EXPECT_LE(sizes.guideStart, now);
    EXPECT_GT(sizes.guideStart + 86400, now);
    EXPECT_EQ(sizes.guideStart % 86400, 0);
    EXPECT_EQ(sizes.guideDays, 14);
}

TEST_F(DemoOperatorTest, TheBoxAnswersADiscoverOfItsHouseholdWithAHelloOfTheSameVersion)
{
    const std::string customer = demoOperator->account().customerId;
    // The same port can be bound twice because the tablet and the box use different loopback
    // addresses.
    DemoSetTopBox tablet("127.0.0.1", demoOperator->setTopBoxPort());  // the client listens on the same port
    ASSERT_GT(tablet.port(), 0);

    // The foreign household's discover goes out first, so it is not merely still on its way when
    // the two answers arrive.
    tablet.send(DemoSetTopBox::v2Discover("OTHER", "tablet-1"), "127.0.0.2", demoOperator->setTopBoxPort());
    tablet.send(DemoSetTopBox::v1Discover(customer), "127.0.0.2", demoOperator->setTopBoxPort());
    tablet.send(DemoSetTopBox::v2Discover(customer, "tablet-1"), "127.0.0.2", demoOperator->setTopBoxPort());
    ASSERT_TRUE(waitFor([&] { return tablet.received().size() >= 2; }));
    EXPECT_TRUE(tablet.find({ "MSE_cmd_Hello|" + customer + "|Living room|STB" }));
    EXPECT_TRUE(
        tablet.find({ "\"Command\":\"Hello\"", "\"DeviceID\":\"demo-stb-1\"", "\"CustomerID\":\"" + customer + "\"" }));
    // Waits until the box has logged all three messages; only then does a count of two replies
    // show that one was passed over.
    ASSERT_TRUE(waitFor([&] { return demoOperator->setTopBox().received().size() == 3; }));
    EXPECT_EQ(tablet.received().size(), 2u);  // the other household's discover went unanswered
}

TEST(DemoPeersTest, ABoxOutsideLoopbackBindsNothingAndAServerTakesTheAskedPort)
{
    // An address outside loopback leaves the port at 0, and sending from such a box reports false.
    DemoSetTopBox elsewhere("192.0.2.1");
    EXPECT_EQ(elsewhere.port(), 0);
    EXPECT_FALSE(elsewhere.send("x", "127.0.0.1", 9));

    auto probe = demo::DemoHttpServer::http();
    probe->route("GET", "/", {});
    // The probe finds a free port. Its number must be read before reset, which destroys the probe
    // and frees the port for the server that asks for it next.
    const int port = probe->port();
    probe.reset();
    auto server = demo::DemoHttpServer::http(port);
    server->route("GET", "/ping", { .body = "pong" });
    EXPECT_EQ(server->port(), port);
    EXPECT_EQ(send("GET", server->url("/ping"), {}, {}).body, "pong");
}

}  // namespace

namespace {

// Two clips as the build makes them (playlist and segments), without GStreamer.
void writeClips(const std::filesystem::path& folder)
{
    for (int clip = 0; clip < 2; ++clip) {
        const auto dir = folder / ("clip" + std::to_string(clip));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "index.m3u8") << "#EXTM3U\n#EXTINF:2.0,\nseg00000.ts\n#EXT-X-ENDLIST\n";
        // The text carries the clip's number, so a test can tell from a body which clip was
        // served. The temporary stream is closed at the end of the statement, so the file is
        // complete on return.
        std::ofstream(dir / "seg00000.ts") << "segment of clip " << clip;
    }
}

TEST(DemoClips, EveryStreamPathIsAClipAndNothingElseIsServed)
{
    qvtest::TempFolder folder("demo-clips");
    EXPECT_EQ(demo::DemoClips(folder.path()).count(), 0);
    EXPECT_EQ(demo::DemoClips(folder.path()).fileFor("/vod/1/index.m3u8"), std::nullopt) << "no clips yet";
    writeClips(folder.path());
    demo::DemoClips clips(folder.path());
    EXPECT_EQ(clips.count(), 2);
    // The number in a path picks a clip by its remainder: with two clips, 3 gives clip1 and 4
    // gives clip0. The rejected paths cover a missing segment, a number that isn't one, a parent
    // folder, a hidden file, an empty number and an unknown kind of stream.
    struct Case {
        const char* path;
        const char* file;  // in the folder; empty: none
    } cases[] = {
        { "/live/0/index.m3u8", "clip0/index.m3u8" },
        { "/vod/3/seg00000.ts", "clip1/seg00000.ts" },
        { "/trailer/4/index.m3u8", "clip0/index.m3u8" },
        { "/vod/3/seg00001.ts", "" },
        { "/vod/x/index.m3u8", "" },
        { "/vod/1/../clip0/index.m3u8", "" },
        { "/vod/1/.hidden", "" },
        { "/vod//index.m3u8", "" },
        { "/other/1/index.m3u8", "" },
    };
    for (const Case& c : cases) {
        const auto found = clips.fileFor(c.path);
        // An empty expected name starts with the terminating zero, which selects the branch that
        // expects no file.
        if (*c.file)
            EXPECT_EQ(found, folder.path() / c.file) << c.path;
        else
            EXPECT_EQ(found, std::nullopt) << c.path;
    }
    const auto playlist = clips.reply("/live/7/index.m3u8");
    EXPECT_EQ(playlist.status, 200);
    EXPECT_EQ(playlist.headers, (demo::DemoHeaders { { "Content-Type", "application/vnd.apple.mpegurl" } }));
    EXPECT_EQ(clips.reply("/live/7/seg00000.ts").body, "segment of clip 1");
    EXPECT_EQ(clips.reply("/live/7/none.ts").status, 404);

    // A clip the build could not make (here the first) leaves a gap the others fill.
    std::filesystem::remove_all(folder.path() / "clip0");
    const auto dir = folder.path() / "clip2";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "index.m3u8") << "#EXTM3U\n";
    // A new object is made after the folder changed. The clips left are clip1 and clip2, and they
    // take positions 0 and 1, so the number in a folder's name is not the number a path asks for.
    demo::DemoClips gap(folder.path());
    EXPECT_EQ(gap.count(), 2);
    EXPECT_EQ(gap.fileFor("/live/0/index.m3u8"), folder.path() / "clip1/index.m3u8");
    EXPECT_EQ(gap.fileFor("/live/1/index.m3u8"), folder.path() / "clip2/index.m3u8");
}

TEST(DemoClips, TheOperatorsStreamsNameItsMediaServerWhichServesTheClipsOverPlainHTTP)
{
    qvtest::TempFolder folder("demo-media");
    writeClips(folder.path());
    demo::DemoOperatorOptions options;
    // Has to be set before start, since the operator takes its options there.
    options.clipsFolder = folder.path().string();
    auto demoOperator = DemoOperator::start(options);
    const std::string media = demoOperator->mediaURL();
    EXPECT_EQ(media.rfind("http://127.0.0.1:", 0), 0u) << media;
    EXPECT_EQ(demoOperator->clipCount(), 2);

    const auto& catalogue = demoOperator->backOffice().catalogue();
    // The catalogue must carry the media server's real address, port included, which is known only
    // once the operator runs.
    EXPECT_NE(catalogue.channels()[0].fieldsXml.find("<hlsUrl>" + media + "/live/"), std::string::npos);
    EXPECT_NE(catalogue.trailer(0).fieldsXml.find("<vsFile>" + media + "/trailer/0/index.m3u8"), std::string::npos);
    auto segment = send("GET", media + "/vod/1/seg00000.ts", {}, {});
    EXPECT_EQ(segment.response.status, 200);
    EXPECT_EQ(segment.body, "segment of clip 1");
    EXPECT_EQ(send("GET", media + "/api/content/list", {}, {}).response.status, 404);
    EXPECT_EQ(demoOperator->backOffice().options().analyticsPort, media.substr(media.rfind(':') + 1))
        << "analytics go to the media server, which takes them";
    EXPECT_EQ(send("POST", media + "/AnalyticsWS/eventApp/rest/processEvent/ingest", "[]", {}).response.status, 200);
}

}  // namespace
