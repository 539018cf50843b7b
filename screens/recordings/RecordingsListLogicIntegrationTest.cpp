/*
 * Drives the recordings list logic through the fixture's manager against a fake recorder service,
 * with a recorder object in place of the screen. A test fills the fake, logs in and then makes the
 * list. Groups are named by letters, so a whole sort order is compared as one string such as
 * BFGDAEC. Operations begin with a press and end when the list stops showing activity; the checks
 * then look at the list's own answers, what the screen was told, and the requests the service
 * received.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "scheduler/RSManagerTestSupport.h"
#include "screens/recordings/RecordingsAlert.h"
#include "screens/recordings/RecordingsGroup.h"
#include "screens/recordings/RecordingsListLogic.h"
#include "screens/recordings/RecordingsListLogicDelegate.h"

using nlohmann::json;

namespace {

const char* const kBox = "10.0.0.5:8080";  // "Living room"
const char* const kNetwork = "Network DVR";

// A null start leaves taskStartDateTime out, which is how a recording without a date is made; the
// pointer must not reach the json string conversion. Tasks and assets spell their keys
// differently: deviceId and a flat channel here, deviceID and a nested channel in asset().
json task(const std::string& id, int channel, const char* device, const char* title, const char* start,
    const char* state = "IDLE.READY")
{
    json t { { "id", id }, { "recordScheduleID", "S" + id }, { "deviceId", device }, { "taskChannelId", channel },
        { "taskDuration", 1800000 }, { "title", title }, { "state", state },
        { "additionalStatusInfo", "SINGLE_PROGRAM" } };
    if (start) t["taskStartDateTime"] = start;
    return t;
}

json asset(const std::string& id, int channel, const char* device, const char* title, const char* start)
{
    // The double braces around id make scheduledChannelId an object; with a single pair the
    // library would build a two-element array.
    return json { { "id", id }, { "deviceID", device }, { "scheduledChannelId", { { "id", channel } } },
        { "startTime", start }, { "recordedDuration", 1800000 }, { "title", title }, { "writeStatus", "DONE_FULL" },
        { "resource", { { "url", "http://127.0.0.1:9/rec/" + id + ".m3u8" } } } };
}

// What the screen would show after each change it is told of.
struct Shown {
    bool tableHidden = false;
    bool messageShown = false;
    bool activity = false;
    int sections = 0;
};

// Copies the list's answers inside the callback, because a later read gives just the final state
// and would miss a table unhidden for a moment during a delete.
class ScreenRecorder : public RecordingsListLogicDelegate {
public:
    void recordingsListChanged(RecordingsListLogic& list) override
    {
        shown.push_back({ list.isTableHidden(), list.isNoRecordingsMessageShown(), list.isActivityRunning(),
            list.numberOfSections() });
    }
    void recordingsListShowAlert(RecordingsListLogic&, const RecordingsAlert& alert) override
    {
        alerts.push_back(alert);
    }
    std::vector<Shown> shown;
    std::vector<RecordingsAlert> alerts;
};

// The recordings of the tests, one letter per group (title, channel, recorder, start):
//   A "news"  One  Living room  in 2 h          B "Alpha" Two  Network DVR  a day ago (recorded)
//   C ""      One  Living room  in 1 h          D "News"  Two  both recorders, in 3 h and in 27 h
//   E "Zulu"  (a channel the service does not list)  Network DVR  in 5 h
//   F "alpha" One  Living room  a day ago (recorded, at the same time as B)
//   G "Movie" Two  Network DVR  no start (disabled)
// The manager's grouping gives them in the order B F E G D C A.
class RecordingsList : public RSManagerFixture {
protected:
    // Call before loginAndLoad, so that the first load finds them. Each id begins with its group's
    // letter, which letters() and group() rely on: d1 and d2 share title and channel and form
    // group D.
    void addTheRecordings()
    {
        fake.addRecordTask(task("a", 101, kBox, "news", "2026-01-01T02:00:00Z"));
        fake.addRecordTask(task("c", 101, kBox, "", "2026-01-01T01:00:00Z"));
        fake.addRecordTask(task("d1", 102, kBox, "News", "2026-01-01T03:00:00Z"));
        fake.addRecordTask(task("d2", 102, kNetwork, "News", "2026-01-02T03:00:00Z"));
        fake.addRecordTask(task("g", 102, kNetwork, "Movie", nullptr, "IDLE.ATRISK"));
        fake.addRecordTask(task("e", 999, kNetwork, "Zulu", "2026-01-01T05:00:00Z"));
        fake.addRecordedAsset(asset("f", 101, kBox, "alpha", "2025-12-31T00:00:00Z"));
        fake.addRecordedAsset(asset("b", 102, kNetwork, "Alpha", "2025-12-31T00:00:00Z"));
    }

    // viewDidLoad sorts by title, so a test that wants the manager's own order makes the list
    // itself and looks before that call.
    void makeList()
    {
        list = RecordingsListLogic::recordingsListLogic(manager, screen);
        list->viewDidLoad();
    }

    // The letter of each group in display order (its first task id's first letter, in capitals).
    std::string letters() const
    {
        std::string out;
        // A null list of groups gives an empty string. front() needs each group to hold a
        // recording with a non-empty id.
        if (auto& groups = list->allGroupsOfRecordings())
            for (auto& g : *groups)
                out += char(std::toupper(
                    static_cast<unsigned char>(g->rsGroup()->relatedRSRecordTasks.front()->taskId.front())));
        return out;
    }

    std::shared_ptr<RecordingsGroup> group(char letter) const
    {
        if (auto& groups = list->allGroupsOfRecordings())
            for (auto& g : *groups)
                if (g->rsGroup()->relatedRSRecordTasks.front()->taskId.front() == letter) return g;
        return nullptr;
    }

    // Searches by full id through all recordings, so d2 is found although group() knows D by d1
    // alone. The shared pointer keeps the recording alive after the list drops it.
    std::shared_ptr<RSRecordTask> recording(const std::string& id) const
    {
        if (auto& groups = list->allGroupsOfRecordings())
            for (auto& g : *groups)
                for (auto& t : g->rsGroup()->relatedRSRecordTasks)
                    if (t->taskId == id) return t;
        return nullptr;
    }

    // True at once when nothing is running, so a test that must see an operation checks
    // isActivityRunning or currentRSTask first.
    bool operationDone()
    {
        return settle([&] { return !list->isActivityRunning(); }, 30);
    }

    // Declared before list and therefore destroyed after it.
    std::shared_ptr<ScreenRecorder> screen = std::make_shared<ScreenRecorder>();
    std::shared_ptr<RecordingsListLogic> list;
};

// One press of title gives descending (2), because the screen already starts with title ascending;
// one press of channel gives ascending (3), a second one descending (4).
struct OrderCase {
    const char* name;
    std::vector<const char*> presses;  // header presses from the screen's first order (title, ascending)
    int32_t order;
    const char* letters;
};

class RecordingsListOrder : public RecordingsList, public testing::WithParamInterface<OrderCase> { };

}  // namespace

// Checks the order number first and the letters after a rebuild. The rebuild matters for ties: the
// manager's order B F E G D C A gives F C A for channel One, whereas sorting on from the title
// order B F G D A E C would leave F A C.
TEST_P(RecordingsListOrder, SortsGroupsStablyWithMissingKeysLast)
{
    const auto& c = GetParam();
    addTheRecordings();
    loginAndLoad();
    makeList();
    for (const char* press : c.presses) {
        // Made a std::string because == on two char pointers compares addresses.
        const std::string column = press;
        if (column == "title") list->orderByTitle();
        if (column == "channel") list->orderByChannel();
        if (column == "device") list->orderByDevice();
        if (column == "date") list->orderByDate();
    }
    EXPECT_EQ(list->orderType(), c.order) << c.name;
    // Built again from the manager's order, so ties show in the grouping's order.
    list->remoteScheduleContentIsUpdated();
    EXPECT_EQ(letters(), c.letters) << c.name;
}

// Descending is not ascending reversed: ties keep their order and missing titles, channels and
// dates stay last, so title goes from BF G DA E C to E DA G BF C. Device differs: D's empty name
// sorts like an ordinary value, first going up and last going down. Test names use the order
// number, as gtest wants unique names without spaces.
INSTANTIATE_TEST_SUITE_P(Table, RecordingsListOrder,
    testing::Values(
        OrderCase { "title up: case-insensitive, Alpha = alpha and news = News tie, no title last", {}, 1, "BFGDAEC" },
        OrderCase { "title down: the untitled group still last", { "title" }, 2, "EDAGBFC" },
        OrderCase { "channel up: One, Two, then the group without a channel name", { "channel" }, 3, "FCABGDE" },
        OrderCase {
            "channel down: the group without a channel name still last", { "channel", "channel" }, 4, "BGDFCAE" },
        OrderCase { "device up: the two-recorder group has no device and comes first", { "device" }, 5, "DFCABEG" },
        OrderCase { "device down", { "device", "device" }, 6, "BEGFCAD" },
        OrderCase { "date up: B and F recorded at the same time tie; G without a date last", { "date" }, 7, "BFCADEG" },
        OrderCase { "date down: G without a date still last", { "date", "date" }, 8, "EDACBFG" }),
    [](const auto& info) { return "order" + std::to_string(info.param.order); });

// A press on the column in use flips its direction, and a press on another column starts that one
// ascending, whatever direction it had before. Title goes 1, 2, 1, 2, then channel gives 3 and
// title 1 again.
TEST_F(RecordingsList, HeaderPressesToggleTheirColumnAndShowTheSelectedHeader)
{
    addTheRecordings();
    loginAndLoad();
    list = RecordingsListLogic::recordingsListLogic(manager, screen);
    EXPECT_EQ(list->orderType(), RecordingsListLogic::kOrderNone);
    EXPECT_EQ(letters(), "BFEGDCA") << "before the screen loads, the manager's order";
    list->viewDidLoad();
    EXPECT_EQ(list->orderType(), RecordingsListLogic::kOrderTitleUp);
    EXPECT_EQ(letters(), "BFGDAEC") << "the screen never shows one order under the header of another";

    std::vector<int32_t> orders;
    for (int i = 0; i < 3; ++i) {
        list->orderByTitle();
        orders.push_back(list->orderType());
    }
    EXPECT_EQ(orders, (std::vector<int32_t> { 2, 1, 2 }));
    list->orderByChannel();
    EXPECT_EQ(list->orderType(), 3);
    list->orderByTitle();
    EXPECT_EQ(list->orderType(), 1) << "another column's order sorts the title ascending first";

    using Look = RecordingsListLogic::HeaderLook;
    using Column = RecordingsListLogic::Column;
    // Two presses leave device descending (6). Title and date use the double pictures, channel and
    // device the plain ones, selected or not.
    list->orderByDevice();
    list->orderByDevice();
    EXPECT_EQ(list->headerLook(Column::Title), (Look { false, "bg_sort_double" }));
    EXPECT_EQ(list->headerLook(Column::Channel), (Look { false, "bg_sort" }));
    EXPECT_EQ(list->headerLook(Column::Device), (Look { true, "bg_sort_selected" }));
    EXPECT_EQ(list->headerLook(Column::Date), (Look { false, "bg_sort_double" }));
    list->orderByDate();
    EXPECT_EQ(list->headerLook(Column::Date), (Look { true, "bg_sort_double_selected" }));
    EXPECT_EQ(list->headerLook(Column::Device), (Look { false, "bg_sort" }));
}

TEST_F(RecordingsList, GroupsByTitleAndChannelWithTheirRowsAndDates)
{
    addTheRecordings();
    loginAndLoad();
    makeList();
    ASSERT_EQ(list->numberOfSections(), 7);
    EXPECT_FALSE(list->isTableHidden());
    EXPECT_FALSE(list->isNoRecordingsMessageShown());

    auto d = group('d');
    ASSERT_TRUE(d);
    EXPECT_EQ(d->rsGroup()->relatedRSRecordTasks.size(), 2u) << "one title on one channel, two recorders";
    EXPECT_EQ(d->groupDevice(), "") << "no single recorder to name";
    EXPECT_EQ(d->groupTitle(), "News");
    EXPECT_EQ(d->groupChannel(), "Two");
    EXPECT_EQ(d->rsGroup()->relatedRSRecordTasks.front()->taskId, "d1") << "kept in start order";
    ASSERT_TRUE(d->groupDate());
    // D's starts are 3 h and 27 h from now, so d1 is used: 1767225600 + 10800 = 1767236400.
    EXPECT_EQ(d->groupDate()->secondsSince1970, 1767225600.0 + 3 * 3600) << "the start nearest to now";
    EXPECT_EQ(d->statusOfRecordingUsedForGroupDate(), 3);
    EXPECT_EQ(group('a')->groupDevice(), "Living room");
    // The placeholder is not the sort key: in the channel-down case E still comes last, although
    // the text Untitled would come before Two in descending order.
    EXPECT_EQ(group('e')->groupChannel(), "Untitled") << "the service does not know the channel";
    EXPECT_EQ(group('c')->groupTitle(), "") << "an empty title is a title attribute, shown as untitled by the cell";
    EXPECT_FALSE(group('c')->hasTitle());
    EXPECT_FALSE(group('g')->groupDate());

    // Rows: a group of one recording is its own row, expanded or not; two recordings are one row
    // collapsed and a header with two rows expanded.
    const int dSection = [&] {
        for (int s = 0; s < list->numberOfSections(); ++s)
            if ((*list->allGroupsOfRecordings())[size_t(s)] == d) return s;
        return -1;
    }();
    // Stops on -1, which converted to size_t would index far outside the groups below.
    ASSERT_GE(dSection, 0);
    const int aSection = dSection + 1;  // "news" sorts right after "News"
    ASSERT_EQ((*list->allGroupsOfRecordings())[size_t(aSection)], group('a'));
    EXPECT_EQ(list->numberOfRowsInSection(dSection), 1);
    EXPECT_FALSE(list->rowAt(dSection, 0).task) << "a collapsed group shows its header";
    list->requestExpandGroup(d);
    // The header plus d1 and d2. Row n of an expanded group is its recording n - 1, so row 2 is
    // d2.
    EXPECT_EQ(list->numberOfRowsInSection(dSection), 3);
    EXPECT_FALSE(list->rowAt(dSection, 0).task);
    EXPECT_EQ(list->rowAt(dSection, 1).task->taskId, "d1");
    EXPECT_EQ(list->rowAt(dSection, 2).task->taskId, "d2");
    EXPECT_FALSE(list->rowAt(dSection, 3).group) << "past the group's rows";
    list->requestShrinkGroup(d);
    EXPECT_EQ(list->numberOfRowsInSection(dSection), 1);

    EXPECT_EQ(list->numberOfRowsInSection(aSection), 1);
    EXPECT_EQ(list->rowAt(aSection, 0).task->taskId, "a");
    list->requestExpandGroup(group('a'));
    EXPECT_EQ(list->numberOfRowsInSection(aSection), 1);
    EXPECT_EQ(list->rowAt(aSection, 0).task->taskId, "a");
}

// A group's own expanded flag and the expand-all state can differ: after the update Q is collapsed
// while the others stay open, and the next expand-all press closes all eight groups instead of
// opening Q.
TEST_F(RecordingsList, ExpandStatesSurviveAContentUpdateAndNewGroupsStartCollapsed)
{
    addTheRecordings();
    loginAndLoad();
    makeList();
    list->expandAllSchedules();
    EXPECT_TRUE(list->allGroupsAreExpanded());
    EXPECT_TRUE(list->expandButtonSelected());
    for (auto& g : *list->allGroupsOfRecordings())
        EXPECT_TRUE(g->groupIsExpanded());
    list->orderByDate();
    EXPECT_TRUE(list->expandButtonSelected()) << "a sort change leaves the button showing what it toggles";

    fake.addRecordTask(task("q", 101, kBox, "Quiz", "2026-01-01T06:00:00Z"));
    // Read before the refresh, so that the wait below needs a new update and is not satisfied by
    // those from the login.
    const auto updates = count(RSManager::kContentIsUpdatedNotification);
    manager->refreshScheduledRecordings(nullptr);
    ASSERT_TRUE(settle([&] { return count(RSManager::kContentIsUpdatedNotification) > updates; }, 0));
    ASSERT_EQ(list->numberOfSections(), 8);
    EXPECT_TRUE(group('d')->groupIsExpanded()) << "same title and channel: the same group";
    EXPECT_FALSE(group('q')->groupIsExpanded()) << "new groups start collapsed, whatever expand-all says";
    EXPECT_EQ(letters(), "BFCADEQG") << "rebuilt in the chosen order";

    list->expandAllSchedules();
    EXPECT_FALSE(list->allGroupsAreExpanded());
    for (auto& g : *list->allGroupsOfRecordings())
        EXPECT_FALSE(g->groupIsExpanded());
    EXPECT_FALSE(list->expandButtonSelected());
}

// Follows a delete from press to report. The press hides the table at once, the content update
// rebuilds the list without B while the table is still hidden, and the report brings the table
// back. The loop over the recorded changes leaves out the first and the last entry, and compares i
// + 1 with the size so that an empty vector does not wrap around.
TEST_F(RecordingsList, ADeleteHidesTheTableUntilItIsReportedAndASecondPressDoesNothing)
{
    addTheRecordings();
    loginAndLoad();
    makeList();
    list->requestDeleteOfSingleTask(recording("b"), group('b'));
    ASSERT_TRUE(list->currentRSTask());
    EXPECT_TRUE(list->isTableHidden());
    EXPECT_TRUE(list->isActivityRunning());
    // Kept to compare by identity. The two presses that follow must neither replace the running
    // task nor be queued for later, which the zero request counts confirm.
    auto first = list->currentRSTask();
    list->requestEnableRecordingTask(recording("g"), group('g'));
    list->requestDeleteOfSingleTask(recording("a"), group('a'));
    EXPECT_EQ(list->currentRSTask(), first) << "one operation at a time";

    ASSERT_TRUE(operationDone());
    EXPECT_EQ(fake.requestCount("ContentManager/DeleteRecordedAsset"), 1u);
    EXPECT_EQ(fake.requestCount("ScheduleManager/EnableRecordTask"), 0u);
    EXPECT_EQ(fake.requestCount("ScheduleManager/DeleteRecordTask"), 0u);
    EXPECT_TRUE(screen->alerts.empty());
    EXPECT_FALSE(list->isTableHidden());
    EXPECT_FALSE(recording("b")) << "the update before the report rebuilt the list";
    EXPECT_EQ(letters(), "FGDAEC");
    // While it ran, every change the screen was told of kept the table hidden.
    for (size_t i = 1; i + 1 < screen->shown.size(); ++i)
        EXPECT_TRUE(screen->shown[i].tableHidden) << i;

    // The next operation may start; enabling a disabled task makes it waiting again.
    list->requestEnableRecordingTask(recording("g"), group('g'));
    ASSERT_TRUE(operationDone());
    EXPECT_TRUE(screen->alerts.empty());
    // Asked of the manager and not of the list, to see that the new state reached the shared data.
    // Its tasks are keyed by channel id as text, and G is on 102.
    bool pending = false;
    for (auto& t : manager->listOfRecordTasks().at("102"))
        pending |= t->taskId == "g" && t->isTaskPending();
    EXPECT_TRUE(pending);
}

struct FailureCase {
    const char* name;
    const char* id;  // the recording
    bool enable;
    const char* path;  // the service call that fails; none: the port is closed
    const char* message;
};

class RecordingsListFailure : public RecordingsList, public testing::WithParamInterface<FailureCase> { };

// For the table a failure has to end like a success: activity off, table back, no current task.
// The recording stays in the list and exactly one alert is shown. The null group shows that an
// operation needs just the recording.
TEST_P(RecordingsListFailure, AFailureIsReportedAsAnAlertAndTheTableComesBack)
{
    const auto& c = GetParam();
    addTheRecordings();
    loginAndLoad();
    makeList();
    // The fault is set, and the port closed, after loginAndLoad, because the login and the first
    // load need a working service.
    if (c.path) fake.injectFault(c.path, { 500, "" });
    auto target = recording(c.id);
    ASSERT_TRUE(target);
    if (!c.path) fake.closePort();
    if (c.enable)
        list->requestEnableRecordingTask(target, nullptr);
    else
        list->requestDeleteOfSingleTask(target, nullptr);
    ASSERT_TRUE(list->isActivityRunning());
    ASSERT_TRUE(operationDone()) << c.name;
    ASSERT_EQ(screen->alerts.size(), 1u) << c.name;
    EXPECT_EQ(screen->alerts[0], (RecordingsAlert { "Recordings", c.message, "OK" })) << c.name;
    EXPECT_FALSE(list->isTableHidden()) << c.name;
    EXPECT_FALSE(list->currentRSTask()) << c.name;
    EXPECT_TRUE(recording(c.id)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, RecordingsListFailure,
    testing::Values(FailureCase { "delete of a recorded asset", "b", false, "ContentManager/DeleteRecordedAsset",
                        "The recording could not be deleted. Please try again later." },
        FailureCase { "delete of a record task", "a", false, "ScheduleManager/DeleteRecordTask",
            "The recording could not be deleted. Please try again later." },
        FailureCase { "enable", "g", true, "ScheduleManager/EnableRecordTask",
            "The recording could not be enabled. Please try again later." },
        FailureCase { "enable without a connection", "g", true, nullptr,
            "The recording could not be enabled. Please try again later." }),
    [](const auto& info) { return std::to_string(info.index); });

// B is the only recording, so the update empties the list while the delete is still running. The
// report then has to work out the hidden flag from what is left; setting it back to false would
// show an empty table.
TEST_F(RecordingsList, DeletingTheLastRecordingLeavesTheMessageAndNoEmptyTable)
{
    fake.addRecordedAsset(asset("b", 102, kNetwork, "Alpha", "2025-12-31T00:00:00Z"));
    loginAndLoad();
    makeList();
    ASSERT_EQ(list->numberOfSections(), 1);
    list->requestDeleteOfSingleTask(recording("b"), group('b'));
    ASSERT_TRUE(operationDone());
    EXPECT_TRUE(screen->alerts.empty());
    EXPECT_EQ(list->numberOfSections(), 0);
    EXPECT_TRUE(list->isNoRecordingsMessageShown());
    EXPECT_TRUE(list->isTableHidden()) << "the report of the operation does not unhide an empty table";
    ASSERT_FALSE(screen->shown.empty());
    EXPECT_TRUE(screen->shown.back().tableHidden);
    EXPECT_TRUE(screen->shown.back().messageShown);
    EXPECT_FALSE(screen->shown.back().activity);
}

// The delay keeps the delete unanswered when stop() is called. If the end of the operation were
// lost with the stop, the list would keep its current task, leave the table hidden and ignore
// later presses.
TEST_F(RecordingsList, AnOperationThatOutlivesAStopOfTheSchedulerStillEnds)
{
    addTheRecordings();
    loginAndLoad();
    makeList();
    fake.setDelay("ContentManager/DeleteRecordedAsset", 0.2);
    list->requestDeleteOfSingleTask(recording("b"), group('b'));
    ASSERT_TRUE(list->isActivityRunning());
    manager->stop();  // a logout while the recorder is still answering
    ASSERT_TRUE(operationDone());
    EXPECT_FALSE(list->isTableHidden()) << "the table is not hidden for good";
    EXPECT_FALSE(list->currentRSTask());
    EXPECT_TRUE(screen->alerts.empty()) << "the recorder carried it out";

    // Stopped: a press prepares nothing and changes nothing.
    const size_t changes = screen->shown.size();
    // No change may be announced here: a screen that hid its table for an operation that never
    // starts would get no report to show it again.
    list->requestDeleteOfSingleTask(recording("a"), group('a'));
    EXPECT_FALSE(list->isActivityRunning());
    EXPECT_EQ(screen->shown.size(), changes);
    ASSERT_TRUE(settle({}, 1));
    EXPECT_EQ(fake.requestCount("ScheduleManager/DeleteRecordTask"), 0u);
}

// The foreign notification has the same name and the same sender as the list's own, so only the
// task under kTaskKey tells them apart. The enable is delayed so that the foreign one arrives
// while the list is still waiting.
TEST_F(RecordingsList, AnotherScreensOperationIsNotThisListsReport)
{
    addTheRecordings();
    loginAndLoad();
    makeList();
    fake.setDelay("ScheduleManager/EnableRecordTask", 0.2);
    list->requestEnableRecordingTask(recording("g"), group('g'));
    ASSERT_TRUE(list->isActivityRunning());
    platform::Value::Dictionary info;
    info[RSManager::kTaskKey] = platform::ObjectRef(std::make_shared<RSTask>());
    platform::NotificationCenter::defaultCenter().post(
        RSManager::kTaskFinishedNotification, manager.get(), platform::Value(std::move(info)));
    EXPECT_TRUE(list->isActivityRunning()) << "the programme detail's operation";
    ASSERT_TRUE(operationDone());
    EXPECT_TRUE(screen->alerts.empty());
}
