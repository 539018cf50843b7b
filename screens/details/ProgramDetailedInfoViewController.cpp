/*
 * Runs the programme detail popover: it loads one programme, shows it in one of three dialog
 * states and sends recording requests to the remote scheduler. The detail browser reports through
 * a main-thread bridge, while notifications report store updates and finished tasks. Both paths
 * lead to a redraw that reads the recordings anew and shows what dialogState_ and
 * userInputIsDisabled_ allow. ProgramDetailDialog chooses the next state, and currentRSTask_
 * admits one request at a time. setupWithAccessInfo() has to run before the view loads, and
 * nothing is delivered after uninitializeController().
 */
#include "screens/details/ProgramDetailedInfoViewController.h"

#include "browsing/browsers/EPGProgramDetailsBrowser.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "client/util/QVUtils.h"
#include "graphics/Font.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "scheduler/RSManager.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/details/DetailTextFormatter.h"
#include "screens/details/ProgramDetailArtwork.h"
#include "screens/details/ProgramDetailDialog.h"
#include "screens/details/UIDVRDeviceView.h"
#include "screens/details/UITableViewCellForRemoteScheduleTask.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/EasyTableView.h"
#include "shell/Localized.h"
#include "shell/QVDetailEntryInfoBrowserMainThreadBridge.h"
#include "shell/ScreenText.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TextView.h"
#include "ui/View.h"

using ui::Rect;
using Layout = ProgramDetailedInfoLayout;

namespace {

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

// localized-keys
constexpr const char* kErrorKey = "ERROR_LOADING_DATA_MSG";
// localized-keys
constexpr const char* kParentalKey = "PARENTAL_RESTRICTION_TXT";
// localized-keys
constexpr const char* kNoDataKey = "NO_DATA_AVAILABLE";

const ui::Color kText { 0.92, 0.93, 0.95, 1 };
const ui::Color kMuted { 0.68, 0.71, 0.77, 1 };

// The clear background lets the popover's own colour show through behind the text.
std::shared_ptr<ui::Label> label(const Rect& frame, const graphics::Font& font, const ui::Color& color)
{
    auto l = std::make_shared<ui::Label>(frame);
    l->setFont(font);
    l->setTextColor(color);
    l->setBackgroundColor(ui::Color::clearColor());
    return l;
}

// A plain button gets a solid fill. The record button is made without one, because
// setRecordButtonImages() gives it background pictures that depend on the recording status.
std::shared_ptr<ui::Button> button(const Rect& frame, bool plain)
{
    auto b = std::make_shared<ui::Button>(frame);
    if (plain) b->setBackgroundColor(ui::Color { 0.12, 0.42, 0.78, 1 });
    b->setTitleColor(ui::Color::whiteColor());
    b->setTitleColor(ui::Color { 0.60, 0.62, 0.68, 1 }, ui::ControlStateDisabled);
    b->titleLabel().setFont(graphics::Font::boldSystemFont(16));
    b->titleLabel().setAdjustsFontSizeToFitWidth(true);
    b->titleLabel().setMinimumFontSize(14);
    return b;
}

// Returns null when the notification has no dictionary, no task entry or no object in it;
// remoteScheduleTaskFinished() ignores a null task.
std::shared_ptr<RSTask> taskOf(const platform::Notification& n)
{
    if (auto dict = n.userInfo.dictionary()) {
        auto found = dict->find(RSManager::kTaskKey);
        if (found != dict->end() && found->second.object()) return found->second.object()->get<RSTask>();
    }
    return nullptr;
}

// An end date from the detail wins; otherwise it is start plus duration, so 20:00 with 7200
// seconds gives 22:00. Without either date there is no answer, and the record button is then not
// disabled as past.
std::optional<platform::Date> endOf(const EPGProgramDetailEntryInfo& d)
{
    if (auto end = d.endDate()) return end;
    if (auto start = d.startDate()) return platform::Date { start->secondsSince1970 + d.duration() };
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and teardown

std::shared_ptr<ProgramDetailedInfoViewController>
ProgramDetailedInfoViewController::programDetailedInfoViewController()
{
    std::shared_ptr<ProgramDetailedInfoViewController> controller(new ProgramDetailedInfoViewController());
    // The observers are registered here and not in the constructor because a weak reference needs
    // an owning shared_ptr first. Weak capture also avoids a cycle: the controller owns the
    // tokens, so a strong capture could keep it alive for good.
    std::weak_ptr<ProgramDetailedInfoViewController> weakSelf = controller;
    auto& center = platform::NotificationCenter::defaultCenter();
    controller->tokens_.push_back(center.addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weakSelf](const platform::Notification& n) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), n);
        }));
    // No sender is given, so the endings of tasks started by other screens arrive too;
    // remoteScheduleTaskFinished() picks out its own.
    controller->tokens_.push_back(
        center.addObserver(RSManager::kTaskFinishedNotification, nullptr, [weakSelf](const platform::Notification& n) {
            if (auto self = weakSelf.lock()) self->remoteScheduleTaskFinished(taskOf(n));
        }));
    controller->tokens_.push_back(center.addObserver(
        RSManager::kContentIsUpdatedNotification, nullptr, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->remoteScheduleContentIsUpdated();
        }));
    controller->tokens_.push_back(center.addObserver(
        kParentalStatusForDeviceChangedNotification, nullptr, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->deviceParentalStatusChanged();
        }));
    return controller;
}

// The application's delegate is taken once, at creation. If it is missing or of another type,
// manager() answers null and the popover works without recording.
ProgramDetailedInfoViewController::ProgramDetailedInfoViewController()
    : appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
    , dateFormatterForCell_(platform::DateFormat::withTemplate("EEEEMMdYYYY"))
    , timeFormatterForCell_(platform::DateFormat::shortTime())
{
}

ProgramDetailedInfoViewController::~ProgramDetailedInfoViewController()
{
    // Often runs a second time after viewWillDisappear(). The tokens and the browser are gone by
    // then, but bridge_ is kept, so its disconnect() has to allow a repeated call.
    uninitializeController();
}

