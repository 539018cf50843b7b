/*
 * Watches the content in the player and tells the delegate how parental rules judge it. Timer
 * ticks and the channel browser's updates lead to monitorPlaybackContent, which asks the delegate
 * what plays, judges it under lock_ and reports once the lock is released. An ordinary item is
 * judged by its stored parental information, a channel by the guide programme at the delegate's
 * check date. The monitored content, the channel flag and the timer are guarded by lock_, and
 * methods ending in Locked expect the caller to hold it.
 */
#include "browsing/parental/ParentalControlManager.h"

#include "browsing/browsers/TVChannelContainerBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

constexpr const char* kParentalControlTitle = "ParentalControl";

// A missing view model gives a missing access info, which hasIdentifier then treats as
// unidentified.
std::shared_ptr<AccessInfo> accessInfoOf(const std::shared_ptr<BrowserViewModel>& viewModel)
{
    return viewModel ? viewModel->accessInfo() : nullptr;
}

// One of the four fields is enough to count as identified.
bool hasIdentifier(const std::shared_ptr<AccessInfo>& info)
{
    return info && (info->contentID() || info->browseID() || info->getURI() || info->browseURI());
}

// Two access infos without any field would be "equal"; an item nothing identifies matches nothing.
bool isSameContent(const std::shared_ptr<AccessInfo>& a, const std::shared_ptr<AccessInfo>& b)
{
    // hasIdentifier also rejects null, so a can be dereferenced by the time the comparison runs.
    return hasIdentifier(a) && hasIdentifier(b) && a->isEqualToAccessInfo(b.get());
}

// Getters and reports hand out clones, so receivers do not hold the monitored object itself. Null
// stays null.
std::shared_ptr<BrowserViewModel> copyOf(const std::shared_ptr<BrowserViewModel>& viewModel)
{
    return viewModel ? viewModel->clone() : nullptr;
}

platform::Date now()
{
    return platform::Date { platform::Clock::current().now() };
}

}  // namespace

// Construction takes two steps because start calls weak_from_this, which yields an empty pointer
// until a shared_ptr owns the object. Calling it from the constructor would leave the browser and
// the observer without a manager to reach.
std::shared_ptr<ParentalControlManager> ParentalControlManager::parentalControlManager(
    std::shared_ptr<QVContentManager> manager, std::shared_ptr<QVContentEntryLogin> login,
    std::weak_ptr<ParentalControlDelegate> delegate)
{
    std::shared_ptr<ParentalControlManager> parental(
        new ParentalControlManager(std::move(manager), std::move(login), std::move(delegate)));
    parental->start();
    return parental;
}

ParentalControlManager::ParentalControlManager(std::shared_ptr<QVContentManager> manager,
    std::shared_ptr<QVContentEntryLogin> login, std::weak_ptr<ParentalControlDelegate> delegate)
    : manager_(manager)
    , tvChannelBrowser_(TVChannelContainerBrowser::tvChannelContainerBrowser(manager))
    , delegate_(std::move(delegate))
    , loginEntry_(std::move(login))
{
}

void ParentalControlManager::start()
{
    tvChannelBrowser_->initializeContentContainer(weak_from_this(), nullptr, kParentalControlTitle);
    tvChannelBrowser_->updateLoginEntry(loginEntry());
    // The delegate is asked before lock_ is taken, since its handler may call back into the
    // manager.
    if (auto delegate = delegate_.lock()) {
        const auto start = delegate->epgStartupDate();
        std::lock_guard guard(lock_);
        epgStartDate_ = start;
    }
    // The observer holds a weak reference, so the subscription does not keep the manager alive.
    std::weak_ptr<ParentalControlManager> weak = weak_from_this();
    deviceStatusObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        kParentalStatusForDeviceChangedNotification, nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->deviceParentalStatusChanged();
        });
}

// By now the weak references held by the timer, the observer and queued work no longer lock, so
// none of them can start a new check while the members are torn down.
ParentalControlManager::~ParentalControlManager()
{
    deviceStatusObserver_.reset();
    tvChannelBrowser_->uninitializeContentContainer();
    std::lock_guard guard(lock_);
    stopTimerLocked();
}

