/*
 * The manager and the event logger run together here against a local HTTP server, with a manual
 * clock and a main loop pumped by the tests. The server answers the client query with a reply of
 * fields separated by bars, the manager configures itself from that reply, and the tests then look
 * at what the logger posts to the ingest path. Timers can be checked to the second because the
 * clock is advanced by hand, but posts come from real background threads and have to be waited
 * for.
 */
#include <thread>

#include <gtest/gtest.h>

#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/analytics/QVAnalyticsManager.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Md5.h"
#include "platform/RunLoop.h"
#include "platform/URLConnection.h"
#include "testing/MainLoopPump.h"
#include "testing/TestHttpServer.h"

using platform::Value;

namespace {

// Builds a reply of 22 fields: "OK", the fillers f2 to f17, then the five arguments as fields 18
// to 22. The arguments are inserted unchanged, so a test can place malformed text in a field, but
// a bar inside one would shift the fields after it.
std::string globalInfo(const std::string& host, const std::string& port, const std::string& max,
    const std::string& frequency, const std::string& key)
{
    std::string text = "OK";
    for (int i = 2; i <= 17; ++i)
        text += "|f" + std::to_string(i);
    return text + "|" + host + "|" + port + "|" + max + "|" + frequency + "|" + key + "|\n";
}

class AnalyticsIngestTest : public testing::Test {
protected:
    void SetUp() override
    {
        server = qvtest::TestHttpServer::http();
        server->route("POST", QVAnalyticsManager::kIngestPath, { 200, {}, "accepted" });
        manager = QVAnalyticsManager::analyticsManager();
        logger = QVAnalyticsEventLogger::analyticsEventLogger();
        manager->setEventLogger(logger);
    }

    void TearDown() override
    {
        // Passing null clears the configured state and cancels the timer. Later flushes then
        // return early, so the count of running sends can only fall to 0 while the loop is pumped.
        logger->setUpEventLoggerWithEventManager(nullptr);
        // Senders still posting when the test ends would outlive the server and the process's statics.
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return logger->runningSends() == 0; }));
    }

    // The reply names this same server as the ingest host, so queries and posted batches end up in
    // one request list. The limits are strings because some tests pass text that is not a usable
    // number.
    bool configure(
        const std::string& max, const std::string& frequency, std::optional<platform::Error>* error = nullptr)
    {
        server->route("GET", "/dataservices/servlet/clientQuery",
            { 200, {}, globalInfo("127.0.0.1", std::to_string(server->port()), max, frequency, "secret-key") });
        return manager->initiateAnalyticsWSWithBackofficeUrl(server->url(""), "cust-1", "acct-1", "dev-1", error);
    }

    // The request list also holds the GET queries made by configure, so the method tells the
    // batches apart.
    std::vector<qvtest::ReceivedRequest> batches() const
    {
        std::vector<qvtest::ReceivedRequest> posts;
        for (auto& r : server->requests())
            if (r.method == "POST") posts.push_back(r);
        return posts;
    }

    // Waits for at least count batches; a test that needs an exact number has to check it
    // separately.
    bool waitForBatches(size_t count)
    {
        return qvtest::runMainLoopUntil([&] { return batches().size() >= count; });
    }

    // Type 31 keeps the object ID, which appears in the posted record under "14". Numbering starts
    // again at asset-0 with each call.
    void logPlayback(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            logger->logEvent({ { QVAEventTypeId, 31 }, { QVAObjectId, "asset-" + std::to_string(i) } });
    }

    // Declared first and therefore destroyed last, so the manual clock outlives the server,
    // manager and logger.
    platform::ScopedManualClock clock;
    std::unique_ptr<qvtest::TestHttpServer> server;
    std::shared_ptr<QVAnalyticsManager> manager;
    std::shared_ptr<QVAnalyticsEventLogger> logger;
};

}  // namespace

