#pragma once

#include <memory>
#include <string>

#include "graphics/Rect.h"
#include "screens/details/RemoteScheduleTaskCellContent.h"
#include "ui/TableViewCell.h"

namespace platform {
class DateFormat;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class RemoteScheduleTaskCellDelegate;
class RSRecordTask;

// The frames of the "ContentViewForRemoteScheduleTaskCell" description, in points.
struct ContentViewForRemoteScheduleTaskCellLayout {
    static constexpr graphics::Rect view { 0, 0, 400, 56 };
    static constexpr graphics::Rect cellBorder { 0, 2, 400, 52 };
    static constexpr graphics::Rect scheduleType { 8, 12, 32, 32 };
    static constexpr graphics::Rect mainLine1 { 48, 8, 304, 20 };
    static constexpr graphics::Rect mainLine2 { 48, 30, 304, 18 };
    static constexpr graphics::Rect subLine1 { 48, 9, 304, 18 };
    static constexpr graphics::Rect subLine2 { 48, 29, 304, 18 };
    static constexpr graphics::Rect deleteScheduleBtn { 358, 10, 36, 36 };
};

// One row of the programme detail's schedules list: a master row (a schedule with its recorder)
// or a sub row (one occurrence of a series), with one action button that deletes the task or the
// series, or enables a disabled task; the press goes to the delegate with the row's task. Every
// set-up fills all of the row, so nothing of an earlier use survives reuse. Main thread.
class UITableViewCellForRemoteScheduleTask : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "UITableViewCellForRemoteScheduleTask";

    static std::shared_ptr<UITableViewCellForRemoteScheduleTask> uiTableViewCellForRemoteScheduleTaskWithDelegate(
        std::weak_ptr<RemoteScheduleTaskCellDelegate> delegate);
    UITableViewCellForRemoteScheduleTask(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
    ~UITableViewCellForRemoteScheduleTask() override;

    void setupWithRemoteScheduleTask(std::shared_ptr<RSRecordTask> task, bool isMasterTask, bool isLastInList,
        bool isWarning, bool isCurrentSchedule, const platform::DateFormat& dateFormatter,
        const platform::DateFormat& timeFormatter);
    // The action button's action.
    void deleteButtonIsPressed();

    void setDelegate(std::weak_ptr<RemoteScheduleTaskCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<RSRecordTask>& assignedTask() const { return assignedTask_; }
    bool isMasterTask() const { return isMasterTask_; }
    bool isWarning() const { return isWarning_; }
    bool isCurrentSchedule() const { return isCurrentSchedule_; }
    int executeAction() const { return content_.executeAction; }
    // What the last set-up shows (image names among it).
    const RemoteScheduleTaskCellContent& content() const { return content_; }

    const std::shared_ptr<ui::Label>& scheduleInfoMainTask_1() const { return main1_; }
    const std::shared_ptr<ui::Label>& scheduleInfoMainTask_2() const { return main2_; }
    const std::shared_ptr<ui::Label>& scheduleInfoSubTask_1() const { return sub1_; }
    const std::shared_ptr<ui::Label>& scheduleInfoSubTask_2() const { return sub2_; }
    const std::shared_ptr<ui::ImageView>& scheduleType() const { return scheduleType_; }
    const std::shared_ptr<ui::ImageView>& cellBorder() const { return cellBorder_; }
    const std::shared_ptr<ui::Button>& deleteScheduleBtn() const { return deleteScheduleBtn_; }

private:
    std::shared_ptr<ui::Label> main1_;
    std::shared_ptr<ui::Label> main2_;
    std::shared_ptr<ui::Label> sub1_;
    std::shared_ptr<ui::Label> sub2_;
    std::shared_ptr<ui::ImageView> scheduleType_;
    std::shared_ptr<ui::ImageView> cellBorder_;
    std::shared_ptr<ui::Button> deleteScheduleBtn_;
    std::shared_ptr<RSRecordTask> assignedTask_;
    bool isMasterTask_ = false;
    bool isWarning_ = false;
    bool isCurrentSchedule_ = false;
    RemoteScheduleTaskCellContent content_;
    std::weak_ptr<RemoteScheduleTaskCellDelegate> delegate_;
};
