/*
 * Shows one row of the recordings table, either a group's header or a recording, and passes
 * presses on its two buttons to a delegate. Cells are reused, so setupWithRemoteScheduleTask()
 * stores the task and group, empties the views and then applies the content worked out for the
 * row. A press reads the stored task and group, not the displayed content, and the delegate
 * decides what happens to the list. The delegate is held weakly; once it is gone, presses do
 * nothing.
 */
#include "screens/recordings/UITableViewCellForRemoteScheduleRecordings.h"

#include "platform/DateFormat.h"
#include "scheduler/RSRecordTask.h"
#include "screens/recordings/ContentViewForRemoteScheduleRecordingsCell.h"
#include "screens/recordings/RecordingsArtwork.h"
#include "screens/recordings/RecordingsGroup.h"
#include "screens/recordings/RemoteScheduleRecordingsDelegate.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

ui::Font fontFor(RecordingsCellContent::Style style)
{
    switch (style) {
    case RecordingsCellContent::Style::Bold:
        return ui::Font::named("Arial-BoldMT", 15);
    case RecordingsCellContent::Style::Regular:
        return ui::Font::named("Arial", 15);
    case RecordingsCellContent::Style::Small:
        return ui::Font::named("Arial", 12);
    }
    // Reached only by a value outside the three enumerators; it falls back to the regular font.
    return ui::Font::named("Arial", 15);
}

// Sets the font along with the text each time, since a reused label may still have the style of
// its previous row.
void styled(ui::Label& label, const std::string& text, RecordingsCellContent::Style style)
{
    label.setFont(fontFor(style));
    label.setTextColor(graphics::Color::whiteColor());
    label.setText(text);
}

graphics::Image image(const std::string& name)
{
    // An empty name gives an empty image, which is how a row without a certain picture removes the
    // one shown before.
    return name.empty() ? graphics::Image() : RecordingsArtwork::imageNamed(name);
}

}  // namespace

std::shared_ptr<UITableViewCellForRemoteScheduleRecordings>
UITableViewCellForRemoteScheduleRecordings::uiTableViewCellForRemoteScheduleRecordingsWithDelegate(
    std::weak_ptr<RemoteScheduleRecordingsDelegate> delegate)
{
    auto cell
        = ui::View::make<UITableViewCellForRemoteScheduleRecordings>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setDelegate(std::move(delegate));
    return cell;
}

UITableViewCellForRemoteScheduleRecordings::UITableViewCellForRemoteScheduleRecordings(
    ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier)
{
    setFrame(ContentViewForRemoteScheduleRecordingsCellLayout::view);
    setBackgroundColor(graphics::Color { 0.12, 0.13, 0.15, 1 });
    // Selecting a row does nothing: no selection look either.
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    outlets_ = std::make_shared<ContentViewForRemoteScheduleRecordingsCell>();
    outlets_->setFrame(contentView().bounds());
    contentView().addSubview(outlets_);
    // The handlers capture this as a plain pointer, and this is also the key by which the
    // destructor removes them.
    outlets_->scheduleActionBtn()->addTarget(
        this, ui::ControlEventTouchUpInside, [this](ui::Control&) { actionButtonIsPressed(); });
    outlets_->scheduleGroupBtn()->addTarget(
        this, ui::ControlEventTouchUpInside, [this](ui::Control&) { changeGroupStateBttonIsPressed(); });
}

// The outlets are shared and may outlive the cell, so the handlers that point back to it have to
// go first.
UITableViewCellForRemoteScheduleRecordings::~UITableViewCellForRemoteScheduleRecordings()
{
    outlets_->scheduleActionBtn()->removeTarget(this);
    outlets_->scheduleGroupBtn()->removeTarget(this);
    delegate_.reset();
}

// Removes what apply() sets only for some rows: the date labels, the device name and the action
// button's image for the disabled state. Without this a reused cell would keep them from its
// previous row.
void UITableViewCellForRemoteScheduleRecordings::clear()
{
    auto& o = *outlets_;
    // Off until apply() turns it on, so an emptied cell has no working group button.
    o.scheduleGroupBtn()->setEnabled(false);
    for (const auto& label : { o.recordingGroupDate1(), o.recordingGroupDate2(), o.recordingDate(), o.recordingTitle(),
             o.channelName(), o.deviceName() })
        label->setText({});
    o.deviceWithStatusImg()->setImage({});
    for (const auto& button : { o.scheduleGroupBtn(), o.scheduleActionBtn() }) {
        button->setImage({}, ui::ControlStateNormal);
        button->setImage({}, ui::ControlStateDisabled);
    }
    content_ = {};
}

