/*
 * Keeps the recordings list in step with the scheduler manager and turns user requests into
 * manager operations. A content notification rebuilds the groups, reusing earlier objects so that
 * their expanded state survives, sorts them in the current order and tells the delegate to redraw.
 * The table queries read the resulting vector directly, so section and row numbers hold only until
 * the next rebuild or sort. An operation passes through startOperation, which marks it as running
 * and then executes it, and ends in remoteScheduleTaskFinished, which clears the mark and raises
 * an alert on failure.
 */
#include "screens/recordings/RecordingsListLogic.h"

#include <algorithm>
#include <set>

#include "platform/Clock.h"
#include "scheduler/RSManager.h"
#include "screens/recordings/RecordingsAlert.h"
#include "screens/recordings/RecordingsGroup.h"
#include "screens/recordings/RecordingsListLogicDelegate.h"
#include "screens/recordings/RecordingsLocalized.h"

std::shared_ptr<RecordingsListLogic> RecordingsListLogic::recordingsListLogic(
    std::shared_ptr<RSManager> manager, std::weak_ptr<RecordingsListLogicDelegate> delegate)
{
    // Uses new because the constructor is private and std::make_shared could not call it.
    // observe() has to wait until the shared_ptr owns the object, since weak_from_this() is empty
    // inside the constructor.
    std::shared_ptr<RecordingsListLogic> list(new RecordingsListLogic(std::move(manager), std::move(delegate)));
    list->allGroupsOfRecordings_ = list->createRecordingsGroups();
    list->observe();
    return list;
}

RecordingsListLogic::RecordingsListLogic(
    std::shared_ptr<RSManager> manager, std::weak_ptr<RecordingsListLogicDelegate> delegate)
    : rsManager_(std::move(manager))
    , delegate_(std::move(delegate))
{
    // The formatter getters dereference their optionals unchecked, so both must be filled from
    // construction on.
    makeFormatters();
}

RecordingsListLogic::~RecordingsListLogic() = default;

void RecordingsListLogic::observe()
{
    // Without a manager there is nothing to follow: the list stays empty and requests for
    // operations are ignored.
    if (!rsManager_) return;
    // Captured weakly so that the registration does not keep the list alive; a notification that
    // finds it gone does nothing.
    std::weak_ptr<RecordingsListLogic> weak = weak_from_this();
    contentToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        RSManager::kContentIsUpdatedNotification, rsManager_.get(), [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->remoteScheduleContentIsUpdated();
        });
}

void RecordingsListLogic::makeFormatters()
{
    dateFormatterForCell_ = platform::DateFormat::withTemplate("EEEEMMMMd", dateLocale_, dateTimeZone_);
    timeFormatterForCell_ = platform::DateFormat::shortTime(dateLocale_, dateTimeZone_);
}

// The delegate is not told here, so cells already drawn keep their old formats until the next
// redraw.
void RecordingsListLogic::setDateLocale(std::string locale, std::string timeZone)
{
    dateLocale_ = std::move(locale);
    dateTimeZone_ = std::move(timeZone);
    makeFormatters();
}

void RecordingsListLogic::viewDidLoad()
{
    orderType_ = kOrderTitleUp;
    // Sorted now, so that the list never shows one order under the header of another.
    if (allGroupsOfRecordings_) allGroupsOfRecordings_ = sortGroups(std::move(*allGroupsOfRecordings_));
    changed();
}

void RecordingsListLogic::localizeResources()
{
    makeFormatters();
    changed();
}

void RecordingsListLogic::changed()
{
    if (auto delegate = delegate_.lock()) delegate->recordingsListChanged(*this);
}

// ---------------------------------------------------------------------------------------------
// Groups

std::optional<std::vector<std::shared_ptr<RecordingsGroup>>> RecordingsListLogic::createRecordingsGroups() const
{
    if (!rsManager_) return std::nullopt;
    // Read once, so that all groups pick their nearest recording against the same moment.
    const platform::Date reference { platform::Clock::current().now() };
    const platform::Value::Dictionary filter { { "channelName", std::string() }, { "title", std::string() } };
    auto grouped = rsManager_->groupRecordingsWithFilter(filter);
    if (!grouped) return std::nullopt;

    std::vector<std::shared_ptr<RecordingsGroup>> groups;
    std::set<const RecordingsGroup*> taken;  // an earlier group is reassigned at most once
    for (auto& rsGroup : *grouped) {
        // Start order is needed twice: changeAssignedRSGroup resolves equally near starts in
        // favour of the first, and rowAt maps rows to recordings by position.
        std::stable_sort(rsGroup->relatedRSRecordTasks.begin(), rsGroup->relatedRSRecordTasks.end(),
            [](const auto& a, const auto& b) { return a->compareByDateUp(*b) < 0; });
        std::shared_ptr<RecordingsGroup> group;
        if (allGroupsOfRecordings_) {
            for (auto& earlier : *allGroupsOfRecordings_) {
                if (taken.count(earlier.get())) continue;
                // The whole attribute dictionaries must be equal, not just title and channel. If
                // another attribute differs, the group counts as new and starts collapsed.
                if (earlier->rsGroup()->groupAttributes == rsGroup->groupAttributes) {
                    group = earlier;
                    break;
                }
            }
        }
        if (group) {
            taken.insert(group.get());
            // Changes the existing object in place, although this method is const: whoever holds a
            // pointer to the group sees the new recordings.
            group->changeAssignedRSGroup(rsGroup, reference);  // keeps its expanded state
        } else {
            group = RecordingsGroup::recordingsGroup(rsGroup, false, reference);
        }
        groups.push_back(std::move(group));
    }
    // No groups is reported as nullopt, the same as no manager or no result, so an engaged list
    // from here has at least one group.
    if (groups.empty()) return std::nullopt;
    return sortGroups(std::move(groups));
}