// Decides from its arguments alone and touches no members, so it can run with or without lock_.
// Missing playable content counts as allowed with a due date in the distant future, as there is
// nothing to block. Otherwise the due date is the moment passed in as now.
ParentalStatus ParentalControlManager::calculateParentalStatus(const std::shared_ptr<BrowserViewModel>& playableContent,
    const std::shared_ptr<BrowserViewModel>& parentalInfo, bool mustApplyParentalRestrictions, bool blockUnrated,
    platform::Date now)
{
    ParentalStatus status { false, now, false };
    if (!playableContent) {
        status.contentIsNotRestricted = true;
        status.parentalDueDate = ParentalStatus::distantFuture();
        return status;
    }
    status.isTVChannel = dynamic_cast<TVChannelContainerBrowserInfo*>(playableContent.get())
        || dynamic_cast<TVChannelLineupBrowserEntryInfo*>(playableContent.get());
    // Restricted is the starting answer, and a branch below has to argue it away. An ordinary item
    // without parental information matches none of them and stays restricted, even on an unlocked
    // device.
    bool restricted = true;
    // Content that nothing identifies is restricted whatever its parental information says.
    if (!hasIdentifier(playableContent->accessInfo())) {
        restricted = true;
    } else if (auto* parental = dynamic_cast<ContentParentalControlProtocol*>(parentalInfo.get())) {
        // A restricted programme on a locked device gives true && true and is blocked; unlocking
        // the device turns the same programme into an allowed one.
        restricted = parental->restricted() && mustApplyParentalRestrictions;
    } else if (!parentalInfo && status.isTVChannel) {
        // A channel with no programme information is unrated: it is blocked when both blockUnrated
        // and the device lock are on, and allowed when either is off.
        restricted = blockUnrated && mustApplyParentalRestrictions;
    }
    status.contentIsNotRestricted = !restricted;
    return status;
}

// Resets the monitoring state for a new login. The channel flag is cleared too, so content is
// judged as an ordinary item until startMonitorForPlayableContent sets the flag again. If the
// delegate is gone, the guide start date becomes empty.
void ParentalControlManager::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login, bool blockUnrated)
{
    std::optional<platform::Date> start;
    if (auto delegate = this->delegate().lock()) start = delegate->epgStartupDate();
    {
        std::lock_guard guard(lock_);
        // Copied here, because the same pointer is moved into the browser after the lock is
        // released.
        loginEntry_ = login;
        blockUnrated_ = blockUnrated;
        monitoringTVChannel_ = false;
        currentPlayableContent_.reset();
        currentParentalContent_.reset();
        epgStartDate_ = start;
    }
    tvChannelBrowser_->updateLoginEntry(std::move(login));
}

// With no live delegate the device counts as unlocked. Missing parental information still
// restricts an ordinary item here, unlike in the overload below.
bool ParentalControlManager::isContentRestricted(
    const std::shared_ptr<BrowserViewModel>& playableContent, const std::shared_ptr<BrowserViewModel>& parentalInfo)
{
    auto delegate = this->delegate().lock();
    const bool mustApply = delegate && delegate->mustApplyParentalRestrictions();
    return !calculateParentalStatus(playableContent, parentalInfo, mustApply, blockUnrated_, now())
                .contentIsNotRestricted;
}

// Judges by the parental information alone: absent information, or an object without the parental
// protocol, means not restricted. The delegate is asked only when the content is marked
// restricted.
bool ParentalControlManager::isContentRestricted(const std::shared_ptr<BrowserViewModel>& parentalInfo)
{
    auto* parental = dynamic_cast<ContentParentalControlProtocol*>(parentalInfo.get());
    if (!parental || !parental->restricted()) return false;
    auto delegate = this->delegate().lock();
    return delegate && delegate->mustApplyParentalRestrictions();
}

ParentalStatus ParentalControlManager::parentalStatusForPlayableContent(
    const std::shared_ptr<BrowserViewModel>& playableContent, const std::shared_ptr<BrowserViewModel>& parentalInfo)
{
    // delegate() takes lock_ itself and the handler may call back, so both calls come before the
    // guard below.
    auto delegate = this->delegate().lock();
    const bool mustApply = delegate && delegate->mustApplyParentalRestrictions();
    std::lock_guard guard(lock_);
    return calculateParentalStatus(playableContent, parentalInfo, mustApply, blockUnrated_, now());
}

