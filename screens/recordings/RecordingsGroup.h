#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.h"

class RSRecordTasksGroup;

// One section of the recordings list: the recordings of one title on one channel (an
// RSRecordTasksGroup, its tasks kept in start order), whether it shows its child rows, and the
// keys it sorts by. A group of one recording is one row whether expanded or not; a group of n > 1
// recordings is one row collapsed and n + 1 rows (a header and one row per recording) expanded.
//
// The comparators are strict weak orderings for std::stable_sort, so groups whose keys are equal
// keep their order. Names compare case-insensitively. A group without a title (or without a
// channel name, for the channel orders) and a group without a date sort last in both directions.
// Main thread.
class RecordingsGroup {
public:
    // A group for `group`, assigned with changeAssignedRSGroup.
    static std::shared_ptr<RecordingsGroup> recordingsGroup(
        std::shared_ptr<RSRecordTasksGroup> group, bool isExpanded, platform::Date currentDate);

    // Takes `group` (its tasks are expected in start order) and derives the row count, the texts
    // and the group date: the start date nearest to `currentDate` (of two equally near, the
    // earlier), with the state of the recording it belongs to.
    void changeAssignedRSGroup(std::shared_ptr<RSRecordTasksGroup> group, platform::Date currentDate);

    std::weak_ordering compareByTitleUp(const RecordingsGroup& other) const;
    std::weak_ordering compareByTitleDown(const RecordingsGroup& other) const;
    std::weak_ordering compareByChannelUp(const RecordingsGroup& other) const;
    std::weak_ordering compareByChannelDown(const RecordingsGroup& other) const;
    std::weak_ordering compareByDeviceUp(const RecordingsGroup& other) const;
    std::weak_ordering compareByDeviceDown(const RecordingsGroup& other) const;
    std::weak_ordering compareByDateUp(const RecordingsGroup& other) const;
    std::weak_ordering compareByDateDown(const RecordingsGroup& other) const;

    const std::shared_ptr<RSRecordTasksGroup>& rsGroup() const { return rsGroup_; }
    bool groupIsExpanded() const { return groupIsExpanded_; }
    void setGroupIsExpanded(bool expanded) { groupIsExpanded_ = expanded; }
    // Rows of the expanded group: n for n of 0 or 1 recordings, n + 1 otherwise.
    int rowsInUI() const { return rowsInUI_; }
    // Rows the group occupies now.
    int rowsShown() const { return groupIsExpanded_ ? rowsInUI_ : 1; }
    // The "title" attribute, or the localised "RS_SCHEDULE_NO_TITLE" without one.
    const std::string& groupTitle() const { return groupTitle_; }
    // The "channelName" attribute, or the localised "RS_SCHEDULE_NO_TITLE" without one.
    const std::string& groupChannel() const { return groupChannel_; }
    // The "deviceName" attribute; without it the recorder of a one-recording group, else empty
    // (a group may hold the recordings of several recorders).
    const std::string& groupDevice() const { return groupDevice_; }
    const std::optional<platform::Date>& groupDate() const { return groupDate_; }
    // RSRecordTask::calculateTaskStatus of the recording that gave the group date; 0 without one.
    int statusOfRecordingUsedForGroupDate() const { return statusOfRecordingUsedForGroupDate_; }
    bool hasTitle() const { return hasTitle_; }
    bool hasChannel() const { return hasChannel_; }

private:
    std::shared_ptr<RSRecordTasksGroup> rsGroup_;
    bool groupIsExpanded_ = false;
    int rowsInUI_ = 0;
    std::string groupTitle_;
    std::string groupChannel_;
    std::string groupDevice_;
    std::optional<platform::Date> groupDate_;
    int statusOfRecordingUsedForGroupDate_ = 0;
    bool hasTitle_ = false;  // a "title" attribute that is not empty
    bool hasChannel_ = false;  // a "channelName" attribute that is not empty
};
