#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "client/util/QNLocalization.h"
#include "platform/DateFormat.h"
#include "platform/NotificationCenter.h"
#include "scheduler/RSRecordTaskInformation.h"
#include "screens/common/ControllerCleanup.h"
#include "screens/details/RemoteScheduleTaskCellDelegate.h"
#include "shell/EasyTableViewDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

class AccessInfo;
class AppDelegateProtocol;
class BrowserRawImageSizeCatalog;
class EasyTableView;
class EPGProgramDetailEntryInfo;
class EPGProgramDetailsBrowser;
class PresentingControllerProtocol;
class QVDetailEntryInfoBrowserMainThreadBridge;
class RSDevice;
class RSManager;
class RSRecordTask;
class RSTask;
class TVChannelContainerBrowserInfo;
class TVChannelLineupBrowserEntryInfo;
class UITableViewCellForRemoteScheduleTask;

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class TableView;
class TextView;
}  // namespace ui

// The frames of the "ProgramDetailedInfoViewController" description, in points: 600 x 370, the
// poster with the watch and record buttons on the left, the three dialog states on the right.
struct ProgramDetailedInfoLayout {
    static constexpr double kWidth = 600;
    static constexpr double kHeight = 370;
    static constexpr double kPosterWidth = 128;
    static constexpr double kPosterHeight = 183;
    static constexpr graphics::Rect stateArea { 168, 14, 412, 342 };
    static constexpr graphics::Rect devicesView { 0, 150, 412, 130 };
    static constexpr double kDeviceCellWidth = 100;
    static constexpr double kScheduleRowHeight = 56;
    static constexpr int64_t kWholeHomeTileTag = 100;
};