// Records the content, decides whether it is a channel, and restarts the repeating timer. For a
// channel it also points the browser at that channel, whose updates then run checks without
// waiting for the first tick.
void ParentalControlManager::startMonitorForPlayableContent(std::shared_ptr<BrowserViewModel> playableContent,
    std::shared_ptr<BrowserViewModel> parentalInfo, double monitorInterval)
{
    auto delegate = this->delegate().lock();
    const bool mustApply = delegate && delegate->mustApplyParentalRestrictions();
    bool repointChannel = false;
    std::shared_ptr<AccessInfo> channelInfo;
    std::optional<platform::Date> start;
    {
        std::lock_guard guard(lock_);
        currentPlayableContent_ = playableContent;
        currentParentalContent_ = parentalInfo;
        monitoringTVChannel_
            = calculateParentalStatus(playableContent, parentalInfo, mustApply, blockUnrated_, now()).isTVChannel;
        // An interval of 0 records the content and the channel flag but neither schedules a timer
        // nor repoints the browser.
        if (monitorInterval == 0) return;
        monitorTimeInterval_ = monitorInterval;
        if (monitoringTVChannel_) {
            repointChannel = true;
            channelInfo = accessInfoOf(playableContent);
            // Copied while the lock is held, for use in the browser call after it is released.
            start = epgStartDate_;
        }
        // The previous timer goes first, otherwise two would tick side by side after a second
        // start.
        stopTimerLocked();
        std::weak_ptr<ParentalControlManager> weak = weak_from_this();
        // The timer belongs to the run loop of the calling thread, so the periodic checks run
        // there.
        parentalControlTimer_
            = platform::RunLoop::current().scheduleTimer(monitorInterval, true, [weak](platform::Timer&) {
                  if (auto self = weak.lock()) self->monitorPlaybackContent();
              });
    }
    // Outside the lock: the browser reports its reset at once.
    if (repointChannel)
        tvChannelBrowser_->changeBrowsedObjectWithNewAccessInfo(
            channelInfo ? channelInfo->clone() : nullptr, kParentalControlTitle, start, std::nullopt);
}

// Goes further than stopParentalMonitor: it also shuts the channel browser down, and does so after
// releasing lock_.
void ParentalControlManager::uninitializeParentalControl()
{
    {
        std::lock_guard guard(lock_);
        currentPlayableContent_.reset();
        currentParentalContent_.reset();
        stopTimerLocked();
    }
    tvChannelBrowser_->uninitializeContentContainer();
}

void ParentalControlManager::stopParentalMonitor()
{
    std::lock_guard guard(lock_);
    stopTimerLocked();
    currentPlayableContent_.reset();
    currentParentalContent_.reset();
}

// Gives a clone, or null when nothing is monitored.
std::shared_ptr<BrowserViewModel> ParentalControlManager::getCurrentMonitoredPlayableContent()
{
    std::lock_guard guard(lock_);
    return copyOf(currentPlayableContent_);
}

std::shared_ptr<BrowserViewModel> ParentalControlManager::getCurrentMonitoredParentalContent()
{
    std::lock_guard guard(lock_);
    return copyOf(currentParentalContent_);
}

// One complete check. Delegate questions come first, the decision is made under lock_, and the
// browser request and the report follow once the lock is free. Keep that order, since delegate
// handlers may call back into the manager.
void ParentalControlManager::monitorPlaybackContent()
{
    auto delegate = this->delegate().lock();
    if (!delegate) return;
    auto playing = delegate->getCurrentPlayableContentSubjectToParentalMonitor();
    // Nothing in the player ends the monitoring and its timer; later playback needs a new start.
    if (!playing) {
        stopParentalMonitor();
        return;
    }
    // Both answers are taken once, so the decision and a possible page request use the same check
    // date.
    const CheckInputs inputs { delegate->mustApplyParentalRestrictions(), delegate->dateToUseForParentalCheck() };
    std::optional<Report> report;
    bool requestMore = false;
    {
        std::lock_guard guard(lock_);
        // The player's present item replaces the one given at the start, which is how a change of
        // content without a new start gets noticed.
        currentPlayableContent_ = std::move(playing);
        report = monitoringTVChannel_ ? checkTVChannelContentLocked(inputs, requestMore) : checkContentLocked(inputs);
    }
    // The programme on air lies beyond the pages loaded so far: fetch up to it; its page runs
    // the next check.
    if (requestMore) tvChannelBrowser_->requestEPGProgramsUntilDate(inputs.checkDate);
    if (report) delegate->parentalStatusChangedFor(report->playable, report->parental, report->status);
}

// Reports an ordinary item only when it is restricted; an allowed one gives no report.
std::optional<ParentalControlManager::Report> ParentalControlManager::checkContentLocked(const CheckInputs& inputs)
{
    // This restricted status stands when the parental information belongs to another item. If the
    // player moves from item A to item B while the stored information is still A's, B is reported
    // as restricted, even on an unlocked device.
    ParentalStatus status { false, now(), false };
    if (isSameContent(accessInfoOf(currentPlayableContent_), accessInfoOf(currentParentalContent_)))
        status = calculateParentalStatus(
            currentPlayableContent_, currentParentalContent_, inputs.mustApply, blockUnrated_, now());
    if (status.contentIsNotRestricted) return std::nullopt;
    return Report { copyOf(currentPlayableContent_), copyOf(currentParentalContent_), status };
}

