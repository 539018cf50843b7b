/*
 * Shows the channel guide as a channel column, a time ruler and a programme grid that scroll
 * together, and marks what is playing, selected, recorded or restricted. Browser reports arrive
 * through bridges and make cells for the rows and times now in view. Scrolling moves the
 * geometry's visible window, which decides which cells are made, kept or dropped. Playback
 * notifications set the playing indices, and a repeating timer moves the slots, the earliest
 * offset and the playing programme along. Marks are found through stored indices, so an old mark
 * must come off before its index changes.
 */
#include "screens/livetv/LiveTVController.h"

#include <algorithm>
#include <cmath>

#include "browsing/browsers/EPGProgramDetailsBrowser.h"
#include "browsing/composites/TVChannelLineupWithEPGBrowser.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserEntryTimeFrameProtocol.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/ContentTVChannelProtocol.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "client/theme/QVThemeManager.h"
#include "client/util/QVUtils.h"
#include "graphics/Font.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "scheduler/RSManager.h"
#include "screens/details/ProgramDetailedInfoViewController.h"
#include "screens/livetv/GuideArtwork.h"
#include "screens/livetv/TimeSlotView.h"
#include "screens/livetv/UIControlForEPGProgram.h"
#include "screens/livetv/UIControlForTVChannel.h"
#include "screens/livetv/UIViewForAllEPGProgramsForChannel.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/QVDetailEntryInfoBrowserMainThreadBridge.h"
#include "shell/ScreenText.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedDetailInfoController.h"
#include "shell/TVChannelLineupWithEPGBrowserMainThreadBridge.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"
#include "ui/AlertView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PopoverController.h"
#include "ui/ScrollView.h"
#include "ui/ViewAnimation.h"
#include "ui/ViewController.h"

using platform::Date;
using ui::Rect;

namespace {

constexpr const char* kLoginCompletedNotification = "LoginCompleted";
constexpr const char* kLoginEntryInfoKey = "LOGIN_ENTRY_INFO_KEY";
constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";
constexpr const char* kSignificantTimeChangeNotification = "UIApplicationSignificantTimeChangeNotification";
// Names the queued row builds, so that updateVisiblePrograms() can cancel them without touching
// whatever else this controller has scheduled.
constexpr const char* kRowBuildTag = "rows";

// Tags of a day button's views.
constexpr int64_t kDayLabelTag = 2001;
constexpr int64_t kDayBackgroundTag = 2002;
constexpr int64_t kDaySelectedTag = 2003;
// The black line along the foot of a row of programmes; one per row.
constexpr int64_t kRowFootLineTag = 2101;

const graphics::Color kDefaultProgressColor { 97 / 255.0, 33 / 255.0, 102 / 255.0, 1 };

double now()
{
    return platform::Clock::current().now();
}

// Gives null both when the key is absent and when its value is not an object, so callers need a
// single check.
std::shared_ptr<BrowserViewModel> objectOf(const platform::Value& userInfo, std::string_view key)
{
    if (const platform::ObjectRef* ref = userInfo[std::string(key)].object()) return ref->get<BrowserViewModel>();
    return nullptr;
}

std::string stringOf(const platform::Value& userInfo, std::string_view key)
{
    if (const std::string* text = userInfo[std::string(key)].string()) return *text;
    return {};
}

// A stated end wins over a computed one. Without it, a start at 1000 s with a duration of 1800 s
// ends at 2800 s. With neither date there is no end, and the programme gets no cell.
std::optional<Date> endDateOf(const EPGProgramBrowserEntryInfo& program)
{
    if (auto end = program.endDate()) return end;
    if (auto start = program.startDate()) return Date { start->secondsSince1970 + program.duration() };
    return std::nullopt;
}

// Two missing infos do not count as equal. Otherwise a channel without access info would match
// "nothing is playing" and be marked as the playing one.
bool equalAccessInfos(const std::shared_ptr<AccessInfo>& a, const std::shared_ptr<AccessInfo>& b)
{
    return a && b && a->isEqualToAccessInfo(b.get());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and teardown

std::shared_ptr<LiveTVController> LiveTVController::liveTVController(
    std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> accessInfo)
{
    // The set-up runs here and not in the constructor, because it hands out weak pointers made
    // from self(), which needs the owning shared_ptr. The order matters too: the layout must be
    // loaded before anything reads guide_, and the day slider comes last because its cells ask the
    // geometry, made in setupWithExternalContent(), for their texts.
    std::shared_ptr<LiveTVController> controller(new LiveTVController());
    controller->accessInfo_ = accessInfo;
    auto outlets = LiveTVViewLayout::load();
    controller->guide_ = LiveTVViewLayout::loadGuide(*outlets.contentView);
    controller->setUp(std::move(outlets));
    controller->setupWithExternalContent(std::move(contentManager), std::move(accessInfo));
    controller->setupDaySlider();
    return controller;
}

// Repeats the essential part of uninitializeController() for a controller that is destroyed
// without it. self() can no longer be used at this point, so nothing here may call a method that
// needs it. The bridges are disconnected before the browsers are shut down, so that reports sent
// during the shutdown do not reach a half-destroyed object.
LiveTVController::~LiveTVController()
{
    platform::RunLoop::main().cancelPerforms(this);
    if (refreshCurrentTimeSlotTimer_) refreshCurrentTimeSlotTimer_->invalidate();
    if (lineupBridge_) lineupBridge_->disconnect();
    if (detailBridge_) detailBridge_->disconnect();
    if (channelLineupWithEPGBrowser_) channelLineupWithEPGBrowser_->uninitializeBrowser();
    if (epgProgramBrowser_) epgProgramBrowser_->uninitializeDetailEntry();
    if (programDetailInfoPopover_) programDetailInfoPopover_->dismissPopoverAnimated(false);
}

// Works only while a shared_ptr owns the controller: in the constructor or the destructor
// shared_from_this() throws std::bad_weak_ptr.
std::shared_ptr<LiveTVController> LiveTVController::self()
{
    return std::static_pointer_cast<LiveTVController>(shared_from_this());
}

void LiveTVController::setupWithExternalContent(
    std::shared_ptr<QVContentManager> contentManager, std::shared_ptr<AccessInfo> accessInfo)
{
    contentManager_ = contentManager;
    observe();
    parentalManipulator_ = makeParentalManipulator();
    // Must come before the browsers are made: the line-up browser takes its guide start from the
    // geometry, and programmes are placed on the ruler from that same start.
    initEPGTimeLineStartDate();
    auto app = appDelegate();

    if (contentManager_) {
        channelLineupWithEPGBrowser_ = TVChannelLineupWithEPGBrowser::tvChannelLineupWithEPGBrowser(contentManager_);
        channelLineupWithEPGBrowser_->defineEPGStartDate(geometry_->timelineStartDate(), std::nullopt);
        auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
        // Logos are asked for in pixels, with the fraction cut off: a side of 60 points at scale 2
        // would give 120.
        const double scale = QVUtils::displayScale();
        catalog->addDescriptor(BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(float(scale),
                                   int32_t(UIControlForTVChannel::kLogoWidth * scale),
                                   int32_t(UIControlForTVChannel::kLogoHeight * scale)),
            TVChannelLineupBrowserEntryInfo::staticClass());
        channelLineupWithEPGBrowser_->defineCatalogForBrowserObjects(catalog);
        // The controller owns the bridge, so the bridge gets a weak pointer back; a strong one
        // would keep both alive for good.
        lineupBridge_ = std::make_shared<TVChannelLineupWithEPGBrowserMainThreadBridge>(
            std::weak_ptr<TVChannelLineupWithEPGBrowserDelegate>(self()));
        // The bridge has to exist before this call, which registers it to receive the browser's
        // reports. accessInfo is moved away here and must not be read below.
        channelLineupWithEPGBrowser_->initializeBrowser(lineupBridge_, std::move(accessInfo), kLineupTitle);
        channelLineupWithEPGBrowser_->updateLoginEntry(app ? app->getLoginSessionEntry() : nullptr);
    }
    // Programme details prefer the application's content manager and fall back to the one this
    // screen was given. With neither, epgProgramBrowser_ stays null, which is why each later use
    // tests it.
    auto detailManager = app ? app->getQVContentManager() : nullptr;
    if (!detailManager) detailManager = contentManager_;
    if (detailManager) {
        epgProgramBrowser_ = EPGProgramDetailsBrowser::epgProgramDetailsBrowser(detailManager);
        detailBridge_ = std::make_shared<QVDetailEntryInfoBrowserMainThreadBridge>(
            std::weak_ptr<QVDetailEntryInfoBrowserDelegate>(self()));
        // Starts without an object to browse; the programme is given later through
        // changeBrowsedObjectWithNewAccessInfo(), when one is playing.
        epgProgramBrowser_->initializeDetailEntry(detailBridge_, nullptr, std::nullopt);
        epgProgramBrowser_->updateLoginEntry(app ? app->getLoginSessionEntry() : nullptr);
    }
    separatorForEPGProgram_ = GuideArtwork::imageNamed("gridcel_divider");
}

void LiveTVController::observe()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The handlers hold the controller weakly and lock it for each notification, so an observer
    // neither keeps the controller alive nor runs on a destroyed one.
    std::weak_ptr<LiveTVController> weakSelf = self();
    auto on = [&](const std::string& name, std::function<void(LiveTVController&, const platform::Notification&)> f) {
        return center.addObserver(name, nullptr, [weakSelf, f](const platform::Notification& n) {
            if (auto self = weakSelf.lock()) f(*self, n);
        });
    };
    tokens_.push_back(on(kLoginCompletedNotification, [](auto& c, auto& n) { c.loginSessionStarted(n); }));
    tokens_.push_back(on(kSignificantTimeChangeNotification, [](auto& c, auto&) { c.handleSysTimeChanged(); }));
    // The two playback observers have tokens of their own, apart from tokens_, so that
    // disablePlayback() can drop them while login, theme, language and schedule changes are still
    // followed.
    startToken_ = on(std::string(kStartPlaybackNotification), [](auto& c, auto& n) { c.playbackStarted(n); });
    abortToken_ = on(std::string(kAbortPlaybackNotification), [](auto& c, auto& n) { c.playbackAborted(n); });
    tokens_.push_back(on(kQVThemeManagerNewThemeIsLoaded, [](auto& c, auto&) { c.newThemeIsLoaded(); }));
    // Does not go through the helper above, because the shared language handler takes a shared_ptr
    // to QNLocalization and not a reference to this controller.
    tokens_.push_back(center.addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), notification);
        }));
    tokens_.push_back(
        on(RSManager::kContentIsUpdatedNotification, [](auto& c, auto&) { c.remoteScheduleContentIsUpdated(); }));
    tokens_.push_back(
        on(kParentalStatusForDeviceChangedNotification, [](auto& c, auto&) { c.deviceParentalStatusChanged(); }));
}

