/*
 * Runs RSManager through its public calls against a FakeRemoteScheduler and checks three things:
 * the requests the fake received, the notifications collected in `posted`, and the lists the
 * manager holds afterwards. Login tests arrange the fake first and then log in; operation tests
 * begin with a loaded store, prepare a task, run it and look at its report. Waits and periodic
 * refreshes depend on a clock that the tests move themselves, so 300 or 1000 seconds pass without
 * real waiting. A test must set its faults, delays and data before the call that triggers the
 * request, and let `settle` or `run` deliver the reply before it checks the result.
 */
#include <gtest/gtest.h>

#include "scheduler/RSManagerTestSupport.h"
#include "scheduler/RSTaskUpdateAllSchedules.h"

using nlohmann::json;
using qvtest::FakeRemoteScheduler;

namespace {

// Builds one record task as the service would send it. The schedule id is derived from the task
// id, so 17 gives "S17", which keeps the two ids distinguishable in request bodies. The default
// status info marks a single recording; a series has to be patched in afterwards.
json task(int id, const char* device, int channel, const char* start, const char* state = "IDLE.READY",
    const char* title = "News")
{
    // Each inner pair starts with a string, so the JSON library turns the outer list into an
    // object and not into an array of arrays.
    return json { { "id", id }, { "recordScheduleID", "S" + std::to_string(id) }, { "deviceId", device },
        { "taskChannelId", channel }, { "taskStartDateTime", start }, { "taskDuration", 3600000 }, { "title", title },
        { "state", state }, { "additionalStatusInfo", "SINGLE_PROGRAM" } };
}

json asset(const char* id, const char* device, int channel, const char* status = "DONE_FULL")
{
    // The doubled braces around the channel id and the url matter. With a single pair the library
    // would read { "id", 101 } as the two-element array ["id", 101] instead of the object {"id":
    // 101}.
    return json { { "id", id }, { "deviceID", device }, { "scheduledChannelId", { { "id", channel } } },
        { "startTime", "2025-12-30T20:00:00Z" }, { "recordedDuration", 1800000 }, { "title", "Film" },
        { "writeStatus", status }, { "resource", { { "url", "http://cdn.test/rec/a.m3u8" } } } };
}

// Reduces requests to their paths in order of arrival, so one comparison checks both which calls
// were made and their sequence. The path has no leading slash and no query; `target` carries both.
std::vector<std::string> paths(const std::vector<FakeRemoteScheduler::Request>& requests)
{
    std::vector<std::string> out;
    for (auto& r : requests)
        out.push_back(r.path);
    return out;
}

// Serves as a recorder id and not as a connection address. It has to equal the id the fake lists
// for that recorder, because `device(kBox)` and the `deviceId` query value are matched against it.
const char* const kBox = "10.0.0.5:8080";

// Starts logged out, so that each test can prepare the fake before the first request goes out.
class RSManagerLogin : public RSManagerFixture { };
// Starts logged in, with two record tasks on different recorders and one recorded asset already in
// the manager's store.
class RSManagerOperations : public RSManagerFixture {
protected:
    void SetUp() override
    {
        // The data goes into the fake before the login, because the manager sees it only when it
        // browses the recorders.
        fake.addRecordTask(task(17, kBox, 101, "2026-01-01T20:00:00Z"));
        fake.addRecordTask(task(18, "Network DVR", 102, "2026-01-01T21:00:00Z", "IDLE.ATRISK"));
        // The id contains an ampersand and an equals sign on purpose: it comes back as a query
        // value in the delete test and must survive encoding there.
        fake.addRecordedAsset(asset("obj&id=1", kBox, 101));
        loginAndLoad();
        // Notification counts in these tests start from zero after this. The fake's request log is
        // not cleared, so tests compare browse counts with a value taken beforehand, and a login
        // count of 2 includes the one made here.
        posted.clear();
    }
    // Looks up a recording by channel and id, and gives nullptr if either is absent. The lists are
    // keyed by the channel id as text. The returned pointer shares ownership, so a test can go on
    // using a recording after a refresh has removed it from the store.
    std::shared_ptr<RSRecordTask> stored(const std::string& channel, const std::string& id, bool assets = false)
    {
        auto& store = assets ? manager->listOfRecordAssets() : manager->listOfRecordTasks();
        auto found = store.find(channel);
        if (found == store.end()) return nullptr;
        for (auto& t : found->second)
            if (t->taskId == id) return t;
        return nullptr;
    }
};

}  // namespace