// The popover of one programme of the guide: it fetches the programme's detail, shows it (poster,
// title, start, duration, rating, genre, description with director and cast), offers to watch it
// while it can be played, and manages its network recordings through the remote scheduler. Three
// dialog states share one area, switched by the record button (ProgramDetailDialog): the details,
// the schedules that cover the programme (deleted or enabled again from their rows), and the
// creation of a single or a series recording on a recorder picked from the device strip (or the
// whole-home recorder, when it is on).
//
// It runs at most one remote-scheduler task at a time and waits for "rsTaskFinishedNotification"
// with that task; the manager reports every task it was given, also when it stops meanwhile, so
// the popover always comes back. A request the manager cannot build (not logged in, a recorder
// that cannot record, a channel id that is not a number) shows the failure at once. Used for one
// presentation: it stops observing and lets its browser go when it disappears, so a task that ends
// later changes nothing here. Main thread; browser reports come through a main-thread bridge.
class ProgramDetailedInfoViewController : public ui::ViewController,
                                          public QVDetailEntryInfoBrowserDelegate,
                                          public EasyTableViewDelegate,
                                          public ui::TableViewDataSource,
                                          public RemoteScheduleTaskCellDelegate,
                                          public ControllerCleanup,
                                          public QNLocalization {
public:
    static std::shared_ptr<ProgramDetailedInfoViewController> programDetailedInfoViewController();
    ~ProgramDetailedInfoViewController() override;

    void setupWithAccessInfo(std::shared_ptr<AccessInfo> accessInfo,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channelInfo,
        std::shared_ptr<TVChannelContainerBrowserInfo> channelExtendedInfo,
        std::shared_ptr<AppDelegateProtocol> detailDelegate,
        std::shared_ptr<PresentingControllerProtocol> presentationDelegate);
    void setProgramIsMarkedForRecording(bool marked) { programIsMarkedForRecording_ = marked; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void uninitializeController() override;
    void localizeResources() override;

    // Buttons.
    void watchNowButtonPressed();
    void recordNowButtonPressed();
    void createSingleRecordingPressed();
    void createSeriesRecordingPressed();

    // Remote-scheduler notifications.
    void remoteScheduleTaskFinished(const std::shared_ptr<RSTask>& task);
    void remoteScheduleContentIsUpdated();
    void deviceParentalStatusChanged();

    // The detail browser's reports (main thread, through the bridge).
    void detailEntryBrowserEntryInfoIsUpdated(
        QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info) override;
    void detailEntryBrowserRequestPresentError(
        QVDetailEntryInfoBrowser& browser, const platform::Error& error) override;

    // The device strip.
    std::shared_ptr<ui::View> easyTableViewViewForRect(EasyTableView& strip, const ui::Rect& rect) override;
    void easyTableViewSetDataForViewForIndex(EasyTableView& strip, ui::View* view, uint32_t index) override;
    void easyTableViewClearDataForView(EasyTableView& strip, ui::View& view) override;
    bool providesNumberOfCells() const override { return true; }
    uint32_t numberOfCellsForEasyTableView(EasyTableView& strip) override;
    void easyTableViewSelectedViewAtIndexDeselectedView(
        EasyTableView& strip, ui::View* selectedView, uint32_t index, ui::View* deselectedView) override;
    bool providesReselection() const override { return true; }
    void easyTableViewReselectedViewAtIndex(EasyTableView& strip, ui::View* view, uint32_t index) override;
    void easyTableViewDeselectView(EasyTableView& strip, ui::View& view) override;

    // The schedules table.
    int numberOfSectionsInTableView(ui::TableView& table) override;
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, ui::IndexPath indexPath) override;

    // The rows' requests.
    void requestDeleteOfSingleTask(const std::shared_ptr<RSRecordTask>& task) override;
    void requestDeleteOfSeriesTask(const std::shared_ptr<RSRecordTask>& task) override;
    void requestEnableRecordingTask(const std::shared_ptr<RSRecordTask>& task) override;
    void requestDisableRecordingTask(const std::shared_ptr<RSRecordTask>& task) override;

    static std::shared_ptr<BrowserRawImageSizeCatalog> defineCatalogForPostersInEPGDetailInfoBrowser();

    // State, for the screens and tests.
    int dialogState() const { return dialogState_; }
    bool userInputIsDisabled() const { return userInputIsDisabled_; }
    bool programIsMarkedForRecording() const { return programIsMarkedForRecording_; }
    int epgRecordingStatus() const { return epgRecordingStatus_; }
    bool deleteRSTaskError() const { return deleteRSTaskError_; }
    const std::shared_ptr<RSTask>& currentRSTask() const { return currentRSTask_; }
    const std::shared_ptr<EPGProgramDetailEntryInfo>& programDetailInfo() const { return programDetailInfo_; }
    const std::optional<std::vector<std::shared_ptr<RSRecordTask>>>& allRSTasks() const { return allRSTasks_; }
    const std::optional<std::vector<RSRecordTaskInformation>>& allRSDetailsTasks() const { return allRSDetailsTasks_; }
    const std::optional<std::vector<std::shared_ptr<RSDevice>>>& allRSDevices() const { return allRSDevices_; }
    const std::shared_ptr<RSDevice>& selectedDVRDevice() const { return selectedDVRDevice_; }
    const std::string& channelId() const { return channelId_; }
    // Whether the popover observes anything (it stops when it disappears).
    bool isObserving() const { return !tokens_.empty(); }
    // The record button's image names for the normal state ("Button_REC_Normal", ...).
    const std::string& recordButtonImageName() const { return recordButtonImage_; }

    const std::shared_ptr<ui::ActivityIndicatorView>& loadingDataView() const { return loadingDataView_; }
    const std::shared_ptr<ui::Label>& errorMsgLabel() const { return errorMsgLabel_; }
    const std::shared_ptr<ui::View>& detailsView() const { return detailsView_; }
    const std::shared_ptr<ui::View>& epgDetailsView() const { return epgDetailsView_; }
    const std::shared_ptr<ui::View>& schedulesDetailsView() const { return schedulesDetailsView_; }
    const std::shared_ptr<ui::View>& createRecordingView() const { return createRecordingView_; }
    const std::shared_ptr<ui::ImageView>& programPoster() const { return programPoster_; }
    const std::shared_ptr<ui::Label>& programTitle() const { return programTitle_; }
    const std::shared_ptr<ui::Label>& programStartDate() const { return programStartDate_; }
    const std::shared_ptr<ui::Label>& programDuration() const { return programDuration_; }
    const std::shared_ptr<ui::Label>& programRaiting() const { return programRaiting_; }
    const std::shared_ptr<ui::Label>& programGenre() const { return programGenre_; }
    const std::shared_ptr<ui::TextView>& programDescription() const { return programDescription_; }
    const std::shared_ptr<ui::Button>& watchNowButton() const { return watchNowButton_; }
    const std::shared_ptr<ui::Button>& recordNowButton() const { return recordNowButton_; }
    const std::shared_ptr<ui::TableView>& tableViewWithRecordTasks() const { return tableViewWithRecordTasks_; }
    const std::shared_ptr<ui::Button>& createSingleRecording() const { return createSingleRecording_; }
    const std::shared_ptr<ui::Button>& createSeriesRecording() const { return createSeriesRecording_; }
    const std::shared_ptr<ui::Label>& createRecordingDestination() const { return createRecordingDestination_; }
    const std::shared_ptr<EasyTableView>& devicesEasyTableView() const { return devicesEasyTableView_; }
    const std::shared_ptr<ui::View>& whDVRView() const { return whDVRView_; }

private:
    ProgramDetailedInfoViewController();
    std::shared_ptr<ProgramDetailedInfoViewController> self()
    {
        return std::static_pointer_cast<ProgramDetailedInfoViewController>(ui::ViewController::shared_from_this());
    }

    std::shared_ptr<RSManager> manager() const;
    void refreshUIWithProgramDetailInfo(std::shared_ptr<EPGProgramDetailEntryInfo> detail);
    void refresh() { refreshUIWithProgramDetailInfo(programDetailInfo_); }
    void refreshUIOnError();
    void fillProgramDetails(const EPGProgramDetailEntryInfo& shown);
    void updateRemoteScheduleTasks();
    void updateCreateRecordingButtons();
    void setRecordButtonImages(const std::string& stem);
    void doCreateRecording(bool series);
    void startTask(std::shared_ptr<RSTask> task, bool disableInput);
    void waitForTask();
    void showAlert(const std::string& messageKey);
    void selectTile(ui::View* view);

    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::weak_ptr<AppDelegateProtocol> delegate_;
    std::weak_ptr<PresentingControllerProtocol> presentingDelegate_;
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> tvChannelInfo_;
    std::shared_ptr<TVChannelContainerBrowserInfo> tvChannelExtendedInfo_;
    std::shared_ptr<AccessInfo> programAccessInfo_;
    std::shared_ptr<EPGProgramDetailsBrowser> epgProgramBrowser_;
    std::shared_ptr<QVDetailEntryInfoBrowserMainThreadBridge> bridge_;
    std::shared_ptr<EPGProgramDetailEntryInfo> programDetailInfo_;
    std::string channelId_ = "-1";
    std::string channelType_;
    bool channelIsNetworkRecordable_ = false;
    std::shared_ptr<RSTask> currentRSTask_;
    std::optional<std::vector<std::shared_ptr<RSRecordTask>>> allRSTasks_;
    std::optional<std::vector<RSRecordTaskInformation>> allRSDetailsTasks_;
    int epgRecordingStatus_ = 0;
    bool programIsMarkedForRecording_ = false;
    std::optional<std::vector<std::shared_ptr<RSDevice>>> allRSDevices_;
    std::shared_ptr<RSDevice> selectedDVRDevice_;
    bool deleteRSTaskError_ = false;
    bool userInputIsDisabled_ = true;
    int dialogState_ = 0;
    platform::DateFormat dateFormatterForCell_;
    platform::DateFormat timeFormatterForCell_;
    std::string recordButtonImage_;

    std::shared_ptr<ui::ActivityIndicatorView> loadingDataView_;
    std::shared_ptr<ui::Label> errorMsgLabel_;
    std::shared_ptr<ui::View> detailsView_;
    std::shared_ptr<ui::View> epgDetailsView_;
    std::shared_ptr<ui::ImageView> programPoster_;
    std::shared_ptr<ui::Label> programTitle_;
    std::shared_ptr<ui::Label> programStartDate_;
    std::shared_ptr<ui::Label> programDuration_;
    std::shared_ptr<ui::Label> programRaiting_;
    std::shared_ptr<ui::Label> programGenre_;
    std::shared_ptr<ui::TextView> programDescription_;
    std::shared_ptr<ui::Button> watchNowButton_;
    std::shared_ptr<ui::Button> recordNowButton_;
    std::shared_ptr<ui::View> schedulesDetailsView_;
    std::shared_ptr<ui::TableView> tableViewWithRecordTasks_;
    std::shared_ptr<ui::View> createRecordingView_;
    std::shared_ptr<ui::Label> createRecordingInstructions_;
    std::shared_ptr<ui::Label> createRecordingDestination_;
    std::shared_ptr<ui::Button> createSingleRecording_;
    std::shared_ptr<ui::Button> createSeriesRecording_;
    std::shared_ptr<ui::View> createRecordingDevicesView_;
    std::shared_ptr<ui::ImageView> createRecordingDevicesBG_;
    std::shared_ptr<EasyTableView> devicesEasyTableView_;
    std::shared_ptr<ui::View> whDVRView_;

    std::vector<platform::ObserverToken> tokens_;
};