std::shared_ptr<ParentalRestrictionManipulator> LiveTVController::makeParentalManipulator() const
{
    // The text is resolved now and kept inside the manipulator. A language change therefore needs
    // a new manipulator, which localizeResources() makes. No replacement image is given, and the
    // same text is passed for both text arguments.
    const std::string text = localized("PARENTAL_RESTRICTION_TXT");
    return ParentalRestrictionManipulator::restrictionManipulatorWithImage(std::nullopt, text, text);
}

void LiveTVController::initEPGTimeLineStartDate()
{
    // Called both at set-up and when the view loads; the first call wins. Replacing the geometry
    // later would move the ruler's origin away from the start date the browser has already been
    // given.
    if (geometry_) return;
    auto app = appDelegate();
    Date start = app ? app->epgInitDate() : Date {};
    if (start.secondsSince1970 <= 0) {
        // No login has set the guide's start: the current half hour, less an hour.
        LiveTVGuideGeometry probe { Date { now() } };
        // The probe geometry serves just for its rounding. At 14:47 it gives 14:30, and taking off
        // the hour leaves a start of 13:30, so a little of the past can still be seen.
        start = Date { probe.roundedDownToHalfHour(now()) - LiveTVGuideGeometry::kEarliestTimeBeforeNow };
    }
    geometry_ = std::make_unique<LiveTVGuideGeometry>(start);
    geometry_->setCurrentDayInEPG(0);
}

// Ends the notifications, the timer and the queued row builds first, then the popover, then the
// browsers. With the browsers reset to null, later calls such as updateProgramsForChannel() or a
// cell press return early.
void LiveTVController::uninitializeController()
{
    ScreenController::uninitializeController();
    tokens_.clear();
    startToken_.reset();
    abortToken_.reset();
    if (refreshCurrentTimeSlotTimer_) refreshCurrentTimeSlotTimer_->invalidate();
    refreshCurrentTimeSlotTimer_.reset();
    platform::RunLoop::main().cancelPerforms(this);
    epgForChannelsToRefresh_.clear();
    // Goes through the normal closing path, so the popover's content is uninitialised as well and
    // the selected cell loses its mark.
    closeProgramPopover(false);
    if (lineupBridge_) lineupBridge_->disconnect();
    if (channelLineupWithEPGBrowser_) {
        // The browser is told which delegate to forget by the same bridge pointer it was
        // initialised with, so lineupBridge_ must not be reset before this.
        channelLineupWithEPGBrowser_->unRegisterAsDelegate(lineupBridge_);
        channelLineupWithEPGBrowser_->uninitializeBrowser();
        channelLineupWithEPGBrowser_.reset();
    }
    if (detailBridge_) detailBridge_->disconnect();
    if (epgProgramBrowser_) {
        epgProgramBrowser_->uninitializeDetailEntry();
        epgProgramBrowser_.reset();
    }
}

// Dropping the two tokens stops the guide from following playback; marks already set are left as
// they are.
void LiveTVController::disablePlayback()
{
    ScreenController::disablePlayback();
    startToken_.reset();
    abortToken_.reset();
}

// ---------------------------------------------------------------------------------------------
// View lifecycle

void LiveTVController::viewDidLoad()
{
    // Also tells the rest of the class that the ruler and the formatter are ready: the refresh and
    // jump methods return early while the flag is false.
    if (viewLoaded_) return;
    viewLoaded_ = true;
    auto& ruler = *guide_.timelineSV;
    auto& grid = *guide_.epgSV;
    ruler.setContentSize({ LiveTVGuideGeometry::kContentWidth, LiveTVGuideGeometry::kRulerContentHeight });
    // The height stays 0 until a line-up is known; updateChannelsSVSizeAndContent() sets it from
    // the number of channels.
    grid.setContentSize({ LiveTVGuideGeometry::kContentWidth, 0 });
    timeFormatter_ = platform::DateFormat::withTemplate("jmma");
    initEPGTimeLineStartDate();

    const graphics::Color progress = progressColor();
    const graphics::Image divider = GuideArtwork::imageNamed("timeslot_divider");
    // Slots and dividers are made once for the whole time line and are not recycled, unlike the
    // programme cells. Each slot keeps its own start and end, by which findTimeSlotViewForTime()
    // can pick the current one later.
    for (int i = 0; i < LiveTVGuideGeometry::kSlotCount; ++i) {
        auto slot = std::make_shared<TimeSlotView>(LiveTVGuideGeometry::timeSlotFrame(i),
            geometry_->timeSlotStartTime(i), geometry_->timeSlotEndTime(i), progress);
        slot->label()->setText(timeFormatter_->format(Date { geometry_->timeSlotStartTime(i) }));
        ruler.addSubview(slot);
        auto line = std::make_shared<ui::ImageView>(LiveTVGuideGeometry::timeSlotDividerFrame(i));
        line->setImage(divider);
        ruler.addSubview(line);
    }
    platform::log(
        "Time Slots - %d, number of subviews: %d", LiveTVGuideGeometry::kSlotCount, int(ruler.subviews().size()));

    setScrollDelegates(true);
    // The timer first fires after a full interval, so the current slot is brought up to date by
    // hand here.
    refreshCurrentTimeSlotState();
    std::weak_ptr<LiveTVController> weakSelf = self();
    // The run loop keeps a repeating timer alive by itself. The weak pointer makes a late tick
    // harmless, and the timer is invalidated in uninitializeController() and in the destructor.
    refreshCurrentTimeSlotTimer_ = platform::RunLoop::main().scheduleTimer(
        LiveTVGuideGeometry::kRefreshInterval, true, [weakSelf](platform::Timer&) {
            if (auto self = weakSelf.lock()) self->refreshCurrentTimeSlotState();
        });
    grid.setContentOffset({ LiveTVGuideGeometry::kInitialXoffset, 0 });
    ruler.setContentOffset({ LiveTVGuideGeometry::kInitialXoffset, 0 });

    // The line-up may have arrived before the view was loaded. refreshUIForTVChannelLineup() does
    // not lay anything out then, so the layout is caught up here.
    if (channelLineupWithEPGBrowser_) channelLineupBrowserInfo_ = channelLineupWithEPGBrowser_->getTVChannelLineup();
    updateChannelsSVSizeAndContent();
    updateVisibleChannels();
    calculateMinOffsetOfEPG();
    if (daysSlider_) guide_.quickDateView->addSubview(daysSlider_);
}

void LiveTVController::viewDidUnload()
{
    guide_.currentChannelName->setText("");
}

void LiveTVController::viewWillDisappear(bool)
{
    closeProgramPopover(false);
}

void LiveTVController::didReceiveMemoryWarning()
{
    platform::log("---------LiveTVViewController didReceiveMemoryWarning---------");
    closeProgramPopover(false);
    if (channelLineupWithEPGBrowser_) channelLineupWithEPGBrowser_->didReceiveMemoryWarning();
    // Forgetting the last range is what makes the rebuild happen. The scroll position has not
    // moved, so the visible range would otherwise equal the stored one, and
    // refreshUIForNewSVPositions() would skip updateVisibleChannels() and leave the column empty.
    lastUpdatedChannelsRange_ = {};
    removeChannels(false);
    refreshUIForNewSVPositions(true);
}

graphics::Color LiveTVController::progressColor() const
{
    auto app = appDelegate();
    // Falls back to the default colour when there is no application delegate, no theme manager or
    // no colour of that name in the theme.
    if (auto theme = app ? app->getQVThemeManager() : nullptr)
        if (auto color = theme->getColorForResourceWithName("color_progress_provider")) return *color;
    return kDefaultProgressColor;
}

// ---------------------------------------------------------------------------------------------
// Geometry with the screen's scroll views

Rect LiveTVController::frameForChannel(int32_t row) const
{
    return LiveTVGuideGeometry::frameForChannel(row, guide_.channelsSV->contentSize().width);
}

Rect LiveTVController::frameForProgramsForChannel(int32_t row) const
{
    return LiveTVGuideGeometry::frameForProgramsForChannel(row, guide_.epgSV->contentSize().width);
}

double LiveTVController::calculateOffsetForChannelIndex(int32_t row, bool setChannelAtTop) const
{
    return LiveTVGuideGeometry::calculateOffsetForChannelIndex(
        row, setChannelAtTop, guide_.channelsSV->contentSize().height, guide_.channelsSV->bounds().height());
}