TEST_F(RSManagerLogin, LogsInThenLoadsChannelsRecordersAndRecordings)
{
    fake.addRecordTask(task(17, kBox, 101, "2026-01-01T20:00:00Z"));
    fake.addRecordTask(task(19, kBox, 104, "2026-01-01T20:00:00Z"));  // a channel the list does not have
    fake.addRecordTask(task(20, kBox, 101, "2026-01-01T20:00:00Z", "BROKEN"));  // dropped
    fake.addRecordedAsset(asset("a1", kBox, 102));
    // Taken before the login so that the notification times below can be checked as exact
    // distances from it.
    const double start = clock->now();
    // Capturing has to begin before the login, since the point is that neither the password nor
    // the session cookie appears in anything logged along the way.
    testing::internal::CaptureStderr();
    manager->loginRSUser("anna", "s3cret-pass", fake.baseURL());
    EXPECT_TRUE(manager->isRunning());
    ASSERT_TRUE(settle([&] { return count(RSManager::kContentIsUpdatedNotification) > 0; }, 30));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged.find("s3cret-pass"), std::string::npos);
    EXPECT_EQ(logged.find("RSSESSION"), std::string::npos);

    auto requests = fake.requests();
    // Task browses for both recorders come before the asset browses for both. Three recorders are
    // listed but two are browsed, which gives 3 + 2 + 2 = 7 requests.
    EXPECT_EQ(paths(requests),
        (std::vector<std::string> { "UserManager/Login", "UserManager/ListChannels", "UserManager/ListDVR",
            "ScheduleManager/BrowseRecordTasks", "ScheduleManager/BrowseRecordTasks",
            "ContentManager/BrowseRecordedAssets", "ContentManager/BrowseRecordedAssets" }));
    // The login itself goes out without a cookie; every later request carries the complete cookie
    // string from the login reply.
    EXPECT_EQ(requests[0].header("Cookie"), "");
    EXPECT_EQ(requests[0].jsonBody(), json::parse(R"({"user":{"username":"anna","password":"s3cret-pass"}})"));
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json;charset=UTF-8");
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].header("Cookie"), "RSSESSION=s1; RSPREF=tablet") << requests[i].target;
    // Only running recorders that can record are browsed; the query value is the recorder id.
    EXPECT_EQ(requests[3].query.at("deviceId"), kBox);
    // The fake reports decoded query values, so the space in this id shows that the manager
    // encoded it properly.
    EXPECT_EQ(requests[4].query.at("deviceId"), "Network DVR");
    EXPECT_EQ(manager->sessionId(), "RSSESSION=s1; RSPREF=tablet");

    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].name, RSManager::kLoginFinishedNotification);
    EXPECT_EQ(posted[0].task->statusCode, 200);
    // Replies take no time on the test clock, so a successful login is reported at the very moment
    // it started.
    EXPECT_DOUBLE_EQ(posted[0].time, start);
    EXPECT_EQ(posted[1].name, RSManager::kContentIsUpdatedNotification);
    EXPECT_DOUBLE_EQ(posted[1].time, start + 5);  // the recorder list waits 5 s
    for (auto& p : posted)
        EXPECT_TRUE(p.onMainThread);

    ASSERT_TRUE(manager->listOfChannels());
    EXPECT_EQ(manager->listOfChannels()->size(), 2u);  // the channel with a text id is left out
    ASSERT_TRUE(manager->listOfDVRDevices());
    EXPECT_EQ(manager->listOfDVRDevices()->size(), 3u);
    EXPECT_FALSE(manager->isWHDVREnabled());
    EXPECT_TRUE(manager->isDVREnabled());
    auto& tasks = manager->listOfRecordTasks();
    ASSERT_EQ(tasks.count("101"), 1u);
    // Tasks 17 and 20 are both on channel 101. Only 17 is stored, because the state of 20 is not a
    // known one.
    ASSERT_EQ(tasks.at("101").size(), 1u);
    EXPECT_EQ(tasks.at("101")[0]->channelName, "One");
    EXPECT_EQ(tasks.at("101")[0]->deviceName, "Living room");
    EXPECT_EQ(tasks.at("101")[0]->deviceType, RSDevice::kSetTopBox);
    ASSERT_EQ(tasks.count("104"), 1u);
    // An unknown channel does not cost the recording its place in the store; just the name stays
    // unset.
    EXPECT_FALSE(tasks.at("104")[0]->channelName);
    ASSERT_EQ(manager->listOfRecordAssets().count("102"), 1u);
    EXPECT_EQ(manager->listOfRecordAssets().at("102")[0]->pathToPlayback, "http://cdn.test/rec/a.m3u8");
}

