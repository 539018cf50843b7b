#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "browsing/composites/TVChannelLineupWithEPGBrowserDelegate.h"
#include "client/util/QNLocalization.h"
#include "graphics/Color.h"
#include "graphics/Image.h"
#include "platform/DateFormat.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ScreenController.h"
#include "screens/livetv/LiveTVGuideGeometry.h"
#include "screens/livetv/LiveTVViewLayout.h"
#include "shell/EasyTableViewDelegate.h"
#include "ui/PopoverControllerDelegate.h"
#include "ui/ScrollViewDelegate.h"

class AccessInfo;
class BrowserViewModel;
class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class EPGProgramBrowserEntryInfo;
class EPGProgramDetailsBrowser;
class ParentalRestrictionManipulator;
class QVContentManager;
class QVDetailEntryInfoBrowserMainThreadBridge;
class TVChannelLineupBrowserEntryInfo;
class TVChannelLineupWithEPGBrowser;
class TVChannelLineupWithEPGBrowserMainThreadBridge;
class UIControlEasyTableWithQuickButtons;
class UIControlForEPGProgram;
class UIControlForTVChannel;

namespace platform {
class Timer;
}

namespace ui {
class Label;
class ScrollView;
}  // namespace ui

// The screen controller of the Live TV tab: the playback area above the fourteen-day guide (day
// slider, channel column, time ruler and programme grid, the three scroll views kept in step). It
// owns the line-up-with-guide browser and the detail browser of the programme on air; their
// reports reach it on the main thread through main-thread bridges.
//
// Only the rows near the visible ones hold cells; the rows of programmes are built one per
// run-loop turn from the bottom row up, programme cells only for the visible time window, and the
// cells more than twelve hours outside it are let go. The browser is told the same window, so the
// guide's memory follows the view.
//
// Playing: the controller follows "kStartPlaybackNotification" and "kAbortPlaybackNotification",
// whoever started playback; the playing channel's row is tinted, its cell and the programme on air
// marked. Channel 0 starts by itself once after each login, as soon as its guide is known.
//
// Main thread.
class LiveTVController : public ScreenController,
                         public QNLocalization,
                         public ui::ScrollViewDelegate,
                         public EasyTableViewDelegate,
                         public TVChannelLineupWithEPGBrowserDelegate,
                         public QVDetailEntryInfoBrowserDelegate,
                         public ui::PopoverControllerDelegate {
public:
    static constexpr const char* kLineupTitle = "LiveTV";
    static constexpr double kMinimumTimeAnimationDuration = 0.5;
    // How far the view may move before the guide browsers are told the new window: six hours, so a
    // scroll back and forth by a screen or two does not walk every channel's guide each time. The
    // browsers' own margin (the told window's length, more than a day) still covers every cell.
    static constexpr double kRetentionSlack = 6 * 3600;

    // Without a content manager the guide stays empty (no browsers are made).
    static std::shared_ptr<LiveTVController> liveTVController(
        std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> accessInfo);
    ~LiveTVController() override;

    // The guide's content view; it takes the playback area's place in full-screen mode.
    const std::shared_ptr<ui::View>& epgControls() const { return contentView(); }
    bool isCurrentEPGModeFullscreen() const { return isCurrentModeFullscreen(); }
    const std::shared_ptr<AccessInfo>& liveTVAccessInfo() const { return accessInfo_; }
    const LiveTVGuideOutlets& guideOutlets() const { return guide_; }
    const std::shared_ptr<UIControlEasyTableWithQuickButtons>& daysSlider() const { return daysSlider_; }
    const LiveTVGuideGeometry& geometry() const { return *geometry_; }
    const std::shared_ptr<TVChannelLineupWithEPGBrowser>& channelLineupWithEPGBrowser() const
    {
        return channelLineupWithEPGBrowser_;
    }
    const std::shared_ptr<EPGProgramDetailsBrowser>& epgProgramBrowser() const { return epgProgramBrowser_; }
    const std::shared_ptr<ContentContainerBrowserInfo>& channelLineupBrowserInfo() const
    {
        return channelLineupBrowserInfo_;
    }

    // ControllerProtocol.
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    // ControllerCleanup: also stops the timer and lets the browsers go.
    void uninitializeController() override;
    // ControllerWithPlayback: also stops following the playback notifications.
    void disablePlayback() override;
    // PresentingControllerProtocol: closes the programme popover when `controller` is its content.
    void requestDissmisOfViewController(ui::ViewController& controller) override;
    // QNLocalization.
    void localizeResources() override;

    // Geometry (see LiveTVGuideGeometry), with this screen's scroll views.
    double calculateOffsetFromDate(platform::Date date) const { return geometry_->calculateOffsetFromDate(date); }
    ui::Rect frameForChannel(int32_t row) const;
    ui::Rect frameForProgramsForChannel(int32_t row) const;
    double calculateOffsetForChannelIndex(int32_t row, bool setChannelAtTop) const;
    bool calculateMinOffsetOfEPG();

    // The guide's content.
    void quickDayJumpToOffset(int day);
    void refreshUIForNewSVPositions(bool full);
    void refreshCurrentTimeSlotState();
    void updateChannelsSVSizeAndContent();
    void updateVisibleChannels();
    void updateVisiblePrograms();
    // Adds the cells of the visible window the row lacks. A pass of scrolling (`extend`) adds the
    // window to the time the row covers; a change of the row's guide starts that time afresh.
    void updateProgramsForChannel(int32_t row, bool extend = false);
    void createOrUpdateSingleChannelInChannelsSV(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel);
    void createOrUpdateSingleProgramInEPGSV(const std::shared_ptr<EPGProgramBrowserEntryInfo>& program, int32_t row);
    void removeChannels(bool onlyFarRows);
    void removeEPGForChannel(int32_t row);
    void updateSelectedQuickJumpButton();
    // The rows still waiting to be built, bottom row last (the next one built).
    const std::vector<int32_t>& epgForChannelsToRefresh() const { return epgForChannelsToRefresh_; }

    // Scrolling (the controller is the delegate of the three scroll views).
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    // How many synchronisation passes scrolling has run (one per user scroll step).
    uint64_t scrollSynchronisationPasses() const { return scrollPasses_; }

    // The day slider.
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

    // The line-up browser's reports (on the main thread).
    void tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(
        TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> lineup) override;
    void tvChannelLineupWithEPGBrowserChannelIsUpdated(
        TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel) override;
    void tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(TVChannelLineupWithEPGBrowser& browser,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
        std::shared_ptr<ContentContainerBrowserInfo> guide) override;
    void tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(TVChannelLineupWithEPGBrowser& browser,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
        std::shared_ptr<ContentContainerBrowserEntryInfo> programme) override;
    void tvChannelLineupWithEPGBrowserRequestPresentError(
        TVChannelLineupWithEPGBrowser& browser, const platform::Error& error) override;
    // The detail browser's reports (on the main thread).
    void detailEntryBrowserEntryInfoIsUpdated(
        QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info) override;
    void detailEntryBrowserRequestPresentError(
        QVDetailEntryInfoBrowser& browser, const platform::Error& error) override;

    // Programme selection and its popover.
    void programButtonPressed(UIControlForEPGProgram& cell);
    void popoverControllerDidDismissPopover(ui::PopoverController& popover) override;
    // Where the popover of a programme points, in the coordinates of the view it answers: the cell's
    // visible part in its row, or, without the cell, the centre of the row's visible part in the grid.
    std::pair<ui::Rect, ui::View*> popoverAnchorForProgram(int32_t channelIndex, UIControlForEPGProgram* cell) const;
    int temporarySelectedChannelIndex() const { return temporarySelectedChannelIndex_; }
    int temporarySelectedProgramIndex() const { return temporarySelectedProgramIndex_; }
    const std::shared_ptr<ui::PopoverController>& programDetailInfoPopover() const { return programDetailInfoPopover_; }

    // Playback.
    bool initiatePlaybackForChannelAtIndex(int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> program);
    void channelButtonPressed(UIControlForTVChannel& cell);
    void updatePlayingStateForChannelButton(bool playing);
    void updatePlayingStateForProgramButton(bool playing);
    void refreshCurrentlyPlayingProgram();
    void playbackStarted(const platform::Notification& notification);
    void playbackAborted(const platform::Notification& notification);
    double calculateStartupPositionForChannel(const std::shared_ptr<ContentContainerBrowserInfo>& channel,
        const std::shared_ptr<ContentContainerBrowserEntryInfo>& program) const;
    platform::Date currentDateOfProgramInPlayerStream() const;

    int playingChannelIndex() const { return playingChannelIndex_; }
    int playingProgramIndex() const { return playingProgramIndex_; }
    const std::shared_ptr<ContentContainerBrowserInfo>& selectedChannelForPlayback() const
    {
        return selectedChannelForPlayback_;
    }
    const std::shared_ptr<AccessInfo>& currentChannelInAirAccessInfo() const { return currentChannelInAirAccessInfo_; }
    const std::shared_ptr<AccessInfo>& curentProgramInAirAccessInfoForSelectedChannelForPlayback() const
    {
        return curentProgramInAirAccessInfo_;
    }
    bool enableAutoPlaybackWithFirstPosibleChannel() const { return enableAutoPlayback_; }

    // Notifications.
    void loginSessionStarted(const platform::Notification& notification);
    void handleSysTimeChanged();
    void remoteScheduleContentIsUpdated();
    void deviceParentalStatusChanged();
    void newThemeIsLoaded();

protected:
    void refreshContentForNewSize() override { refreshUIForNewSVPositions(true); }

private:
    LiveTVController() = default;

    std::shared_ptr<LiveTVController> self();
    void setupWithExternalContent(std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> info);
    void observe();
    void loadGuideViews();
    void setupDaySlider();
    void initEPGTimeLineStartDate();
    graphics::Color progressColor() const;
    std::shared_ptr<ParentalRestrictionManipulator> makeParentalManipulator() const;
    void updateVisibleChannelsFromTheList();
    // Moves the ruler and the grid to `x` (raised to the smallest offset) and the grid and the column
    // to `y`, then refreshes the window.
    void scrollGuideTo(double x, double y);
    void synchroniseFromHorizontalScroll(ui::ScrollView& scrolled);
    void setScrollDelegates(bool on);
    void refreshUIForTVChannelEntryInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
        const std::shared_ptr<ContentContainerBrowserInfo>& guide);
    void refreshUIForTVChannelLineup(std::shared_ptr<ContentContainerBrowserInfo> lineup);
    void closeProgramPopover(bool animated);
    void runStoredProgramPress(int32_t channelIndex, int32_t programIndex);
    void followPlayback(const platform::Notification& notification, bool started);
    void clearPlayingState();
    bool hasLoadedChannels() const;
    int recordingStatusFor(const std::optional<std::string>& channelId, double start, double end) const;
    UIControlForEPGProgram* findProgramCell(int32_t channelIndex, int32_t programIndex) const;
    void applyParentalState();
    void tellBrowserTheWindow();

    std::shared_ptr<QVContentManager> contentManager_;
    std::shared_ptr<AccessInfo> accessInfo_;
    LiveTVGuideOutlets guide_;
    std::unique_ptr<LiveTVGuideGeometry> geometry_;
    std::optional<platform::DateFormat> timeFormatter_;
    std::minstd_rand random_;  // the fade-in times of new cells
    GuideRowRange lastUpdatedChannelsRange_;
    std::vector<int32_t> epgForChannelsToRefresh_;
    std::optional<std::pair<double, double>> toldRetentionWindow_;  // the keep window the browsers last heard
    bool rowBuildScheduled_ = false;
    std::shared_ptr<UIControlEasyTableWithQuickButtons> daysSlider_;
    std::shared_ptr<platform::Timer> refreshCurrentTimeSlotTimer_;
    graphics::Image separatorForEPGProgram_;
    bool viewLoaded_ = false;
    uint64_t scrollPasses_ = 0;

    std::shared_ptr<TVChannelLineupWithEPGBrowser> channelLineupWithEPGBrowser_;
    std::shared_ptr<TVChannelLineupWithEPGBrowserMainThreadBridge> lineupBridge_;
    std::shared_ptr<ContentContainerBrowserInfo> channelLineupBrowserInfo_;
    std::shared_ptr<EPGProgramDetailsBrowser> epgProgramBrowser_;
    std::shared_ptr<QVDetailEntryInfoBrowserMainThreadBridge> detailBridge_;
    std::shared_ptr<ParentalRestrictionManipulator> parentalManipulator_;

    std::shared_ptr<ui::PopoverController> programDetailInfoPopover_;
    int temporarySelectedChannelIndex_ = -1;
    int temporarySelectedProgramIndex_ = -1;

    int playingChannelIndex_ = -1;
    int playingProgramIndex_ = -1;
    std::shared_ptr<ContentContainerBrowserInfo> selectedChannelForPlayback_;
    std::shared_ptr<AccessInfo> currentChannelInAirAccessInfo_;
    std::shared_ptr<AccessInfo> curentProgramInAirAccessInfo_;
    bool enableAutoPlayback_ = true;

    std::vector<platform::ObserverToken> tokens_;
    platform::ObserverToken startToken_;
    platform::ObserverToken abortToken_;
};