bool LiveTVController::calculateMinOffsetOfEPG()
{
    // Works out from the current time how far back the grid may be scrolled. The result tells
    // whether that limit moved, and refreshCurrentTimeSlotState() uses it to skip the layout work
    // when it did not.
    return geometry_->calculateMinOffsetOfEPG(now(), guide_.epgSV->contentOffset().x, guide_.epgSV->bounds().width());
}

bool LiveTVController::hasLoadedChannels() const
{
    return channelLineupBrowserInfo_ && channelLineupBrowserInfo_->currentObjectsIntoContainer() > 0;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void LiveTVController::setScrollDelegates(bool on)
{
    // An empty weak pointer takes the delegate off. Code that sets offsets itself turns the
    // delegates off around it, because each view that is moved could otherwise report a scroll of
    // its own and send the three views into a loop.
    std::weak_ptr<ui::ScrollViewDelegate> delegate;
    if (on) delegate = std::weak_ptr<ui::ScrollViewDelegate>(self());
    guide_.epgSV->setDelegate(delegate);
    guide_.timelineSV->setDelegate(delegate);
    guide_.channelsSV->setDelegate(delegate);
}

void LiveTVController::synchroniseFromHorizontalScroll(ui::ScrollView& scrolled)
{
    auto& grid = *guide_.epgSV;
    setScrollDelegates(false);
    // The horizontal position comes from the view that was scrolled, grid or ruler, and is clamped
    // before it is given to both. The vertical position comes from the grid, since the ruler has
    // none to give, and is passed on to the channel column.
    const double x = geometry_->clampedXoffset(scrolled.contentOffset().x, grid.bounds().width());
    guide_.timelineSV->setContentOffset({ x, 0 });
    grid.setContentOffset({ x, grid.contentOffset().y });
    guide_.channelsSV->setContentOffset({ guide_.channelsSV->contentOffset().x, grid.contentOffset().y });
    setScrollDelegates(true);
}

void LiveTVController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    ++scrollPasses_;
    auto& grid = *guide_.epgSV;
    if (&scrollView == &grid || &scrollView == guide_.timelineSV.get()) {
        synchroniseFromHorizontalScroll(scrollView);
    } else if (&scrollView == guide_.channelsSV.get()) {
        // Only the grid is moved here, so only its delegate is taken off. The column was scrolled
        // vertically and the horizontal position is merely clamped again, so the ruler needs no
        // change.
        grid.setDelegate({});
        grid.setContentOffset(
            { geometry_->clampedXoffset(grid.contentOffset().x, grid.bounds().width()), scrollView.contentOffset().y });
        grid.setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self()));
    }
    // While a scroll is under way just the channel rows are renewed. The programme cells are
    // costlier and wait for the full refresh when the scroll ends.
    refreshUIForNewSVPositions(false);
}

void LiveTVController::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate)
{
    // If the view goes on by itself, scrollViewDidEndDecelerating() does the full refresh later;
    // without deceleration no further report follows, so it must happen now.
    if (!willDecelerate) refreshUIForNewSVPositions(true);
}

void LiveTVController::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    refreshUIForNewSVPositions(true);
}

// Moves all three views from code. With the delegates off no scroll is reported, so the full
// refresh has to be called explicitly. The position is used as given; clamping is up to the
// caller, as followPlayback() does.
void LiveTVController::scrollGuideTo(double x, double y)
{
    setScrollDelegates(false);
    guide_.epgSV->setContentOffset({ x, y });
    guide_.channelsSV->setContentOffset({ guide_.channelsSV->contentOffset().x, y });
    guide_.timelineSV->setContentOffset({ x, guide_.timelineSV->contentOffset().y });
    setScrollDelegates(true);
    refreshUIForNewSVPositions(true);
}

// ---------------------------------------------------------------------------------------------
// The visible window and its cells

void LiveTVController::refreshUIForNewSVPositions(bool full)
{
    if (!viewLoaded_) return;
    // Comes first, because everything below reads the visible range and dates from the geometry
    // and would otherwise work on the previous position.
    geometry_->updateVisibleWindow(guide_.epgSV->bounds(), guide_.channelsSV->bounds());
    // During a scroll most reports stay within the same rows; comparing ranges avoids walking the
    // cells for each of them.
    if (geometry_->visibleChannelsRange() != lastUpdatedChannelsRange_) updateVisibleChannels();
    if (!full) return;
    updateVisiblePrograms();
    updateSelectedQuickJumpButton();
    tellBrowserTheWindow();
    ui::ViewAnimation::animate(kMinimumTimeAnimationDuration, [this] {
        calculateMinOffsetOfEPG();
        updateMinimumTimeForAllEPGPrograms(*guide_.epgSV, geometry_->minimumEPGTime());
    });
}

// Every guide browser of the line-up hears of a new window, so it is told again only when the view
// has moved by more than the slack: the browsers keep a margin of the window's own length (more
// than a day) on each side, so the cells made since are still covered.
void LiveTVController::tellBrowserTheWindow()
{
    if (!channelLineupWithEPGBrowser_) return;
    const Date start = geometry_->programmeKeepStartDate();
    const Date end = geometry_->programmeKeepEndDate();
    // Both edges must lie within the slack for the call to be skipped; if either has moved
    // further, the whole window is sent again. The comparison is with the window last told and not
    // with the last position, so many small scrolls add up and are not missed.
    if (toldRetentionWindow_ && std::abs(toldRetentionWindow_->first - start.secondsSince1970) <= kRetentionSlack
        && std::abs(toldRetentionWindow_->second - end.secondsSince1970) <= kRetentionSlack)
        return;
    toldRetentionWindow_ = std::pair { start.secondsSince1970, end.secondsSince1970 };
    channelLineupWithEPGBrowser_->defineRetentionWindow(start, end);
}

void LiveTVController::updateChannelsSVSizeAndContent()
{
    auto& column = *guide_.channelsSV;
    auto& grid = *guide_.epgSV;
    // Taken before the new height is set, since a longer or shorter line-up can change which rows
    // are visible even when the scroll position stays the same.
    const GuideRowRange previous = geometry_->visibleChannelsRange();
    if (hasLoadedChannels()) {
        const double height
            = channelLineupBrowserInfo_->currentObjectsIntoContainer() * LiveTVGuideGeometry::kRowHeight;
        column.setContentSize({ column.frame().width(), height });
        grid.setContentSize({ grid.contentSize().width, height });
        geometry_->updateVisibleWindow(grid.bounds(), column.bounds());
        // With an unchanged range the cells in view stay, and changes to their channels come in
        // through the browser's reports.
        if (geometry_->visibleChannelsRange() != previous) {
            updateVisibleChannels();
            updateVisiblePrograms();
        }
        return;
    }
    column.setContentSize({ column.frame().width(), 0 });
    grid.setContentSize({ grid.contentSize().width, 0 });
    geometry_->updateVisibleWindow(grid.bounds(), column.bounds());
    // Forces the range to be empty whatever the scroll views' bounds suggest, so that no row of
    // the former line-up still counts as visible.
    geometry_->setVisibleChannelsRange({});
    updateVisibleChannels();
    updateVisiblePrograms();
}

void LiveTVController::updateVisibleChannels()
{
    if (!hasLoadedChannels() || !channelLineupWithEPGBrowser_) {
        removeChannels(false);
        return;
    }
    // Drops the rows that have left the kept range before new ones are made. The kept range is the
    // geometry's own notion, so a row just outside the view may survive and be used again.
    removeChannels(true);
    // Only the rows without a cell ask the browser: a cell already made follows its channel's
    // reports, and asking again would make the channel (and decode its logo) once more per scroll.
    const GuideRowRange rows = geometry_->visibleChannelsRange();
    for (int32_t r = rows.location; r < rows.location + rows.length; ++r) {
        if (findControlForChannelIndex(*guide_.channelsSV, r)) continue;
        if (auto channel = channelLineupWithEPGBrowser_->getTVChannelForIndex(r))
            createOrUpdateSingleChannelInChannelsSV(channel);
    }
    lastUpdatedChannelsRange_ = rows;
}

void LiveTVController::removeChannels(bool onlyFarRows)
{
    // The views to remove are collected first: removing them inside the loop would change the list
    // of subviews while it is being walked.
    std::vector<std::shared_ptr<ui::View>> gone;
    for (const auto& view : guide_.channelsSV->subviews()) {
        auto* cell = dynamic_cast<UIControlForTVChannel*>(view.get());
        if (!cell) continue;
        if (!onlyFarRows || !geometry_->isChannelCellKept(cell->channelIndex())) {
            // A channel cell and its row of programmes go together; leaving the row would keep all
            // its programme cells for a channel no longer shown.
            removeEPGForChannel(cell->channelIndex());
            gone.push_back(view);
        }
    }
    for (const auto& view : gone)
        view->removeFromSuperview();
    if (onlyFarRows) return;
    // Everything goes: also the rows that programme reports made without a channel cell.
    std::vector<std::shared_ptr<ui::View>> rows;
    for (const auto& view : guide_.epgSV->subviews())
        if (dynamic_cast<UIViewForAllEPGProgramsForChannel*>(view.get())) rows.push_back(view);
    for (const auto& row : rows)
        row->removeFromSuperview();
}

void LiveTVController::removeEPGForChannel(int32_t row)
{
    if (auto* view = findViewForAllEPGProgramsForChannelWithIndex(*guide_.epgSV, row)) view->removeFromSuperview();
}