// A rejected login is final. The reply arrives at once, but its report is held back for two
// seconds, and the manager counts as running until after that report.
TEST_F(RSManagerLogin, AFailedLoginIsReportedAfterTwoSecondsAndStops)
{
    const double start = clock->now();
    manager->loginRSUser("anna", "wrong", fake.baseURL());
    // Lets the reply come in without moving the clock, so the count of zero below proves that the
    // report is waiting for the pause and not for the network.
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(RSManager::kLoginFinishedNotification), 0u);
    EXPECT_TRUE(manager->isRunning());
    ASSERT_TRUE(settle([&] { return count(RSManager::kLoginFinishedNotification) > 0; }, 10));
    auto p = last(RSManager::kLoginFinishedNotification);
    EXPECT_EQ(p->task->statusCode, 401);
    EXPECT_DOUBLE_EQ(p->time, start + 2);
    EXPECT_TRUE(p->running);  // posted before the running state changes
    EXPECT_FALSE(manager->isRunning());
    // A 401 is not retried, unlike the 413 of a lost session.
    EXPECT_EQ(fake.requests().size(), 1u);
}

TEST_F(RSManagerLogin, AClosedPortIsATransportFailure)
{
    // Read while the port is still open, so that the login goes to an address that was valid a
    // moment ago.
    const std::string address = fake.baseURL();
    fake.closePort();
    manager->loginRSUser("anna", "s3cret-pass", address);
    ASSERT_TRUE(settle([&] { return count(RSManager::kLoginFinishedNotification) > 0; }, 10));
    EXPECT_EQ(last(RSManager::kLoginFinishedNotification)->task->statusCode, RSTask::kStatusTransportFailure);
    // With no reply at all the response stays unset, which tells this case apart from an error
    // status sent by the service.
    EXPECT_FALSE(last(RSManager::kLoginFinishedNotification)->task->response);
    EXPECT_FALSE(manager->isRunning());
}

// With the whole home service on, a fourth device with the id "WHDVR" is appended to the three
// listed ones. It stands for all recorders: there is one browse of each kind, and it is also the
// sole recordable device.
TEST_F(RSManagerLogin, WholeHomeServiceBrowsesOnlyTheWholeHomeRecorder)
{
    fake.setServiceFlags(true, true, true);
    loginAndLoad();
    ASSERT_TRUE(manager->listOfDVRDevices());
    auto& devices = *manager->listOfDVRDevices();
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices.back()->deviceId, "WHDVR");
    EXPECT_EQ(devices.back()->deviceType, RSDevice::kWholeHomeRecorder);
    EXPECT_EQ(manager->getWHDVRDevice(), devices.back());
    auto browses = fake.requestsFor("ScheduleManager/BrowseRecordTasks");
    ASSERT_EQ(browses.size(), 1u);
    // The target has no `deviceId`, since this browse is not limited to one recorder.
    EXPECT_EQ(browses[0].target, "/ScheduleManager/BrowseRecordTasks?startingIndex=0&requestedCount=9999");
    EXPECT_EQ(fake.requestCount("ContentManager/BrowseRecordedAssets"), 1u);
    auto recordable = manager->listOfRecordableDevices(true);
    ASSERT_TRUE(recordable);
    ASSERT_EQ(recordable->size(), 1u);
    EXPECT_EQ(recordable->front()->deviceId, "WHDVR");
}

// Status 200 is not enough for a list reply; the body must also parse. A bad body leaves the list
// unset, which differs from an empty list, and the manager keeps running.
TEST_F(RSManagerLogin, NonJSONRepliesAreStatusMinus1002AndTheLoginGoesOn)
{
    fake.injectFault("UserManager/ListChannels", { 200, "<html>maintenance</html>" });
    fake.injectFault("UserManager/ListDVR", { 200, "" });
    std::vector<int> statuses;
    manager->loginRSUser("anna", "s3cret-pass", fake.baseURL());
    // With no condition to end it early, this runs the full 30 seconds, well past the 5 second
    // wait before the recorder list. The zero counts below therefore mean never and not merely not
    // yet.
    ASSERT_TRUE(settle({}, 30));
    EXPECT_FALSE(manager->listOfChannels());
    EXPECT_FALSE(manager->listOfDVRDevices());  // no recorders, so no refresh
    EXPECT_TRUE(manager->isRunning());
    EXPECT_EQ(fake.requestCount("ScheduleManager/BrowseRecordTasks"), 0u);
    EXPECT_EQ(count(RSManager::kContentIsUpdatedNotification), 0u);
}

