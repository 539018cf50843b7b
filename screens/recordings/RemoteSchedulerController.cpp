/*
 * Connects the controls of the Recordings tab to the list logic, which holds the order, the groups
 * and the running operation. Presses go to the list; the list answers through
 * recordingsListChanged, and the controller then reads the whole state again and reloads the
 * table. No sort or expand state is kept here, so the header line and the rows cannot drift apart.
 * The factory must finish wiring before the controller is used.
 */
#include "screens/recordings/RemoteSchedulerController.h"

#include "screens/recordings/RecordingsAlert.h"
#include "screens/recordings/RecordingsArtwork.h"
#include "screens/recordings/RecordingsListLogic.h"
#include "screens/recordings/RemoteSchedulerViewLayout.h"
#include "screens/recordings/UITableViewCellForRemoteScheduleRecordings.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"

namespace {

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

using Cell = UITableViewCellForRemoteScheduleRecordings;

}  // namespace

// Wiring cannot happen in the constructor, because shared_from_this and the weak pointer given to
// the list need an owning shared_ptr first. The outlets are copied out before their screen is
// moved into setUp.
std::shared_ptr<RemoteSchedulerController> RemoteSchedulerController::remoteSchedulerController()
{
    std::shared_ptr<RemoteSchedulerController> controller(new RemoteSchedulerController());
    auto outlets = RemoteSchedulerViewLayout::load();
    controller->expandBtn_ = outlets.expandBtn;
    controller->titleBtn_ = outlets.titleBtn;
    controller->channelBtn_ = outlets.channelBtn;
    controller->deviceBtn_ = outlets.deviceBtn;
    controller->dateBtn_ = outlets.dateBtn;
    controller->recordingsTable_ = outlets.recordingsTable;
    controller->noRecordingsMsgLabel_ = outlets.noRecordingsMsgLabel;
    controller->activityView_ = outlets.activityView;
    controller->setUp(std::move(outlets.screen));
    // Without an application delegate rsManager_ is left as constructed, and the list is still
    // made with it.
    if (auto app = controller->appDelegate()) controller->rsManager_ = app->getRemoteScheduleManager();
    controller->list_ = RecordingsListLogic::recordingsListLogic(
        controller->rsManager_, std::weak_ptr<RecordingsListLogicDelegate>(controller));
    // Has to come after list_ is set, since wire() ends by reading the list's state.
    controller->wire();
    return controller;
}

// The buttons are shared and may outlive the controller, so the targets registered under this
// address are removed. The loop needs all five buttons, which the factory sets.
RemoteSchedulerController::~RemoteSchedulerController()
{
    tokens_.clear();
    for (const auto& button : { expandBtn_, titleBtn_, channelBtn_, deviceBtn_, dateBtn_ })
        button->removeTarget(this);
}

void RemoteSchedulerController::wire()
{
    auto self = std::static_pointer_cast<RemoteSchedulerController>(shared_from_this());
    std::weak_ptr<RemoteSchedulerController> weakSelf = self;
    // The handler is stored in the button and outlives this call, so it copies weakSelf and
    // action. A strong pointer would form a cycle, controller to button to handler to controller,
    // and the destructor would never run.
    auto on = [&](const std::shared_ptr<ui::Button>& button, void (RemoteSchedulerController::*action)()) {
        button->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf, action](ui::Control&) {
            if (auto self = weakSelf.lock()) ((*self).*action)();
        });
    };
    on(expandBtn_, &RemoteSchedulerController::expandAllSchedules);
    on(titleBtn_, &RemoteSchedulerController::orderByTitle);
    on(channelBtn_, &RemoteSchedulerController::orderByChannel);
    on(deviceBtn_, &RemoteSchedulerController::orderByDevice);
    on(dateBtn_, &RemoteSchedulerController::orderByDate);
    // The expand-all button shows what a press does: open every group, or, once they are, close them.
    expandBtn_->setImage(RecordingsArtwork::imageNamed("Cell_Group_Collapsed"), ui::ControlStateNormal);
    expandBtn_->setImage(RecordingsArtwork::imageNamed("Cell_Group_Expanded"), ui::ControlStateSelected);

    recordingsTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    recordingsTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    recordingsTable_->setAllowsSelection(false);  // a row does nothing when selected

    // The null sender accepts the notification from any object. The token is kept in tokens_ for
    // as long as the controller lives.
    tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), notification);
        }));
    // Brings the controls in line with the list before its first callback; the data source is
    // already set, so the reload can ask for rows.
    applyListState();
}

// Texts and date formats come first, so that rows drawn when the list sets its first order, title
// ascending, already use them.
void RemoteSchedulerController::viewDidLoad()
{
    localizeResources();
    list_->viewDidLoad();
}