std::shared_ptr<BrowserRawImageSizeCatalog>
ProgramDetailedInfoViewController::defineCatalogForPostersInEPGDetailInfoBrowser()
{
    // Posters are requested in pixels: the point size of the image view times the display scale,
    // so a scale of 2 doubles both sides. The entry is registered for the class of the programme
    // detail.
    const double scale = QVUtils::displayScale();
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(float(scale),
                               int32_t(Layout::kPosterWidth * scale), int32_t(Layout::kPosterHeight * scale)),
        EPGProgramDetailEntryInfo::staticClass());
    return catalog;
}

void ProgramDetailedInfoViewController::setupWithAccessInfo(std::shared_ptr<AccessInfo> accessInfo,
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> channelInfo,
    std::shared_ptr<TVChannelContainerBrowserInfo> channelExtendedInfo,
    std::shared_ptr<AppDelegateProtocol> detailDelegate,
    std::shared_ptr<PresentingControllerProtocol> presentationDelegate)
{
    programAccessInfo_ = std::move(accessInfo);
    tvChannelInfo_ = std::move(channelInfo);
    tvChannelExtendedInfo_ = std::move(channelExtendedInfo);
    delegate_ = detailDelegate;
    presentingDelegate_ = presentationDelegate;
    // The extended channel info wins over the lineup entry when both are given. The casts bring
    // the two branches to one pointer type, which the conditional needs.
    const ContentTVChannelProtocol* channel = tvChannelExtendedInfo_
        ? static_cast<const ContentTVChannelProtocol*>(tvChannelExtendedInfo_.get())
        : static_cast<const ContentTVChannelProtocol*>(tvChannelInfo_.get());
    // Without channel info the id, the type and the recordability keep the values they already
    // had.
    if (channel) {
        // A channel without an id is looked up as \"-1\", so its id is never empty in the
        // scheduler queries.
        channelId_ = channel->channelId().value_or("-1");
        channelType_ = channel->channelType().value_or("");
        channelIsNetworkRecordable_ = channel->networkRecordable();
    }

    auto app = appDelegate_.lock();
    auto contentManager = app ? app->getQVContentManager() : nullptr;
    // Without a content manager there is no browser and no detail will arrive, but the programme,
    // the channel and the delegates above are already stored.
    if (!contentManager) return;
    // The bridge gets a weak reference, so a browser that is still working does not keep a closed
    // popover alive.
    bridge_ = std::make_shared<QVDetailEntryInfoBrowserMainThreadBridge>(
        std::weak_ptr<QVDetailEntryInfoBrowserDelegate>(self()));
    epgProgramBrowser_ = EPGProgramDetailsBrowser::epgProgramDetailsBrowser(contentManager);
    epgProgramBrowser_->defineCatalogForBrowserObjects(defineCatalogForPostersInEPGDetailInfoBrowser());
    // The bridge is handed over before the login entry, so a listener is in place when the login
    // reaches the browser.
    epgProgramBrowser_->initializeDetailEntry(bridge_, programAccessInfo_, std::nullopt);
    epgProgramBrowser_->updateLoginEntry(app->getLoginSessionEntry());
}

// A popover closed while its task or its browser still works: nothing it brings reaches it.
void ProgramDetailedInfoViewController::uninitializeController()
{
    // Dropping the tokens ends the notifications, and the bridge is cut before the browser is shut
    // down, so reports from that shutdown find no receiver. A running scheduler task is not
    // cancelled here; only its report no longer arrives.
    tokens_.clear();
    if (bridge_) bridge_->disconnect();
    if (epgProgramBrowser_) epgProgramBrowser_->uninitializeDetailEntry();
    // With the pointer empty, the identity checks in the browser callbacks turn away a late call
    // from the old browser.
    epgProgramBrowser_.reset();
}

