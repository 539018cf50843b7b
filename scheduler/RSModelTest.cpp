/*
 * Checks the reply parsing and the value classes of the scheduler on literal input, without a fake
 * service or a clock. JSON text goes through RSJson into the constructors and initializers, and
 * the tests then compare the resulting fields, states and descriptions. Cases that differ only in
 * data are tables of a struct, a parameterized fixture and an instantiation, so a new case is
 * normally one more row. Tests about state, series and marks skip the JSON and build tasks
 * directly with makeTask. No state is shared between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scheduler/RSChannelInfo.h"
#include "scheduler/RSDateFormat.h"
#include "scheduler/RSDevice.h"
#include "scheduler/RSJson.h"
#include "scheduler/RSManager.h"
#include "scheduler/RSRecordTask.h"
#include "scheduler/RSRecordTaskInformation.h"
#include "scheduler/RSRecordTasksGroup.h"

using nlohmann::json;

namespace {

// Reports unparsable text as a failure that shows the text, then returns a null document instead
// of dereferencing an empty optional. An ASSERT macro would not compile here, because it needs a
// function returning void.
json parsed(const char* text)
{
    auto document = RSJson::parse(text);
    EXPECT_TRUE(document) << text;
    return document ? *document : json();
}

}  // namespace

// One row of the date table; an expected value of nullopt means the text must be refused.
struct DateCase {
    const char* name;
    const char* text;
    std::optional<double> expected;
};

class ReplyDateTest : public testing::TestWithParam<DateCase> { };

// The comparison is exact, which is fine because whole seconds of this size have an exact double
// representation. The row name is printed on failure, since the values alone would not tell which
// rule broke.
TEST_P(ReplyDateTest, ReadsZAsUTCAndRefusesOtherShapes)
{
    const auto& c = GetParam();
    EXPECT_EQ(RSDateFormat::parseReplyDate(c.text), c.expected) << c.name;
}

// The first three rows name one instant: 20:30 minus two hours and 13:30 plus five hours are both
// 18:30 UTC. The refused rows pin the strict shape: a zone is required, an offset has no colon,
// nothing may follow the zone, and the day must exist in that month and year.
INSTANTIATE_TEST_SUITE_P(Table, ReplyDateTest,
    testing::Values(DateCase { "Z is UTC", "2013-05-01T18:30:00Z", 1367433000.0 },
        DateCase { "numeric offset", "2013-05-01T20:30:00+0200", 1367433000.0 },
        DateCase { "negative offset", "2013-05-01T13:30:00-0500", 1367433000.0 },
        DateCase { "no zone", "2013-05-01T18:30:00", std::nullopt },
        DateCase { "fraction of a second", "2013-05-01T18:30:00.000Z", std::nullopt },
        DateCase { "colon in the offset", "2013-05-01T18:30:00+02:00", std::nullopt },
        DateCase { "month 13", "2013-13-01T18:30:00Z", std::nullopt },
        DateCase { "30 February", "2012-02-30T00:00:00Z", std::nullopt },
        DateCase { "29 February of a leap year", "2012-02-29T00:00:00Z", 1330473600.0 },
        DateCase { "trailing text", "2013-05-01T18:30:00Zjunk", std::nullopt },
        DateCase { "empty", "", std::nullopt }));

TEST(RequestDate, IsUTCWithALiteralZAndNoFraction)
{
    // The fraction is cut off, not rounded: 1367433000.75 still prints second 00, although 01 is
    // nearer.
    EXPECT_EQ(RSDateFormat::formatRequestDate(1367433000.75), "2013-05-01T18:30:00Z");
    EXPECT_EQ(RSDateFormat::formatRequestDate(0), "1970-01-01T00:00:00Z");
}

// Pins how the readers treat unexpected types: a mismatch looks the same as an absent member, so
// the parsing classes need no type checks of their own.
TEST(ReplyJSON, ParsingNeverThrowsAndWrongTypesReadAsMissing)
{
    EXPECT_FALSE(RSJson::parse(""));
    EXPECT_FALSE(RSJson::parse("<html>"));
    EXPECT_FALSE(RSJson::parse("{\"a\":"));
    EXPECT_FALSE(RSJson::parse(std::string(100000, '[') + std::string(100000, ']')));  // would overflow when printed
    // Together with the line above this brackets the nesting limit: 64 levels must pass and 100000
    // must not.
    EXPECT_TRUE(RSJson::parse(std::string(64, '[') + std::string(64, ']')));
    // Brackets inside a string are text and must not count as nesting, also after an escaped
    // quote, which does not end the string.
    EXPECT_TRUE(
        RSJson::parse(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"[["})"));
    json object = parsed(R"({"s":"text","n":17,"f":2.5,"b":true,"o":{},"a":[{"x":1},3,{"y":2}],"z":null})");
    EXPECT_EQ(RSJson::stringMember(object, "s"), "text");
    // The string reader does not convert: the number 17 reads as missing here, while the number
    // reader below turns it into the text "17".
    EXPECT_EQ(RSJson::stringMember(object, "n"), std::nullopt);
    EXPECT_EQ(RSJson::numberTextMember(object, "n"), "17");
    EXPECT_EQ(RSJson::numberTextMember(object, "f"), "2.5");
    EXPECT_EQ(RSJson::numberTextMember(object, "s"), std::nullopt);
    // A boolean is neither a number nor a string, so true does not become "1" or "true".
    EXPECT_EQ(RSJson::numberOrStringMember(object, "b"), std::nullopt);
    EXPECT_TRUE(RSJson::boolMember(object, "b"));
    // The number 17 reads as true, but a non-empty string does not.
    EXPECT_TRUE(RSJson::boolMember(object, "n"));
    EXPECT_FALSE(RSJson::boolMember(object, "s"));
    EXPECT_FALSE(RSJson::boolMember(object, "missing"));
    // A lone object in place of an array counts as a list of one, even when it has no members.
    EXPECT_EQ(RSJson::objectElements(object, "o").size(), 1u);
    EXPECT_EQ(RSJson::objectElements(object, "a").size(), 2u);  // the number is not an element
    EXPECT_TRUE(RSJson::objectElements(object, "s").empty());
    // An explicit null gives no elements, just as a string does.
    EXPECT_TRUE(RSJson::objectElements(object, "z").empty());
    EXPECT_EQ(RSJson::stringMember(json::array(), "s"), std::nullopt);  // not an object at all
}

// One recorder element with the id, type and recording ability expected from it; an id of nullopt
// means none could be built.
struct DeviceCase {
    const char* name;
    const char* element;
    std::optional<std::string> id;
    int32_t type;
    bool canRecord;
};

class RecorderParseTest : public testing::TestWithParam<DeviceCase> { };

// Covers the three derived fields together, because all of them come from the same few members of
// the element.
TEST_P(RecorderParseTest, BuildsIdTypeAndCapability)
{
    const auto& c = GetParam();
    RSDevice device(parsed(c.element));
    EXPECT_EQ(device.deviceId, c.id) << c.name;
    EXPECT_EQ(device.deviceType, c.type) << c.name;
    EXPECT_EQ(device.canRecord, c.canRecord) << c.name;
}

// The id is "address:port" when both parts are present, with the port as text or number, and
// otherwise the name. "Network DVR" gives type 2 and can record even with its flag false, while
// "Attic", also without an address, stays type 1. For type 1 a single flag is not enough: the
// second row has hasDVRCapability but not isPVREnabled and cannot record.
INSTANTIATE_TEST_SUITE_P(Table, RecorderParseTest,
    testing::Values(
        DeviceCase { "set-top box with both flags",
            R"({"name":"Living room","state":"RUNNING","rsDeviceIp":"10.0.0.5","rsDevicePort":"8080","hasDVRCapability":true,"isPVREnabled":true})",
            "10.0.0.5:8080", 1, true },
        DeviceCase { "numeric port",
            R"({"name":"Box","rsDeviceIp":"10.0.0.5","rsDevicePort":8080,"hasDVRCapability":true,"isPVREnabled":false})",
            "10.0.0.5:8080", 1, false },
        DeviceCase { "network recorder records whatever its flags",
            R"({"name":"Network DVR","hasDVRCapability":false})", "Network DVR", 2, true },
        DeviceCase { "another name without address", R"({"name":"Attic","hasDVRCapability":true,"isPVREnabled":true})",
            "Attic", 1, true },
        DeviceCase { "name of the wrong type", R"({"name":7})", std::nullopt, 1, false },
        DeviceCase {
            "address without port keeps the name", R"({"name":"Box","rsDeviceIp":"10.0.0.5"})", "Box", 1, false }));

// A channel id must be a JSON number: 101 becomes the text "101", while the string "102" gives no
// id at all. Likewise the string "yes" does not switch recording on.
TEST(ChannelParse, NeedsANumericId)
{
    RSChannelInfo channel(parsed(R"({"callSign":"ONE","name":"One","channelId":101,"isDVREnabled":true})"));
    EXPECT_EQ(channel.channelId, "101");
    EXPECT_EQ(channel.channelName, "One");
    EXPECT_EQ(channel.channelCallSign, "ONE");
    EXPECT_TRUE(channel.networkRecordable);
    RSChannelInfo textual(parsed(R"({"name":"Two","channelId":"102","isDVREnabled":"yes"})"));
    EXPECT_EQ(textual.channelId, std::nullopt);
    EXPECT_FALSE(textual.networkRecordable);
}

// One complete element with every member that initTaskWithDictionary reads, so a renamed key shows
// up here.
TEST(RecordTaskParse, ReadsEveryMemberOfATask)
{
    auto task = RSRecordTask::initTaskWithDictionary(parsed(R"({
        "taskStartDateTime":"2013-05-01T18:30:00Z","taskDuration":5400500,"taskChannelId":101,"title":"News",
        "deviceId":"10.0.0.5:8080","seriesId":55,"additionalStatusInfo":"SERIES_PROGRAM","id":17,
        "recordScheduleID":"sch-9","state":"ACTIVE.RECORDING.FROMSTART.OK"})"));
    EXPECT_TRUE(task->isValid);
    EXPECT_FALSE(task->isFromAssetsList);
    EXPECT_EQ(task->taskId, "17");
    EXPECT_EQ(task->scheduleId, "sch-9");
    EXPECT_EQ(task->seriesId, "55");
    EXPECT_EQ(task->channelId, "101");
    EXPECT_EQ(task->deviceId, "10.0.0.5:8080");
    EXPECT_EQ(task->deviceName, "10.0.0.5:8080");  // until the manager knows the recorder
    EXPECT_DOUBLE_EQ(task->startTimeInterval, 1367433000.0);
    // The duration is in milliseconds: 5400500 adds 5400.5 seconds, and the half second is kept.
    EXPECT_DOUBLE_EQ(task->endTimeInterval, 1367433000.0 + 5400.5);
    // The assertion stops the test here if the date is missing, because the next line dereferences
    // it.
    ASSERT_TRUE(task->endDate);
    EXPECT_DOUBLE_EQ(task->endDate->secondsSince1970, 1367433000.0 + 5400.5);
    EXPECT_EQ(task->calculateTaskStatus(), 2);
    EXPECT_TRUE(task->isSeriesRecordTask());
}

// One row for either kind of element. Only taskId is a plain string, because a missing id reads as
// "" while the other members stay null.
struct ElementCase {
    const char* name;
    const char* element;
    bool asset;
    bool valid;
    std::string taskId;
    std::optional<std::string> channelId;
    std::optional<std::string> seriesId;
    std::optional<std::string> playback;
    int state;
};

class RecordingParseTest : public testing::TestWithParam<ElementCase> { };

// The flag in the row picks the initializer, so the same element text can be tried as a task or as
// an asset.
TEST_P(RecordingParseTest, TypesStatusesAndDefaults)
{
    const auto& c = GetParam();
    auto element = parsed(c.element);
    auto task
        = c.asset ? RSRecordTask::initAssetWithDictionary(element) : RSRecordTask::initTaskWithDictionary(element);
    EXPECT_EQ(task->isValid, c.valid) << c.name;
    EXPECT_EQ(task->taskId, c.taskId) << c.name;
    EXPECT_EQ(task->channelId, c.channelId) << c.name;
    EXPECT_EQ(task->seriesId, c.seriesId) << c.name;
    EXPECT_EQ(task->pathToPlayback, c.playback) << c.name;
    EXPECT_EQ(task->calculateTaskStatus(), c.state) << c.name;
}

// Ids may be text or numbers, but a channel id must be a number, so "5" reads as null. Tasks and
// assets have separate status words: "DONE_FULL" on a task or "IDLE.READY" on an asset is invalid
// and gives state 0, yet the other fields are still filled. The playlist is recognized by the
// extension of the path, ignoring case and query: "index.M3U8?t=1" passes, while a folder named
// m3u8 holding rec.mp4 does not.
INSTANTIATE_TEST_SUITE_P(Table, RecordingParseTest,
    testing::Values(
        ElementCase { "string ids", R"({"id":"a&b=c","taskChannelId":5,"seriesId":"S1","state":"IDLE.READY"})", false,
            true, "a&b=c", "5", "S1", std::nullopt, 3 },
        ElementCase { "id absent is empty, channel absent is null", R"({"state":"IDLE.ATRISK"})", false, true, "",
            std::nullopt, std::nullopt, std::nullopt, 4 },
        ElementCase { "ids of the wrong type", R"({"id":true,"seriesId":[1],"taskChannelId":"5","state":"IDLE.READY"})",
            false, true, "", std::nullopt, std::nullopt, std::nullopt, 3 },
        ElementCase { "unknown task state is invalid", R"({"id":1,"taskChannelId":5,"state":"IDLE.SOMETHING"})", false,
            false, "1", "5", std::nullopt, std::nullopt, 0 },
        ElementCase { "state of the wrong type is invalid", R"({"id":1,"taskChannelId":5,"state":3})", false, false,
            "1", "5", std::nullopt, std::nullopt, 0 },
        ElementCase { "an asset state is not a task state", R"({"id":1,"taskChannelId":5,"state":"DONE_FULL"})", false,
            false, "1", "5", std::nullopt, std::nullopt, 0 },
        ElementCase { "complete asset with an upper-case playlist",
            R"({"id":9,"scheduledChannelId":{"id":7},"writeStatus":"DONE_FULL","resource":{"url":"http://h/rec/9/index.M3U8?t=1"}})",
            true, true, "9", "7", std::nullopt, "http://h/rec/9/index.M3U8?t=1", 1 },
        ElementCase { "failed asset with another file type",
            R"({"id":9,"scheduledChannelId":{"id":7},"writeStatus":"DONE_EMPTY","resource":{"url":"http://h/m3u8/rec.mp4"}})",
            true, true, "9", "7", std::nullopt, std::nullopt, 5 },
        ElementCase { "asset channel not an object", R"({"id":9,"scheduledChannelId":7,"writeStatus":"UNKNOWN"})", true,
            true, "9", std::nullopt, std::nullopt, std::nullopt, 5 },
        ElementCase { "a task state is not an asset state", R"({"id":9,"writeStatus":"IDLE.READY"})", true, false, "9",
            std::nullopt, std::nullopt, std::nullopt, 0 }));

// An unreadable start leaves both dates empty and the start interval at 0, so 60000 ms gives an
// end interval of 60. Code that reads endTimeInterval must therefore not take it for a point in
// time unless startDate is set.
TEST(RecordTaskParse, WithoutAStartTheEndIsTheDurationAlone)
{
    auto task = RSRecordTask::initTaskWithDictionary(parsed(R"({"taskStartDateTime":"bad","taskDuration":60000})"));
    EXPECT_FALSE(task->startDate);
    EXPECT_FALSE(task->endDate);
    EXPECT_DOUBLE_EQ(task->endTimeInterval, 60.0);
    EXPECT_EQ(task->title, "");
}

namespace {

// Builds a task whose series id and status info agree, since isSeriesRecordTask needs both.
// Schedule and device are the same for every task made here, so two tasks with equal series ids
// belong together until a test changes one of them.
RSRecordTask makeTask(std::string status, bool asset = false, std::optional<std::string> series = std::nullopt)
{
    RSRecordTask task;
    task.taskStatus = std::move(status);
    task.isFromAssetsList = asset;
    task.seriesId = std::move(series);
    task.additionalStatusInfo = task.seriesId ? "SERIES_PROGRAM" : "SINGLE_PROGRAM";
    task.scheduleId = "S";
    task.deviceId = "D";
    return task;
}

}  // namespace

// Membership needs two record tasks that agree in series, schedule and device; their status does
// not matter, as a waiting and a disabled task still match.
TEST(RecordingState, SeriesNeedsTwoSeriesRecordTasks)
{
    auto a = makeTask("IDLE.READY", false, "7");
    auto b = makeTask("IDLE.ATRISK", false, "7");
    auto asset = makeTask("DONE_FULL", true, "7");
    asset.additionalStatusInfo = "SERIES_PROGRAM";
    EXPECT_TRUE(a.isFromTheSameRecordingSeries(b));
    // The asset has the same three ids and the series text, and is excluded only because it is an
    // asset.
    EXPECT_FALSE(a.isFromTheSameRecordingSeries(asset));
    EXPECT_FALSE(asset.isSeriesRecordTask());
    b.scheduleId = "other";
    EXPECT_FALSE(a.isFromTheSameRecordingSeries(b));
    auto single = makeTask("IDLE.READY", false, "7");
    // A series id without "SERIES_PROGRAM" does not make a series task.
    single.additionalStatusInfo = "SINGLE_PROGRAM";
    EXPECT_FALSE(single.isSeriesRecordTask());
}

// Six tasks go in and each of the five counters ends at one: the last is an asset carrying a task
// status, which belongs to no state.
TEST(RecordingState, AGroupCountsEachStateOnce)
{
    RSRecordTasksGroup group;
    for (auto task : { makeTask("DONE_FULL", true), makeTask("FAILED", true), makeTask("IDLE.ATRISK"),
             makeTask("IDLE.READY"), makeTask("ACTIVE.RECORDING.FROMSTART.OK"), makeTask("IDLE.READY", true) })
        group.updateRecordingsStatus(task);
    EXPECT_EQ(group.compleatedRecordings, 1);
    EXPECT_EQ(group.failedRecordings, 1);
    EXPECT_EQ(group.disabledRecordings, 1);
    EXPECT_EQ(group.pendingRecordings, 1);
    EXPECT_EQ(group.inProgressRecordings, 1);
}

TEST(RecordingCompare, NamesIgnoreCaseAndMissingIsEmpty)
{
    RSRecordTask a, b;
    a.title = "news";
    b.title = "NEWS";
    EXPECT_EQ(a.compareByTitleUp(b), 0);
    b.title = "";
    // An empty title sorts before any other, because a shorter string that is a prefix of the
    // other comes first.
    EXPECT_GT(a.compareByTitleUp(b), 0);
    // The Down variants swap the operands, so the sign flips and equal stays 0.
    EXPECT_LT(a.compareByTitleDown(b), 0);
    a.channelName = "Alpha";
    EXPECT_GT(a.compareByChannelUp(b), 0);  // b has no channel name: sorts as ""
    b.deviceName = "box";
    a.deviceName = "Attic";
    EXPECT_LT(a.compareByDeviceUp(b), 0);
    EXPECT_GT(a.compareByDeviceDown(b), 0);
    a.startDate = platform::Date { 10 };
    b.startDate = platform::Date { 20 };
    EXPECT_LT(a.compareByDateUp(b), 0);
    EXPECT_GT(a.compareByDateDown(b), 0);
}

// An absent key puts no condition on the task, so an empty dictionary matches every task. Unlike
// the sort comparisons, matching respects case: "news" does not match "News".
TEST(RecordingCompare, GroupCriteria)
{
    RSRecordTask task;
    task.title = "News";
    task.deviceName = "Box";
    using D = platform::Value::Dictionary;
    EXPECT_TRUE(task.matchGroupCriteria(D {}));
    EXPECT_TRUE(task.matchGroupCriteria(D { { "title", "News" }, { "other", "x" } }));
    EXPECT_FALSE(task.matchGroupCriteria(D { { "title", "news" } }));
    EXPECT_FALSE(task.matchGroupCriteria(D { { "channelName", "One" } }));  // no channel name of its own
    EXPECT_TRUE(task.matchGroupCriteria(D { { "deviceName", "Box" } }));
}

// The whole text is compared while there are no related tasks, which also shows that their section
// is left out then. Once the list exists, only the start of its section is checked.
TEST(RecordingDescription, MasterAndRelated)
{
    auto task = std::make_shared<RSRecordTask>();
    task->title = "News";
    task->channelId = "5";
    RSRecordTaskInformation information;
    information.masterRecordTask = task;
    EXPECT_EQ(information.description(),
        "Master Task:deviceId:(null), channelId:5, title:News, startDate:(null), endDate:(null)");
    information.relatedRecordTasks.emplace({ task });
    EXPECT_NE(information.description().find("Related Tasks:A Task: deviceId:(null)"), std::string::npos);
}

// One slot with its tasks and the expected mark; the tasks are held by value, so rows can be
// written inline.
struct MarkCase {
    const char* name;
    std::vector<RSRecordTask> tasks;
    int mark;
};

class RecordingMarkTest : public testing::TestWithParam<MarkCase> { };

// Copies each task into a shared pointer, the form the function under test takes.
TEST_P(RecordingMarkTest, OneMarkForTheTasksOfASlot)
{
    const auto& c = GetParam();
    std::vector<std::shared_ptr<RSRecordTask>> tasks;
    for (auto& task : c.tasks)
        tasks.push_back(std::make_shared<RSRecordTask>(task));
    EXPECT_EQ(RSManager::calculateRecordingStatusFromTasks(&tasks), c.mark) << c.name;
}

// Enabled tasks decide before disabled ones: 1 for a single, 3 for a series, 5 when both kinds are
// enabled. Without an enabled task it is 4 if a series is among them, otherwise 2. So an enabled
// single next to a disabled series gives 1, and two disabled ones of different kinds give 4.
INSTANTIATE_TEST_SUITE_P(Table, RecordingMarkTest,
    testing::Values(MarkCase { "nothing", {}, 0 }, MarkCase { "enabled single", { makeTask("IDLE.READY") }, 1 },
        MarkCase { "recording counts as enabled", { makeTask("ACTIVE.RECORDING.FROMSTART.OK") }, 1 },
        MarkCase { "disabled single", { makeTask("IDLE.ATRISK") }, 2 },
        MarkCase { "enabled series", { makeTask("IDLE.READY", false, "9") }, 3 },
        MarkCase { "disabled series", { makeTask("IDLE.ATRISK", false, "9") }, 4 },
        MarkCase {
            "two enabled of different kinds", { makeTask("IDLE.READY"), makeTask("IDLE.READY", false, "9") }, 5 },
        MarkCase { "enabled single beats disabled series",
            { makeTask("IDLE.READY"), makeTask("IDLE.ATRISK", false, "9") }, 1 },
        MarkCase { "disabled series beats disabled single",
            { makeTask("IDLE.ATRISK"), makeTask("IDLE.ATRISK", false, "9") }, 4 }));

// A null list gives the same mark as an empty one.
TEST(RecordingMark, NullIsNone)
{
    EXPECT_EQ(RSManager::calculateRecordingStatusFromTasks(nullptr), 0);
}
