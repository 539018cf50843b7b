/*
 * Checks the requests that RSManager builds for the remote scheduler without sending them: the
 * address, method and JSON body of each RSTask are compared with literal values. Further tests
 * cover the two static helpers that read replies, one for session cookies and one for recording
 * conflicts, each driven by a table of cases. The last test calls the exchange itself, with an
 * address it has to refuse. The helpers at the top supply a recorder and parse a task's body, so
 * that the comparisons do not depend on member order or spacing.
 */
#include <gtest/gtest.h>

#include "scheduler/RSJson.h"
#include "scheduler/RSManager.h"

using nlohmann::json;

namespace {

// Ends in a slash because the expected addresses append the service path directly, as in kServer +
// "UserManager/Login".
const std::string kServer = "http://127.0.0.1:9/rs/";

// The default id contains a colon on purpose: in a query it has to appear as "%3A", while in a
// JSON body it stays as it is.
std::shared_ptr<RSDevice> recorder(int32_t type, std::string id = "10.0.0.5:8080")
{
    auto device = std::make_shared<RSDevice>();
    device->deviceId = std::move(id);
    device->deviceName = "Box";
    device->deviceType = type;
    device->canRecord = true;
    return device;
}

// A body that does not parse is recorded as a failure and becomes a null json, so the caller's
// comparison fails as well instead of reading an empty optional.
json body(const RSTask& task)
{
    auto document = RSJson::parse(task.requestBody);
    EXPECT_TRUE(document);
    return document ? *document : json();
}

}  // namespace

// A whole home recorder is browsed without a deviceId parameter, whereas a set-top box adds its
// encoded id at the end. A recorder that cannot record, or a null one, yields no task at all.
TEST(RequestBuilders, BrowseOfTheWholeHomeRecorderNamesNoRecorder)
{
    auto manager = RSManager::rsManager();
    auto whole = manager->createBrowseRecordTasks(kServer, "", recorder(RSDevice::kWholeHomeRecorder, "WHDVR"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->requestURL, kServer + "ScheduleManager/BrowseRecordTasks?startingIndex=0&requestedCount=9999");
    EXPECT_EQ(whole->requestMethod, "GET");
    EXPECT_TRUE(whole->responseIsJSON);
    auto box = manager->createBrowseRecordAssets(kServer, "", recorder(RSDevice::kSetTopBox));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->requestURL,
        kServer + "ContentManager/BrowseRecordedAssets?startingIndex=0&requestedCount=9999&deviceId=10.0.0.5%3A8080");
    EXPECT_EQ(box->taskType, RSTask::kBrowseRecordAssets);
    auto cannot = recorder(RSDevice::kSetTopBox);
    cannot->canRecord = false;
    EXPECT_FALSE(manager->createBrowseRecordTasks(kServer, "", cannot));
    EXPECT_FALSE(manager->createBrowseRecordTasks(kServer, "", nullptr));
}

// Ids are percent-encoded before they join the query, so "x&requestedCount=1" stays one value,
// "x%26requestedCount%3D1", and does not add a second requestedCount. A space becomes "%20", not a
// plus sign.
TEST(RequestBuilders, ServerGivenIdsCannotChangeTheQuery)
{
    auto manager = RSManager::rsManager();
    auto task = manager->deleteSingleRecordAsset(kServer, "", "a&deviceId=x#?y", std::string("1.2.3.4:5 6"));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->requestURL,
        kServer + "ContentManager/DeleteRecordedAsset?deviceId=1.2.3.4%3A5%206&objectId=a%26deviceId%3Dx%23%3Fy");
    EXPECT_FALSE(task->responseIsJSON);
    auto browse = manager->createBrowseRecordTasks(kServer, "", recorder(RSDevice::kSetTopBox, "x&requestedCount=1"));
    EXPECT_EQ(browse->requestURL,
        kServer
            + "ScheduleManager/BrowseRecordTasks?startingIndex=0&requestedCount=9999&deviceId=x%26requestedCount%3D1");
}

// The quote in the password shows that the body is escaped as JSON, and the ampersand that it is
// not percent-encoded like a query. Login is kind 1, hence "RSTask_1".
TEST(RequestBuilders, LoginBodyAndNoCookie)
{
    auto manager = RSManager::rsManager();
    auto task = manager->createLoginTaskToServer(kServer, "anna", "p\"w&d");
    EXPECT_EQ(task->requestURL, kServer + "UserManager/Login");
    EXPECT_EQ(task->requestMethod, "POST");
    EXPECT_FALSE(task->requestCookie);
    EXPECT_EQ(body(*task), json::parse(R"({"user":{"username":"anna","password":"p\"w&d"}})"));
    EXPECT_EQ(task->getRequestType(), "RSTask_1");
    EXPECT_EQ(RSTask::getRequestTypeFromRSTaskType(3), "RSTask_3");
}