std::shared_ptr<RSManager> ProgramDetailedInfoViewController::manager() const
{
    // Asked anew on each use, since the application may go away or gain a scheduler later. Callers
    // must handle null.
    auto app = appDelegate_.lock();
    return app ? app->getRemoteScheduleManager() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Views

void ProgramDetailedInfoViewController::loadView()
{
    // Builds the whole view tree once. The views of the three dialog states share one area and lie
    // on top of each other, so switching states means hiding two of them, not building new ones.
    auto root = ui::View::make(Rect(0, 0, Layout::kWidth, Layout::kHeight));
    root->setBackgroundColor(ui::Color { 0.1, 0.11, 0.14, 1 });
    root->setClipsToBounds(true);

    detailsView_ = ui::View::make(root->bounds());
    // Stays hidden until a detail has arrived, so the popover opens with the spinner and not with
    // empty fields.
    detailsView_->setHidden(true);
    root->addSubview(detailsView_);

    programPoster_ = std::make_shared<ui::ImageView>(Rect(20, 20, Layout::kPosterWidth, Layout::kPosterHeight));
    programPoster_->setContentMode(ui::ContentMode::ScaleAspectFit);
    detailsView_->addSubview(programPoster_);
    watchNowButton_ = button(Rect(20, 218, Layout::kPosterWidth, 40), true);
    detailsView_->addSubview(watchNowButton_);
    recordNowButton_ = button(Rect(20, 270, Layout::kPosterWidth, 40), false);
    detailsView_->addSubview(recordNowButton_);

    const Rect area = Layout::stateArea;
    const double w = area.width();
    epgDetailsView_ = ui::View::make(area);
    detailsView_->addSubview(epgDetailsView_);
    programTitle_ = label(Rect(0, 2, w, 28), graphics::Font::boldSystemFont(20), kText);
    programStartDate_ = label(Rect(0, 34, w, 20), graphics::Font::systemFont(14), kMuted);
    programDuration_ = label(Rect(0, 56, w, 20), graphics::Font::systemFont(14), kMuted);
    programRaiting_ = label(Rect(0, 78, w, 20), graphics::Font::systemFont(14), kMuted);
    programGenre_ = label(Rect(0, 100, w, 20), graphics::Font::systemFont(14), kMuted);
    for (const auto& l : { programTitle_, programStartDate_, programDuration_, programRaiting_, programGenre_ })
        epgDetailsView_->addSubview(l);
    // Reaching out by the text view's inset lines its text up with the labels above.
    const double inset = ui::TextView::kTextInset;
    programDescription_ = std::make_shared<ui::TextView>(Rect(-inset, 128, w + 2 * inset, area.height() - 128));
    programDescription_->setTextColor(kText);
    programDescription_->setBackgroundColor(ui::Color::clearColor());
    epgDetailsView_->addSubview(programDescription_);

    schedulesDetailsView_ = ui::View::make(area);
    detailsView_->addSubview(schedulesDetailsView_);
    tableViewWithRecordTasks_ = std::make_shared<ui::TableView>(Rect(0, 0, w, area.height()));
    tableViewWithRecordTasks_->setBackgroundColor(ui::Color::clearColor());
    tableViewWithRecordTasks_->setRowHeight(Layout::kScheduleRowHeight);
    tableViewWithRecordTasks_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // Rows react through their own button alone; tapping the row itself does nothing.
    tableViewWithRecordTasks_->setAllowsSelection(false);
    schedulesDetailsView_->addSubview(tableViewWithRecordTasks_);

    createRecordingView_ = ui::View::make(area);
    detailsView_->addSubview(createRecordingView_);
    createRecordingInstructions_ = label(Rect(0, 0, w, 44), graphics::Font::systemFont(15), kText);
    createRecordingInstructions_->setNumberOfLines(2);
    createRecordingView_->addSubview(createRecordingInstructions_);
    // Two equal halves with 16 points between them: for w = 400 both are 192 wide and the second
    // starts at 208.
    createSingleRecording_ = button(Rect(0, 56, (w - 16) / 2, 40), true);
    createSeriesRecording_ = button(Rect((w + 16) / 2, 56, (w - 16) / 2, 40), true);
    createRecordingView_->addSubview(createSingleRecording_);
    createRecordingView_->addSubview(createSeriesRecording_);
    createRecordingDestination_ = label(Rect(0, 118, w, 24), graphics::Font::systemFont(15), kText);
    createRecordingView_->addSubview(createRecordingDestination_);
    createRecordingDevicesView_ = ui::View::make(Layout::devicesView);
    createRecordingView_->addSubview(createRecordingDevicesView_);
    createRecordingDevicesBG_ = std::make_shared<ui::ImageView>(createRecordingDevicesView_->bounds());
    createRecordingDevicesBG_->setContentMode(ui::ContentMode::ScaleToFill);
    createRecordingDevicesView_->addSubview(createRecordingDevicesBG_);
    whDVRView_ = ui::View::make(Rect(10, 14, Layout::kDeviceCellWidth, Layout::devicesView.height() - 16));
    createRecordingDevicesView_->addSubview(whDVRView_);

    // The spinner and the error label hang on the root and not on detailsView_, because they are
    // shown exactly when that view is hidden.
    loadingDataView_ = std::make_shared<ui::ActivityIndicatorView>();
    loadingDataView_->setFrame(Rect(Layout::kWidth / 2 - 18, Layout::kHeight / 2 - 18, 36, 36));
    root->addSubview(loadingDataView_);
    errorMsgLabel_
        = label(Rect(40, Layout::kHeight / 2 - 30, Layout::kWidth - 80, 60), graphics::Font::systemFont(17), kText);
    errorMsgLabel_->setTextAlignment(ui::TextAlignment::Center);
    errorMsgLabel_->setNumberOfLines(2);
    errorMsgLabel_->setHidden(true);
    root->addSubview(errorMsgLabel_);

    // The controller owns the buttons through its views, so the actions hold it weakly; a strong
    // capture would form a cycle.
    std::weak_ptr<ProgramDetailedInfoViewController> weakSelf = self();
    // Binds a button to a member function and locks the controller for the length of the call, so
    // an action that closes the popover cannot destroy it halfway through.
    auto on = [&](const std::shared_ptr<ui::Button>& b, void (ProgramDetailedInfoViewController::*action)()) {
        b->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf, action](ui::Control&) {
            if (auto self = weakSelf.lock()) (self.get()->*action)();
        });
    };
    on(watchNowButton_, &ProgramDetailedInfoViewController::watchNowButtonPressed);
    on(recordNowButton_, &ProgramDetailedInfoViewController::recordNowButtonPressed);
    on(createSingleRecording_, &ProgramDetailedInfoViewController::createSingleRecordingPressed);
    on(createSeriesRecording_, &ProgramDetailedInfoViewController::createSeriesRecordingPressed);
    setView(root);
}