void RecordingsListLogic::remoteScheduleContentIsUpdated()
{
    // The old list must still be in place while the new one is built, because that is where
    // expanded groups are looked up. After an update without groups there is nothing to match, so
    // groups that return later start collapsed.
    allGroupsOfRecordings_ = createRecordingsGroups();
    changed();
}

int RecordingsListLogic::numberOfSections() const
{
    return allGroupsOfRecordings_ ? int(allGroupsOfRecordings_->size()) : 0;
}

int RecordingsListLogic::numberOfRowsInSection(int section) const
{
    // An index outside the list gives 0 rows, which also makes rowAt return an empty Row for it.
    if (section < 0 || section >= numberOfSections()) return 0;
    return (*allGroupsOfRecordings_)[size_t(section)]->rowsShown();
}

RecordingsListLogic::Row RecordingsListLogic::rowAt(int section, int row) const
{
    if (row < 0 || row >= numberOfRowsInSection(section)) return {};
    const auto& group = (*allGroupsOfRecordings_)[size_t(section)];
    const auto& tasks = group->rsGroup()->relatedRSRecordTasks;
    // A row above 0 exists only in an expanded group of several recordings. With 3 recordings the
    // rows are 0 to 3, and row 3 is tasks[2].
    if (row > 0) return { group, tasks[size_t(row - 1)] };
    if (group->rowsInUI() == 1) return { group, tasks.front() };
    return { group, nullptr };  // the group's header
}

// ---------------------------------------------------------------------------------------------
// Sorting

std::vector<std::shared_ptr<RecordingsGroup>> RecordingsListLogic::sortGroups(
    std::vector<std::shared_ptr<RecordingsGroup>> groups) const
{
    using Compare = std::weak_ordering (RecordingsGroup::*)(const RecordingsGroup&) const;
    // Stays null only on the default path, which returns before the sort would use it.
    Compare compare = nullptr;
    switch (orderType_) {
    case kOrderTitleUp:
        compare = &RecordingsGroup::compareByTitleUp;
        break;
    case kOrderTitleDown:
        compare = &RecordingsGroup::compareByTitleDown;
        break;
    case kOrderChannelUp:
        compare = &RecordingsGroup::compareByChannelUp;
        break;
    case kOrderChannelDown:
        compare = &RecordingsGroup::compareByChannelDown;
        break;
    case kOrderDeviceUp:
        compare = &RecordingsGroup::compareByDeviceUp;
        break;
    case kOrderDeviceDown:
        compare = &RecordingsGroup::compareByDeviceDown;
        break;
    case kOrderDateUp:
        compare = &RecordingsGroup::compareByDateUp;
        break;
    case kOrderDateDown:
        compare = &RecordingsGroup::compareByDateDown;
        break;
    default:
        return groups;
    }
    // Stability carries the previous order into ties: sorting by title and then by channel leaves
    // the groups of one channel in title order. A rebuild starts from the manager's order instead,
    // so ties then follow that.
    std::stable_sort(
        groups.begin(), groups.end(), [compare](const auto& a, const auto& b) { return ((*a).*compare)(*b) < 0; });
    return groups;
}

// Relies on each descending value being its ascending value plus 1. With title ascending (1),
// pressing title gives 2 and pressing it again gives 1, while pressing channel gives 3 from
// either.
void RecordingsListLogic::orderByColumn(OrderType ascending)
{
    // The first press on a column sorts ascending, the next descending, the next ascending again.
    orderType_ = orderType_ == ascending ? ascending + 1 : ascending;
    if (allGroupsOfRecordings_) allGroupsOfRecordings_ = sortGroups(std::move(*allGroupsOfRecordings_));
    changed();
}

