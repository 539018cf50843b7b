#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateFormat.h"
#include "platform/NotificationCenter.h"
#include "screens/recordings/RemoteScheduleRecordingsDelegate.h"

class RecordingsGroup;
class RecordingsListLogicDelegate;
class RSManager;
class RSRecordTask;
class RSTask;
struct RecordingsAlert;

// What the Recordings tab shows, without its views: the network recordings of the remote
// scheduler grouped by title and channel, in one of eight sort orders, groups expanded or
// collapsed, and the one delete or enable operation that may run at a time.
//
// The list follows the manager: each "rsManagerContentIsUpdated" rebuilds the groups (a group
// with the same title and channel as before keeps its expanded state; a new one starts
// collapsed). An operation hides the table and runs the indicator until the manager reports it
// with "rsTaskFinishedNotification" (the manager reports every operation it executed, also one that
// ends after it was stopped); a failure is reported as an alert. The table is shown only while no
// operation runs and there is a group to show; without a group the no-recordings message shows.
//
// The cells of the list call the RemoteScheduleRecordingsDelegate operations on it.
// Main thread.
class RecordingsListLogic : public RemoteScheduleRecordingsDelegate,
                            public std::enable_shared_from_this<RecordingsListLogic> {
public:
    // The sort orders; the header of a column sorts ascending, pressed again descending.
    enum OrderType : int32_t {
        kOrderNone = 0,
        kOrderTitleUp = 1,
        kOrderTitleDown = 2,
        kOrderChannelUp = 3,
        kOrderChannelDown = 4,
        kOrderDeviceUp = 5,
        kOrderDeviceDown = 6,
        kOrderDateUp = 7,
        kOrderDateDown = 8,
    };
    enum class Column { Title, Channel, Device, Date };
    // The look of a column's header button.
    struct HeaderLook {
        bool selected = false;
        std::string backgroundImage;  // normal state
        friend bool operator==(const HeaderLook&, const HeaderLook&) = default;
    };
    // One row of the table: the group, and the recording of the row (none for a group's header).
    struct Row {
        std::shared_ptr<RecordingsGroup> group;
        std::shared_ptr<RSRecordTask> task;
    };

    // A list over the manager's recordings (grouped at once, in the manager's order, until
    // viewDidLoad sorts them); observes the manager's content updates.
    static std::shared_ptr<RecordingsListLogic> recordingsListLogic(
        std::shared_ptr<RSManager> manager, std::weak_ptr<RecordingsListLogicDelegate> delegate);
    ~RecordingsListLogic() override;
    RecordingsListLogic(const RecordingsListLogic&) = delete;
    RecordingsListLogic& operator=(const RecordingsListLogic&) = delete;

    // The screen is loaded: sorted by title, ascending.
    void viewDidLoad();
    // The language changed: the cells' date and time formats are made again; the list redraws.
    void localizeResources();

    // --- Sorting.
    int32_t orderType() const { return orderType_; }
    void orderByTitle() { orderByColumn(kOrderTitleUp); }
    void orderByChannel() { orderByColumn(kOrderChannelUp); }
    void orderByDevice() { orderByColumn(kOrderDeviceUp); }
    void orderByDate() { orderByColumn(kOrderDateUp); }
    // `groups` stably sorted in the current order (unchanged for order 0).
    std::vector<std::shared_ptr<RecordingsGroup>> sortGroups(
        std::vector<std::shared_ptr<RecordingsGroup>> groups) const;
    // Title and date headers: "bg_sort_double", the channel and recorder headers "bg_sort"; the
    // header of the current order is selected with the "_selected" image.
    HeaderLook headerLook(Column column) const;

    // --- Expanding.
    // Expands every group, or, when that was the last thing done, collapses every group.
    void expandAllSchedules();
    bool allGroupsAreExpanded() const { return allGroupsAreExpanded_; }
    // The expand-all button shows the state it toggles.
    bool expandButtonSelected() const { return allGroupsAreExpanded_; }
    void requestExpandGroup(const std::shared_ptr<RecordingsGroup>& group) override;
    void requestShrinkGroup(const std::shared_ptr<RecordingsGroup>& group) override;

    // --- The table.
    // The groups in display order; nothing when there is none.
    const std::optional<std::vector<std::shared_ptr<RecordingsGroup>>>& allGroupsOfRecordings() const
    {
        return allGroupsOfRecordings_;
    }
    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    // Row 0 of a group of several recordings is its header; row r > 0 is its recording r - 1.
    Row rowAt(int section, int row) const;
    bool isTableHidden() const { return currentRSTask_ || numberOfSections() == 0; }
    bool isNoRecordingsMessageShown() const { return numberOfSections() == 0; }
    bool isActivityRunning() const { return currentRSTask_ != nullptr; }
    // The formats the cells write dates and times in: the locale's weekday, month and day, and
    // its short time.
    const platform::DateFormat& dateFormatterForCell() const { return *dateFormatterForCell_; }
    const platform::DateFormat& timeFormatterForCell() const { return *timeFormatterForCell_; }
    // Pins the locale and time zone of those formats (ICU names; empty: the process's own).
    void setDateLocale(std::string locale, std::string timeZone);

    // --- Operations: ignored while one runs, and when the manager cannot prepare one (not logged in).
    void requestDeleteOfSingleTask(
        const std::shared_ptr<RSRecordTask>& task, const std::shared_ptr<RecordingsGroup>& group) override;
    void requestEnableRecordingTask(
        const std::shared_ptr<RSRecordTask>& task, const std::shared_ptr<RecordingsGroup>& group) override;
    // The operation in flight, or nothing.
    const std::shared_ptr<RSTask>& currentRSTask() const { return currentRSTask_; }

    // The manager's content changed: the groups are built again.
    void remoteScheduleContentIsUpdated();

    // The alert for a finished operation: nothing for a success (status 200).
    static std::optional<RecordingsAlert> alertForFinishedTask(const RSTask& task);

private:
    RecordingsListLogic(std::shared_ptr<RSManager> manager, std::weak_ptr<RecordingsListLogicDelegate> delegate);
    void observe();
    void makeFormatters();
    std::optional<std::vector<std::shared_ptr<RecordingsGroup>>> createRecordingsGroups() const;
    void orderByColumn(OrderType ascending);
    void startOperation(std::shared_ptr<RSTask> task);
    void remoteScheduleTaskFinished(const platform::Notification& notification);
    void changed();

    std::shared_ptr<RSManager> rsManager_;
    std::weak_ptr<RecordingsListLogicDelegate> delegate_;
    std::shared_ptr<RSTask> currentRSTask_;
    std::optional<std::vector<std::shared_ptr<RecordingsGroup>>> allGroupsOfRecordings_;
    int32_t orderType_ = kOrderNone;
    bool allGroupsAreExpanded_ = false;
    std::string dateLocale_;
    std::string dateTimeZone_;
    std::optional<platform::DateFormat> dateFormatterForCell_;
    std::optional<platform::DateFormat> timeFormatterForCell_;
    platform::ObserverToken contentToken_;
    platform::ObserverToken taskFinishedToken_;  // only while an operation runs
};