void ProgramDetailedInfoViewController::viewDidLoad()
{
    setContentSizeForViewInPopover(ui::Size { Layout::kWidth, Layout::kHeight });
    tableViewWithRecordTasks_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self()));

    const Rect devices = createRecordingDevicesView_->bounds();
    // Starts with 0 columns; the real number comes from numberOfCellsForEasyTableView() when the
    // strip reloads.
    devicesEasyTableView_ = EasyTableView::initWithFrameNumberOfColumnsOfWidthExtraCells(
        Rect(10, 25, devices.width() - 20, devices.height() - 27), 0, float(Layout::kDeviceCellWidth), 0);
    devicesEasyTableView_->setAutoScroll(EasyTableView::kAutoScrollNone);
    devicesEasyTableView_->setAutoSelectPosition(EasyTableView::kSelectPositionNone);
    devicesEasyTableView_->setBackgroundColor(ui::Color::clearColor());
    devicesEasyTableView_->setCellBackgroundColor(ui::Color::clearColor());
    devicesEasyTableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    devicesEasyTableView_->tableView()->setBounces(false);
    devicesEasyTableView_->tableView()->setSeparatorColor(ui::Color::clearColor());
    devicesEasyTableView_->tableView()->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    devicesEasyTableView_->tableView()->setBackgroundColor(ui::Color::clearColor());
    devicesEasyTableView_->setDelegate(std::weak_ptr<EasyTableViewDelegate>(self()));

    auto rs = manager();
    selectedDVRDevice_.reset();
    // No value means that no recorder list is available. The record button then stays disabled
    // unless the programme is already marked.
    allRSDevices_ = rs ? rs->listOfAllDevices(channelIsNetworkRecordable_) : std::nullopt;
    auto tile = std::make_shared<UIDVRDeviceView>(whDVRView_->bounds(), rs ? rs->getWHDVRDevice() : nullptr);
    // updateCreateRecordingButtons() finds the tile again by this tag; no member holds it.
    tile->setTag(Layout::kWholeHomeTileTag);
    whDVRView_->addSubview(tile);
    // With a whole-home recorder there is nothing to choose: it becomes the target at once and the
    // strip is not added. Otherwise the strip goes in, and both create buttons wait until a
    // running recorder has been picked.
    if (rs && rs->isWHDVREnabled()) {
        tile->updateSelected(true);
        whDVRView_->setHidden(false);
        createRecordingDevicesBG_->setImage({});
        createRecordingDevicesBG_->setUserInteractionEnabled(true);
        selectedDVRDevice_ = rs->getWHDVRDevice();
    } else {
        tile->updateSelected(false);
        whDVRView_->setHidden(true);
        createSingleRecording_->setEnabled(false);
        createSeriesRecording_->setEnabled(false);
        createRecordingDevicesView_->addSubview(devicesEasyTableView_);
        createRecordingDevicesBG_->setImage(ProgramDetailArtwork::imageNamed("Device_Container_Normal"));
        createRecordingDevicesBG_->setUserInteractionEnabled(false);
    }
    // Comes after the delegate and allRSDevices_ are set, since the strip asks this controller for
    // its count and its tiles.
    devicesEasyTableView_->reloadTableData();
    // Runs last because the destination text depends on whether whDVRView_ was hidden above.
    localizeResources();
}

void ProgramDetailedInfoViewController::viewWillAppear(bool)
{
    // Empties the texts of an earlier showing, so they are not visible before the detail has been
    // drawn.
    for (const auto& l : { programTitle_, programStartDate_, programDuration_, programRaiting_ })
        l->setText({});
    programDescription_->setText({});
    errorMsgLabel_->setHidden(true);
    refresh();
}

void ProgramDetailedInfoViewController::viewWillDisappear(bool)
{
    // Disappearing is final for this controller: the observers are registered only at creation and
    // the browser only in setupWithAccessInfo(), so showing the popover again takes a new one.
    uninitializeController();
}

void ProgramDetailedInfoViewController::didReceiveMemoryWarning()
{
    platform::log("---------EPGInfoVC didReceiveMemoryWarning---------");
    if (epgProgramBrowser_) epgProgramBrowser_->didReceiveMemoryWarning();
}

void ProgramDetailedInfoViewController::localizeResources()
{
    // The language can change before the view has been loaded, when none of these labels exist
    // yet. viewDidLoad() calls this method again in that case.
    if (!isViewLoaded()) return;
    errorMsgLabel_->setText(localized(kErrorKey));
    createRecordingInstructions_->setText(localized("RS_CREATE_RECORD_INSTRUCTIONS_TYPE"));
    createSingleRecording_->setTitle(localized("RS_CREATE_SINGLE_RECORD_BTN"));
    createSeriesRecording_->setTitle(localized("RS_CREATE_SERIES_RECORD_BTN"));
    // Asks for a choice when the strip is in use, and names the whole-home recorder when its tile
    // is visible.
    createRecordingDestination_->setText(whDVRView_->isHidden() ? localized("RS_CREATE_RECORD_INSTRUCTIONS_DESTINATION")
                                                                : localized("RS_CREATE_RECORD_WHDVR_ENABLED"));
    // The remaining texts, such as button titles and programme fields, are localised while
    // redrawing.
    refresh();
}

void ProgramDetailedInfoViewController::deviceParentalStatusChanged()
{
    // Whether content is restricted is decided anew at each redraw, so a changed parental status
    // needs nothing more than this.
    if (isViewLoaded()) refresh();
}

// ---------------------------------------------------------------------------------------------
// The display