void LiveTVController::createOrUpdateSingleChannelInChannelsSV(
    const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel)
{
    if (!channel) return;
    const int32_t index = channel->index();
    // An existing cell gets its texts and logo renewed in place. Its handler, programme row and
    // playing mark were set up when it was made and are not touched.
    if (auto* cell = findControlForChannelIndex(*guide_.channelsSV, index)) {
        cell->setChannelTitle(channel->callSign());
        cell->setChannelNumber(channel->channelNumber());
        cell->setChannelNumberInView(channel->channelNumber());
        cell->setChannelImage(channel->posterImage());
        return;
    }
    auto cell = std::make_shared<UIControlForTVChannel>(frameForChannel(index));
    const Rect own = cell->frame();
    // A line one point high along the foot, over the right two thirds: in a cell 150 wide it
    // starts at 49.5 and is 100.5 long.
    auto line = ui::View::make(Rect(0.33 * own.width(), own.height() - 1, 0.67 * own.width(), 1));
    line->setBackgroundColor(ui::Color::blackColor());
    cell->addSubview(line);
    cell->setChannelIndex(index);
    cell->setAccessInfo(channel->accessInfo());
    cell->setChannelNumber(channel->channelNumber());
    cell->setChannelTitle(channel->callSign());
    cell->setChannelNumberInView(channel->channelNumber());
    cell->setChannelImage(channel->posterImage());
    std::weak_ptr<LiveTVController> weakSelf = self();
    // The cast in the handler relies on the handler being added to a UIControlForTVChannel and to
    // nothing else.
    cell->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control& sender) {
        if (auto self = weakSelf.lock()) self->channelButtonPressed(static_cast<UIControlForTVChannel&>(sender));
    });
    guide_.channelsSV->addSubview(cell);

    // The row may be there already, because a programme report can make it before its channel has
    // a cell. A second one would cover the first, and lookups by index would find just one of
    // them.
    if (!findViewForAllEPGProgramsForChannelWithIndex(*guide_.epgSV, index)) {
        auto row = UIViewForAllEPGProgramsForChannel::uiViewForAllEPGProgramsForChannel(
            index, frameForProgramsForChannel(index));
        auto app = appDelegate();
        row->updateChannelTechnicallyPlayable(app && app->isContentTechnicallyPlayable(channel));
        guide_.epgSV->addSubview(row);
    }
    // The playing channel can get a new cell after scrolling, or another index after a line-up
    // change. The old index is unmarked first, since updatePlayingStateForChannelButton() finds
    // its views through playingChannelIndex_; after the assignment the old row could no longer be
    // reached.
    if (equalAccessInfos(cell->accessInfo(), currentChannelInAirAccessInfo_)) {
        updatePlayingStateForChannelButton(false);
        playingChannelIndex_ = index;
        updatePlayingStateForChannelButton(true);
    }
}

void LiveTVController::updateVisiblePrograms()
{
    // Builds still queued belong to an earlier position; they are cancelled so that rows already
    // scrolled past do not hold up those now in view.
    platform::RunLoop::main().cancelPerforms(this, kRowBuildTag);
    if (!hasLoadedChannels()) {
        epgForChannelsToRefresh_.clear();
        removeChannels(false);
        return;
    }
    const GuideRowRange rows = geometry_->visibleChannelsRange();
    const std::pair window { geometry_->visibleEPGStartDate().secondsSince1970,
        geometry_->visibleEPGEndDate().secondsSince1970 };
    epgForChannelsToRefresh_.clear();
    for (int32_t r = rows.location; r < rows.location + rows.length; ++r) {
        // A row already made for this window gets its changes from the browser's reports.
        auto* row = findViewForAllEPGProgramsForChannelWithIndex(*guide_.epgSV, r);
        const auto& made = row ? row->builtWindow() : std::nullopt;
        // The row is skipped when its built window contains the visible one. A row built for 10:00
        // to 16:00 covers a view of 11:00 to 14:00, but for 11:00 to 17:00 it is built again.
        if (made && made->first <= window.first && window.second <= made->second) continue;
        epgForChannelsToRefresh_.push_back(r);
    }
    updateVisibleChannelsFromTheList();
}

void LiveTVController::updateVisibleChannelsFromTheList()
{
    if (epgForChannelsToRefresh_.empty()) return;
    // Rows are taken from the end of the list, so with rows 3, 4 and 5 waiting, 5 is built first.
    const int32_t row = epgForChannelsToRefresh_.back();
    epgForChannelsToRefresh_.pop_back();
    updateProgramsForChannel(row, true);
    if (epgForChannelsToRefresh_.empty()) return;
    std::weak_ptr<LiveTVController> weakSelf = self();
    // Builds one row per pass of the run loop, so that a full screen of rows does not block it in
    // one go. The common modes let the building go on while the user is touching a scroll view.
    // The tag ties the call to the cancel in updateVisiblePrograms().
    platform::RunLoop::main().perform(
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->updateVisibleChannelsFromTheList();
        },
        0, { platform::kRunLoopCommonModes }, this, kRowBuildTag);
}

void LiveTVController::updateProgramsForChannel(int32_t row, bool extend)
{
    if (!channelLineupWithEPGBrowser_) return;
    auto frame = channelLineupWithEPGBrowser_->getEPGProgramsForChannelAtIndex(
        row, geometry_->visibleEPGStartDate(), geometry_->visibleEPGEndDate());
    // Programmes that already have a cell are skipped inside the call, so building the same row
    // again adds just the missing ones.
    if (frame)
        for (const auto& program : frame->epgPrograms())
            createOrUpdateSingleProgramInEPGSV(program, row);
    auto* view = findViewForAllEPGProgramsForChannelWithIndex(*guide_.epgSV, row);
    // The window is noted only when the browser returned programmes' data and the row is in view.
    // Otherwise the row does not count as built, and the next full refresh tries it again.
    if (view && frame && geometry_->isRowVisible(row)) {
        std::pair window { geometry_->visibleEPGStartDate().secondsSince1970,
            geometry_->visibleEPGEndDate().secondsSince1970 };
        // The cells of an earlier window it meets are still there: the row covers both.
        const auto& made = view->builtWindow();
        // With extend, windows that meet are joined: 10:00-13:00 and 12:00-15:00 give 10:00-15:00.
        // If the old one ended at 11:00 there would be a gap without cells, so just the new window
        // is noted.
        if (extend && made && made->first <= window.second && window.first <= made->second)
            window = { std::min(made->first, window.first), std::max(made->second, window.second) };
        view->setBuiltWindow(window);
    }
    if (!view || view->viewWithTag(kRowFootLineTag)) return;  // one line per row, however often it is built
    auto line = ui::View::make(Rect(0, view->bounds().height() - 1, view->bounds().width(), 1));
    line->setBackgroundColor(ui::Color::blackColor());
    line->setTag(kRowFootLineTag);
    view->addSubview(line);
}

int LiveTVController::recordingStatusFor(const std::optional<std::string>& channelId, double start, double end) const
{
    auto app = appDelegate();
    auto scheduler = app ? app->getRemoteScheduleManager() : nullptr;
    // Status 0 means no mark, as does a missing scheduler; GuideArtwork gives no image for it.
    if (!scheduler) return 0;
    auto tasks = scheduler->getAllRemoteSchedulesForTimeWindowWithStartDateEndDate(
        Date { start }, Date { end }, channelId, std::nullopt);
    // The status function takes a pointer, and a null pointer stands for "no tasks found".
    return RSManager::calculateRecordingStatusFromTasks(tasks ? &*tasks : nullptr);
}

void LiveTVController::createOrUpdateSingleProgramInEPGSV(
    const std::shared_ptr<EPGProgramBrowserEntryInfo>& program, int32_t row)
{
    if (!program) return;
    // Reports also come for rows and times out of view. These are dropped without loss: the full
    // refresh asks the browser again once they are scrolled into view.
    if (!geometry_->isRowVisible(row)) return;
    const auto start = program->startDate();
    const auto end = endDateOf(*program);
    if (!start || !end) return;
    if (!QVUtils::isTimeWindowsWithStartDate(
            *start, *end, geometry_->visibleEPGStartDate(), geometry_->visibleEPGEndDate()))
        return;
    auto app = appDelegate();
    auto* rowView = findViewForAllEPGProgramsForChannelWithIndex(*guide_.epgSV, row);
    // A programme can be reported before its channel has a cell. The row is then made here in the
    // same way as in createOrUpdateSingleChannelInChannelsSV(), which will find it and not add
    // another.
    if (!rowView) {
        auto made = UIViewForAllEPGProgramsForChannel::uiViewForAllEPGProgramsForChannel(
            row, frameForProgramsForChannel(row));
        auto channel = channelLineupWithEPGBrowser_ ? channelLineupWithEPGBrowser_->getTVChannelForIndex(row) : nullptr;
        made->updateChannelTechnicallyPlayable(app && channel && app->isContentTechnicallyPlayable(channel));
        guide_.epgSV->addSubview(made);
        rowView = made.get();
    }
    // The row view may have just been made and would lack the shade of the playing channel, so the
    // mark is applied again.
    if (row == playingChannelIndex_) updatePlayingStateForChannelButton(true);
    // A cell is made once per programme index and row. A further report of the same programme
    // leaves the existing cell, with its alpha and marks, as it is.
    if (findControlForEPGAtIndex(*rowView, program->index(), row)) return;

    // The horizontal place and the width come from start and duration on the time line; the
    // rectangle passed in supplies just the row height.
    const Rect frame
        = geometry_->updateProgramRect(Rect(0, 0, 0, LiveTVGuideGeometry::kRowHeight), *start, program->duration());
    int status = 0;
    if (app && app->getRemoteScheduleManager()) {
        // The recording tasks are looked up by channel id, so without the channel the status stays
        // 0 and no mark is drawn.
        auto channel = channelLineupWithEPGBrowser_ ? channelLineupWithEPGBrowser_->getTVChannelForIndex(row) : nullptr;
        if (channel) status = recordingStatusFor(channel->channelId(), start->secondsSince1970, end->secondsSince1970);
    }
    auto cell = std::make_shared<UIControlForEPGProgram>(
        frame, program, geometry_->minimumEPGTime(), separatorForEPGProgram_, status);
    cell->setChannelIndex(row);
    cell->setProgramIndex(program->index());
    if (app) cell->setThemeManager(app->getQVThemeManager());
    const bool restricted = app && app->isContentRestrictedForCurrentUser(program);
    // A null manipulator means the programme is shown as it is; a restricted one gets the parental
    // text in its place.
    cell->applyContentnManipulator(restricted ? parentalManipulator_ : nullptr);
    std::weak_ptr<LiveTVController> weakSelf = self();
    cell->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control& sender) {
        if (auto self = weakSelf.lock()) self->programButtonPressed(static_cast<UIControlForEPGProgram&>(sender));
    });
    // Starts invisible and is faded in at the end. The fade time depends on a random number from 0
    // to 99, so the cells of a row do not all appear in step.
    cell->setAlpha(0);
    rowView->addProgram(cell);

    if (row == playingChannelIndex_) {
        // Uses the player's own time and not the clock: with a delayed stream the programme being
        // watched may be an earlier one.
        const Date stream = currentDateOfProgramInPlayerStream();
        if (QVUtils::isDate(stream, *start, Date { start->secondsSince1970 + program->duration() })) {
            // The old cell is unmarked through the old index before the index is replaced; in the
            // other order two programmes could stay marked.
            updatePlayingStateForProgramButton(false);
            playingProgramIndex_ = program->index();
            updatePlayingStateForProgramButton(true);
        }
    }
    cell->fadeIn(UIControlForEPGProgram::fadeInDuration(int(random_() % 100)));
}