void RemoteSchedulerController::localizeResources()
{
    noRecordingsMsgLabel_->setText(localized("RS_NO_RECORDINGS_MSG"));
    titleBtn_->setTitle(localized("RS_COL_TITLE"), ui::ControlStateNormal);
    dateBtn_->setTitle(localized("RS_COL_DATE"), ui::ControlStateNormal);
    channelBtn_->setTitle(localized("RS_COL_CHANNEL"), ui::ControlStateNormal);
    deviceBtn_->setTitle(localized("RS_COL_DEVICE"), ui::ControlStateNormal);
    list_->localizeResources();  // the rows' date formats; the list tells us to redraw
}

// ---------------------------------------------------------------------------------------------
// Header line

void RemoteSchedulerController::orderByTitle()
{
    // Nothing is redrawn here: the list picks the direction and calls back through
    // recordingsListChanged. From title ascending, a press gives title descending.
    list_->orderByTitle();
}

void RemoteSchedulerController::orderByChannel()
{
    list_->orderByChannel();
}

void RemoteSchedulerController::orderByDevice()
{
    list_->orderByDevice();
}

void RemoteSchedulerController::orderByDate()
{
    list_->orderByDate();
}

void RemoteSchedulerController::expandAllSchedules()
{
    list_->expandAllSchedules();
}

void RemoteSchedulerController::updateAllButtonsInNavigation()
{
    using Column = RecordingsListLogic::Column;
    const std::pair<const std::shared_ptr<ui::Button>*, Column> headers[] = {
        { &titleBtn_, Column::Title },
        { &channelBtn_, Column::Channel },
        { &deviceBtn_, Column::Device },
        { &dateBtn_, Column::Date },
    };
    for (const auto& [button, column] : headers) {
        // Picture and selection are set for all four headers on each pass, so the column that was
        // left loses its mark. After a press on date, date gets bg_sort_double_selected and device
        // goes back to bg_sort.
        const auto look = list_->headerLook(column);
        (*button)->setBackgroundImage(RecordingsArtwork::imageNamed(look.backgroundImage), ui::ControlStateNormal);
        (*button)->setSelected(look.selected);
    }
    expandBtn_->setSelected(list_->expandButtonSelected());
}

// ---------------------------------------------------------------------------------------------
// The list

void RemoteSchedulerController::recordingsListChanged(RecordingsListLogic&)
{
    applyListState();
}

// Can be repeated freely, as it sets everything from the list's current answers. Table and message
// have separate flags because a running delete hides the table while recordings still exist, so a
// hidden table does not by itself mean an empty list.
void RemoteSchedulerController::applyListState()
{
    updateAllButtonsInNavigation();
    recordingsTable_->setHidden(list_->isTableHidden());
    noRecordingsMsgLabel_->setHidden(!list_->isNoRecordingsMessageShown());
    if (list_->isActivityRunning())
        activityView_->startAnimating();
    else
        activityView_->stopAnimating();
    recordingsTable_->reloadData();
}

void RemoteSchedulerController::recordingsListShowAlert(RecordingsListLogic&, const RecordingsAlert& alert)
{
    // The alert has no delegate, so the controller is not told when it is closed.
    auto view = std::make_shared<ui::AlertView>(
        alert.title, alert.message, std::weak_ptr<ui::AlertViewDelegate>(), alert.buttonTitle);
    view->show();
}

int RemoteSchedulerController::numberOfSectionsInTableView(ui::TableView&)
{
    return list_->numberOfSections();
}

int RemoteSchedulerController::tableViewNumberOfRowsInSection(ui::TableView&, int section)
{
    return list_->numberOfRowsInSection(section);
}

std::shared_ptr<ui::TableViewCell> RemoteSchedulerController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, ui::IndexPath indexPath)
{
    // The cast gives null both when there is no cell to reuse and when it is of another type; a
    // new cell is made in either case. Its delegate is the list, so the row's buttons reach the
    // list without passing through this controller.
    auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(Cell::kReuseIdentifier));
    if (!cell) cell = Cell::uiTableViewCellForRemoteScheduleRecordingsWithDelegate(list_);
    // task is null for a group's header row: a collapsed group of two gives a header alone, and
    // expanded it gives the header at row 0 and recordings at rows 1 and 2. A group of one gives
    // its recording at row 0. Reused cells are filled again as well, since they still hold another
    // row's content.
    const auto row = list_->rowAt(indexPath.section, indexPath.row);
    cell->setupWithRemoteScheduleTask(
        row.task, row.group, list_->dateFormatterForCell(), list_->timeFormatterForCell());
    return cell;
}