RecordingsListLogic::HeaderLook RecordingsListLogic::headerLook(Column column) const
{
    const bool wide = column == Column::Title || column == Column::Date;
    int32_t ascending = kOrderTitleUp;
    switch (column) {
    case Column::Title:
        ascending = kOrderTitleUp;
        break;
    case Column::Channel:
        ascending = kOrderChannelUp;
        break;
    case Column::Device:
        ascending = kOrderDeviceUp;
        break;
    case Column::Date:
        ascending = kOrderDateUp;
        break;
    }
    // The date header is selected for orders 7 and 8, giving "bg_sort_double_selected". Before any
    // sorting the order is 0, which matches no column.
    const bool selected = orderType_ == ascending || orderType_ == ascending + 1;
    std::string image = wide ? "bg_sort_double" : "bg_sort";
    if (selected) image += "_selected";
    return { selected, image };
}

// ---------------------------------------------------------------------------------------------
// Expanding

void RecordingsListLogic::expandAllSchedules()
{
    // The flag records the last press, not the state of the groups: expanding or shrinking a
    // single group leaves it as it is, so the press after an "expand all" collapses everything. It
    // flips even when there are no groups.
    if (allGroupsOfRecordings_)
        for (auto& group : *allGroupsOfRecordings_)
            group->setGroupIsExpanded(!allGroupsAreExpanded_);
    allGroupsAreExpanded_ = !allGroupsAreExpanded_;
    changed();
}

void RecordingsListLogic::requestExpandGroup(const std::shared_ptr<RecordingsGroup>& group)
{
    if (!group) return;
    group->setGroupIsExpanded(true);
    changed();
}

void RecordingsListLogic::requestShrinkGroup(const std::shared_ptr<RecordingsGroup>& group)
{
    if (!group) return;
    group->setGroupIsExpanded(false);
    changed();
}

// ---------------------------------------------------------------------------------------------
// Operations

void RecordingsListLogic::requestDeleteOfSingleTask(
    const std::shared_ptr<RSRecordTask>& task, const std::shared_ptr<RecordingsGroup>&)
{
    if (currentRSTask_ || !task || !rsManager_) return;  // one operation at a time
    startOperation(rsManager_->prepareDeleteSingleRecording(*task));
}

void RecordingsListLogic::requestEnableRecordingTask(
    const std::shared_ptr<RSRecordTask>& task, const std::shared_ptr<RecordingsGroup>&)
{
    // The same guard as for deleting: a running operation of either kind blocks both requests.
    if (currentRSTask_ || !task || !rsManager_) return;
    startOperation(rsManager_->prepareEnableRecording(*task));
}

void RecordingsListLogic::startOperation(std::shared_ptr<RSTask> task)
{
    if (!task) return;  // not logged in: nothing to say
    // The mark and the observer are set before the task is executed, so a result reported from
    // within executeSingleRSTask still finds its operation. Redrawing first lets the activity
    // state show before the work begins.
    currentRSTask_ = task;
    std::weak_ptr<RecordingsListLogic> weak = weak_from_this();
    taskFinishedToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        RSManager::kTaskFinishedNotification, rsManager_.get(), [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->remoteScheduleTaskFinished(notification);
        });
    changed();
    // Passes the local pointer, since the finish handler may already have reset currentRSTask_
    // during this call.
    rsManager_->executeSingleRSTask(task);
}

void RecordingsListLogic::remoteScheduleTaskFinished(const platform::Notification& notification)
{
    std::shared_ptr<RSTask> task;
    if (const platform::ObjectRef* ref = notification.userInfo[RSManager::kTaskKey].object()) task = ref->get<RSTask>();
    // Compared by identity: the notification must carry the very task object started here, not an
    // equal one.
    if (!task || task != currentRSTask_) return;  // another screen's operation
    taskFinishedToken_.reset();
    // Cleared before changed(), because the delegate reads isTableHidden and isActivityRunning
    // from it. The local `task` keeps the object alive for the alert text, and the alert comes
    // last, when the list has already been redrawn.
    currentRSTask_.reset();
    const auto alert = alertForFinishedTask(*task);
    changed();
    if (alert)
        if (auto delegate = delegate_.lock()) delegate->recordingsListShowAlert(*this, *alert);
}

std::optional<RecordingsAlert> RecordingsListLogic::alertForFinishedTask(const RSTask& task)
{
    // Exactly 200 counts as success; any other code, 204 included, yields an alert.
    if (task.statusCode == 200) return std::nullopt;
    // The text for task types without a case of their own. Only this message depends on the
    // operation; the other two texts are the same for every alert.
    const char* message = "RS_OPERATION_FAILED";
    switch (task.taskType) {
    case RSTask::kDeleteRecordTask:
    case RSTask::kDeleteRecordedAsset:
        message = "RS_FAILED_TO_REMOVE_RECORDING";
        break;
    case RSTask::kEnableRecordTask:
        message = "RS_FAILED_TO_ENABLE_RECORDING";
        break;
    default:
        break;
    }
    return RecordingsAlert { recordingsLocalized("RS_ALERT_TITLE"), recordingsLocalized(message),
        recordingsLocalized("RS_FAILED_TO_CREATE_SCHEDULE_BTN_TEXT") };
}