void ProgramDetailedInfoViewController::refreshUIWithProgramDetailInfo(std::shared_ptr<EPGProgramDetailEntryInfo> d)
{
    // Forces the view to load, because a detail can arrive before the popover is on screen and the
    // code below uses its subviews.
    view();
    programDetailInfo_ = d;
    // In the details state input is blocked exactly while the detail is missing. In the other two
    // states the flag keeps the value startTask() gave it, so a store update in the middle of a
    // delete does not bring the content back.
    if (dialogState_ == ProgramDetailDialog::kProgramDetails) userInputIsDisabled_ = !d;
    if (userInputIsDisabled_ || !d) {
        loadingDataView_->startAnimating();
        for (const auto& v : { detailsView_, schedulesDetailsView_, epgDetailsView_, createRecordingView_ })
            v->setHidden(true);
        return;
    }
    auto app = appDelegate_.lock();
    const bool restricted = app && app->isContentRestrictedForCurrentUser(d);
    std::shared_ptr<EPGProgramDetailEntryInfo> shown = d;
    // Masks a clone, since d is also kept as programDetailInfo_ and supplies the title and times
    // for recording requests. Masking d itself would send the placeholder text as the title.
    if (restricted) {
        shown = std::static_pointer_cast<EPGProgramDetailEntryInfo>(d->clone());
        const std::string text = localized(kParentalKey);
        shown->applyRestrictionManipulator(*ParentalRestrictionManipulator::restrictionManipulatorWithImage(
            ProgramDetailArtwork::imageNamed("Poster_parental"), text, text));
    }

    loadingDataView_->stopAnimating();
    detailsView_->setHidden(false);
    epgDetailsView_->setHidden(dialogState_ != ProgramDetailDialog::kProgramDetails);
    schedulesDetailsView_->setHidden(dialogState_ != ProgramDetailDialog::kSchedules);
    createRecordingView_->setHidden(dialogState_ != ProgramDetailDialog::kCreateRecording);

    watchNowButton_->setHidden(false);
    recordNowButton_->setHidden(false);
    // Both buttons start disabled and are enabled below only where a condition allows it, so
    // nothing carries over from the previous redraw.
    watchNowButton_->setEnabled(false);
    recordNowButton_->setEnabled(false);
    watchNowButton_->setTitle(localized("WATCH_NOW"));
    auto delegate = delegate_.lock();
    // Receives the unmasked detail, because the decision rests on its real access info.
    if (delegate && delegate->canEnablePlayButtonTVChannelInfo(tvChannelInfo_, tvChannelExtendedInfo_, d))
        watchNowButton_->setEnabled(true);

    // Has to run before the code below, which reads allRSTasks_, epgRecordingStatus_ and the
    // marked flag derived from them.
    updateRemoteScheduleTasks();
    programIsMarkedForRecording_ = allRSTasks_.has_value();
    if (dialogState_ == ProgramDetailDialog::kProgramDetails) recordNowButton_->setSelected(false);
    // A marked programme can be managed even when no recorder list is available; an unmarked one
    // needs the list. Restricted content leaves the button disabled in both cases.
    if (!restricted) recordNowButton_->setEnabled(programIsMarkedForRecording_ || allRSDevices_.has_value());

    if (programIsMarkedForRecording_) {
        recordNowButton_->setTitle(localized("MANAGE_SCHEDULES"));
        // Statuses 1 and 2 share the single-recording pictures, 3 and 4 the series ones, and 5
        // shows the warning. Other values keep the pictures the button already has.
        switch (epgRecordingStatus_) {
        case 1:
        case 2:
            setRecordButtonImages("Button_Sched");
            break;
        case 3:
        case 4:
            setRecordButtonImages("Button_Sched-Series");
            break;
        case 5:
            setRecordButtonImages("Button_Sched-Warn");
            break;
        default:
            break;
        }
    } else {
        recordNowButton_->setTitle(localized("RECORD_NOW"));
        setRecordButtonImages("Button_REC");
        const auto end = endOf(*shown);
        // Takes back the enabling above once the programme is over: with an end at 22:00 the
        // button works at 20:45 but not at 22:01. This sits in the unmarked branch, so existing
        // recordings stay manageable after the end.
        if (end && end->secondsSince1970 < platform::Clock::current().now()) recordNowButton_->setEnabled(false);
    }

    // Fills just the state on show; the hidden ones are brought up to date when a later redraw
    // shows them.
    if (dialogState_ == ProgramDetailDialog::kSchedules) tableViewWithRecordTasks_->reloadData();
    if (dialogState_ == ProgramDetailDialog::kCreateRecording) updateCreateRecordingButtons();
    if (dialogState_ == ProgramDetailDialog::kProgramDetails) fillProgramDetails(*shown);
}

void ProgramDetailedInfoViewController::setRecordButtonImages(const std::string& stem)
{
    // Three pictures are derived from one stem: \"Button_REC\" gives Button_REC_Normal,
    // Button_REC_Over for the highlighted state and Button_REC_Pressed for the selected one.
    recordButtonImage_ = stem + "_Normal";
    recordNowButton_->setBackgroundImage(ProgramDetailArtwork::imageNamed(stem + "_Normal"), ui::ControlStateNormal);
    recordNowButton_->setBackgroundImage(ProgramDetailArtwork::imageNamed(stem + "_Over"), ui::ControlStateHighlighted);
    recordNowButton_->setBackgroundImage(ProgramDetailArtwork::imageNamed(stem + "_Pressed"), ui::ControlStateSelected);
}

void ProgramDetailedInfoViewController::fillProgramDetails(const EPGProgramDetailEntryInfo& shown)
{
    // The text fields first get the no-data text and are then overwritten where the programme has
    // a value, so nothing of an earlier programme remains visible.
    const std::string none = localized(kNoDataKey);
    for (const auto& l : { programTitle_, programStartDate_, programDuration_, programRaiting_, programGenre_ })
        l->setText(none);
    programDescription_->setText(none);
    if (auto title = DetailTextFormatter::titleText(shown, DetailTextScreen::ProgrammePopover))
        programTitle_->setText(*title);
    if (auto genre = shown.genre(); genre && !genre->empty()) programGenre_->setText(screenText(*genre));
    const auto poster = shown.posterImage();
    // The poster can arrive with a later report than the texts; until then, or when the image is
    // null, the default picture is shown.
    programPoster_->setImage(
        poster && !poster->isNull() ? *poster : ProgramDetailArtwork::imageNamed("Poster_default_epg"));
    if (auto start = shown.startDate()) programStartDate_->setText(DetailTextFormatter::startText(*start));
    // The duration of the programme itself, also when the shown copy is masked.
    const double duration = programDetailInfo_ ? programDetailInfo_->duration() : shown.duration();
    const std::string durationText = DetailTextFormatter::durationText(duration);
    // An empty duration text leaves the no-data text in place, so the prefix does not stand there
    // without a value.
    if (!durationText.empty()) programDuration_->setText(DetailTextFormatter::labelPrefix("DURATION") + durationText);
    if (auto rating = DetailTextFormatter::ratingLine(shown, true)) programRaiting_->setText(*rating);
    programDescription_->setText(DetailTextFormatter::descriptionText(shown, DetailTextScreen::ProgrammePopover));
}

void ProgramDetailedInfoViewController::refreshUIOnError()
{
    view();
    // Hiding the details makes room for the centred message. dialogState_ and the last detail are
    // left as they were.
    detailsView_->setHidden(true);
    loadingDataView_->stopAnimating();
    errorMsgLabel_->setText(localized(kErrorKey));
    errorMsgLabel_->setHidden(false);
}