// ---------------------------------------------------------------------------------------------
// The 60-s refresh and the days

void LiveTVController::refreshCurrentTimeSlotState()
{
    // Reached from the timer, from a change of the system time, from a channel press and when
    // playback leaves the line-up, so it may run at any moment and must be cheap when little has
    // changed.
    if (!viewLoaded_) return;
    const double t = now();
    auto& ruler = *guide_.timelineSV;
    // When the time has passed from one slot into the next, the first call brings the slot that
    // was still running up to date and the second moves the new one along. Within a single slot
    // both can find the same view, which does no harm.
    if (auto* running = findFirstTimeSlotViewInProgress(ruler)) running->updateProgress(t);
    if (auto* current = findTimeSlotViewForTime(ruler, t)) current->updateProgress(t);

    const bool changed = calculateMinOffsetOfEPG();
    // Takes away programme cells outside the kept dates, so that a guide left open for long does
    // not gather cells without end.
    recycleUIControlsNotInTimeWindowWithStartDate(*guide_.epgSV, geometry_->programmeKeepStartDate().secondsSince1970,
        geometry_->programmeKeepEndDate().secondsSince1970);
    if (changed) {
        // As time goes on the earliest permitted offset moves to the right. Passing the ruler
        // through the synchronising step clamps the current position to the new limit and moves
        // the grid with it.
        synchroniseFromHorizontalScroll(ruler);
        refreshUIForNewSVPositions(true);
        updateMinimumTimeForAllEPGPrograms(*guide_.epgSV, geometry_->minimumEPGTime());
    }
    refreshCurrentlyPlayingProgram();
    // After midnight each day button stands for another date, so the texts are loaded again.
    if (geometry_->rollOverMidnight(t) && daysSlider_) daysSlider_->reloadTableData();
}

void LiveTVController::setupDaySlider()
{
    daysSlider_ = UIControlEasyTableWithQuickButtons::initWithFrameNumberOfColumnsOfWidthExtraCells(
        LiveTVViewLayout::daysSlider, 0, 126, 0);
    daysSlider_->setDelegate(std::weak_ptr<EasyTableViewDelegate>(self()));
    daysSlider_->setBackgroundColor(ui::Color::clearColor());
    daysSlider_->setCellBackgroundColor(ui::Color::clearColor());
    daysSlider_->setAutoScroll(0);
    daysSlider_->setAutoSelectPosition(0);
    daysSlider_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    daysSlider_->reloadTableData();
    // Selecting a cell can report back and ask for a jump to that day; quickDayJumpToOffset()
    // ignores it as long as the view is not loaded. The cells must have been loaded by the line
    // above.
    daysSlider_->selectCellAtIndex(0, false);
    // The host is narrower than the slider is made: the slider gives up what the toggle needs.
    const Rect host = guide_.quickDateView->frame();
    Rect frame = LiveTVViewLayout::daysSlider;
    // The width is what remains of the host to the right of the slider's own start: with a host
    // 900 wide and a start at 60 it becomes 840.
    frame.size.width = host.width() - frame.origin.x;
    daysSlider_->setFrame(frame);
}

std::shared_ptr<ui::View> LiveTVController::easyTableViewViewForRect(EasyTableView& strip, const Rect& rect)
{
    // The subviews are stacked in the order they are added: the normal background, the highlight
    // over it, hidden at first, and the text on top. The tags are how the other callbacks find
    // them again, since the strip hands back just the outer view.
    auto view = ui::View::make(Rect(0, 0, rect.width(), rect.height()));
    if (&strip != daysSlider_.get()) return view;
    auto background = std::make_shared<ui::ImageView>(Rect(0, 0, rect.width(), rect.height()));
    background->setImage(GuideArtwork::imageNamed("bg_day"));
    background->setTag(kDayBackgroundTag);
    view->addSubview(background);
    auto selected = std::make_shared<ui::ImageView>(Rect(0, 0, rect.width(), rect.height()));
    selected->setImage(GuideArtwork::imageNamed("bg_day_selected"));
    selected->setTag(kDaySelectedTag);
    selected->setHidden(true);
    view->addSubview(selected);
    auto label = std::make_shared<ui::Label>(Rect(0, 0, rect.width(), rect.height()));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(graphics::Font::boldSystemFont(14));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTag(kDayLabelTag);
    view->addSubview(label);
    return view;
}

void LiveTVController::easyTableViewSetDataForViewForIndex(EasyTableView& strip, ui::View* view, uint32_t index)
{
    if (&strip != daysSlider_.get() || !view) return;
    // Cells are reused for other days, so text and highlight are both set each time; a highlight
    // left over from the former day would otherwise show on the wrong button.
    if (auto* label = view->viewWithTagAs<ui::Label>(kDayLabelTag))
        label->setText(geometry_->dayButtonText(int(index)));
    if (auto* selected = view->viewWithTag(kDaySelectedTag))
        selected->setHidden(int(index) != geometry_->currentDayInEPG());
}

void LiveTVController::easyTableViewClearDataForView(EasyTableView& strip, ui::View& view)
{
    if (&strip != daysSlider_.get()) return;
    if (auto* selected = view.viewWithTag(kDaySelectedTag)) selected->setHidden(true);
    if (auto* label = view.viewWithTagAs<ui::Label>(kDayLabelTag)) label->setText("");
}

uint32_t LiveTVController::numberOfCellsForEasyTableView(EasyTableView& strip)
{
    return &strip == daysSlider_.get() ? uint32_t(LiveTVGuideGeometry::kDayCount) : 0;
}

void LiveTVController::easyTableViewSelectedViewAtIndexDeselectedView(
    EasyTableView& strip, ui::View* selectedView, uint32_t index, ui::View* deselectedView)
{
    if (&strip != daysSlider_.get()) return;
    // Set before the jump, so that a cell loaded while the guide is moving already compares its
    // index with the new day.
    geometry_->setCurrentDayInEPG(int(index));
    // Either view can be null, so each is handled by itself; the highlight of a cell loaded later
    // is set from the current day.
    if (deselectedView)
        if (auto* image = deselectedView->viewWithTag(kDaySelectedTag)) image->setHidden(true);
    if (selectedView)
        if (auto* image = selectedView->viewWithTag(kDaySelectedTag)) image->setHidden(false);
    quickDayJumpToOffset(int(index));
}

void LiveTVController::easyTableViewReselectedViewAtIndex(EasyTableView& strip, ui::View*, uint32_t index)
{
    // Pressing the day already selected still jumps: the user may have scrolled away from its
    // start in the meantime.
    if (&strip != daysSlider_.get()) return;
    geometry_->setCurrentDayInEPG(int(index));
    quickDayJumpToOffset(int(index));
}

void LiveTVController::easyTableViewDeselectView(EasyTableView& strip, ui::View& view)
{
    if (&strip != daysSlider_.get()) return;
    if (auto* image = view.viewWithTag(kDaySelectedTag)) image->setHidden(true);
}

void LiveTVController::quickDayJumpToOffset(int day)
{
    if (!viewLoaded_) return;
    // Day 0 also brings the playing channel's row to the top. For the other days the rows stay
    // where they are and just the time changes.
    const double y
        = day == 0 ? calculateOffsetForChannelIndex(playingChannelIndex_, true) : guide_.epgSV->contentOffset().y;
    const double x = geometry_->quickDayJumpToOffset(day, now(), guide_.epgSV->bounds().width());
    scrollGuideTo(x, y);
}

void LiveTVController::updateSelectedQuickJumpButton()
{
    const auto day = geometry_->updateSelectedQuickJumpButton();
    // No value means that the selected day need not change. This direction, from the guide to the
    // buttons, runs after each full refresh.
    if (!day || !daysSlider_) return;
    daysSlider_->changeSelectedIndex(uint32_t(*day));
    daysSlider_->scrollToCellAtIndex(uint32_t(*day), true);
}

// ---------------------------------------------------------------------------------------------
// Browser reports

void LiveTVController::tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(
    TVChannelLineupWithEPGBrowser&, std::shared_ptr<ContentContainerBrowserInfo> lineup)
{
    refreshUIForTVChannelLineup(std::move(lineup));
}