TEST(RequestBuilders, SingleRecordingBody)
{
    auto manager = RSManager::rsManager();
    auto task = manager->createSingleRecordTask(
        kServer, "", platform::Date { 1367433000.9 }, 0.0019, "News", "101", "DIGITAL", recorder(RSDevice::kSetTopBox));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->requestURL, kServer + "ScheduleManager/CreateRecordSchedule");
    // Held by value: the parsed body is a temporary that is gone after this statement.
    auto schedule = body(*task)["recordSchedule"];
    EXPECT_EQ(schedule["matchingStartDateTimeRanges"],
        json::parse(R"({"start":"2013-05-01T18:30:00Z","end":"2013-05-01T18:30:00Z"})"));
    EXPECT_EQ(schedule["matchingDurationRanges"], json::parse(R"({"start":1,"end":1})"));
    EXPECT_EQ(schedule["matchingChannelIds"], json::parse(R"({"id":101,"type":"DIGITAL"})"));
    EXPECT_EQ(schedule["additionalStatusInfo"], "SINGLE_PROGRAM");
    EXPECT_EQ(schedule["matchingName"], json::parse(R"({"type":"PROGRAM","subStringMatch":false,"name":"News"})"));
    EXPECT_EQ(schedule["title"], "News");
    EXPECT_EQ(schedule["objectClass"], "OBJECT_RECORDSCHEDULE_QUERY_CONTENTNAME");
    EXPECT_EQ(schedule["deviceId"], "10.0.0.5:8080");
    EXPECT_FALSE(schedule.contains("matchingId"));
}

// With a series id the recording is matched by content id instead of by name, so matchingId is
// present and objectClass differs from the single recording's. The duration of 3600 seconds is
// sent as 3600000 milliseconds.
TEST(RequestBuilders, SeriesRecordingBodyForTheWholeHomeRecorder)
{
    auto manager = RSManager::rsManager();
    auto task = manager->createSeriesRecordTask(kServer, "", platform::Date { 0 }, 3600, "Show", std::string("SH01"),
        "7", "DIGITAL", recorder(RSDevice::kWholeHomeRecorder, "WHDVR"));
    ASSERT_TRUE(task);
    auto schedule = body(*task)["recordSchedule"];
    EXPECT_EQ(schedule["matchingId"], json::parse(R"({"id":"SH01","type":"TRIBUNE"})"));
    EXPECT_EQ(schedule["additionalStatusInfo"], "SERIES_PROGRAM");
    EXPECT_EQ(schedule["objectClass"], "OBJECT_RECORDSCHEDULE_QUERY_CONTENTID");
    EXPECT_EQ(schedule["matchingDurationRanges"]["start"], 3600000);
    EXPECT_FALSE(schedule.contains("deviceId"));
}

// The whole text has to be an integer: a leading blank, a trailing letter or a fraction each
// prevent the task from being built. A minus sign is accepted.
TEST(RequestBuilders, AChannelIdThatIsNotAnIntegerSendsNothing)
{
    auto manager = RSManager::rsManager();
    for (const char* id : { "", "abc", "12a", "1.5", " 7" })
        EXPECT_FALSE(manager->createSingleRecordTask(kServer, "", {}, 60, "T", id, "", recorder(1))) << id;
    EXPECT_TRUE(manager->createSingleRecordTask(kServer, "", {}, 60, "T", "-3", "", recorder(1)));
}