void ProgramDetailedInfoViewController::updateRemoteScheduleTasks()
{
    auto rs = manager();
    const auto& d = programDetailInfo_;
    // Cleared before the early return, so without a manager, a detail or a start date the
    // programme counts as unmarked with status 0.
    allRSTasks_.reset();
    allRSDetailsTasks_.reset();
    epgRecordingStatus_ = 0;
    if (!rs || !d || !d->startDate()) return;
    // The lookup combines the time window, the channel and the series id. The rest of the class
    // reads a present value as \"marked for recording\".
    allRSTasks_ = rs->getAllRemoteSchedulesForTimeWindowWithStartDateDuration(
        *d->startDate(), d->duration(), channelId_, d->seriesId());
    // Takes a pointer, with null standing for no recordings at all.
    epgRecordingStatus_ = RSManager::calculateRecordingStatusFromTasks(allRSTasks_ ? &*allRSTasks_ : nullptr);
    if (!allRSTasks_) return;
    // Status 5, the warning, asks for the single-task form of the details, and the other statuses
    // for the regular one. Either result feeds the table, one section per entry.
    allRSDetailsTasks_ = epgRecordingStatus_ == 5 ? rs->getDetailInformationAsSingleTaskFromRSRecordTasks(*allRSTasks_)
                                                  : rs->getDetailInformationFromRSRecordTasks(*allRSTasks_);
}