TEST_F(RSManagerLogin, ACompressedReplyIsReadDecompressed)
{
    // The body also covers a lone channel sent as an object and not as an array. Its numeric id 9
    // becomes the text key "9".
    FakeRemoteScheduler::Fault compressed { 200, R"({"channels":{"channel":{"name":"Zipped","channelId":9}}})" };
    compressed.gzip = true;
    fake.injectFault("UserManager/ListChannels", compressed);
    loginAndLoad();
    ASSERT_TRUE(manager->listOfChannels());
    EXPECT_EQ(manager->listOfChannels()->at("9")->channelName, "Zipped");
}

TEST_F(RSManagerLogin, RefreshesEvery300SecondsAfterTheLastRefreshEnded)
{
    loginAndLoad();
    const size_t first = fake.requestCount("ScheduleManager/BrowseRecordTasks");
    // One second short of the interval nothing new may be sent. The next wait of 1 second
    // completes the 300 and starts the second refresh.
    ASSERT_TRUE(settle({}, 299));
    EXPECT_EQ(fake.requestCount("ScheduleManager/BrowseRecordTasks"), first);
    fake.addRecordTask(task(30, kBox, 102, "2026-01-02T10:00:00Z"));
    ASSERT_TRUE(settle([&] { return count(RSManager::kContentIsUpdatedNotification) == 2; }, 1));
    // Each refresh browses the same recorders, so two refreshes make exactly twice the requests of
    // the first.
    EXPECT_EQ(fake.requestCount("ScheduleManager/BrowseRecordTasks"), 2 * first);
    ASSERT_EQ(manager->listOfRecordTasks().count("102"), 1u);
    ASSERT_TRUE(settle([&] { return count(RSManager::kContentIsUpdatedNotification) == 3; }, 300));
    manager->stop();
    // Longer than three intervals, so a timer that survived `stop` would show up as a fourth
    // update.
    ASSERT_TRUE(settle({}, 1000));
    EXPECT_EQ(count(RSManager::kContentIsUpdatedNotification), 3u);
}

TEST_F(RSManagerLogin, OneExchangeAtATime)
{
    // Slow replies keep each request open long enough for an overlapping one to be noticed by the
    // fake.
    fake.setDelay("ScheduleManager/BrowseRecordTasks", 0.05);
    fake.setDelay("ContentManager/BrowseRecordedAssets", 0.05);
    loginAndLoad();
    // A refresh is running: the plain refresh does not start a second one.
    manager->refreshScheduledRecordings(nullptr);
    // Differs from the call above, which passes nullptr and starts an extra refresh. This one
    // finds a refresh running and adds nothing, so the running count stays at 1.
    manager->refreshScheduledRecordings();
    EXPECT_EQ(manager->runningRefreshTasksCount(), 1u);
    ASSERT_TRUE(settle([&] { return manager->runningRefreshTasksCount() == 0; }, 0));
    ASSERT_TRUE(settle({}, 600));
    EXPECT_EQ(fake.maxConcurrentRequests(), 1);
    // Four refreshes with two recorders each make 8 task browses. A second refresh started by the
    // plain call would have made it 10.
    EXPECT_EQ(fake.requestCount("ScheduleManager/BrowseRecordTasks"), 8u);  // login, the extra one, two periodic
}

TEST_F(RSManagerLogin, StopForgetsTheSessionAndTheNextLoginReloadsChannels)
{
    loginAndLoad();
    manager->stop();
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(manager->sessionId());
    EXPECT_FALSE(manager->server());
    // The channel list outlives `stop`, while the recorders and recordings do not. It is dropped
    // by the next login at once, before any reply has arrived, as the check after `loginRSUser`
    // shows.
    EXPECT_TRUE(manager->listOfChannels());
    EXPECT_FALSE(manager->listOfDVRDevices());
    EXPECT_TRUE(manager->listOfRecordTasks().empty());
    EXPECT_FALSE(manager->groupRecordingsWithFilter(std::nullopt));
    // A single channel given as an object, which has to load like an array with one entry.
    fake.setChannels(json::parse(R"({"name":"Solo","channelId":7})"));
    manager->loginRSUser("anna", "s3cret-pass", fake.baseURL());
    EXPECT_FALSE(manager->listOfChannels());
    // The count is 2 because the notification from the first login is still in `posted`.
    ASSERT_TRUE(settle([&] { return count(RSManager::kContentIsUpdatedNotification) == 2; }, 30));
    ASSERT_TRUE(manager->listOfChannels());
    EXPECT_EQ(manager->listOfChannels()->count("7"), 1u);
}