// The task may be null, as it is handed on as a pointer; the group is needed for any content. With
// a null group the cell stays emptied and both buttons' handlers find nothing to act on.
void UITableViewCellForRemoteScheduleRecordings::setupWithRemoteScheduleTask(std::shared_ptr<RSRecordTask> task,
    std::shared_ptr<RecordingsGroup> group, const platform::DateFormat& dateFormatter,
    const platform::DateFormat& timeFormatter)
{
    assignedTask_ = std::move(task);
    assignedGroup_ = std::move(group);
    clear();
    if (!assignedGroup_) return;
    apply(RecordingsCellContent::forRow(assignedTask_.get(), *assignedGroup_, dateFormatter, timeFormatter));
}

void UITableViewCellForRemoteScheduleRecordings::apply(const RecordingsCellContent& c)
{
    auto& o = *outlets_;
    o.cellBorder()->setImage(image(c.background));
    o.scheduleGroupBtn()->setImage(image(c.groupButtonImage), ui::ControlStateNormal);
    o.scheduleGroupBtn()->setImage(image(c.groupButtonImage), ui::ControlStateDisabled);
    o.scheduleGroupBtn()->setEnabled(c.groupButtonEnabled);
    // A disabled group button keeps its image as it stands: it shows the state, it is not greyed.
    o.scheduleGroupBtn()->setAdjustsImageWhenHighlighted(c.groupButtonEnabled);
    o.scheduleActionBtn()->setImage(image(c.actionButtonImage), ui::ControlStateNormal);
    // Skipped for rows whose content does not ask for it; the disabled state then keeps the empty
    // image from clear().
    if (c.actionImageDisabledToo) o.scheduleActionBtn()->setImage(image(c.actionButtonImage), ui::ControlStateDisabled);
    o.scheduleActionBtn()->setEnabled(c.actionButtonEnabled);

    styled(*o.recordingTitle(), c.title, c.titleStyle);
    styled(*o.channelName(), c.channel, c.channelStyle);
    // Header rows spread their date over two labels and show no device name; the others use the
    // single date label and the device name. The labels not written here stay empty from clear().
    if (c.kind == RecordingsCellContent::Kind::Header) {
        styled(*o.recordingGroupDate1(), c.groupDate1, RecordingsCellContent::Style::Small);
        styled(*o.recordingGroupDate2(), c.groupDate2, RecordingsCellContent::Style::Bold);
    } else {
        styled(*o.recordingDate(), c.date, c.dateStyle);
        o.deviceName()->setText(c.device);
    }
    o.deviceWithStatusImg()->setImage(image(c.deviceImage));
    content_ = c;
}

void UITableViewCellForRemoteScheduleRecordings::actionButtonIsPressed()
{
    // Rows without a task have nothing to delete or enable.
    if (!assignedTask_) return;
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // Hold both while the delegate runs: it may set this cell up again for another row.
    auto task = assignedTask_;
    auto group = assignedGroup_;
    // The task is asked at the moment of the press, so a change since the row was drawn counts: a
    // disabled recording is enabled, any other is deleted.
    if (task->isTaskDisabled())
        delegate->requestEnableRecordingTask(task, group);
    else
        delegate->requestDeleteOfSingleTask(task, group);
}

// The cell changes neither the group nor its own image; a new image comes with the next setup.
// Recording rows hold their group too, so what keeps a press there from closing it is the button's
// enabled state set in apply().
void UITableViewCellForRemoteScheduleRecordings::changeGroupStateBttonIsPressed()
{
    if (!assignedGroup_) return;
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // Keeps the group alive through the call, in which the delegate may set this cell up again and
    // replace assignedGroup_.
    auto group = assignedGroup_;
    if (group->groupIsExpanded())
        delegate->requestShrinkGroup(group);
    else
        delegate->requestExpandGroup(group);
}
