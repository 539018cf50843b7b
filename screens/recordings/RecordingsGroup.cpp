/*
 * Derives from one scheduler group the texts, row count and date that its list section shows, and
 * compares two such sections for sorting. changeAssignedRSGroup computes the derived fields in one
 * pass, and the comparators read only those fields, never the tasks, so a comparison costs no
 * attribute lookups. The fields are a snapshot: when the tasks or attributes of the assigned group
 * change, it has to be assigned again. The title, channel and date comparators first settle
 * missing keys with missingLast and look at the values only when both sides have one.
 */
#include "screens/recordings/RecordingsGroup.h"

#include <cctype>
#include <cmath>

#include "scheduler/RSRecordTasksGroup.h"
#include "screens/recordings/RecordingsLocalized.h"

namespace {

std::weak_ordering compareNoCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: tolower is undefined for a negative char other than EOF, which bytes
        // above 127 can be. Folding is per byte and follows the C locale.
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    // With a common prefix the shorter name comes first, so "News" sorts before "newsroom".
    return a.size() <=> b.size();
}

// A group that lacks the key sorts after every group that has it, whichever the direction.
std::optional<std::weak_ordering> missingLast(bool mine, bool theirs)
{
    // An empty result means that both sides have the key and the caller must compare the values;
    // two groups without it are equivalent.
    if (mine == theirs) return mine ? std::nullopt : std::optional(std::weak_ordering::equivalent);
    return mine ? std::weak_ordering::less : std::weak_ordering::greater;
}

const std::string* attribute(const RSRecordTasksGroup& group, const char* key)
{
    if (!group.groupAttributes) return nullptr;
    auto found = group.groupAttributes->find(key);
    return found == group.groupAttributes->end() ? nullptr : found->second.string();
}

}  // namespace

std::shared_ptr<RecordingsGroup> RecordingsGroup::recordingsGroup(
    std::shared_ptr<RSRecordTasksGroup> group, bool isExpanded, platform::Date currentDate)
{
    auto made = std::make_shared<RecordingsGroup>();
    made->groupIsExpanded_ = isExpanded;
    made->changeAssignedRSGroup(std::move(group), currentDate);
    return made;
}

// `group` must not be null. The expanded flag is left alone, which lets a rebuilt list reuse this
// object without collapsing it.
void RecordingsGroup::changeAssignedRSGroup(std::shared_ptr<RSRecordTasksGroup> group, platform::Date currentDate)
{
    rsGroup_ = std::move(group);
    const auto& tasks = rsGroup_->relatedRSRecordTasks;
    const int count = int(tasks.size());
    // The extra row is the header: 3 recordings give 4 rows, 1 gives 1 and 0 gives 0. So a value
    // of 1 below proves that tasks.front() exists.
    rowsInUI_ = count > 1 ? count + 1 : count;

    const std::string* title = attribute(*rsGroup_, "title");
    groupTitle_ = title ? *title : recordingsLocalized("RS_SCHEDULE_NO_TITLE");
    // A title that is present but empty stays empty in groupTitle_, yet counts as missing for
    // sorting.
    hasTitle_ = title && !title->empty();
    const std::string* channel = attribute(*rsGroup_, "channelName");
    groupChannel_ = channel ? *channel : recordingsLocalized("RS_SCHEDULE_NO_TITLE");
    hasChannel_ = channel && !channel->empty();
    if (const std::string* device = attribute(*rsGroup_, "deviceName"))
        groupDevice_ = *device;
    else if (rowsInUI_ == 1)
        groupDevice_ = tasks.front()->deviceName.value_or("");
    else
        groupDevice_.clear();

    // Cleared first because a reused object still holds the date and state of its previous
    // recordings.
    groupDate_.reset();
    statusOfRecordingUsedForGroupDate_ = 0;
    // Starting at infinity lets the first dated recording win. Starts 2 h ago and in 3 h give 7200
    // and 10800, so the first is kept.
    double best = INFINITY;
    for (const auto& task : tasks) {
        if (!task->startDate) continue;
        const double distance = std::fabs(task->startDate->secondsSince1970 - currentDate.secondsSince1970);
        if (distance < best) {  // strictly nearer: of two equally near the earlier stays
            best = distance;
            groupDate_ = task->startDate;
            statusOfRecordingUsedForGroupDate_ = task->calculateTaskStatus();
        }
    }
}

std::weak_ordering RecordingsGroup::compareByTitleUp(const RecordingsGroup& other) const
{
    if (auto order = missingLast(hasTitle_, other.hasTitle_)) return *order;
    return compareNoCase(groupTitle_, other.groupTitle_);
}

std::weak_ordering RecordingsGroup::compareByTitleDown(const RecordingsGroup& other) const
{
    if (auto order = missingLast(hasTitle_, other.hasTitle_)) return *order;
    // Descending swaps the operands of the name comparison only; swapping them in missingLast too
    // would move untitled groups to the front.
    return compareNoCase(other.groupTitle_, groupTitle_);
}

std::weak_ordering RecordingsGroup::compareByChannelUp(const RecordingsGroup& other) const
{
    if (auto order = missingLast(hasChannel_, other.hasChannel_)) return *order;
    return compareNoCase(groupChannel_, other.groupChannel_);
}

std::weak_ordering RecordingsGroup::compareByChannelDown(const RecordingsGroup& other) const
{
    if (auto order = missingLast(hasChannel_, other.hasChannel_)) return *order;
    return compareNoCase(other.groupChannel_, groupChannel_);
}

std::weak_ordering RecordingsGroup::compareByDeviceUp(const RecordingsGroup& other) const
{
    // There is no missing-key step here: an empty device sorts first ascending and last
    // descending.
    return compareNoCase(groupDevice_, other.groupDevice_);
}

std::weak_ordering RecordingsGroup::compareByDeviceDown(const RecordingsGroup& other) const
{
    return compareNoCase(other.groupDevice_, groupDevice_);
}

std::weak_ordering RecordingsGroup::compareByDateUp(const RecordingsGroup& other) const
{
    if (auto order = missingLast(groupDate_.has_value(), other.groupDate_.has_value())) return *order;
    // Both dates exist at this point. std::weak_order is used because <=> on doubles yields a
    // partial ordering, which does not convert to the return type.
    return std::weak_order(groupDate_->secondsSince1970, other.groupDate_->secondsSince1970);
}

std::weak_ordering RecordingsGroup::compareByDateDown(const RecordingsGroup& other) const
{
    if (auto order = missingLast(groupDate_.has_value(), other.groupDate_.has_value())) return *order;
    return std::weak_order(other.groupDate_->secondsSince1970, groupDate_->secondsSince1970);
}