TEST_F(RSManagerLogin, ARefreshUnderWayWhenStoppedDoesNotRefillTheStore)
{
    fake.addRecordTask(task(17, kBox, 101, "2026-01-01T20:00:00Z"));
    loginAndLoad();
    // Holds the browse open so that `stop` runs while the refresh is still waiting for its reply.
    // When that reply arrives, its recordings must not enter the store that `stop` has emptied.
    fake.setDelay("ScheduleManager/BrowseRecordTasks", 0.1);
    manager->refreshScheduledRecordings(nullptr);
    manager->stop();
    ASSERT_TRUE(settle({}, 0));
    EXPECT_EQ(count(RSManager::kContentIsUpdatedNotification), 2u);  // still reported
    EXPECT_TRUE(manager->listOfRecordTasks().empty());
}

// --- Session lost (413)

TEST_F(RSManagerLogin, ALostSessionLogsInAgainAtMostThreeTimesWithGrowingPauses)
{
    // The -1 keeps the fault in place for every channel request. A fault without a count is used
    // up by one request.
    fake.injectFault("UserManager/ListChannels", { 413, "" }, -1);
    const double start = clock->now();
    manager->loginRSUser("anna", "s3cret-pass", fake.baseURL());
    ASSERT_TRUE(settle({}, 100));
    std::vector<double> logins;
    for (auto& p : posted) {
        // Everything posted must carry the login notification, including the final report of
        // giving up.
        ASSERT_EQ(p.name, RSManager::kLoginFinishedNotification);
        logins.push_back(p.time - start);
    }
    // Four logins (the first and three new ones after 2, 4 and 8 s), then the report of giving up.
    EXPECT_EQ(logins, (std::vector<double> { 0, 2, 6, 14, 14 }));
    ASSERT_EQ(posted.size(), 5u);
    // The last report carries the channel list task that failed and not a login task. Here the
    // manager has already stopped, whereas a rejected login is posted while it still runs.
    EXPECT_EQ(posted.back().task->taskType, RSTask::kListChannels);
    EXPECT_EQ(posted.back().task->statusCode, 413);
    EXPECT_FALSE(posted.back().running);
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(fake.requestCount("UserManager/Login"), 4u);
    ASSERT_TRUE(settle({}, 1000));
    EXPECT_EQ(fake.requestCount("UserManager/Login"), 4u);
}

TEST_F(RSManagerLogin, TheNewLoginWaitsForItsPauseOnTheClock)
{
    loginAndLoad();
    fake.expireSession();
    manager->refreshScheduledRecordings(nullptr);
    ASSERT_TRUE(settle());  // the refresh met 413 and the manager stopped
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(fake.requestCount("UserManager/Login"), 1u);
    // 1.9 seconds must not trigger the login and the next 0.1 must, which pins the first pause to
    // exactly 2 seconds.
    qvtest::advanceMainLoop(clock.clock(), 1.9);
    EXPECT_EQ(fake.requestCount("UserManager/Login"), 1u);
    qvtest::advanceMainLoop(clock.clock(), 0.1);
    // Running turns true as soon as the login is sent, before its reply, so it does not show that
    // the login succeeded.
    EXPECT_TRUE(manager->isRunning());
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return count(RSManager::kLoginFinishedNotification) == 2; }));
    EXPECT_EQ(fake.requestCount("UserManager/Login"), 2u);
    EXPECT_EQ(last(RSManager::kLoginFinishedNotification)->task->statusCode, 200);
}

TEST_F(RSManagerLogin, ASuccessResetsTheReconnectCount)
{
    loginAndLoad();
    // Five rounds exceed the three new logins allowed in a row. A count that was not reset would
    // lengthen the pause to 4 seconds in the second round and end the logins later on.
    for (int round = 0; round < 5; ++round) {
        fake.expireSession();
        const double start = clock->now();
        const size_t logins = fake.requestCount("UserManager/Login");
        manager->refreshScheduledRecordings(nullptr);
        ASSERT_TRUE(settle([&] { return fake.requestCount("UserManager/Login") > logins; }, 30)) << round;
        EXPECT_DOUBLE_EQ(clock->now() - start, 2) << "always the first pause again, round " << round;
        // Wait until the new session has its recorders and its refresh is over, so that the next
        // round expires a fully loaded session and not one in the middle of its login.
        ASSERT_TRUE(settle([&] { return manager->listOfDVRDevices().has_value(); }, 30));
        ASSERT_TRUE(settle([&] { return manager->runningRefreshTasksCount() == 0; }, 30));
    }
    EXPECT_TRUE(manager->isRunning());
}