void ProgramDetailedInfoViewController::updateCreateRecordingButtons()
{
    auto rs = manager();
    // The cast yields null when no view carries the tag, and the whole-home part is then skipped.
    if (auto* tile = dynamic_cast<UIDVRDeviceView*>(whDVRView_->viewWithTag(Layout::kWholeHomeTileTag))) {
        if (rs && rs->isWHDVREnabled()) {
            // The whole-home recorder is fetched again each time, so the target follows the
            // manager. In the other branch selectedDVRDevice_ is left alone, because it holds the
            // choice made in the strip.
            selectedDVRDevice_ = rs->getWHDVRDevice();
            tile->updateDevice(selectedDVRDevice_);
            tile->updateSelected(true);
            whDVRView_->setHidden(false);
        } else {
            tile->updateDevice(nullptr);
            tile->updateSelected(false);
            whDVRView_->setHidden(true);
        }
    }
    const bool device = selectedDVRDevice_ != nullptr;
    const bool series
        = programDetailInfo_ && programDetailInfo_->seriesId() && !programDetailInfo_->seriesId()->empty();
    // A single recording needs a target; a series also needs a non-empty series id. With a
    // recorder picked and no series id, only the first button is enabled.
    createSingleRecording_->setEnabled(device);
    createSeriesRecording_->setEnabled(device && series);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void ProgramDetailedInfoViewController::watchNowButtonPressed()
{
    auto delegate = delegate_.lock();
    // With the delegate gone there is nothing to play, and the popover stays open instead of
    // closing without effect.
    if (!delegate) return;
    delegate->playTVChannelInfo(tvChannelInfo_, tvChannelExtendedInfo_, programDetailInfo_);
    if (auto presenter = presentingDelegate_.lock()) presenter->requestDissmisOfViewController(*this);
}

void ProgramDetailedInfoViewController::recordNowButtonPressed()
{
    // Uses the marked flag of the latest redraw, so the tap follows the title the user sees. For
    // an unmarked programme in the details state the answer is the create state with the button
    // selected.
    auto tap = ProgramDetailDialog::recordButtonTapped(
        dialogState_, recordNowButton_->isSelected(), programIsMarkedForRecording_);
    // No answer means the tap changes nothing, so even the redraw is left out.
    if (!tap) return;
    dialogState_ = tap->state;
    recordNowButton_->setSelected(tap->selected);
    refresh();
}

void ProgramDetailedInfoViewController::createSingleRecordingPressed()
{
    // Asks for the target again, since doCreateRecording() passes it on unchecked.
    if (selectedDVRDevice_) doCreateRecording(false);
}

void ProgramDetailedInfoViewController::createSeriesRecordingPressed()
{
    if (selectedDVRDevice_) doCreateRecording(true);
}

void ProgramDetailedInfoViewController::doCreateRecording(bool series)
{
    // A second request while one is running would replace currentRSTask_, and the end of the first
    // would then go unrecognised.
    if (currentRSTask_ || !programDetailInfo_) return;
    auto rs = manager();
    const auto& d = *programDetailInfo_;
    std::shared_ptr<RSTask> task;
    if (rs && d.startDate()) {
        const std::string title = d.title().value_or("");
        // The two kinds differ in the series id that goes with the request. Both describe the
        // programme by its start, duration and channel.
        task = series ? rs->prepareRecordSeriesProgramWithStartTime(
                   *d.startDate(), d.duration(), title, d.seriesId(), channelId_, channelType_, selectedDVRDevice_)
                      : rs->prepareRecordSingleProgramWithStartTime(
                          *d.startDate(), d.duration(), title, channelId_, channelType_, selectedDVRDevice_);
    }
    // Nothing to wait for: the request could not be made (not logged in, a recorder that cannot
    // record, a channel the service cannot be told), so say so instead of spinning.
    if (!task) {
        showAlert("RS_FAILED_TO_CREATE_SCHEDULE_ALERT_MSG");
        return;
    }
    // Creating does not set userInputIsDisabled_, so a detail reported in the meantime can show
    // the content again before the task has ended.
    startTask(std::move(task), false);
}

void ProgramDetailedInfoViewController::startTask(std::shared_ptr<RSTask> task, bool disableInput)
{
    // Remembered before the task is handed over, so a report that comes back quickly is already
    // recognised as the popover's own.
    currentRSTask_ = task;
    // Used for delete, disable and enable: it holds the spinner through redraws outside the
    // details state until remoteScheduleTaskFinished() clears it.
    if (disableInput) userInputIsDisabled_ = true;
    detailsView_->setHidden(true);
    loadingDataView_->startAnimating();
    if (auto rs = manager()) rs->executeSingleRSTask(std::move(task));
}

void ProgramDetailedInfoViewController::showAlert(const std::string& messageKey)
{
    // The alert has no delegate, since its single button just closes it and nothing waits for an
    // answer.
    auto alert = std::make_shared<ui::AlertView>(localized("RS_ALERT_TITLE"), localized(messageKey),
        std::weak_ptr<ui::AlertViewDelegate>(), localized("RS_FAILED_TO_CREATE_SCHEDULE_BTN_TEXT"));
    alert->show();
}

// ---------------------------------------------------------------------------------------------
// The rows' requests

void ProgramDetailedInfoViewController::requestDeleteOfSingleTask(const std::shared_ptr<RSRecordTask>& task)
{
    auto rs = manager();
    // Ignored while another request is running, so fast taps on several rows start one task and
    // not several.
    if (currentRSTask_ || !task || !rs) return;
    // When the manager cannot prepare the request nothing changes: no spinner, no task and no
    // alert.
    if (auto op = rs->prepareDeleteSingleRecording(*task)) {
        // Forgets an earlier failure before the new attempt; remoteScheduleTaskFinished() sets it
        // again if this one fails.
        deleteRSTaskError_ = false;
        startTask(std::move(op), true);
    }
}

void ProgramDetailedInfoViewController::requestDeleteOfSeriesTask(const std::shared_ptr<RSRecordTask>& task)
{
    auto rs = manager();
    if (currentRSTask_ || !task || !rs) return;
    // Takes the same path as a single delete, but the request covers the series the row's task
    // belongs to.
    if (auto op = rs->prepareDeleteSeriesRecording(*task)) {
        deleteRSTaskError_ = false;
        startTask(std::move(op), true);
    }
}

void ProgramDetailedInfoViewController::requestDisableRecordingTask(const std::shared_ptr<RSRecordTask>& task)
{
    auto rs = manager();
    if (currentRSTask_ || !task || !rs) return;
    // Also clears the error flag, because a failed disable is recorded there together with failed
    // deletes.
    if (auto op = rs->prepareDisableRecording(*task)) {
        deleteRSTaskError_ = false;
        startTask(std::move(op), true);
    }
}

void ProgramDetailedInfoViewController::requestEnableRecordingTask(const std::shared_ptr<RSRecordTask>& task)
{
    auto rs = manager();
    // Accepts only a task that is disabled at this moment; a row may still show its button
    // although the task has been enabled since.
    if (currentRSTask_ || !task || !rs || !task->isTaskDisabled()) return;
    if (auto op = rs->prepareEnableRecording(*task)) startTask(std::move(op), true);
}

// ---------------------------------------------------------------------------------------------
// The remote scheduler's reports

void ProgramDetailedInfoViewController::remoteScheduleTaskFinished(const std::shared_ptr<RSTask>& task)
{
    if (!task || task != currentRSTask_) return;  // another screen's task, or none of ours
    programIsMarkedForRecording_ = false;
    // Reads the store again before the next state is chosen, because that choice depends on
    // whether the programme is marked now and not on what was known when the task started.
    updateRemoteScheduleTasks();
    const bool marked = allRSTasks_.has_value();
    // A creation that ends with 200 and a marked programme leads to the schedules. A conflict with
    // an unmarked one leads back to the create state and brings an alert.
    auto finish = ProgramDetailDialog::taskFinished(task->taskType, task->statusCode, marked);
    if (!finish) return;
    // Opens the way for the next request; until here the row requests and doCreateRecording()
    // return early.
    currentRSTask_.reset();
    // Has to come before the redraw below, which would otherwise keep showing the spinner outside
    // the details state.
    if (finish->inputWasDisabled) userInputIsDisabled_ = false;
    // What remains after these exclusions are the deletes and the disable; a status other than 200
    // marks them as failed.
    if (task->taskType != RSTask::kCreateSingle && task->taskType != RSTask::kCreateSeries
        && task->taskType != RSTask::kEnableRecordTask && task->statusCode != 200)
        deleteRSTaskError_ = true;
    if (finish->deselectRecordButton) recordNowButton_->setSelected(false);
    dialogState_ = finish->state;
    if (finish->alertMessageKey) showAlert(*finish->alertMessageKey);
    refresh();
}

void ProgramDetailedInfoViewController::remoteScheduleContentIsUpdated()
{
    // Before the view is loaded there is nothing to redraw, and viewDidLoad() fetches the
    // recorders itself.
    if (!isViewLoaded()) return;
    updateRemoteScheduleTasks();
    auto rs = manager();
    // Recorders can appear, vanish or change their state with an update, so the list and the strip
    // are renewed together.
    allRSDevices_ = rs ? rs->listOfAllDevices(channelIsNetworkRecordable_) : std::nullopt;
    if (devicesEasyTableView_) devicesEasyTableView_->reloadTableData();
    // If the last recording disappears while the schedules are open, the popover moves to the
    // create state, and the reverse when one appears. The details state stays.
    dialogState_ = ProgramDetailDialog::storeUpdated(dialogState_, allRSTasks_.has_value());
    refresh();
}

// ---------------------------------------------------------------------------------------------
// The detail browser

void ProgramDetailedInfoViewController::detailEntryBrowserEntryInfoIsUpdated(
    QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info)
{
    // Turns away reports from a browser that is no longer the current one, including after
    // teardown, when the pointer is null.
    if (&browser != epgProgramBrowser_.get()) return;
    auto detail = std::dynamic_pointer_cast<EPGProgramDetailEntryInfo>(info);
    // Accepts a detail only for the programme this popover was opened with; another type, missing
    // access info or another programme is ignored.
    if (!detail || !detail->accessInfo() || !detail->accessInfo()->isEqualToAccessInfo(programAccessInfo_.get()))
        return;
    refreshUIWithProgramDetailInfo(detail);
}

void ProgramDetailedInfoViewController::detailEntryBrowserRequestPresentError(
    QVDetailEntryInfoBrowser& browser, const platform::Error&)
{
    // The same identity check as for details, so an old browser cannot replace the content with an
    // error.
    if (&browser == epgProgramBrowser_.get()) refreshUIOnError();
}

// ---------------------------------------------------------------------------------------------
// The device strip

uint32_t ProgramDetailedInfoViewController::numberOfCellsForEasyTableView(EasyTableView&)
{
    return allRSDevices_ ? uint32_t(allRSDevices_->size()) : 0;
}

std::shared_ptr<ui::View> ProgramDetailedInfoViewController::easyTableViewViewForRect(
    EasyTableView&, const ui::Rect& rect)
{
    // Made without a device; easyTableViewSetDataForViewForIndex() fills it, which lets the strip
    // use one tile for different recorders.
    return std::make_shared<UIDVRDeviceView>(rect, nullptr);
}

void ProgramDetailedInfoViewController::easyTableViewSetDataForViewForIndex(
    EasyTableView&, ui::View* view, uint32_t index)
{
    auto* tile = dynamic_cast<UIDVRDeviceView*>(view);
    // The list can shrink between two reloads, so the index is checked against the current one.
    if (!tile || !allRSDevices_ || index >= allRSDevices_->size()) return;
    const auto& device = (*allRSDevices_)[index];
    tile->updateDevice(device);
    // Compared by id and not by pointer, because the list is fetched again on store updates and
    // may then hold new objects for the same recorder.
    tile->updateSelected(selectedDVRDevice_ && device && selectedDVRDevice_->deviceId == device->deviceId);
}

void ProgramDetailedInfoViewController::easyTableViewClearDataForView(EasyTableView&, ui::View& view)
{
    // A tile given back lets go of its recorder, so it shows nothing outdated before its next use.
    if (auto* tile = dynamic_cast<UIDVRDeviceView*>(&view)) tile->updateDevice(nullptr);
}

// A tapped tile is marked selected; its recorder becomes the target only while it is running.
void ProgramDetailedInfoViewController::selectTile(ui::View* view)
{
    auto* tile = dynamic_cast<UIDVRDeviceView*>(view);
    if (!tile) return;
    tile->updateSelected(true);
    selectedDVRDevice_ = tile->dvrDevice();
    // Dropping the target also disables both create buttons in the updateCreateRecordingButtons()
    // call that follows, although the tile keeps its selected look.
    if (selectedDVRDevice_ && !selectedDVRDevice_->isRunning()) selectedDVRDevice_.reset();
}

void ProgramDetailedInfoViewController::easyTableViewSelectedViewAtIndexDeselectedView(
    EasyTableView&, ui::View* selectedView, uint32_t, ui::View* deselectedView)
{
    selectTile(selectedView);
    // Runs after the new tile has been selected. The comparison keeps the new selection if the
    // strip names one view as both, as can happen when views are reused.
    if (auto* previous = dynamic_cast<UIDVRDeviceView*>(deselectedView))
        if (previous != selectedView) previous->updateSelected(false);
    updateCreateRecordingButtons();
}

void ProgramDetailedInfoViewController::easyTableViewReselectedViewAtIndex(EasyTableView&, ui::View* view, uint32_t)
{
    // Tapping the same tile again takes over its current state, so a recorder that has started
    // running since becomes the target.
    selectTile(view);
    updateCreateRecordingButtons();
}

void ProgramDetailedInfoViewController::easyTableViewDeselectView(EasyTableView&, ui::View& view)
{
    auto* tile = dynamic_cast<UIDVRDeviceView*>(&view);
    if (!tile) return;
    tile->updateSelected(false);
    // Clears the target only when it is this tile's own recorder. If another one has been chosen
    // already, a late deselection does not remove it.
    if (selectedDVRDevice_ && tile->dvrDevice() && selectedDVRDevice_->deviceId == tile->dvrDevice()->deviceId)
        selectedDVRDevice_.reset();
    updateCreateRecordingButtons();
}

// ---------------------------------------------------------------------------------------------
// The schedules table

int ProgramDetailedInfoViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // One section per entry: a master recording together with its related ones.
    return allRSDetailsTasks_ ? int(allRSDetailsTasks_->size()) : 0;
}

