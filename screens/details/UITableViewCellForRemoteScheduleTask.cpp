/*
 * Builds a schedule row in code and turns a press of its button into one request to the delegate.
 * Set-up stores the task and asks RemoteScheduleTaskCellContent for texts, image names and action;
 * the press later reads that stored action, so what the row shows and what its button does come
 * from the same set-up. The delegate is held weakly and the task strongly.
 */
#include "screens/details/UITableViewCellForRemoteScheduleTask.h"

#include "graphics/Font.h"
#include "scheduler/RSRecordTask.h"
#include "screens/details/ProgramDetailArtwork.h"
#include "screens/details/RemoteScheduleTaskCellDelegate.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

using Layout = ContentViewForRemoteScheduleTaskCellLayout;

std::shared_ptr<ui::Label> label(const ui::Rect& frame, const graphics::Font& font, const ui::Color& color)
{
    auto l = std::make_shared<ui::Label>(frame);
    l->setFont(font);
    l->setTextColor(color);
    l->setBackgroundColor(ui::Color::clearColor());
    return l;
}

// An empty name means no image and never reaches the artwork lookup.
graphics::Image image(const std::string& name)
{
    return name.empty() ? graphics::Image() : ProgramDetailArtwork::imageNamed(name);
}

}  // namespace

std::shared_ptr<UITableViewCellForRemoteScheduleTask>
UITableViewCellForRemoteScheduleTask::uiTableViewCellForRemoteScheduleTaskWithDelegate(
    std::weak_ptr<RemoteScheduleTaskCellDelegate> delegate)
{
    auto cell = ui::View::make<UITableViewCellForRemoteScheduleTask>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setDelegate(std::move(delegate));
    return cell;
}

// Builds the whole view tree once; set-up afterwards changes only texts, images and visibility,
// never frames.
UITableViewCellForRemoteScheduleTask::UITableViewCellForRemoteScheduleTask(
    ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier)
{
    setFrame(Layout::view);
    setBackgroundColor(ui::Color::clearColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The container follows the content view's size, while the views inside it keep the fixed
    // frames of Layout.
    auto content = ui::View::make(contentView().bounds());
    content->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    contentView().addSubview(content);

    cellBorder_ = std::make_shared<ui::ImageView>(Layout::cellBorder);
    cellBorder_->setContentMode(ui::ContentMode::ScaleToFill);
    content->addSubview(cellBorder_);
    scheduleType_ = std::make_shared<ui::ImageView>(Layout::scheduleType);
    scheduleType_->setContentMode(ui::ContentMode::Center);
    content->addSubview(scheduleType_);
    const ui::Color text { 0.92, 0.93, 0.95, 1 };
    const ui::Color muted { 0.70, 0.73, 0.79, 1 };
    // The main and sub labels occupy nearly the same area (first lines at y 8 and y 9, both from x
    // 48), so only one pair may be visible at a time.
    main1_ = label(Layout::mainLine1, graphics::Font::named("Arial-BoldMT", 15), text);
    main2_ = label(Layout::mainLine2, graphics::Font::named("Arial", 13), muted);
    sub1_ = label(Layout::subLine1, graphics::Font::named("Arial", 13), text);
    sub2_ = label(Layout::subLine2, graphics::Font::named("Arial", 13), muted);
    for (const auto& l : { main1_, main2_, sub1_, sub2_ })
        content->addSubview(l);
    deleteScheduleBtn_ = std::make_shared<ui::Button>(Layout::deleteScheduleBtn);
    content->addSubview(deleteScheduleBtn_);
    deleteScheduleBtn_->addTarget(
        this, ui::ControlEventTouchUpInside, [this](ui::Control&) { deleteButtonIsPressed(); });
}

UITableViewCellForRemoteScheduleTask::~UITableViewCellForRemoteScheduleTask()
{
    // The handler holds a bare this, and deleteScheduleBtn() hands out shared ownership of the
    // button, which can therefore outlive the cell. Without the removal, a later press would call
    // into a destroyed cell.
    deleteScheduleBtn_->removeTarget(this);
}

void UITableViewCellForRemoteScheduleTask::setupWithRemoteScheduleTask(std::shared_ptr<RSRecordTask> task,
    bool isMasterTask, bool isLastInList, bool isWarning, bool isCurrentSchedule,
    const platform::DateFormat& dateFormatter, const platform::DateFormat& timeFormatter)
{
    assignedTask_ = std::move(task);
    isMasterTask_ = isMasterTask;
    isWarning_ = isWarning;
    isCurrentSchedule_ = isCurrentSchedule;
    // Content, mark and button image are cleared before the null check, so a row set up without a
    // task keeps no action or icon from its last use.
    content_ = {};
    scheduleType_->setImage({});
    deleteScheduleBtn_->setImage({}, ui::ControlStateNormal);
    if (!assignedTask_) {
        for (const auto& l : { main1_, main2_, sub1_, sub2_ })
            l->setHidden(true);
        cellBorder_->setImage({});
        return;
    }
    content_ = RemoteScheduleTaskCellContent::forRow(
        *assignedTask_, isMasterTask, isLastInList, isWarning, isCurrentSchedule, dateFormatter, timeFormatter);
    // A master row writes to the main pair and a sub row to the sub pair. The other pair keeps its
    // old text, and only the hiding below keeps that off the row: a cell reused from master to sub
    // still has the master's text in main1_.
    cellBorder_->setImage(image(content_.border));
    (isMasterTask ? main1_ : sub1_)->setText(content_.line1);
    (isMasterTask ? main2_ : sub2_)->setText(content_.line2);
    main1_->setHidden(!isMasterTask);
    main2_->setHidden(!isMasterTask);
    sub1_->setHidden(isMasterTask);
    sub2_->setHidden(isMasterTask);
    scheduleType_->setImage(image(content_.mark));
    deleteScheduleBtn_->setImage(image(content_.buttonImage), ui::ControlStateNormal);
}

void UITableViewCellForRemoteScheduleTask::deleteButtonIsPressed()
{
    // The lock keeps the delegate alive for the call. A press does nothing once the delegate is
    // gone or when the row has no task.
    auto delegate = delegate_.lock();
    if (!delegate || !assignedTask_) return;
    auto task = assignedTask_;  // the delegate may set this cell up again for another row
    switch (content_.executeAction) {
    case RemoteScheduleTaskCellContent::kDeleteSingle:
        delegate->requestDeleteOfSingleTask(task);
        break;
    case RemoteScheduleTaskCellContent::kDeleteSeries:
        delegate->requestDeleteOfSeriesTask(task);
        break;
    case RemoteScheduleTaskCellContent::kDisable:
        delegate->requestDisableRecordingTask(task);
        break;
    case RemoteScheduleTaskCellContent::kEnable:
        delegate->requestEnableRecordingTask(task);
        break;
    default:
        break;
    }
}