TEST_F(AnalyticsIngestTest, PostsTheBatchWithTokenAndChecksumWhenTheCountIsReached)
{
    logPlayback();  // collected before the service is configured, sent at once when it is
    ASSERT_TRUE(configure("3", "5"));
    ASSERT_TRUE(waitForBatches(1));
    // The records leave the list before the sender thread starts, so the count is already 0
    // however long the post takes.
    EXPECT_EQ(logger->currentEventsNumber(), 0u);

    // Moving the clock gives the second batch a time of its own, so a token or event time left
    // over from the first batch would be noticed.
    clock->advance(7);
    // Two records stay below the maximum of 3 and wait; the third one, logged next, cuts the
    // batch.
    logPlayback(2);
    EXPECT_EQ(logger->currentEventsNumber(), 2u);
    logPlayback();
    ASSERT_TRUE(waitForBatches(2));
    EXPECT_EQ(logger->currentEventsNumber(), 0u);

    const auto post = batches()[1];
    EXPECT_EQ(post.path, "/AnalyticsWS/eventApp/rest/processEvent/ingest");
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    const std::string token = std::to_string(static_cast<unsigned long>(clock->now()));
    EXPECT_EQ(post.header("token"), token);
    // The checksum is the MD5 of the key followed directly by the token, with nothing between
    // them.
    EXPECT_EQ(post.header("chk"), platform::Md5::hexDigest("secret-key" + token));
    auto document = platform::Json::parse(post.body);
    ASSERT_TRUE(document) << post.body;
    const auto& header = (*document)["eventHeader"];
    EXPECT_EQ(header["1"], Value(1));
    EXPECT_EQ(header["2"], Value(3));
    EXPECT_EQ(header["3"], Value("dev-1"));
    EXPECT_EQ(header["4"], Value("cust-1"));
    EXPECT_EQ(header["5"], Value("acct-1"));
    ASSERT_EQ(header["event"].size(), 3u);
    // The third record comes from a separate logPlayback call, which is why it is asset-0 again
    // and not asset-2.
    EXPECT_EQ(header["event"][2]["14"], Value("asset-0"));
    EXPECT_EQ(header["event"][2]["11"], Value(int64_t(clock->now())));
    // The key may enter the request only by way of the checksum, never as text in the body.
    EXPECT_EQ(post.body.find("secret-key"), std::string::npos);
}

TEST_F(AnalyticsIngestTest, WaitingRecordsGoOutWhenTheIntervalHasPassed)
{
    ASSERT_TRUE(configure("50", "2"));
    logPlayback(2);
    // A frequency of 2 means 120 seconds, counted from the flush made on attaching. That flush had
    // nothing to send but still set the timer. At 119 seconds both records must still be waiting.
    qvtest::advanceMainLoop(clock.clock(), 119);
    EXPECT_EQ(logger->currentEventsNumber(), 2u);
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(logger->currentEventsNumber(), 0u);
    ASSERT_TRUE(waitForBatches(1));
    EXPECT_EQ(platform::Json::parse(batches()[0].body).valueOr({})["eventHeader"]["event"].size(), 2u);
    // The chain goes on: exactly one timer, two minutes on.
    auto timer = logger->flushEventsTimer();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->fireDate(), clock->now() + 120);
}

TEST_F(AnalyticsIngestTest, IntervalNeverFallsBelowOneMinute)
{
    // Zero, a negative number and text without a number must all end at the 60 second floor.
    for (const char* frequency : { "0", "-3", "soon" }) {
        ASSERT_TRUE(configure("50", frequency)) << frequency;
        auto timer = logger->flushEventsTimer();
        ASSERT_TRUE(timer);
        EXPECT_DOUBLE_EQ(timer->interval(), 60) << frequency;
        logPlayback();
        qvtest::advanceMainLoop(clock.clock(), 59);
        EXPECT_EQ(logger->currentEventsNumber(), 1u) << frequency;
        qvtest::advanceMainLoop(clock.clock(), 1);
        EXPECT_EQ(logger->currentEventsNumber(), 0u) << frequency;
        // The flush has put a new timer in place. Holding the old one in timer keeps it alive, so
        // the new timer cannot reuse its address and make this comparison fail by chance.
        EXPECT_NE(logger->flushEventsTimer(), timer);
    }
}

TEST_F(AnalyticsIngestTest, EventsLoggedOnAnotherThreadAreFlushedByTheMainLoopTimer)
{
    ASSERT_TRUE(configure("2", "1"));
    std::thread worker([&] { logPlayback(3); });  // cuts one batch of 2 there; one record waits
    worker.join();
    ASSERT_TRUE(waitForBatches(1));
    EXPECT_EQ(logger->currentEventsNumber(), 1u);
    // The worker's flush set its timer on the main loop, so pumping that loop for the one minute
    // interval sends the third record although its thread has ended.
    qvtest::advanceMainLoop(clock.clock(), 60);
    ASSERT_TRUE(waitForBatches(2));
    EXPECT_EQ(logger->currentEventsNumber(), 0u);
}

