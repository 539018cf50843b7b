/*
 * Reply parsing, the ingest URL and the building of records are tested without a server. The parse
 * cases hand reply text straight to a manager and compare the fields it stored. The logger tests
 * attach no manager, so nothing is flushed and the records can be read back through events().
 */
#include <gtest/gtest.h>

#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/analytics/QVAnalyticsManager.h"
#include "platform/Clock.h"

using platform::Value;

namespace {

// 22 fields; fields 18 to 22 as given.
std::string globalInfo(const std::string& host, const std::string& port, const std::string& max,
    const std::string& frequency, const std::string& key, const std::string& tail = "|")
{
    std::string text = "OK";
    for (int i = 2; i <= 17; ++i)
        text += "|f" + std::to_string(i);
    // The tail follows the key directly: "" leaves field 22 without a closing bar, while "|x|y"
    // closes it and adds two more fields.
    return text + "|" + host + "|" + port + "|" + max + "|" + frequency + "|" + key + tail;
}

// The expected host, port and key are compared only when ok is true, so the failing cases leave
// them out.
struct ParseCase {
    const char* name;
    std::string text;
    bool ok;
    std::optional<std::string> host;
    std::optional<std::string> port;
    std::optional<std::string> key;
};

class GlobalInfoParseTest : public testing::TestWithParam<ParseCase> { };

}  // namespace

TEST_P(GlobalInfoParseTest, ReadsFields18To22)
{
    const auto& c = GetParam();
    auto manager = QVAnalyticsManager::analyticsManager();
    std::optional<platform::Error> error;
    EXPECT_EQ(manager->parseGlobalInfoResponse(c.text, &error), c.ok) << c.name;
    if (c.ok) {
        EXPECT_FALSE(error) << c.name;
        EXPECT_EQ(manager->serverIp(), c.host) << c.name;
        // The comparison is between optionals, so an empty port field has to be stored as no value
        // and not as an empty string.
        EXPECT_EQ(manager->serverPort(), c.port) << c.name;
        EXPECT_EQ(manager->settings().authenticationKey, c.key) << c.name;
    } else {
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain, "com.quorvel.analyticsErrorDomain") << c.name;
        EXPECT_EQ(error->code, 1) << c.name;
    }
}

// Field 22 is the last one needed, and it may end at a bar or at the end of the text. Blanks and
// line breaks around a value are not part of it: " \nh" reads as h, and a key followed by "\r\n"
// as k. The case with twenty-one fields stops after the frequency and is refused, although host
// and port are present.
INSTANTIATE_TEST_SUITE_P(Table, GlobalInfoParseTest,
    testing::Values(ParseCase { "complete, closed by a bar", globalInfo("10.0.0.1", "8080", "20", "5", "k"), true,
                        "10.0.0.1", "8080", "k" },
        ParseCase { "more fields after the key", globalInfo("h", "1", "2", "3", "k", "|x|y"), true, "h", "1", "k" },
        ParseCase { "no closing bar", globalInfo("h", "1", "2", "3", "k", ""), true, "h", "1", "k" },
        ParseCase { "no closing bar, line end", globalInfo("h", "1", "2", "3", "k", "\r\n"), true, "h", "1", "k" },
        ParseCase {
            "leading blanks and line breaks skipped", globalInfo(" \nh", "\t1", "2", "3", "\nk"), true, "h", "1", "k" },
        ParseCase { "empty port", globalInfo("h", "", "2", "3", "k"), true, "h", std::nullopt, "k" },
        ParseCase { "short", "OK|a|b|c", false },
        ParseCase { "twenty-one fields", "OK|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|h|p|m|f", false },
        ParseCase { "garbage without a bar", "<html>busy</html>", false }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "empty port" becomes
        // empty_port. Case names must still differ after this replacement, because duplicate test
        // names are rejected. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AnalyticsManagerTest, IngestURLKeepsThePathWithoutAPort)
{
    QVAnalyticsManager::Settings settings;
    settings.serverIp = "10.1.2.3";
    EXPECT_EQ(
        QVAnalyticsManager::generateURL(settings), "http://10.1.2.3/AnalyticsWS/eventApp/rest/processEvent/ingest");
    // The colon comes with the port: without one, the path follows the host directly.
    settings.serverPort = "8090";
    EXPECT_EQ(QVAnalyticsManager::generateURL(settings),
        "http://10.1.2.3:8090/AnalyticsWS/eventApp/rest/processEvent/ingest");
}

TEST(AnalyticsEventLoggerTest, KeepsOnlyTheKeysOfTheEventsType)
{
    // The half second checks that event times are cut to whole seconds, giving 1767225600 in each
    // record.
    platform::ScopedManualClock clock(1'767'225'600.5);
    auto logger = QVAnalyticsEventLogger::analyticsEventLogger();
    // Type 104 keeps the log event, log value and system status, so the duration is dropped. Type
    // 36 below drops the trickplay ID but keeps the player status as "17".
    logger->logEvent({ { QVAEventTypeId, 104 }, { QVALogEventId, 3 }, { QVALogValue, "iPad booted" },
        { QVASystemStatusId, 1 }, { QVADuration, 9 } });
    logger->logEvent(
        { { QVAEventTypeId, 36 }, { QVATrickplayId, 2 }, { QVAPlayerStatusId, 4 }, { QVAObjectId, "c1" } });
    // Type 101 has an empty key list and type 999 has no list at all. Both records end up with
    // just the type, time and application keys "10", "11" and "12".
    logger->logEvent({ { QVAEventTypeId, 101 }, { QVAObjectId, "x" }, { QVADuration, 5 } });
    logger->logEvent({ { QVAEventTypeId, 999 }, { QVAObjectId, "x" } });
    auto events = logger->events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0],
        Value(Value::Dictionary {
            { "10", 104 }, { "11", 1767225600 }, { "12", "1" }, { "19", 3 }, { "20", "iPad booted" }, { "16", 1 } }));
    EXPECT_EQ(events[1],
        Value(Value::Dictionary { { "10", 36 }, { "11", 1767225600 }, { "12", "1" }, { "17", 4 }, { "14", "c1" } }));
    EXPECT_EQ(events[2], Value(Value::Dictionary { { "10", 101 }, { "11", 1767225600 }, { "12", "1" } }));
    EXPECT_EQ(events[3].size(), 3u);
    EXPECT_FALSE(logger->configured());
    EXPECT_FALSE(logger->flushEventsTimer());
}

TEST(AnalyticsEventLoggerTest, BatchDocumentKeepsItsShapeWithMissingIdentifiers)
{
    QVAnalyticsManager::Settings settings;
    settings.deviceId = "dev";
    auto document = QVAnalyticsEventLogger::batchDocument({ Value(Value::Dictionary { { "10", 1 } }) }, settings);
    const auto& header = document["eventHeader"];
    EXPECT_EQ(header["1"], Value(1));
    EXPECT_EQ(header["2"], Value(3));  // the tablet idiom
    EXPECT_EQ(header["3"], Value("dev"));
    // Identifiers that were never set are sent as empty strings, so their keys do not disappear
    // from the header.
    EXPECT_EQ(header["4"], Value(""));
    EXPECT_EQ(header["5"], Value(""));
    EXPECT_EQ(header["event"].size(), 1u);
}