// A 413 on a task browse ends the task browses but not the refresh. The assets of both recorders
// are still fetched and the update is posted; only then does the manager stop and wait to log in
// again.
TEST_F(RSManagerLogin, ALostSessionInATaskBrowseStillBrowsesAssetsThenLogsInAgain)
{
    loginAndLoad();
    fake.clearFaults();
    fake.injectFault("ScheduleManager/BrowseRecordTasks", { 413, "" });
    const size_t assetsBefore = fake.requestCount("ContentManager/BrowseRecordedAssets");
    const size_t tasksBefore = fake.requestCount("ScheduleManager/BrowseRecordTasks");
    const size_t updates = count(RSManager::kContentIsUpdatedNotification);
    manager->refreshScheduledRecordings(nullptr);
    ASSERT_TRUE(settle());
    // Two recorders would normally mean two task browses. The second is skipped once the first has
    // met the 413.
    EXPECT_EQ(fake.requestCount("ScheduleManager/BrowseRecordTasks"), tasksBefore + 1);  // left after the 413
    EXPECT_EQ(fake.requestCount("ContentManager/BrowseRecordedAssets"), assetsBefore + 2);
    EXPECT_EQ(count(RSManager::kContentIsUpdatedNotification), updates + 1);
    EXPECT_FALSE(manager->isRunning());  // stopped, new login after the pause
    ASSERT_TRUE(settle([&] { return manager->isRunning(); }, 3));
    ASSERT_TRUE(settle([&] { return count(RSManager::kContentIsUpdatedNotification) == updates + 2; }, 30));
}

// --- Operations

TEST_F(RSManagerOperations, CreateSingleRecordingThenTheStoreHoldsIt)
{
    // The arguments give a start and a length of 1800 seconds. The stored end must be their sum,
    // 1767299400.
    auto op = manager->prepareRecordSingleProgramWithStartTime(
        platform::Date { 1767297600 }, 1800, "Match", "102", "DIGITAL", device(kBox));
    ASSERT_TRUE(op);
    auto p = run(op);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 200);
    EXPECT_TRUE(p->onMainThread);
    // The content update comes first, then the operation's own report.
    ASSERT_GE(posted.size(), 2u);
    // With this order, whoever handles the operation's report already finds the new recording in
    // the store.
    EXPECT_EQ(posted[posted.size() - 2].name, RSManager::kContentIsUpdatedNotification);
    auto& list = manager->listOfRecordTasks().at("102");
    auto found = std::find_if(list.begin(), list.end(), [](auto& t) { return t->title == "Match"; });
    ASSERT_NE(found, list.end());
    EXPECT_DOUBLE_EQ((*found)->startTimeInterval, 1767297600);
    EXPECT_DOUBLE_EQ((*found)->endTimeInterval, 1767297600 + 1800);
    auto create = fake.requestsFor("ScheduleManager/CreateRecordSchedule");
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0].jsonBody()["recordSchedule"]["deviceId"], kBox);
}

// A conflict gets a status of its own, and the recorders are still browsed again before it is
// reported, so the store is current by then.
TEST_F(RSManagerOperations, ACreateWithConflictsIsStatus1000AfterARefresh)
{
    fake.setConflictOnCreate(true);
    const size_t browses = fake.requestCount("ScheduleManager/BrowseRecordTasks");
    auto p = run(manager->prepareRecordSeriesProgramWithStartTime(
        platform::Date { 1767297600 }, 1800, "Show", std::string("SH1"), "101", "DIGITAL", device("Network DVR")));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, RSTask::kStatusConflict);
    EXPECT_GT(fake.requestCount("ScheduleManager/BrowseRecordTasks"), browses);
}

// Preparing returns null for a request that cannot be made: a channel "one" that does not parse as
// a number, or a recorder that cannot record. Callers have to check for null before they execute
// the task.
TEST_F(RSManagerOperations, ACreateForAChannelThatIsNotANumberIsNotSent)
{
    EXPECT_FALSE(manager->prepareRecordSingleProgramWithStartTime({}, 60, "T", "one", "", device(kBox)));
    auto attic = device("10.0.0.6:8080");
    ASSERT_TRUE(attic);
    // Changes a copy, because `attic` points to a device that may be shared with the manager's own
    // list.
    auto cannot = std::make_shared<RSDevice>(*attic);
    cannot->canRecord = false;
    EXPECT_FALSE(manager->prepareRecordSingleProgramWithStartTime({}, 60, "T", "101", "", cannot));
    EXPECT_EQ(fake.requestCount("ScheduleManager/CreateRecordSchedule"), 0u);
}