void LiveTVController::refreshUIForTVChannelLineup(std::shared_ptr<ContentContainerBrowserInfo> lineup)
{
    // Only the number of loaded channels is compared. If it is the same, heights and rows can
    // stay, and changes within a channel come in reports of their own.
    const int32_t before = channelLineupBrowserInfo_ ? channelLineupBrowserInfo_->currentObjectsIntoContainer() : 0;
    channelLineupBrowserInfo_ = std::move(lineup);
    // The visible range is emptied at once when the line-up is gone, so that reports still under
    // way for its rows fail the isRowVisible() test.
    if (!channelLineupBrowserInfo_) geometry_->setVisibleChannelsRange({});
    const int32_t after = channelLineupBrowserInfo_ ? channelLineupBrowserInfo_->currentObjectsIntoContainer() : 0;
    if (after != before && viewLoaded_) updateChannelsSVSizeAndContent();
}

void LiveTVController::tvChannelLineupWithEPGBrowserChannelIsUpdated(
    TVChannelLineupWithEPGBrowser&, std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel)
{
    refreshUIForTVChannelEntryInfo(channel, nullptr);
}

void LiveTVController::tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(TVChannelLineupWithEPGBrowser&,
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel, std::shared_ptr<ContentContainerBrowserInfo> guide)
{
    refreshUIForTVChannelEntryInfo(channel, guide);
}

void LiveTVController::refreshUIForTVChannelEntryInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
    const std::shared_ptr<ContentContainerBrowserInfo>& guide)
{
    if (!channel) return;
    const int32_t index = channel->index();
    // Playback of the first channel is tried as its reports come in. The flag is cleared only when
    // the attempt says it was dealt with; a false, as when the programmes are not loaded yet,
    // leaves it set for the next report. This stands before the view check, so it does not depend
    // on the guide being loaded.
    if (index == 0 && enableAutoPlayback_ && initiatePlaybackForChannelAtIndex(0, nullptr)) enableAutoPlayback_ = false;
    // Playback can start before the channel's programme container is known. It is filled in here,
    // from the report or else from the browser, because refreshCurrentlyPlayingProgram() does
    // nothing without it.
    if (playingChannelIndex_ != -1 && !selectedChannelForPlayback_ && index == playingChannelIndex_) {
        selectedChannelForPlayback_ = guide;
        if (!selectedChannelForPlayback_ && channelLineupWithEPGBrowser_)
            selectedChannelForPlayback_
                = channelLineupWithEPGBrowser_->getTVChannelExtendedInfoForChannelAtIndex(playingChannelIndex_);
    }
    if (!viewLoaded_ || !geometry_->isRowVisible(index)) return;
    // The channel comes first: it makes the row of programmes if there is none, and the second
    // call then fills that row and adds its foot line.
    createOrUpdateSingleChannelInChannelsSV(channel);
    updateProgramsForChannel(index);
}

void LiveTVController::tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(TVChannelLineupWithEPGBrowser&,
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
    std::shared_ptr<ContentContainerBrowserEntryInfo> programme)
{
    if (!channel || !viewLoaded_ || !geometry_->isRowVisible(channel->index())) return;
    // An entry that is no EPG programme becomes null in the cast and is ignored by the callee.
    createOrUpdateSingleProgramInEPGSV(
        std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(programme), channel->index());
}

// A line-up error changes nothing on this screen: the guide keeps the channels and programmes it
// has.
void LiveTVController::tvChannelLineupWithEPGBrowserRequestPresentError(
    TVChannelLineupWithEPGBrowser&, const platform::Error&)
{
}

void LiveTVController::detailEntryBrowserEntryInfoIsUpdated(
    QVDetailEntryInfoBrowser&, std::shared_ptr<DetailEntryInfo> info)
{
    // Details arrive some time after they were asked for. One that no longer matches the current
    // programme is dropped, so the panel does not jump back to a programme already left.
    if (!info || !equalAccessInfos(info->accessInfo(), curentProgramInAirAccessInfo_)) return;
    auto app = appDelegate();
    if (auto panel = app ? app->getSharedDetailInfoController() : nullptr) panel->updateDetailInfo(info);
}

void LiveTVController::detailEntryBrowserRequestPresentError(QVDetailEntryInfoBrowser&, const platform::Error&) { }

// ---------------------------------------------------------------------------------------------
// Programme selection

UIControlForEPGProgram* LiveTVController::findProgramCell(int32_t channelIndex, int32_t programIndex) const
{
    // Null when the row or the cell has been recycled. The view tree owns the cell, so the pointer
    // is meant for immediate use; what has to last is the pair of indices.
    auto* row = findViewForAllEPGProgramsForChannelWithIndex(*guide_.epgSV, channelIndex);
    return row ? findControlForEPGAtIndex(*row, programIndex, channelIndex) : nullptr;
}

void LiveTVController::programButtonPressed(UIControlForEPGProgram& cell)
{
    if (!channelLineupWithEPGBrowser_) return;
    auto app = appDelegate();
    if (!app) return;
    const int32_t channelIndex = cell.channelIndex();
    const int32_t programIndex = cell.programIndex();
    auto program = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(
        channelLineupWithEPGBrowser_->getEPGProgramAtIndex(programIndex, channelIndex));
    auto channel = channelLineupWithEPGBrowser_->getTVChannelForIndex(channelIndex);
    auto guide = channelLineupWithEPGBrowser_->getTVChannelExtendedInfoForChannelAtIndex(channelIndex);
    const Date stream = currentDateOfProgramInPlayerStream();
    // All three are needed for the popover's content. If the browser has not loaded one of them,
    // the press has no effect and the earlier selection stays.
    if (!program || !channel || !guide) return;

    // The PIN is asked for only when a master pass is available. After success the press is run
    // again from the start and this test is made anew, so it goes on once the programme is no
    // longer restricted.
    if (app->isContentRestrictedForCurrentUser(program) && app->isMasterPassAvailable()) {
        // The cell may be gone by the time the PIN is entered: the press keeps where it was made.
        std::weak_ptr<LiveTVController> weakSelf = self();
        app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([weakSelf, channelIndex, programIndex] {
            if (auto self = weakSelf.lock()) self->runStoredProgramPress(channelIndex, programIndex);
        });
        return;
    }

    // The popover moves to the new cell: the one it showed before is no longer selected.
    if (programDetailInfoPopover_
        && (temporarySelectedChannelIndex_ != channelIndex || temporarySelectedProgramIndex_ != programIndex))
        if (auto* previous = findProgramCell(temporarySelectedChannelIndex_, temporarySelectedProgramIndex_))
            previous->markAsSelected(false, stream);
    // These indices are what the dismissal later uses to find the cell and take its mark off, so
    // they must be set before the popover is shown.
    temporarySelectedChannelIndex_ = channelIndex;
    temporarySelectedProgramIndex_ = programIndex;
    cell.markAsSelected(true, stream);

    auto content = ProgramDetailedInfoViewController::programDetailedInfoViewController();
    content->setupWithAccessInfo(program->accessInfo(), channel,
        std::dynamic_pointer_cast<TVChannelContainerBrowserInfo>(guide), app,
        std::static_pointer_cast<PresentingControllerProtocol>(shared_from_this()));
    // Without a scheduler or a start date the content is not told anything about recording.
    // Otherwise the mere presence of a result counts as marked.
    if (auto scheduler = app->getRemoteScheduleManager(); scheduler && program->startDate())
        content->setProgramIsMarkedForRecording(
            scheduler
                ->getAllRemoteSchedulesForTimeWindowWithStartDateDuration(
                    *program->startDate(), program->duration(), channel->channelId(), std::nullopt)
                .has_value());
    // A popover that is still open is reused with new content, so no second one is created beside
    // it.
    if (programDetailInfoPopover_) {
        programDetailInfoPopover_->setContentViewController(content);
    } else {
        programDetailInfoPopover_ = std::make_shared<ui::PopoverController>(content);
    }
    // Asking the content for its view makes it load, which gives the frame the size is taken from.
    programDetailInfoPopover_->setPopoverContentSize(content->view()->frame().size);
    programDetailInfoPopover_->setDelegate(std::weak_ptr<ui::PopoverControllerDelegate>(self()));
    // Worked out last, from the position the cell has now.
    auto [anchor, inView] = popoverAnchorForProgram(channelIndex, &cell);
    programDetailInfoPopover_->presentPopoverFromRect(anchor, inView, ui::PopoverArrowDirectionAny, true);
}

void LiveTVController::runStoredProgramPress(int32_t channelIndex, int32_t programIndex)
{
    // The guide may have been scrolled while the PIN was entered. If the cell is gone by then, the
    // press is silently given up.
    if (auto* cell = findProgramCell(channelIndex, programIndex)) programButtonPressed(*cell);
}

// Gives a rectangle and the view in whose coordinates it is meant; the two belong together. With a
// cell the arrow points into its visible part, so that a long programme starting left of the
// screen is still pointed at where it can be seen.
std::pair<Rect, ui::View*> LiveTVController::popoverAnchorForProgram(
    int32_t channelIndex, UIControlForEPGProgram* cell) const
{
    auto& grid = *guide_.epgSV;
    if (cell && cell->superview()) {
        const Rect frame = cell->frame();
        Rect visible = Rect(grid.contentOffset().x, frame.minY(), grid.bounds().width(), grid.bounds().height())
                           .intersection(frame);
        if (visible.isEmpty()) visible = frame;
        // For a grid scrolled to 500 with a width of 700 and a cell from 300 to 800, the visible
        // part runs from 500 to 800: the anchor is 300 wide, 1 high and a tenth of the height
        // below the top.
        return { Rect(visible.minX(), visible.minY() + visible.height() / 10, visible.width(), 1), cell->superview() };
    }
    // Without a cell the anchor is a single point in the middle of the row's visible part, or of
    // the whole visible grid when the row is out of view.
    Rect row = frameForProgramsForChannel(channelIndex).intersection(grid.bounds());
    if (row.isEmpty()) row = grid.bounds();
    return { Rect(row.midX(), row.midY(), 1, 1), &grid };
}