int ProgramDetailedInfoViewController::tableViewNumberOfRowsInSection(ui::TableView&, int section)
{
    if (!allRSDetailsTasks_ || section < 0 || section >= int(allRSDetailsTasks_->size())) return 0;
    const auto& related = (*allRSDetailsTasks_)[section].relatedRecordTasks;
    // The master takes row 0, so three related recordings make four rows; without related ones the
    // section has just the master.
    return 1 + (related ? int(related->size()) : 0);
}

std::shared_ptr<ui::TableViewCell> ProgramDetailedInfoViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<UITableViewCellForRemoteScheduleTask>(
        table.dequeueReusableCellWithIdentifier(UITableViewCellForRemoteScheduleTask::kReuseIdentifier));
    // Reuses a cell that scrolled away when there is one. A new one gets this controller as a weak
    // delegate, because the controller owns the table and with it the cells.
    if (!cell)
        cell = UITableViewCellForRemoteScheduleTask::uiTableViewCellForRemoteScheduleTaskWithDelegate(
            std::weak_ptr<RemoteScheduleTaskCellDelegate>(self()));
    // If the list has changed since the table counted its sections, an unfilled cell is returned,
    // as the table expects a cell in any case.
    if (!allRSDetailsTasks_ || indexPath.section >= int(allRSDetailsTasks_->size())) return cell;
    const auto& info = (*allRSDetailsTasks_)[indexPath.section];
    // The warning belongs to the programme as a whole, so every row of the table receives the same
    // value.
    const bool warning = epgRecordingStatus_ == 5;
    if (indexPath.row == 0) {
        // A master row is passed as current and not as last; the end-of-list mark belongs to
        // related rows.
        cell->setupWithRemoteScheduleTask(
            info.masterRecordTask, true, false, warning, true, dateFormatterForCell_, timeFormatterForCell_);
        return cell;
    }
    // Dereferenced without a check: rows past 0 exist only when tableViewNumberOfRowsInSection()
    // found related recordings.
    const auto& related = *info.relatedRecordTasks;
    // Row 0 is the master, so row 1 shows the related recording at index 0.
    const auto& task = related[indexPath.row - 1];
    // Marks the occurrence that is the same recording as the master, which is the one that gets
    // the border. A missing master or task makes it false.
    const bool current = info.masterRecordTask && task && task->isSameRecording(*info.masterRecordTask);
    // Because rows are shifted by one, the last related row has a number equal to the list's size:
    // with three entries it is row 3.
    cell->setupWithRemoteScheduleTask(task, false, indexPath.row == int(related.size()), warning, current,
        dateFormatterForCell_, timeFormatterForCell_);
    return cell;
}