TEST_F(AnalyticsIngestTest, ConfigurationFailuresDetachTheLogger)
{
    struct Case {
        const char* name;
        std::string reply;
        int64_t code;
    };
    const Case cases[] = {
        { "empty reply", "", 3 },
        { "not UTF-8", "OK|\xff\xfe|", 3 },
        { "too few fields", "OK|1|2|3", 1 },
        { "empty key", globalInfo("127.0.0.1", "1", "5", "5", ""), 4 },
        { "empty host", globalInfo("", "1", "5", "5", "k"), 4 },
    };
    for (const auto& c : cases) {
        // Each case starts from a working configuration, so the checks below show that a failed
        // attempt clears the earlier values instead of leaving them in use.
        ASSERT_TRUE(configure("5", "5")) << c.name;
        server->route("GET", "/dataservices/servlet/clientQuery", { 200, {}, c.reply });
        std::optional<platform::Error> error;
        EXPECT_FALSE(manager->initiateAnalyticsWSWithBackofficeUrl(server->url(""), "c", "a", "d", &error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain, QVAnalyticsManager::errorDomain()) << c.name;
        EXPECT_EQ(error->code, c.code) << c.name;
        EXPECT_FALSE(manager->serverIp()) << c.name;
        EXPECT_FALSE(manager->hasAuthenticationKey()) << c.name;
        EXPECT_FALSE(logger->configured()) << c.name;
        logPlayback();
        EXPECT_EQ(logger->currentEventsNumber(), 1u) << c.name;  // collecting only
        // Configuring again flushes the record collected above, so the next case starts with an
        // empty logger and its count of 1 holds.
        ASSERT_TRUE(configure("5", "5"));
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return logger->currentEventsNumber() == 0; }));
    }

    std::optional<platform::Error> error;
    EXPECT_FALSE(manager->initiateAnalyticsWSWithBackofficeUrl("", "c", "a", "d", &error));
    EXPECT_EQ(error->code, 2);
    // The address is taken while the server still exists. Once it is gone the connection fails,
    // and the error must keep the URL layer's domain instead of the manager's own. TearDown uses
    // only the logger, so the server may be gone by then.
    const std::string dead = server->url("");
    server.reset();
    EXPECT_FALSE(manager->initiateAnalyticsWSWithBackofficeUrl(dead, "c", "a", "d", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, platform::kURLErrorDomain);
}

TEST_F(AnalyticsIngestTest, AnIngestAddressThatIsNoHostAndPortLeavesAnalyticsUnconfigured)
{
    const std::string port = std::to_string(server->port());
    struct Case {
        const char* name;
        std::string host;
        std::string port;
    };
    // Many cases contain this server's real address, so a value accepted by mistake could produce
    // a post that the check on batches() would see.
    const Case cases[] = {
        { "a path after the host", "127.0.0.1/steal?x=", port },
        { "a port inside the host", "127.0.0.1:" + port, "" },
        { "user info", "user@127.0.0.1", port },
        { "a fragment", "127.0.0.1#", port },
        { "a scheme", "http://127.0.0.1", port },
        { "a header smuggled in", "127.0.0.1\r\nX-Injected: 1", port },
        { "an unclosed IPv6 bracket", "[::1", port },
        { "a path after the port", "127.0.0.1", port + "/steal" },
        { "port zero", "127.0.0.1", "0" },
        { "port above 65535", "127.0.0.1", "65536" },
        { "a negative port", "127.0.0.1", "-1" },
        { "a port with a query", "127.0.0.1", port + "?x" },
    };
    for (const auto& c : cases) {
        server->route("GET", "/dataservices/servlet/clientQuery",
            { 200, {}, globalInfo(c.host, c.port, "1", "5", "secret-key") });
        std::optional<platform::Error> error;
        EXPECT_FALSE(manager->initiateAnalyticsWSWithBackofficeUrl(server->url(""), "c", "a", "d", &error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_TRUE(error->is(QVAnalyticsManager::errorDomain(), QVAnalyticsManager::kErrorMissingValue)) << c.name;
        EXPECT_FALSE(logger->configured()) << c.name;
        EXPECT_EQ(manager->generateURL(), "") << c.name;
        // With a maximum of 1 a configured logger would send this record at once. Here it is only
        // collected, one for each of the twelve cases.
        logPlayback();
    }
    EXPECT_TRUE(batches().empty());

    // A host name and a port in digits pass; the collected records then go out.
    server->route(
        "GET", "/dataservices/servlet/clientQuery", { 200, {}, globalInfo("localhost", port, "1", "5", "secret-key") });
    ASSERT_TRUE(manager->initiateAnalyticsWSWithBackofficeUrl(server->url(""), "c", "a", "d", nullptr));
    EXPECT_EQ(manager->generateURL(), "http://localhost:" + port + QVAnalyticsManager::kIngestPath);
    // One batch is enough to wait for: the flush on attaching takes all waiting records together,
    // even though the maximum is 1.
    ASSERT_TRUE(waitForBatches(1));
}