void LiveTVController::popoverControllerDidDismissPopover(ui::PopoverController& popover)
{
    if (programDetailInfoPopover_.get() != &popover) return;
    // Taken out of the member first, so a nested call finds no popover and returns, while the
    // local pointer keeps the controller alive until the cleanup is done.
    auto kept = std::move(programDetailInfoPopover_);
    if (auto cleanup = std::dynamic_pointer_cast<ControllerCleanup>(kept->contentViewController()))
        cleanup->uninitializeController();
    if (auto* cell = findProgramCell(temporarySelectedChannelIndex_, temporarySelectedProgramIndex_))
        cell->markAsSelected(false, currentDateOfProgramInPlayerStream());
    // -1 stands for "no cell selected"; findProgramCell() is then not expected to find anything.
    temporarySelectedChannelIndex_ = temporarySelectedProgramIndex_ = -1;
}

void LiveTVController::closeProgramPopover(bool animated)
{
    if (!programDetailInfoPopover_) return;
    // The local copy keeps the popover alive, because the callback below empties the member.
    auto popover = programDetailInfoPopover_;
    popover->dismissPopoverAnimated(animated);
    // The clean-up is called directly and does not rely on the dismissal reporting itself. Should
    // a report come as well, the second call fails the identity test and does nothing.
    popoverControllerDidDismissPopover(*popover);
}

void LiveTVController::requestDissmisOfViewController(ui::ViewController& controller)
{
    // Only the content of the programme popover is handled here; requests from other controllers
    // go to the base class.
    if (programDetailInfoPopover_ && programDetailInfoPopover_->contentViewController().get() == &controller) {
        closeProgramPopover(true);
        return;
    }
    ScreenController::requestDissmisOfViewController(controller);
}

// ---------------------------------------------------------------------------------------------
// Playback

platform::Date LiveTVController::currentDateOfProgramInPlayerStream() const
{
    auto app = appDelegate();
    // The time of the picture being shown, which with a delayed stream lies before the clock time;
    // without an application delegate the clock is used.
    return app ? app->currentDateInPlayerStream() : Date { now() };
}

// The result says whether the request was dealt with, not whether something plays: it is also true
// when the user was told that the channel is unplayable or was asked for the PIN. False means that
// data is still lacking, and the automatic start then tries again at the next report.
bool LiveTVController::initiatePlaybackForChannelAtIndex(
    int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> program)
{
    auto channel = channelLineupWithEPGBrowser_
        ? channelLineupWithEPGBrowser_->getTVChannelExtendedInfoForChannelAtIndex(index)
        : nullptr;
    if (!channel) {
        curentProgramInAirAccessInfo_.reset();
        return false;
    }
    auto app = appDelegate();
    if (!app) return false;
    // The check for technical playability is skipped when a companion device is present. With the
    // playback feature off the request ends without a message.
    if (!app->getCompanionMSEDevice() && !app->isContentTechnicallyPlayable(channel)) {
        if (!app->featurePlaybackIsOn()) return true;
        auto alert = std::make_shared<ui::AlertView>(localized("TECHNICALLY_UNPLAYABLE_MSG_TITLE"),
            localized("TECHNICALLY_UNPLAYABLE_MSG"), std::weak_ptr<ui::AlertViewDelegate>(),
            localized("TECHNICALLY_UNPLAYABLE_BTN_OK"));
        alert->show();
        return true;
    }
    auto* tv = dynamic_cast<ContentTVChannelProtocol*>(channel.get());
    const double buffer = tv ? tv->catchupStreamBuffer() : 0;
    // A channel without a catch-up buffer can be watched live only, so a programme passed in is
    // replaced by the one on now. The same happens when none was passed in.
    if (buffer == 0 || !program) {
        program = channelLineupWithEPGBrowser_->getEPGProgramForChannelIndex(index, Date { now() });
        // No programme, an empty container and more entries to come mean that the guide is still
        // loading. Restrictions depend on the programme, so the start is put off.
        if (!program && channel->currentObjectsIntoContainer() == 0 && channel->mayHaveMoreEntries()) return false;
    }
    if (!app->isContentRestrictedForCurrentUser(channel, program)) {
        app->playContent(channel, nullptr, program, std::string(kPlayFromUI));
    } else if (app->isMasterPassAvailable()) {
        std::weak_ptr<LiveTVController> weakSelf = self();
        // After unlocking, the same request is made again with index and programme unchanged, and
        // the restriction is tested anew before anything plays.
        app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([weakSelf, index, program] {
            if (auto self = weakSelf.lock()) self->initiatePlaybackForChannelAtIndex(index, program);
        });
    }
    return true;
}

void LiveTVController::channelButtonPressed(UIControlForTVChannel& cell)
{
    // The result is of no use to a press: there is no automatic retry, the user can press again.
    initiatePlaybackForChannelAtIndex(cell.channelIndex(), nullptr);
    refreshCurrentTimeSlotState();
}

// Works on whatever playingChannelIndex_ names now. Callers that change the index must therefore
// call this with false before and with true after. The row and the channel cell are looked up
// separately, as either may have been recycled.
void LiveTVController::updatePlayingStateForChannelButton(bool playing)
{
    if (playingChannelIndex_ == -1) return;
    if (auto* row = findViewForAllEPGProgramsForChannelWithIndex(*guide_.epgSV, playingChannelIndex_))
        row->setBackgroundColor(playing ? ui::Color::blackColor().withAlpha(0.3) : ui::Color::clearColor());
    if (auto* cell = findControlForChannelIndex(*guide_.channelsSV, playingChannelIndex_)) cell->markAsPlaying(playing);
}

void LiveTVController::updatePlayingStateForProgramButton(bool playing)
{
    // Needs both indices, and like the channel mark it must be taken off before either of them
    // changes.
    if (playingChannelIndex_ == -1 || playingProgramIndex_ == -1) return;
    if (auto* cell = findProgramCell(playingChannelIndex_, playingProgramIndex_))
        cell->markAsPlaying(playing, currentDateOfProgramInPlayerStream());
}

void LiveTVController::refreshCurrentlyPlayingProgram()
{
    if (playingChannelIndex_ == -1 || !selectedChannelForPlayback_ || !channelLineupWithEPGBrowser_) return;
    auto app = appDelegate();
    auto panel = app ? app->getSharedDetailInfoController() : nullptr;
    const Date stream = currentDateOfProgramInPlayerStream();
    auto program = channelLineupWithEPGBrowser_->getEPGProgramForChannelIndex(playingChannelIndex_, stream);
    if (program) {
        auto info = program->accessInfo();
        // The panel is shared with other screens' content and may show something else by now, in
        // which case the details are fetched again although the programme is the same.
        const bool panelShowsOther = panel && !equalAccessInfos(panel->accessInfoOfDetailInfoShown(), info);
        // This runs at each refresh, so the detail browser is given a new object only if the
        // programme has changed or the panel shows another; otherwise each tick would ask for the
        // same details.
        if (!curentProgramInAirAccessInfo_ || !equalAccessInfos(curentProgramInAirAccessInfo_, info)
            || panelShowsOther) {
            curentProgramInAirAccessInfo_ = info;
            if (epgProgramBrowser_) epgProgramBrowser_->changeBrowsedObjectWithNewAccessInfo(info, program->title());
        }
    } else {
        curentProgramInAirAccessInfo_.reset();
    }
    if (playingProgramIndex_ != -1) {
        if (auto* cell = findProgramCell(playingChannelIndex_, playingProgramIndex_)) {
            const auto start = cell->getEpgStartDate().value_or(Date {});
            // Compares the player's time with the marked cell. Once the programme is over, the
            // mark comes off and the index is cleared; the programme found above is then marked
            // below. If it is still on, marking it again renews the mark with the new time.
            if (QVUtils::isDate(stream, start, Date { start.secondsSince1970 + cell->getEpgDuration() })) {
                cell->markAsPlaying(true, stream);
            } else {
                cell->markAsPlaying(false, stream);
                playingProgramIndex_ = -1;
            }
        }
    }
    if (program) {
        playingProgramIndex_ = program->index();
        updatePlayingStateForProgramButton(true);
    } else if (panel) {
        // No programme at the player's time: the panel is emptied, so that the details of the last
        // one do not stay.
        panel->updateDetailInfo(nullptr);
    }
}

void LiveTVController::playbackStarted(const platform::Notification& notification)
{
    followPlayback(notification, true);
}

void LiveTVController::playbackAborted(const platform::Notification& notification)
{
    followPlayback(notification, false);
}

