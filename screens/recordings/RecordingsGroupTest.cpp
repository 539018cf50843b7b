/*
 * Checks the values a RecordingsGroup derives from its recordings and the ordering laws its
 * comparators must obey. The helpers build tasks at offsets from a fixed time and wrap them in a
 * group that is given the same time as its current date, so no result depends on the real clock. A
 * parameterised suite covers the choice of the group date, one test covers rows, recorder and
 * reassignment, and the last runs each comparator over a shared set of groups with equal, empty
 * and absent keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scheduler/RSRecordTask.h"
#include "scheduler/RSRecordTasksGroup.h"
#include "screens/recordings/RecordingsGroup.h"

namespace {

const double kNow = 1767225600;  // 2026-01-01 00:00 UTC
const double kHour = 3600;

// `offset` is in seconds from kNow, negative for a start in the past; without one both start
// fields keep their defaults. The default device is what the recorder checks expect from a
// one-recording group.
std::shared_ptr<RSRecordTask> startingAt(
    std::optional<double> offset, const char* state = "IDLE.READY", const char* device = "Living room")
{
    auto t = std::make_shared<RSRecordTask>();
    t->taskStatus = state;
    t->deviceName = device;
    if (offset) {
        t->startDate = platform::Date { kNow + *offset };
        t->startTimeInterval = kNow + *offset;
    }
    return t;
}

// The group starts collapsed, and the tasks are taken in the order given, so callers list them in
// start order.
std::shared_ptr<RecordingsGroup> group(std::vector<std::shared_ptr<RSRecordTask>> tasks,
    std::optional<platform::Value::Dictionary> attributes = std::nullopt)
{
    auto g = std::make_shared<RSRecordTasksGroup>();
    g->groupAttributes = std::move(attributes);
    g->relatedRSRecordTasks = std::move(tasks);
    return RecordingsGroup::recordingsGroup(g, false, platform::Date { kNow });
}

// `expected` is an offset from kNow like `starts`, and empty when the group should have no date.
// `name` goes into the failure messages.
struct DateCase {
    const char* name;
    std::vector<std::optional<double>> starts;  // in start order
    std::optional<double> expected;
    int status;
};

class RecordingsGroupDate : public testing::TestWithParam<DateCase> { };

}  // namespace

TEST_P(RecordingsGroupDate, IsTheStartNearestToNow)
{
    const auto& c = GetParam();
    std::vector<std::shared_ptr<RSRecordTask>> tasks;
    // Only the first recording gets the active state. The expected status therefore also tells
    // which recording supplied the date: 2 for the first, 3 for a later one.
    for (size_t i = 0; i < c.starts.size(); ++i)
        tasks.push_back(startingAt(c.starts[i], i == 0 ? "ACTIVE.RECORDING.FROMSTART.OK" : "IDLE.READY"));
    auto g = group(tasks);
    // An ASSERT, not an EXPECT: it ends the test on a mismatch, before the date is dereferenced
    // below.
    ASSERT_EQ(g->groupDate().has_value(), c.expected.has_value()) << c.name;
    if (c.expected) {
        EXPECT_EQ(g->groupDate()->secondsSince1970, kNow + *c.expected) << c.name;
    }
    EXPECT_EQ(g->statusOfRecordingUsedForGroupDate(), c.status) << c.name;
}

// In the first case the distances are 7200 s and 10800 s, so the past start wins; in the second
// both are 3600 s and the first in the list stays. Test names come from the index because the case
// descriptions contain spaces and punctuation, which GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(Table, RecordingsGroupDate,
    testing::Values(DateCase { "started 2 h ago beats starting in 3 h", { -2 * kHour, 3 * kHour }, -2 * kHour, 2 },
        DateCase { "equally near: the earlier", { -kHour, kHour }, -kHour, 2 },
        DateCase { "a recording without a start is passed over", { std::nullopt, kHour }, kHour, 3 },
        DateCase { "no start at all: no date, no state", { std::nullopt }, std::nullopt, 0 }),
    [](const auto& info) { return std::to_string(info.index); });

TEST(RecordingsGroup, RowsAndRecorderFollowTheNumberOfRecordings)
{
    auto one = group({ startingAt(kHour) });
    EXPECT_EQ(one->rowsInUI(), 1);
    EXPECT_EQ(one->rowsShown(), 1);
    one->setGroupIsExpanded(true);
    EXPECT_EQ(one->rowsShown(), 1) << "one recording is one row, expanded or not";
    EXPECT_EQ(one->groupDevice(), "Living room");

    // Three recordings make a header and three rows when expanded. They come from two recorders
    // and there is no "deviceName" attribute, so the device text is empty.
    auto three = group({ startingAt(kHour), startingAt(2 * kHour), startingAt(3 * kHour, "IDLE.READY", "Attic") });
    EXPECT_EQ(three->rowsInUI(), 4);
    EXPECT_EQ(three->rowsShown(), 1);
    three->setGroupIsExpanded(true);
    EXPECT_EQ(three->rowsShown(), 4);
    EXPECT_EQ(three->groupDevice(), "");

    // The attribute takes precedence over the recorder of the tasks. These attributes hold neither
    // title nor channel name, so both texts fall back to the localised placeholder.
    auto named = group({ startingAt(kHour), startingAt(kHour) },
        platform::Value::Dictionary { { "deviceName", std::string("Network DVR") } });
    EXPECT_EQ(named->groupDevice(), "Network DVR");
    EXPECT_EQ(named->groupTitle(), "Untitled");
    EXPECT_EQ(named->groupChannel(), "Untitled");
    EXPECT_FALSE(named->hasTitle());

    // Reassigned, a group keeps whether it is expanded and takes the new recordings' values.
    named->setGroupIsExpanded(true);
    // One recording and no "deviceName" replace two recordings with one, so the row count must
    // drop from 3 to 1 and "Network DVR" must give way to the task's own recorder.
    auto replacement = std::make_shared<RSRecordTasksGroup>();
    replacement->groupAttributes = platform::Value::Dictionary { { "title", std::string("News") } };
    replacement->relatedRSRecordTasks = { startingAt(-kHour) };
    named->changeAssignedRSGroup(replacement, platform::Date { kNow });
    EXPECT_TRUE(named->groupIsExpanded());
    EXPECT_EQ(named->rowsInUI(), 1);
    EXPECT_EQ(named->groupTitle(), "News");
    EXPECT_EQ(named->groupDevice(), "Living room");
}

TEST(RecordingsGroup, EveryComparatorIsAStrictWeakOrdering)
{
    using Dict = platform::Value::Dictionary;
    // A null argument leaves the key out, while "" stores it with an empty value; the comparators
    // must treat the two alike.
    auto attrs = [](const char* title, const char* channel) {
        Dict d;
        if (title) d["title"] = std::string(title);
        if (channel) d["channelName"] = std::string(channel);
        return d;
    };
    // The checks at the end address these by index, so new groups belong at the end. Groups 0 and
    // 1 differ only in case, 3 and 4 have an empty and an absent title and no date, and 5 and 6
    // share title and date but differ in channel and device.
    std::vector<std::shared_ptr<RecordingsGroup>> groups {
        group({ startingAt(kHour) }, attrs("News", "One")),
        group({ startingAt(kHour) }, attrs("news", "one")),
        group({ startingAt(-kHour) }, attrs("Alpha", nullptr)),
        group({ startingAt(std::nullopt) }, attrs("", "Two")),
        group({ startingAt(std::nullopt) }, attrs(nullptr, "Two")),
        group({ startingAt(2 * kHour), startingAt(3 * kHour, "IDLE.READY", "Attic") }, attrs("Zulu", "")),
        group({ startingAt(2 * kHour, "IDLE.READY", "attic") }, attrs("Zulu", "Three")),
    };
    using Compare = std::weak_ordering (RecordingsGroup::*)(const RecordingsGroup&) const;
    const std::vector<std::pair<const char*, Compare>> comparators {
        { "title up", &RecordingsGroup::compareByTitleUp },
        { "title down", &RecordingsGroup::compareByTitleDown },
        { "channel up", &RecordingsGroup::compareByChannelUp },
        { "channel down", &RecordingsGroup::compareByChannelDown },
        { "device up", &RecordingsGroup::compareByDeviceUp },
        { "device down", &RecordingsGroup::compareByDeviceDown },
        { "date up", &RecordingsGroup::compareByDateUp },
        { "date down", &RecordingsGroup::compareByDateDown },
    };
    for (const auto& [name, compare] : comparators) {
        // Reduces the three-way result to the "less" predicate that std::stable_sort is given, so
        // the laws are tested on what the sort sees.
        auto less = [compare = compare](const auto& a, const auto& b) { return ((*a).*compare)(*b) < 0; };
        auto same = [&](const auto& a, const auto& b) { return !less(a, b) && !less(b, a); };
        for (auto& a : groups) {
            EXPECT_FALSE(less(a, a)) << name;
            for (auto& b : groups) {
                // Asymmetry: two groups can't each come before the other.
                EXPECT_FALSE(less(a, b) && less(b, a)) << name;
                EXPECT_EQ(((*a).*compare)(*b) == 0, same(a, b)) << name << ": equal means neither is less";
                for (auto& c : groups) {
                    if (less(a, b) && less(b, c)) {
                        EXPECT_TRUE(less(a, c)) << name;
                    }
                    // Equivalence has to be transitive as well. A comparator that called a missing
                    // key equal to everything would fail here: "News" and "Alpha" would both equal
                    // an untitled group but not each other.
                    if (same(a, b) && same(b, c)) {
                        EXPECT_TRUE(same(a, c)) << name;
                    }
                }
            }
        }
    }
    // The keys that are missing go last in both directions.
    EXPECT_TRUE(groups[0]->compareByTitleUp(*groups[3]) < 0);
    // Checked in both directions because a plain reversal of the ascending order would put the
    // untitled group first.
    EXPECT_TRUE(groups[0]->compareByTitleDown(*groups[3]) < 0);
    EXPECT_TRUE(groups[3]->compareByTitleUp(*groups[4]) == 0) << "an empty title and none are both untitled";
    EXPECT_TRUE(groups[2]->compareByDateDown(*groups[3]) < 0);
    EXPECT_TRUE(groups[6]->compareByChannelDown(*groups[5]) < 0) << "an empty channel name sorts last";
    EXPECT_TRUE(groups[0]->compareByTitleUp(*groups[1]) == 0) << "case-insensitive";
}