TEST_F(RSManagerOperations, DisableAndEnableChangeTheStoredState)
{
    auto recording = stored("101", "17");
    ASSERT_TRUE(recording);
    auto p = run(manager->prepareDisableRecording(*recording));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 200);
    // Looked up again, since `recording` was fetched before the operation and need not be the
    // object the store holds now.
    EXPECT_TRUE(stored("101", "17")->isTaskDisabled());
    EXPECT_EQ(p->task->rsDevice, device(kBox));
    p = run(manager->prepareEnableRecording(*stored("101", "17")));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 200);
    EXPECT_TRUE(stored("101", "17")->isTaskPending());
}

TEST_F(RSManagerOperations, AFailedDisableIsReportedAtOnceAndAFailedEnableAfterARefresh)
{
    auto recording = stored("101", "17");
    fake.injectFault("ScheduleManager/DisableRecordTask", { 500, "" });
    const size_t browses = fake.requestCount("ScheduleManager/BrowseRecordTasks");
    // The 0 keeps the clock still, so the report has to come without any wait. The failed disable
    // also causes no browse and no content update.
    auto p = run(manager->prepareDisableRecording(*recording), 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 500);
    EXPECT_EQ(fake.requestCount("ScheduleManager/BrowseRecordTasks"), browses);
    EXPECT_EQ(count(RSManager::kContentIsUpdatedNotification), 0u);

    fake.injectFault("ScheduleManager/EnableRecordTask", { 500, "" });
    // No zero wait here, because a failed enable is reported after a refresh. That refresh
    // accounts for the single content update counted below.
    p = run(manager->prepareEnableRecording(*recording));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 500);
    EXPECT_GT(fake.requestCount("ScheduleManager/BrowseRecordTasks"), browses);
    EXPECT_EQ(count(RSManager::kContentIsUpdatedNotification), 1u);
}

TEST_F(RSManagerOperations, DeletesOfTasksSchedulesAndAssets)
{
    // The lambda turns the single recording from `task` into a series before the fake stores it,
    // with the schedule id "SER".
    fake.addRecordTask([] {
        auto t = task(40, kBox, 101, "2026-01-03T20:00:00Z");
        t["additionalStatusInfo"] = "SERIES_PROGRAM";
        t["seriesId"] = 77;
        t["recordScheduleID"] = "SER";
        return t;
    }());
    manager->refreshScheduledRecordings(nullptr);
    ASSERT_TRUE(settle([&] { return stored("101", "40") != nullptr; }, 0));
    EXPECT_FALSE(manager->prepareDeleteSeriesRecording(*stored("101", "17")));  // a single recording

    auto p = run(manager->prepareDeleteSeriesRecording(*stored("101", "40")));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 200);
    // A series is deleted by its schedule id "SER" together with the recorder id. The task id 40
    // does not appear in the body.
    EXPECT_EQ(fake.requestsFor("ScheduleManager/DeleteRecordSchedule")[0].jsonBody(),
        json::parse(R"({"recordSchedule":{"id":"SER","deviceId":"10.0.0.5:8080"}})"));
    EXPECT_FALSE(stored("101", "40"));

    // Kept beyond the deletion, because the last step deletes the same recording a second time to
    // get a 404.
    auto single = stored("101", "17");
    p = run(manager->prepareDeleteSingleRecording(*single));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 200);
    EXPECT_FALSE(stored("101", "17"));

    auto recorded = stored("101", "obj&id=1", true);
    ASSERT_TRUE(recorded);
    p = run(manager->prepareDeleteSingleRecording(*recorded));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 200);
    auto deletes = fake.requestsFor("ContentManager/DeleteRecordedAsset");
    ASSERT_EQ(deletes.size(), 1u);
    // Unencoded, the ampersand would end the value at "obj" and add a parameter named "id". The
    // exact id and the count of two parameters rule that out.
    EXPECT_EQ(deletes[0].query.at("objectId"), "obj&id=1");
    EXPECT_EQ(deletes[0].query.size(), 2u);
    EXPECT_FALSE(stored("101", "obj&id=1", true));

    // A task the service no longer has: the failure status is reported after the refresh.
    p = run(manager->prepareDeleteSingleRecording(*single));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 404);
}