void LiveTVController::followPlayback(const platform::Notification& notification, bool started)
{
    // The start and abort notifications carry the same two things under different keys, content
    // and source; from here on one method serves both.
    auto content = objectOf(notification.userInfo,
        started ? kStartPlaybackNotification_PlayableConntent : kAbortPlaybackNotification_PlayableConntent);
    const std::string source = stringOf(
        notification.userInfo, started ? kStartPlaybackNotification_SourceName : kAbortPlaybackNotification_SourceName);
    if (!content) return;
    guide_.currentChannelName->setText("");
    if (dynamic_cast<TVChannelLineupBrowserEntryInfo*>(content.get())
        || dynamic_cast<TVChannelContainerBrowserInfo*>(content.get())) {
        currentChannelInAirAccessInfo_ = content->accessInfo();
        if (auto title = content->title()) guide_.currentChannelName->setText(screenText(*title));
    } else {
        // Content that is not a channel, such as an on-demand asset, counts as no channel in the
        // air. The index below is then -1 and the marks in the guide are cleared.
        currentChannelInAirAccessInfo_.reset();
    }
    const Date stream = currentDateOfProgramInPlayerStream();
    // Done while playingChannelIndex_ still names the former channel, whose row would be out of
    // reach after the assignment further down.
    markAllEGProgramsAsNotPlayingForChannelAtIndex(*guide_.epgSV, playingChannelIndex_, stream);
    updatePlayingStateForChannelButton(false);

    const int32_t index = currentChannelInAirAccessInfo_ && channelLineupWithEPGBrowser_
        ? channelLineupWithEPGBrowser_->getTVChannelIndexWithAccessInfo(currentChannelInAirAccessInfo_)
        : -1;
    if (index == -1) {
        // The marks are taken off before the indices are reset, for the same reason; the refresh
        // after that finds no playing channel and leaves the panel alone.
        updatePlayingStateForProgramButton(false);
        playingProgramIndex_ = playingChannelIndex_ = -1;
        selectedChannelForPlayback_.reset();
        currentChannelInAirAccessInfo_.reset();
        curentProgramInAirAccessInfo_.reset();
        refreshCurrentTimeSlotState();
        return;
    }
    // A start is placed at the current clock time, an abort at the time the stream had reached.
    const Date at = started ? Date { now() } : stream;
    auto program = channelLineupWithEPGBrowser_->getEPGProgramForChannelIndex(index, at);
    Date target = at;
    if (started) updatePlayingStateForProgramButton(false);
    playingChannelIndex_ = index;
    selectedChannelForPlayback_ = channelLineupWithEPGBrowser_->getTVChannelExtendedInfoForChannelAtIndex(index);
    if (program) {
        playingProgramIndex_ = program->index();
        curentProgramInAirAccessInfo_ = program->accessInfo();
        if (started && epgProgramBrowser_)
            epgProgramBrowser_->changeBrowsedObjectWithNewAccessInfo(curentProgramInAirAccessInfo_, program->title());
        updatePlayingStateForProgramButton(true);
        // The scroll aims at the programme's start, so that its cell is seen from the beginning;
        // without a start date the time chosen above is kept.
        if (auto* timed = dynamic_cast<BrowserEntryTimeFrameProtocol*>(program.get()))
            if (auto start = timed->startDate()) target = *start;
    } else {
        playingProgramIndex_ = -1;
        curentProgramInAirAccessInfo_.reset();
    }
    updatePlayingStateForChannelButton(true);
    // A start made in the guide itself does not scroll, as the user is already looking at the
    // place. Starts from elsewhere do. An abort scrolls in one case, when its source is
    // kPlayFromMSE.
    const bool scroll = started ? source != kPlayFromUI : source == kPlayFromMSE;
    if (!scroll || !viewLoaded_) return;
    const double y = calculateOffsetForChannelIndex(index, true);
    // The offset for an old programme can lie before the earliest permitted one, so it is clamped
    // here; scrollGuideTo() does not do it.
    const double x = geometry_->clampedXoffset(calculateOffsetFromDate(target), guide_.epgSV->bounds().width());
    scrollGuideTo(x, y);
}

// The two marks go first, as they are found through the indices that are reset at the end. Unlike
// followPlayback(), this needs no notification and is used when the login ends.
void LiveTVController::clearPlayingState()
{
    updatePlayingStateForProgramButton(false);
    updatePlayingStateForChannelButton(false);
    curentProgramInAirAccessInfo_.reset();
    currentChannelInAirAccessInfo_.reset();
    selectedChannelForPlayback_.reset();
    playingChannelIndex_ = playingProgramIndex_ = -1;
    guide_.currentChannelName->setText("");
}

double LiveTVController::calculateStartupPositionForChannel(const std::shared_ptr<ContentContainerBrowserInfo>& channel,
    const std::shared_ptr<ContentContainerBrowserEntryInfo>& program) const
{
    auto app = appDelegate();
    if (!app || !app->featureCatchupTVIsOn()) return 0;
    auto* tv = dynamic_cast<ContentTVChannelProtocol*>(channel.get());
    const double buffer = tv ? tv->catchupStreamBuffer() : 0;
    // Written as a negation so that a buffer that is not a number also gives 0.
    if (!(buffer > 0)) return 0;
    double d = 0;
    if (auto* timed = dynamic_cast<BrowserEntryTimeFrameProtocol*>(program.get()))
        if (auto start = timed->startDate()) d = start->secondsSince1970 - now();
    // The way back is limited by the buffer and by one hour. With a buffer of 7200 s a programme
    // begun 5400 s ago gives -3600, one begun 1200 s ago gives -1200, and one that starts in 600 s
    // gives 0. With a buffer of 1800 s the first would give -1800.
    const double earliest = -std::min(buffer, 3600.0);
    return std::clamp(d, earliest, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Notifications

void LiveTVController::loginSessionStarted(const platform::Notification& notification)
{
    if (!channelLineupWithEPGBrowser_) return;
    std::shared_ptr<LoginEntryInfo> login;
    if (const platform::ObjectRef* ref = notification.userInfo[kLoginEntryInfoKey].object())
        login = ref->get<LoginEntryInfo>();
    // The same notification serves both ways: with login information the browsers move on to the
    // new login, without it the session counts as ended.
    if (login) {
        channelLineupWithEPGBrowser_->changeBrowsedObjectWithNewAccessInfo(login->accessInfoObjectFor(0), kLineupTitle);
        channelLineupWithEPGBrowser_->updateLoginEntry(login->loginEntry());
        if (epgProgramBrowser_) epgProgramBrowser_->updateLoginEntry(login->loginEntry());
    } else {
        // The player is detached before the marks are cleared, so anything it still reports on
        // letting go is overwritten by the cleared state.
        if (auto player = this->player()) player->detachFromPlayableContent();
        clearPlayingState();
        // Armed again, so that the first channel starts by itself once the line-up is reported
        // anew.
        enableAutoPlayback_ = true;
        auto app = appDelegate();
        if (auto panel = app ? app->getSharedDetailInfoController() : nullptr) panel->updateDetailInfo(nullptr);
        channelLineupWithEPGBrowser_->updateLoginEntry(nullptr);
        if (epgProgramBrowser_) epgProgramBrowser_->updateLoginEntry(nullptr);
    }
    // In both cases the popover's content was made for the former login, so it is closed.
    closeProgramPopover(false);
}

void LiveTVController::handleSysTimeChanged()
{
    refreshCurrentTimeSlotState();
}

void LiveTVController::remoteScheduleContentIsUpdated()
{
    if (!channelLineupWithEPGBrowser_) return;
    auto app = appDelegate();
    auto scheduler = app ? app->getRemoteScheduleManager() : nullptr;
    // Renews the marks of the cells that exist now; a cell made later works out its own status
    // when it is created. Other subviews of the grid and the foot lines of the rows are passed
    // over by the casts.
    for (const auto& view : guide_.epgSV->subviews()) {
        auto* row = dynamic_cast<UIViewForAllEPGProgramsForChannel*>(view.get());
        if (!row) continue;
        auto channel = channelLineupWithEPGBrowser_->getTVChannelForIndex(row->channelIndex());
        const auto channelId = channel ? channel->channelId() : std::nullopt;
        for (const auto& sub : row->subviews()) {
            auto* cell = dynamic_cast<UIControlForEPGProgram*>(sub.get());
            if (!cell) continue;
            std::optional<std::vector<std::shared_ptr<RSRecordTask>>> tasks;
            if (scheduler)
                tasks = scheduler->getAllRemoteSchedulesForTimeWindowWithStartDateDuration(
                    cell->getEpgStartDate().value_or(Date {}), cell->getEpgDuration(), channelId, std::nullopt);
            // Set for each cell, also when no task is found, so that a mark goes away after its
            // recording has been deleted.
            cell->markWithRecordingStatus(RSManager::calculateRecordingStatusFromTasks(tasks ? &*tasks : nullptr));
        }
    }
}

void LiveTVController::applyParentalState()
{
    auto app = appDelegate();
    for (const auto& view : guide_.epgSV->subviews()) {
        auto* row = dynamic_cast<UIViewForAllEPGProgramsForChannel*>(view.get());
        if (!row) continue;
        for (const auto& sub : row->subviews()) {
            auto* cell = dynamic_cast<UIControlForEPGProgram*>(sub.get());
            if (!cell) continue;
            // Each cell is judged again by its own programme, and the null manipulator takes the
            // parental text off where the restriction no longer holds.
            const bool restricted = app && app->isContentRestrictedForCurrentUser(cell->epgProgram());
            cell->applyContentnManipulator(restricted ? parentalManipulator_ : nullptr);
        }
    }
}

void LiveTVController::deviceParentalStatusChanged()
{
    applyParentalState();
}

void LiveTVController::localizeResources()
{
    // Must precede applyParentalState(), which hands this object to the restricted cells; the
    // former one still holds the text in the old language.
    parentalManipulator_ = makeParentalManipulator();
    geometry_->resetDayButtonsDateFormatter();
    // The day texts come from the formatter that was reset just above, so the strip is loaded
    // after that.
    if (daysSlider_) daysSlider_->reloadTableData();
    applyParentalState();
}

void LiveTVController::newThemeIsLoaded()
{
    // The slots got their colour when they were made in viewDidLoad() and are not made again, so a
    // new theme has to be carried to each of them.
    updateProgressColorForAllTimeSlots(*guide_.timelineSV, progressColor());
}