// Judges the channel by the programme at the check date. Unlike checkContentLocked, it reports
// allowed channels as well, so the delegate also learns when a restriction ends.
std::optional<ParentalControlManager::Report> ParentalControlManager::checkTVChannelContentLocked(
    const CheckInputs& inputs, bool& requestMore)
{
    // The player moved on to something that is not the monitored channel: judge it as any item.
    if (!isSameContent(tvChannelBrowser_->contentContainerAccessInfo(), accessInfoOf(currentPlayableContent_)))
        return checkContentLocked(inputs);
    auto info = tvChannelBrowser_->getContentContainerInfo();
    if (!info) return std::nullopt;
    std::shared_ptr<BrowserViewModel> programme = tvChannelBrowser_->getTVChannelEPGProgramForDate(inputs.checkDate);
    // No programme found may just mean its page is not loaded yet. The verdict is then put off and
    // the caller fetches more, rather than treating the channel as unrated.
    if (!programme && info->mayHaveMoreEntries()) {
        requestMore = true;
        return std::nullopt;
    }
    // The info was read in a separate call from the first comparison, so the object about to be
    // reported is matched against the player again.
    if (!isSameContent(info->accessInfo(), accessInfoOf(currentPlayableContent_))) return checkContentLocked(inputs);
    // May be null when the guide has no programme for that moment and no more pages; the
    // blockUnrated rule then decides.
    currentParentalContent_ = programme;
    std::shared_ptr<BrowserViewModel> channel = info;
    const auto status = calculateParentalStatus(channel, programme, inputs.mustApply, blockUnrated_, now());
    return Report { copyOf(channel), copyOf(programme), status };
}

// Harmless to call twice: the second call finds no timer. Invalidating comes before the reset,
// while the pointer is still there to call through.
void ParentalControlManager::stopTimerLocked()
{
    if (parentalControlTimer_) parentalControlTimer_->invalidate();
    parentalControlTimer_.reset();
}

// Moves browser callbacks to the main thread, where the work runs if the manager still exists by
// then.
void ParentalControlManager::forwardToMainThread(std::function<void(ParentalControlManager&)> work)
{
    // Always queued, never inline: a report that arrives inside one of the manager's own calls
    // (the browser's reset) must not run a check in the middle of it.
    std::weak_ptr<ParentalControlManager> weak = weak_from_this();
    platform::RunLoop::main().perform(
        [weak, work = std::move(work)] {
            if (auto self = weak.lock()) work(*self);
        },
        0, { platform::kRunLoopCommonModes });
}

// Ignores reports from other browsers. Like the two callbacks below, it takes no lock_ and only
// queues work, which matters because the manager calls the browser while holding lock_.
void ParentalControlManager::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo>)
{
    if (&browser != tvChannelBrowser_.get()) return;
    forwardToMainThread([](ParentalControlManager& self) { self.monitorPlaybackContent(); });
}

// A newly arrived page of programmes comes through here, so a check put off for a missing
// programme is run again.
void ParentalControlManager::contentContainerEntryIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo>)
{
    if (&browser != tvChannelBrowser_.get()) return;
    forwardToMainThread([](ParentalControlManager& self) { self.monitorPlaybackContent(); });
}

void ParentalControlManager::contentContainerRequestPresentError(
    QVContentContainerBrowser& browser, const platform::Error& error)
{
    if (&browser != tvChannelBrowser_.get()) return;
    // The error is captured by value because the work runs after this callback has returned.
    forwardToMainThread([error](ParentalControlManager& self) { self.informDelegateForValidateFailed(error); });
}

// Names the content monitored when the queued work runs, which may differ from that at the time of
// the failure. The access info is null if monitoring has stopped meanwhile.
void ParentalControlManager::informDelegateForValidateFailed(const platform::Error& error)
{
    auto delegate = this->delegate().lock();
    auto monitored = getCurrentMonitoredPlayableContent();
    if (delegate) delegate->parentalStatusValidateFailedForContentWithAccessInfo(accessInfoOf(monitored), error);
}

// Returns the weak pointer, so callers must lock it and handle a delegate that is gone. It takes
// lock_, so do not call it with the lock held.
std::weak_ptr<ParentalControlDelegate> ParentalControlManager::delegate() const
{
    std::lock_guard guard(lock_);
    return delegate_;
}

std::shared_ptr<QVContentEntryLogin> ParentalControlManager::loginEntry() const
{
    std::lock_guard guard(lock_);
    return loginEntry_;
}

bool ParentalControlManager::blockUnrated() const
{
    return blockUnrated_;
}

// Empty if no delegate was alive when the date was last read, at start or at a login update.
std::optional<platform::Date> ParentalControlManager::epgStartDate() const
{
    std::lock_guard guard(lock_);
    return epgStartDate_;
}

bool ParentalControlManager::monitoringTVChannel() const
{
    std::lock_guard guard(lock_);
    return monitoringTVChannel_;
}

double ParentalControlManager::monitorTimeInterval() const
{
    std::lock_guard guard(lock_);
    return monitorTimeInterval_;
}