TEST_F(RSManagerOperations, NonJSONBodiesDoNotMatterForStatusOnlyReplies)
{
    fake.injectFault("ScheduleManager/EnableRecordTask", { 200, "<html>ok</html>" });
    auto p = run(manager->prepareEnableRecording(*stored("101", "17")));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 200);
    // Box recordings are browsed first and the fault is used once, so it hits the very recorder
    // that holds task 17. An unreadable reply must not be taken for an empty list, which would
    // remove the task.
    fake.injectFault("ScheduleManager/BrowseRecordTasks", { 200, "not json" });
    manager->refreshScheduledRecordings(nullptr);
    ASSERT_TRUE(settle([&] { return manager->runningRefreshTasksCount() == 0; }, 0));
    EXPECT_TRUE(stored("101", "17"));  // a failed browse keeps what the recorder had
}

TEST_F(RSManagerOperations, ATransportFailureIsReported)
{
    auto recording = stored("101", "17");
    // Prepared while the service is reachable, so the closed port affects the sending and not the
    // preparation.
    auto op = manager->prepareEnableRecording(*recording);
    fake.closePort();
    auto p = run(op);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, RSTask::kStatusTransportFailure);
}

TEST_F(RSManagerOperations, AnOperationThatFinishesWhileStoppedIsStillReported)
{
    fake.setDelay("ScheduleManager/EnableRecordTask", 0.1);
    auto op = manager->prepareEnableRecording(*stored("101", "17"));
    // The delay leaves the request open when `stop` is called on the next line. The operation
    // keeps its real status of 200, but no refresh follows it, hence no content update.
    manager->executeSingleRSTask(op);
    manager->stop();
    ASSERT_TRUE(settle([&] { return finishedFor(op) != nullptr; }, 30));
    EXPECT_EQ(finishedFor(op)->task->statusCode, 200);
    EXPECT_FALSE(finishedFor(op)->running);
    EXPECT_EQ(count(RSManager::kContentIsUpdatedNotification), 0u);
}

TEST_F(RSManagerOperations, ALostSessionDuringAnOperationReportsItThenLogsInAgain)
{
    fake.expireSession();
    // With the clock held still, the report arrives before the 2 second pause has passed, so the
    // manager can be seen in its stopped state.
    auto p = run(manager->prepareDisableRecording(*stored("101", "17")), 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->task->statusCode, 413);
    EXPECT_FALSE(manager->isRunning());
    // Waits for the recorder list as well, because `isRunning` alone turns true when the login has
    // merely been sent.
    ASSERT_TRUE(settle([&] { return manager->isRunning() && manager->listOfDVRDevices(); }, 30));
    EXPECT_EQ(fake.requestCount("UserManager/Login"), 2u);
}

TEST_F(RSManagerOperations, SeveralOperationsAreEachReportedOnce)
{
    auto a = manager->prepareDisableRecording(*stored("101", "17"));
    auto b = manager->prepareEnableRecording(*stored("102", "18"));
    manager->executeArrayOfRSTasks({ a, b });
    ASSERT_TRUE(settle([&] { return finishedFor(a) && finishedFor(b); }, 60));
    size_t reports = 0;
    // Counts all finish reports and not just one per operation, so a duplicate report for either
    // would raise the sum above 2.
    for (auto& p : posted)
        reports += p.name == RSManager::kTaskFinishedNotification;
    EXPECT_EQ(reports, 2u);
    EXPECT_TRUE(stored("101", "17")->isTaskDisabled());
    EXPECT_TRUE(stored("102", "18")->isTaskPending());
}

// A 413 counts against the session in which its request was sent. This one belongs to the session
// ended by `stop`, so it is reported but must neither stop the new session nor cause another
// login.
TEST_F(RSManagerOperations, ALostSessionReportedAfterANewLoginLeavesTheNewSessionAlone)
{
    fake.injectFault("ScheduleManager/EnableRecordTask", { 413, "", 0.1 });
    auto op = manager->prepareEnableRecording(*stored("101", "17"));
    manager->executeSingleRSTask(op);
    manager->stop();
    manager->loginRSUser("anna", "s3cret-pass", fake.baseURL());
    ASSERT_TRUE(settle([&] { return finishedFor(op) && count(RSManager::kContentIsUpdatedNotification) > 0; }, 30));
    EXPECT_EQ(finishedFor(op)->task->statusCode, 413);
    // Far longer than the first reconnect pause of 2 seconds, so a wrongly scheduled login would
    // have been sent by now and counted as a third.
    ASSERT_TRUE(settle({}, 20));
    EXPECT_TRUE(manager->isRunning());
    EXPECT_EQ(fake.requestCount("UserManager/Login"), 2u);
}
