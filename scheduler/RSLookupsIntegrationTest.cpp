/*
 * Checks what the manager answers from the recordings and recorders it has loaded: time windows,
 * series details, recorder lists and groups. A test first fills the fake service, then logs in and
 * loads, because the lookups read the manager's own store and send no request. The small builders
 * make the JSON of one recording, and the tests compare task ids instead of whole objects. Several
 * tests also read the store again after a lookup, to show that changes made to a returned copy
 * stay out of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "scheduler/RSDateFormat.h"
#include "scheduler/RSManagerTestSupport.h"

using nlohmann::json;

namespace {

const char* const kBox = "10.0.0.5:8080";

// Builds the JSON of one single recording as the service would send it. The duration is given in
// minutes and sent in milliseconds, so 30 becomes 1800000. The schedule id is "S" plus the id,
// which gives tasks with different ids different schedules unless a test overwrites it.
json task(const std::string& id, int channel, const char* start, double minutes, const char* state = "IDLE.READY",
    const char* device = kBox, const char* title = "News")
{
    return json { { "id", id }, { "recordScheduleID", "S" + id }, { "deviceId", device }, { "taskChannelId", channel },
        { "taskStartDateTime", start }, { "taskDuration", minutes * 60000 }, { "title", title }, { "state", state },
        { "additionalStatusInfo", "SINGLE_PROGRAM" } };
}

// Starts from a 30 minute single recording and overwrites the fields that make it part of a
// series. Tasks with the same schedule and seriesId are meant to belong together; the series id
// goes out as a number and is later compared as text.
json series(const std::string& id, int channel, const char* start, const char* schedule, int seriesId,
    const char* state = "IDLE.READY")
{
    json t = task(id, channel, start, 30, state);
    t["additionalStatusInfo"] = "SERIES_PROGRAM";
    t["recordScheduleID"] = schedule;
    t["seriesId"] = seriesId;
    return t;
}

// Turns a lookup result into a set of ids, so the order of the result and repeated ids do not
// matter to the comparison. A null result also gives an empty set, so a test that must tell null
// from empty has to check the optional itself.
std::set<std::string> ids(const std::optional<std::vector<std::shared_ptr<RSRecordTask>>>& tasks)
{
    std::set<std::string> out;
    if (tasks)
        for (auto& t : *tasks)
            out.insert(t->taskId);
    return out;
}

// Gives the time in seconds since 1970. The text must be a date that parseReplyDate understands,
// because the result is dereferenced without a check.
double at(const char* text)
{
    return *RSDateFormat::parseReplyDate(text);
}

// Gives the plain tests a short name for logging in and loading. Recordings have to be added to
// the fake before load() is called, or the store will not hold them when the lookup runs.
class RSLookups : public RSManagerFixture {
protected:
    void load() { loginAndLoad(); }
};

}  // namespace

// One row of the window table: the window's two ends and the ids expected inside it. The name is
// printed when a check fails, and an empty set stands for an expected null result.
struct WindowCase {
    const char* name;
    const char* start;
    const char* end;
    std::set<std::string> found;
};

class RSWindowLookup : public RSManagerFixture, public testing::WithParamInterface<WindowCase> { };

// Runs one window through the three forms of the lookup, by seconds, by two dates and by date plus
// duration, and expects the same ids from each. The task on channel 102 lies inside the first
// window, so it would show up if the channel were ignored.
TEST_P(RSWindowLookup, FindsTasksThatOverlapTheWindow)
{
    fake.addRecordTask(task("endsAtStart", 101, "2026-01-01T19:30:00Z", 30));
    fake.addRecordTask(task("endsInside", 101, "2026-01-01T19:30:00Z", 60));
    fake.addRecordTask(task("startsAtEnd", 101, "2026-01-01T21:00:00Z", 60));
    // A task of no length has equal start and end. It counts as found when it lies on the window's
    // start, although a task that merely ends there does not.
    fake.addRecordTask(task("instantAtStart", 101, "2026-01-01T20:00:00Z", 0));
    fake.addRecordTask(task("inside", 101, "2026-01-01T20:15:00Z", 30));
    fake.addRecordTask(task("spans", 101, "2026-01-01T19:00:00Z", 180));
    fake.addRecordTask(task("startsBeforeEnd", 101, "2026-01-01T20:59:00Z", 30));
    fake.addRecordTask(task("otherChannel", 102, "2026-01-01T20:15:00Z", 30));
    loginAndLoad();
    const auto& c = GetParam();
    auto found = manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(
        at(c.start), at(c.end), std::string("101"), std::nullopt);
    EXPECT_EQ(ids(found), c.found) << c.name;
    EXPECT_EQ(found.has_value(), !c.found.empty()) << "nothing is null, not empty: " << c.name;
    auto byDates = manager->getAllRemoteSchedulesForTimeWindowWithStartDateEndDate(
        platform::Date { at(c.start) }, platform::Date { at(c.end) }, std::string("101"), std::nullopt);
    EXPECT_EQ(ids(byDates), c.found) << c.name;
    auto byDuration = manager->getAllRemoteSchedulesForTimeWindowWithStartDateDuration(
        platform::Date { at(c.start) }, at(c.end) - at(c.start), std::string("101"), std::nullopt);
    EXPECT_EQ(ids(byDuration), c.found) << c.name;
}

// In the first row the task from 19:30 to 20:00 and the one starting at 21:00 only touch the
// window and stay out. The third row has start and end both at 21:00: the tasks running from 19:00
// to 22:00, from 21:00 to 22:00 and from 20:59 to 21:29 contain that instant, while those that
// ended earlier do not.
INSTANTIATE_TEST_SUITE_P(Table, RSWindowLookup,
    testing::Values(
        WindowCase { "20:00-21:00: touching at either edge is not overlapping", "2026-01-01T20:00:00Z",
            "2026-01-01T21:00:00Z", { "endsInside", "instantAtStart", "inside", "spans", "startsBeforeEnd" } },
        WindowCase { "window inside one task", "2026-01-01T19:10:00Z", "2026-01-01T19:20:00Z", { "spans" } },
        WindowCase { "a window of no length finds what runs at that instant", "2026-01-01T21:00:00Z",
            "2026-01-01T21:00:00Z", { "spans", "startsAtEnd", "startsBeforeEnd" } },
        WindowCase { "nothing there", "2026-01-02T10:00:00Z", "2026-01-02T11:00:00Z", {} }));

// The end of 4e9 seconds lies in the year 2096, so the window covers the task and a null result
// can only come from the channel or the stopped manager. Channel 999 has no recordings, which
// reads the same as no channel at all.
TEST_F(RSLookups, TheWindowLookupNeedsARunningManagerAndAChannel)
{
    fake.addRecordTask(task("a", 101, "2026-01-01T20:00:00Z", 60));
    load();
    EXPECT_FALSE(manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(0, 4e9, std::nullopt, std::nullopt));
    EXPECT_FALSE(manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(0, 4e9, std::string("999"), {}));
    EXPECT_TRUE(manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(0, 4e9, std::string("101"), {}));
    manager->stop();
    EXPECT_FALSE(manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(0, 4e9, std::string("101"), {}));
}

// Asks for the same recording with another series id, with its own and with none. Only the first
// clears the series id, and only in the returned copy; the stored task keeps "200" throughout.
TEST_F(RSLookups, AnotherSeriesReadsAsASingleRecordingInTheCopyOnly)
{
    fake.addRecordTask(series("s", 101, "2026-01-01T20:00:00Z", "SCH", 200));
    load();
    auto other = manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(
        0, 4e9, std::string("101"), std::string("100"));
    ASSERT_TRUE(other);
    EXPECT_FALSE((*other)[0]->seriesId);
    EXPECT_FALSE((*other)[0]->isSeriesRecordTask());
    EXPECT_EQ(manager->listOfRecordTasks().at("101")[0]->seriesId, "200");
    auto same = manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(
        0, 4e9, std::string("101"), std::string("200"));
    EXPECT_EQ((*same)[0]->seriesId, "200");
    auto none = manager->getAllRemoteSchedulesForTimeWindowWithStartTimeInterval(0, 4e9, std::string("101"), {});
    EXPECT_EQ((*none)[0]->seriesId, "200");
    // The copies are the caller's: changing one leaves the store alone.
    (*none)[0]->title = "changed";
    EXPECT_EQ(manager->listOfRecordTasks().at("101")[0]->title, "News");
}

// The later episode is added first, so the expected order can only come from sorting. The task of
// schedule SCH2 has the same series id 5 but is not related, which shows that the series id alone
// does not join two recordings.
TEST_F(RSLookups, DetailInformationCarriesTheSeriesInStartOrder)
{
    fake.addRecordTask(series("late", 101, "2026-01-08T20:00:00Z", "SCH", 5));
    fake.addRecordTask(series("early", 101, "2026-01-01T20:00:00Z", "SCH", 5));
    fake.addRecordTask(series("otherSchedule", 101, "2026-01-02T20:00:00Z", "SCH2", 5));
    fake.addRecordTask(task("single", 101, "2026-01-03T20:00:00Z", 30));
    load();
    auto& stored = manager->listOfRecordTasks().at("101");
    // Fetches a stored task by id. The id must be present, since the iterator is dereferenced
    // without comparing it to the end.
    auto find = [&](const char* id) {
        return *std::find_if(stored.begin(), stored.end(), [&](auto& t) { return t->taskId == id; });
    };
    auto information = manager->getDetailInformationFromRSRecordTasks({ find("late"), find("single") });
    ASSERT_TRUE(information);
    ASSERT_EQ(information->size(), 2u);
    ASSERT_TRUE((*information)[0].relatedRecordTasks);
    std::vector<std::string> related;
    for (auto& t : *(*information)[0].relatedRecordTasks)
        related.push_back(t->taskId);
    EXPECT_EQ(related, (std::vector<std::string> { "early", "late" }));
    EXPECT_NE((*information)[0].masterRecordTask, find("late"));  // a copy
    EXPECT_FALSE((*information)[1].relatedRecordTasks);
    auto singles = manager->getDetailInformationAsSingleTaskFromRSRecordTasks({ find("late") });
    ASSERT_TRUE(singles);
    EXPECT_FALSE((*singles)[0].masterRecordTask->seriesId);
    EXPECT_FALSE((*singles)[0].relatedRecordTasks);
    EXPECT_EQ(find("late")->seriesId, "5");
    EXPECT_FALSE(manager->getDetailInformationFromRSRecordTasks({}));
}

// The four recorders differ in one respect each: Attic is stopped, Kitchen has recording switched
// off, and Network DVR carries no address. Attic is therefore in the list of all devices but not
// among the recordable ones, Kitchen is in neither, and Network DVR appears when the argument asks
// for it.
TEST_F(RSLookups, RecorderListsForOfferingAndRecording)
{
    fake.setRecorders(json::parse(R"([
        {"name":"Living room","state":"RUNNING","rsDeviceIp":"10.0.0.5","rsDevicePort":"8080","hasDVRCapability":true,"isPVREnabled":true},
        {"name":"Network DVR","state":"RUNNING"},
        {"name":"Attic","state":"STOPPED","rsDeviceIp":"10.0.0.6","rsDevicePort":"8080","hasDVRCapability":true,"isPVREnabled":true},
        {"name":"Kitchen","state":"RUNNING","rsDeviceIp":"10.0.0.7","rsDevicePort":"8080","hasDVRCapability":true,"isPVREnabled":false}])"));
    load();
    auto names = [](const std::optional<std::vector<std::shared_ptr<RSDevice>>>& devices) {
        std::vector<std::string> out;
        if (devices)
            for (auto& d : *devices)
                out.push_back(*d->deviceName);
        return out;
    };
    EXPECT_EQ(names(manager->listOfAllDevices(false)), (std::vector<std::string> { "Living room", "Attic" }));
    EXPECT_EQ(
        names(manager->listOfAllDevices(true)), (std::vector<std::string> { "Living room", "Network DVR", "Attic" }));
    EXPECT_EQ(names(manager->listOfRecordableDevices(false)), (std::vector<std::string> { "Living room" }));
    EXPECT_EQ(
        names(manager->listOfRecordableDevices(true)), (std::vector<std::string> { "Living room", "Network DVR" }));
    EXPECT_FALSE(manager->getWHDVRDevice());
}

// Tests the two minute allowance for waiting tasks. The one due 180 seconds ago is left out and
// the one due 60 seconds ago stays. The ATRISK and RECORDING tasks started much earlier but stay
// too, because they are not waiting to start.
TEST_F(RSLookups, GroupingLeavesOutWaitingTasksThatShouldHaveStarted)
{
    // The clock stands at 2026-01-01 00:00 UTC.
    fake.addRecordTask(task("threeMinutesAgo", 101, "2025-12-31T23:57:00Z", 30, "IDLE.READY", kBox, "A"));
    fake.addRecordTask(task("oneMinuteAgo", 101, "2025-12-31T23:59:00Z", 30, "IDLE.READY", kBox, "B"));
    fake.addRecordTask(task("inOneMinute", 101, "2026-01-01T00:01:00Z", 30, "IDLE.READY", kBox, "C"));
    fake.addRecordTask(task("disabledLongAgo", 101, "2025-12-01T00:00:00Z", 30, "IDLE.ATRISK", kBox, "D"));
    fake.addRecordTask(
        task("recordingLongAgo", 101, "2025-12-31T20:00:00Z", 600, "ACTIVE.RECORDING.FROMSTART.OK", kBox, "E"));
    load();
    auto groups = manager->groupRecordingsWithFilter(std::nullopt);
    ASSERT_TRUE(groups);
    std::vector<std::string> order;
    for (auto& g : *groups) {
        EXPECT_FALSE(g->groupAttributes);
        ASSERT_EQ(g->relatedRSRecordTasks.size(), 1u);
        order.push_back(g->relatedRSRecordTasks[0]->taskId);
    }
    // Without a filter each recording is a group, taken from the end of the pool.
    EXPECT_EQ(
        order, (std::vector<std::string> { "recordingLongAgo", "disabledLongAgo", "inOneMinute", "oneMinuteAgo" }));
}

// Groups five recordings that differ in title, channel, recorder or list. The asset is last in the
// pool, so it leads the first group and comes before tasks 1 and 2, which it pulls in.
TEST_F(RSLookups, GroupingByTitleAndChannel)
{
    fake.addRecordTask(task("1", 101, "2026-01-02T20:00:00Z", 30, "IDLE.READY", kBox, "News"));
    fake.addRecordTask(task("2", 101, "2026-01-03T20:00:00Z", 30, "IDLE.ATRISK", "Network DVR", "News"));
    fake.addRecordTask(task("3", 102, "2026-01-02T20:00:00Z", 30, "IDLE.READY", kBox, "News"));
    fake.addRecordTask(task("4", 101, "2026-01-02T22:00:00Z", 30, "IDLE.READY", kBox, "Film"));
    fake.addRecordedAsset(json { { "id", "5" }, { "deviceID", kBox }, { "scheduledChannelId", { { "id", 101 } } },
        { "startTime", "2025-12-30T20:00:00Z" }, { "title", "News" }, { "writeStatus", "FAILED" } });
    load();
    // The keys of the filter choose the fields to group by; its values are not compared. The
    // values a group stands for come from its first recording, here "News" and "One".
    auto groups
        = manager->groupRecordingsWithFilter(platform::Value::Dictionary { { "title", "" }, { "channelName", "" } });
    ASSERT_TRUE(groups);
    // Pool: channel 101 tasks (1, 2, 4), channel 102 task (3), then channel 101 asset (5).
    ASSERT_EQ(groups->size(), 3u);
    auto members = [](const RSRecordTasksGroup& g) {
        std::vector<std::string> out;
        for (auto& t : g.relatedRSRecordTasks)
            out.push_back(t->taskId);
        return out;
    };
    EXPECT_EQ(members(*(*groups)[0]), (std::vector<std::string> { "5", "1", "2" }));
    EXPECT_EQ((*(*groups)[0]->groupAttributes),
        (platform::Value::Dictionary { { "title", "News" }, { "channelName", "One" } }));
    // The three counts come from different members: task 1 is waiting, task 2 is ATRISK and so
    // disabled, and asset 5 has failed.
    EXPECT_EQ((*groups)[0]->pendingRecordings, 1);
    EXPECT_EQ((*groups)[0]->disabledRecordings, 1);
    EXPECT_EQ((*groups)[0]->failedRecordings, 1);
    EXPECT_EQ(members(*(*groups)[1]), (std::vector<std::string> { "3" }));
    EXPECT_EQ(members(*(*groups)[2]), (std::vector<std::string> { "4" }));
    // By recorder as well: the two recorders of "News" on One part.
    auto byDevice = manager->groupRecordingsWithFilter(
        platform::Value::Dictionary { { "title", "" }, { "channelName", "" }, { "deviceName", "" } });
    ASSERT_TRUE(byDevice);
    // With the recorder added, task 2 on the network recorder no longer joins 5 and 1. The groups
    // are then 5 with 1, and 3, 4 and 2 each alone.
    EXPECT_EQ(byDevice->size(), 4u);
}