TEST(RequestBuilders, TaskOperationBodies)
{
    auto manager = RSManager::rsManager();
    auto remove
        = manager->deleteSingleRecordTask(kServer, "", "17", "S9", std::string("SINGLE_PROGRAM"), std::string("box"));
    EXPECT_EQ(body(*remove),
        json::parse(
            R"({"recordTask":{"id":"17","recordScheduleID":"S9","additionalStatusInfo":"SINGLE_PROGRAM","deviceId":"box"}})"));
    // Deleting a series addresses the schedule, so neither the task id "17" nor the status text
    // reaches the body.
    auto series = manager->deleteSeriesRecordTask(kServer, "", "17", "S9", std::string("SERIES_PROGRAM"), std::nullopt);
    EXPECT_EQ(body(*series), json::parse(R"({"recordSchedule":{"id":"S9"}})"));  // null members are left out
    auto enable = manager->createEnableRecordingTask(kServer, "", "17", std::string("box"));
    EXPECT_EQ(enable->requestURL, kServer + "ScheduleManager/EnableRecordTask");
    EXPECT_EQ(body(*enable), json::parse(R"({"recordTask":{"id":"17","deviceId":"box"}})"));
    auto disable = manager->createDisableRecordingTask(kServer, "", "17", std::string("box"));
    EXPECT_EQ(disable->requestURL, kServer + "ScheduleManager/DisableRecordTask");
    for (auto& task : { remove, series, enable, disable }) {
        EXPECT_FALSE(task->responseIsJSON);
        EXPECT_EQ(task->requestMethod, "POST");
        EXPECT_FALSE(task->rsDevice);  // no recorder known yet
    }
}

// The manager has not been started here, so each of these calls has to come back empty instead of
// producing a task or a result.
TEST(RequestBuilders, OperationsNeedARunningManager)
{
    auto manager = RSManager::rsManager();
    RSRecordTask task;
    EXPECT_FALSE(manager->prepareEnableRecording(task));
    EXPECT_FALSE(manager->prepareDeleteSingleRecording(task));
    EXPECT_FALSE(manager->prepareRecordSingleProgramWithStartTime({}, 60, "T", "1", "", recorder(1)));
    EXPECT_FALSE(manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(0, 1e12, std::string("1"), {}));
    EXPECT_FALSE(manager->groupRecordingsWithFilter(std::nullopt));
}

// An empty cookie means that the headers hold no usable name=value part.
struct CookieCase {
    const char* name;
    std::vector<std::string> headers;
    std::optional<std::string> cookie;
};

class SessionCookieTest : public testing::TestWithParam<CookieCase> { };

TEST_P(SessionCookieTest, KeepsOnlyTheNameValueParts)
{
    EXPECT_EQ(RSManager::sessionCookieFromSetCookie(GetParam().headers), GetParam().cookie) << GetParam().name;
}

// The part before the first semicolon is kept and trimmed, and the parts are joined with "; ":
// "A=1; Path=/" and " B=2 " give "A=1; B=2".
INSTANTIATE_TEST_SUITE_P(Table, SessionCookieTest,
    testing::Values(CookieCase { "none", {}, std::nullopt },
        CookieCase { "attributes dropped", { "JSESSIONID=abc; Path=/; HttpOnly; Secure" }, "JSESSIONID=abc" },
        CookieCase { "several headers joined", { "A=1; Path=/", " B=2 " }, "A=1; B=2" },
        CookieCase { "a piece without a name is not a cookie", { "garbage", "C=3" }, "C=3" },
        CookieCase { "empty header", { "" }, std::nullopt }));

struct ConflictCase {
    const char* name;
    const char* reply;
    bool conflict;
};

class ConflictTest : public testing::TestWithParam<ConflictCase> { };

TEST_P(ConflictTest, AnyRecordTaskWithConflicts)
{
    auto document = RSJson::parse(GetParam().reply);
    ASSERT_TRUE(document);
    EXPECT_EQ(RSManager::isConflictExist(&*document), GetParam().conflict) << GetParam().name;
}

// What counts is that the "conflicts" member exists, not its value: null and an empty array both
// report a conflict. recordTask may be one object or an array, but recordTasks itself has to be an
// object.
INSTANTIATE_TEST_SUITE_P(Table, ConflictTest,
    testing::Values(ConflictCase { "single object", R"({"recordTasks":{"recordTask":{"conflicts":null}}})", true },
        ConflictCase {
            "second of an array", R"({"recordTasks":{"recordTask":[{"id":1},{"id":2,"conflicts":[]}]}})", true },
        ConflictCase { "none", R"({"recordTasks":{"recordTask":[{"id":1}]}})", false },
        ConflictCase { "recordTasks not an object", R"({"recordTasks":[{"recordTask":{"conflicts":1}}]})", false },
        ConflictCase { "not an object at all", R"([1,2])", false }));

// The call returns true for the refused address too; the refusal is read from statusCode.
TEST(Exchange, RefusesAddressesThatAreNotHTTP)
{
    RSTask task;
    task.requestURL = "file:///etc/passwd";
    task.requestMethod = "GET";
    EXPECT_TRUE(RSManager::doSyncRequestToWS(task));
    EXPECT_EQ(task.statusCode, RSTask::kStatusTransportFailure);
}
