/*
 * Wires up the application object: one launch call makes the services in a fixed order and reports
 * each finished step to an optional trace. After that the object mostly routes, passing playback
 * calls to playbackHub_, lock calls to parentalLock_ and multiscreen commands to
 * mseCommandHandler_. The current login is shared state that setLoginInfo spreads to the services,
 * while updateFeatureSet separately sets the flags that hide the player or the scheduler from
 * callers. A session expiry arrives as a notification, moves to the main thread, clears the login
 * and leads through an alert back to the log-on.
 */
#include "app/AppDelegate.h"

#include "app/BackOfficeAddress.h"
#include "app/DeviceReportMonitor.h"
#include "app/GuideStartDate.h"
#include "app/KeepAliveTimer.h"
#include "app/MSCSBackOfficeTokenProvider.h"
#include "app/MSECommandHandler.h"
#include "app/NetworkActivityCounter.h"
#include "app/ParentalLock.h"
#include "app/PlaybackHub.h"
#include "app/RootViewController.h"
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/browsers/UnifiedDetailEntryInfoBrowser.h"
#include "browsing/composites/TVChannelWithEPGProgramInAir.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentPlayableTypeProtocol.h"
#include "browsing/viewmodels/DVRAssetDetailEntryInfo.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/analytics/QVAnalyticsManager.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVRESTRequest.h"
#include "client/reports/DeviceReportManager.h"
#include "client/requests/QVContentManager.h"
#include "client/theme/QVThemeManager.h"
#include "client/theme/QVThemeResource.h"
#include "multiscreen/MSCSConnector.h"
#include "multiscreen/MSCSLoginInfo.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/UserDefaults.h"
#include "scheduler/RSManager.h"
#include "shell/Localized.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedDetailInfoController.h"
#include "shell/UserSettingsManager.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {

using platform::Value;

}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::appDelegate()
{
    return appDelegate(Services {});
}

// The object must belong to a shared_ptr before launch runs, because launch calls
// shared_from_this(), which throws std::bad_weak_ptr on an object without an owner.
std::shared_ptr<AppDelegate> AppDelegate::appDelegate(Services services)
{
    return std::shared_ptr<AppDelegate>(new AppDelegate(std::move(services)));
}

AppDelegate::AppDelegate(Services services)
    : services_(std::move(services))
{
}

// The callbacks registered at launch hold weak pointers, which can no longer be locked once
// destruction has begun, so none of them reaches a half-destroyed object. The parental manager
// exists only after a launch, hence the check.
AppDelegate::~AppDelegate()
{
    observers_.clear();
    keepAliveTimer_.reset();
    if (parentalControlManager_) parentalControlManager_->uninitializeParentalControl();
}

// Launch calls this after a step is done, so the last name traced tells how far the start-up came.
void AppDelegate::trace(const char* step)
{
    if (services_.startupTrace) services_.startupTrace(step);
}

// An injected logger replaces the shared one completely; an event goes to one of the two, not to
// both.
void AppDelegate::logEvent(const Value::Dictionary& event)
{
    if (services_.logEvent)
        services_.logEvent(event);
    else
        QVAnalyticsEventLogger::sharedInstance()->logEvent(event);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    if (launched_) return true;  // every service is made once
    launched_ = true;
    // The configured values go to the process-wide settings before any service is made, so that
    // each service already finds them in its constructor.
    services_.configuration.apply();
    auto settings = UserSettingsManager::sharedManager();
    // The callbacks below are stored in members of this object. Capturing a shared pointer in them
    // would make the object own itself and keep it from being destroyed.
    auto weakSelf = weak_from_this();
    // The screens find the application through the application object.
    ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(weakSelf));

    // 1. Locked, nothing played yet.
    parentalLock_ = ParentalLock::parentalLock({ [weakSelf]() -> std::optional<std::string> {
                                                    auto self = weakSelf.lock();
                                                    // The login is looked up at each call, not captured,
                                                    // so the pass follows a later login and is empty
                                                    // after a logout.
                                                    auto info = self ? self->loginEntryInfo_ : nullptr;
                                                    return info ? info->primaryAccountPass() : std::nullopt;
                                                },
        [weakSelf] {
            // The lock is made before the hub, so the hub may still be null when this runs.
            if (auto self = weakSelf.lock(); self && self->playbackHub_) self->playbackHub_->storedCallDropped();
        } });
    // The hub has to exist before the browsers of step 8, which take it as their delegate.
    playbackHub_ = PlaybackHub::playbackHub(weakSelf);
    featureCatchupTVIsOn_ = false;
    fullScreenMode_ = false;
    trace("state");
    // 2.
    settings->setBuildNumber(services_.buildNumber);
    trace("buildNumber");
    // 3.
    rsManager_ = RSManager::rsManager();
    trace("rsManager");
    // 4.
    themeManager_ = QVThemeManager::qvThemeManager(kDefaultThemePath);
    // The resources are only registered by name here; the theme is loaded in step 15 and again in
    // setLoginInfo for each login.
    for (const char* name : { "logo_provider", "bg_main_provider", "progress_provider", "login_logo_provider" })
        themeManager_->addResource(QVThemeResource::qvThemeResource(name));
    trace("themeManager");
    // 5.
    qvContentManager_ = services_.contentManagerThreads > 0
        ? QVContentManager::qvContentManagerWithThreadPoolSize(services_.contentManagerThreads)
        : QVContentManager::qvContentManager();
    trace("contentManager");
    // 6.
    observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kQVSessionExpired, nullptr, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock()) self->loginSessionExpired(notification);
        }));
    trace("sessionExpiredObserver");
    // 7. Not started here.
    auto mseOptions = services_.mseOptions;
    // The configuration wins over a device type word already set in the injected options; the
    // other injected options are kept.
    mseOptions.deviceTypeWord = services_.configuration.mseDeviceTypeWord;
    // The connectors are started by startMSEServiceWithLoginEntryInfo, since they need the ids of
    // a login.
    mseConnector_ = MSEConnector::mseConnectorForListenerPort(services_.configuration.mseListenerPort, mseOptions);
    MSCSConnector::Options mscsOptions;
    mscsOptions.tokenProvider = std::make_shared<MSCSBackOfficeTokenProvider>();
    mscsOptions.deviceTypeWord = services_.configuration.mseDeviceTypeWord;
    mscsConnector_ = MSCSConnector::mscsConnector(mscsOptions);
    mseCommandHandler_ = MSECommandHandler::mseCommandHandler(weakSelf);
    // Both multiscreen notifications come back to this object, which forwards them to
    // mseCommandHandler_; the handler is made first so that an early command finds it.
    observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        MSEConnector::kCommandArrivedNotification, nullptr, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock()) self->mseConnectorCommandArrived(notification);
        }));
    observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        MSEDeviceList::kCompanionDeviceDisappeared, nullptr, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->companionMSEDeviceDisappeared();
        }));
    trace("multiscreenConnectors");
    // 8.
    mseCommandPushDataCollector_ = UnifiedDetailEntryInfoBrowser::unifiedDetailEntryInfoBrowser(qvContentManager_);
    // This object is the collector's delegate, so its results arrive in
    // detailEntryBrowserEntryInfoIsUpdated and its errors in
    // detailEntryBrowserRequestPresentError, and both go on to the command handler.
    mseCommandPushDataCollector_->initializeDetailEntry(std::weak_ptr<QVDetailEntryInfoBrowserDelegate>(weakSelf),
        nullptr, std::string(MSECommandHandler::kPushCollectorTitle));
    tvChannelWithEPGProgramInAir_ = TVChannelWithEPGProgramInAir::tvChannelWithEPGProgramInAir(qvContentManager_);
    // This browser and the channel line-up browser report to the hub instead of to this object.
    // They start with no object to browse; setLoginInfo gives them the login.
    tvChannelWithEPGProgramInAir_->initializeBrowser(
        std::weak_ptr<TVChannelWithEPGProgramInAirDelegate>(playbackHub_), nullptr, std::string());
    tvChannelLineUpBrowser_ = TVChannelLineupContainerBrowser::tvChannelLineupContainerBrowser(qvContentManager_);
    tvChannelLineUpBrowser_->initializeContentContainer(
        std::weak_ptr<QVContentContainerBrowserDelegate>(playbackHub_), nullptr, std::string());
    trace("browsers");
    // 9.
    playbackHub_->start();
    trace("playbackState");
    // 10.
    sharedPlayer_ = SharedContentPlayer::sharedContentPlayerForiPad(
        std::weak_ptr<SharedContentPlayerDelegate>(shared_from_this()), ui::Rect {}, services_.moviePlayer);
    sharedPlayer_->setErrMsgContentNotAvailable(localized("PLAYBACK_CONTENT_NOT_AVAILABLE"));
    trace("player");
    // 11.
    detailInfoController_ = SharedDetailInfoController::sharedDetailInfoController(
        std::weak_ptr<AppDelegateProtocol>(shared_from_this()));
    parentalControlManager_ = ParentalControlManager::parentalControlManager(
        qvContentManager_, nullptr, std::weak_ptr<ParentalControlDelegate>(shared_from_this()));
    // An injected report manager takes the place of the default one. The monitor below is given
    // this same object, so both sides work on one set of report data.
    deviceReport_ = services_.deviceReport ? services_.deviceReport : DeviceReportManager::deviceReportManager();
    trace("parentalAndDeviceReport");
    // 12.
    DeviceReportMonitor::Sources sources;
    sources.deviceReport = deviceReport_;
    sources.contentManager = qvContentManager_;
    // The monitor gets functions instead of values, so that it sees the login and the player as
    // they are at the time it asks.
    sources.currentLogin = [weakSelf] {
        auto self = weakSelf.lock();
        return self ? self->loginEntryInfo_ : nullptr;
    };
    // getSharedContentPlayer() returns null while the playback feature is off, so the answer is
    // then false even if the player exists.
    sources.isPlaying = [weakSelf] {
        auto self = weakSelf.lock();
        auto player = self ? self->getSharedContentPlayer() : nullptr;
        return player && player->isPlayerAttachedToConntent();
    };
    deviceReportMonitor_ = DeviceReportMonitor::deviceReportMonitor(std::move(sources));
    deviceReportMonitor_->start();
    trace("playbackMonitor");
    // 13.
    updateFeatureSet(nullptr);
    // The call above passed no login, so every feature starts switched on until a login narrows
    // the set.
    trace("featureSet");
    // 14.
    networkActivity_ = NetworkActivityCounter::networkActivityCounter([weakSelf](bool visible) {
        if (auto self = weakSelf.lock()) self->networkActivityIndicatorVisible_ = visible;
    });
    auto& center = platform::NotificationCenter::defaultCenter();
    // The counter is captured weakly and on its own: a notification that comes after the counter
    // is gone does nothing, and the two observers need no access to the application object. The
    // begin and end notifications must come in pairs for the count to return to its start.
    std::weak_ptr<NetworkActivityCounter> weakCounter = networkActivity_;
    observers_.push_back(
        center.addObserver(kQVNetworkActivityBegin, nullptr, [weakCounter](const platform::Notification&) {
            if (auto counter = weakCounter.lock()) counter->networkActivityStarted();
        }));
    observers_.push_back(
        center.addObserver(kQVNetworkActivityEnd, nullptr, [weakCounter](const platform::Notification&) {
            if (auto counter = weakCounter.lock()) counter->networkActivityStopped();
        }));
    trace("networkActivity");
    // 15.
    themeManager_->loadTheme();
    trace("theme");
    // 16.
    window_ = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    // The root controller is made late because it receives this object, through which the screens
    // reach the services made in the steps above.
    rootViewController_
        = RootViewController::rootViewController(
        weakSelf, { services_.tabScreens, services_.reachability, services_.suggestedLogin });
    rootViewController_->setDelegate(std::weak_ptr<ui::TabBarControllerDelegate>(shared_from_this()));
    window_->setRootViewController(rootViewController_);
    // The timer is only made here. It is scheduled by setLoginInfo or resumeTheApplication, and
    // only when there is a login.
    keepAliveTimer_ = std::make_unique<KeepAliveTimer>([weakSelf] {
        if (auto self = weakSelf.lock()) self->keepAliveTimerFired();
    });
    trace("window");
    // 17.
    logEvent({ { QVAEventTypeId, Value(int64_t(104)) }, { QVALogEventId, Value(int64_t(3)) },
        { QVALogValue, Value(std::string("iPad booted")) }, { QVASystemStatusId, Value(int64_t(1)) } });
    trace("bootEvent");
    // 18.
    window_->makeKeyAndVisible();
    // The window is shown last, so the first screen appears when the services, the theme and the
    // timer are all in place.
    trace("visible");
    return true;
}

// Keeps the language for the comparison in resumeTheApplication, stops the timer and the
// multiscreen connectors, and saves the report data before the application leaves the foreground.
// The checks allow a pause before launch has made these objects.
void AppDelegate::pauseTheApplication()
{
    lastApplicationLanguage_ = UserSettingsManager::sharedManager()->getDefaultLanguage();
    if (keepAliveTimer_) keepAliveTimer_->stop();
    if (deviceReport_) deviceReport_->storeReportDataOnSafeLocation();
    stopMSEService();
}

// The counterpart of pauseTheApplication: it picks up changed settings, restarts the timer and the
// connectors for the current login, and asks for the parental lock again, so an unlock does not
// last beyond a pause.
void AppDelegate::resumeTheApplication()
{
    auto settings = UserSettingsManager::sharedManager();
    // The settings may have been changed outside the application, so they are read again before
    // the language is compared. A failure is logged and the resume goes on with the values at
    // hand.
    if (auto synced = settings->userDefaults().synchronize(); !synced.ok())
        platform::log("Could not read the settings again: %s", synced.error().description().c_str());
    auto language = settings->getDefaultLanguage();
    // Going from "en" to "de", or from no language to "en", posts the notification; equal values,
    // or none on both sides, post nothing.
    if ((language || lastApplicationLanguage_) && language != lastApplicationLanguage_)
        platform::NotificationCenter::defaultCenter().post(kApplicationLanguageChangedNotification);
    // The language is remembered here too: a second activation without a pause in between must
    // not report the same change again.
    lastApplicationLanguage_ = language;
    if (loginEntryInfo_ && keepAliveTimer_) keepAliveTimer_->schedule();
    // A null login is fine here, as the start method returns at once for it.
    startMSEServiceWithLoginEntryInfo(loginEntryInfo_);
    requestParentalyLockedDevice();
}

// Sets the feature flags from a login, or switches the features on and the master pass off when
// there is none. setLoginInfo does not call this method, so the flags change only when a caller
// does so separately.
void AppDelegate::updateFeatureSet(const std::shared_ptr<LoginEntryInfo>& info)
{
    if (!info) {
        featureRSIsOn_ = featureEPGIsOn_ = featureVODIsOn_ = featureMSEIsOn_ = true;
        featurePlaybackIsOn_ = featureRecommendIsOn_ = featureRemoteIsOn_ = true;
        masterPassIsAvailable_ = false;
        // Returning here leaves the guide's start date and the player's multiscreen switch as they
        // were; both are updated only for a login.
        return;
    }
    masterPassIsAvailable_ = info->primaryAccountPass().has_value();
    // The start date is worked out from the time of this call and does not move on by itself; the
    // next call with a login renews it.
    epgContentStartDate_ = guideStartDateFor({ platform::Clock::current().now() });
    featureMSEIsOn_ = info->featureMSE();
    featureEPGIsOn_ = info->featureEPG();
    featureVODIsOn_ = info->featureVOD();
    featurePlaybackIsOn_ = info->featurePlayback();
    featureRSIsOn_ = info->featureRS();
    featureRecommendIsOn_ = info->featureRecommed();
    featureRemoteIsOn_ = info->featureSoftRemote();
    if (sharedPlayer_) sharedPlayer_->enableMultiStreen(featureMSEIsOn_);
}

// Makes the given login current, or logs out when it is null, and brings the services into line
// before it tells the observers. It needs a finished launch, because the theme manager, the
// browsers, the lock and the timer are used without a null check.
void AppDelegate::setLoginInfo(const std::shared_ptr<LoginEntryInfo>& info)
{
    // The member is set first because code called further down, such as the lock's pass callback
    // and the monitor's login source, reads it instead of the argument.
    loginEntryInfo_ = info;
    auto settings = UserSettingsManager::sharedManager();
    auto login = info ? info->loginEntry() : nullptr;
    if (info && settings->getAutoLogonUser()) {
        // The lock is held over the account, the password and the save, so that code taking the
        // same lock sees the old pair or the new one, not a mixture.
        std::lock_guard guard(settings->instanceLock());
        // A login info without an entry writes empty values here, which replaces stored
        // credentials instead of leaving old ones behind.
        settings->setAccountID(login ? login->accountID() : std::nullopt);
        settings->setPassword(login ? login->password() : std::nullopt);
        settings->setAskForCredentialsNextTime(false);
        settings->keepSecureData();
    }
    if (info) {
        masterPassIsAvailable_ = info->primaryAccountPass().has_value();
    } else {
        resetMSEDevicesList();
        masterPassIsAvailable_ = false;
        // A call kept in the parental lock belongs to the login that is ending and must not run
        // under the next one.
        parentalLock_->dropStoredCall();
    }
    if (mseCommandHandler_) mseCommandHandler_->loginChanged(info != nullptr);
    // The last argument is true without a login. With one it needs both flags: blockUnrated() true
    // and parentalControlDefault() false gives false.
    if (parentalControlManager_)
        parentalControlManager_->updateLoginEntry(
            login, info ? (info->blockUnrated() && info->parentalControlDefault()) : true);
    // The data collected so far is saved before startupWithCounter below begins with the counter
    // and time of the new login.
    if (deviceReport_) deviceReport_->storeReportDataOnSafeLocation();

    Value userInfo;
    if (info) {
        if (deviceReport_)
            deviceReport_->startupWithCounter(info->playbackCounter(), info->playbackTime(),
                login ? login->deviceID().value_or("") : "", login ? login->customerID().value_or("") : "");
        themeManager_->loadTheme();
        // This comes after loginEntryInfo_ is set and before the login notification, so observers
        // of that notification can already ask for the last played content.
        loadLastPlayedObject();
        settings->setCurrencyCharacter(info->currencyCharacter());
        mseCommandPushDataCollector_->updateLoginEntry(login);
        tvChannelWithEPGProgramInAir_->updateLoginEntry(login);
        // The channel line-up is browsed only for a login with the guide feature. The browser gets
        // the login before the object to browse, so the browsing runs under the new session.
        if (info->featureEPG()) {
            tvChannelLineUpBrowser_->updateLoginEntry(login);
            tvChannelLineUpBrowser_->changeBrowsedObjectWithNewAccessInfo(
                info->accessInfoObjectFor(kLoginRootLiveTV), std::string("LiveTV"));
        }
        // Analytics are set up before event 101 is logged, so that the event falls under the new
        // login's set-up.
        configureAnalytics(info);
        logEvent({ { QVAEventTypeId, Value(int64_t(101)) } });
        // Observers tell a login from a logout by this entry: after a logout the notification
        // carries no user info.
        userInfo = Value(Value::Dictionary { { kLoginEntryInfoKey, Value(platform::ObjectRef(info)) } });
    } else {
        themeManager_->setIsResourceCollected(false);
        mseCommandPushDataCollector_->updateLoginEntry(nullptr);
        tvChannelWithEPGProgramInAir_->updateLoginEntry(nullptr);
        // The order is the reverse of the login branch: the browsed object is cleared while the
        // browser still has its login, and then the login is taken away.
        tvChannelLineUpBrowser_->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string());
        tvChannelLineUpBrowser_->updateLoginEntry(nullptr);
        auto analytics = services_.analytics ? services_.analytics : QVAnalyticsManager::sharedInstance();
        // The empty address and ids replace those of the login that ended, and the null error
        // pointer means that a failure here is not reported.
        analytics->initiateAnalyticsWSWithBackofficeUrl("", "", "", "", nullptr);
        rsManager_->stop();
    }
    // Posted after the services have been switched, so an observer that calls back into this
    // object finds the new state. It is sent for a logout too, despite its name.
    platform::NotificationCenter::defaultCenter().post(kLoginCompletedNotification, nullptr, userInfo);
    keepAliveTimer_->stop();
    // The member is tested, not the argument, because an observer of the notification just posted
    // may have changed the login.
    if (loginEntryInfo_) keepAliveTimer_->schedule();
}

// Points analytics at the back office of the current settings with the ids of the login; a missing
// entry or id is passed as an empty string.
void AppDelegate::configureAnalytics(const std::shared_ptr<LoginEntryInfo>& info)
{
    auto settings = UserSettingsManager::sharedManager();
    auto login = info->loginEntry();
    auto analytics = services_.analytics ? services_.analytics : QVAnalyticsManager::sharedInstance();
    // A synchronous request with the connection's bounded time-out; the main thread blocks without
    // running its run loop, so no handler re-enters meanwhile.
    const std::string address = backOfficeAddress(settings->getServerAddress(), settings->getServerPort());
    std::optional<platform::Error> error;
    // A failure is only logged, so a login succeeds even when analytics cannot be reached.
    if (!analytics->initiateAnalyticsWSWithBackofficeUrl(address, login ? login->customerID().value_or("") : "",
            login ? login->accountID().value_or("") : "", login ? login->deviceID().value_or("") : "", &error))
        platform::log("Failed to initialize QVAnalyticsManager");
}

void AppDelegate::keepAliveTimerFired()
{
    platform::log("Keep alive timer fired");
    // The login is checked at each firing, so a firing that comes after a logout sends no request.
    if (loginEntryInfo_ && qvContentManager_)
        qvContentManager_->requestKeepAliveWithLogin(loginEntryInfo_->loginEntry());
}

// Tells whether an expiry concerns the current session. If the notification carries "A" from an
// earlier session while the login now holds "B", the answer is false and the new login survives.
// Empty or missing values do not match, not even each other.
bool AppDelegate::cookieMatchesSession(
    const std::optional<std::string>& cookie, const std::shared_ptr<LoginEntryInfo>& info)
{
    if (!cookie || cookie->empty() || !info) return false;
    auto login = info->loginEntry();
    if (!login) return false;
    auto session = login->session();
    return session && !session->empty() && *session == *cookie;
}

void AppDelegate::loginSessionExpired(const platform::Notification& notification)
{
    std::optional<std::string> cookie;
    // A notification without a text cookie leaves the optional empty, and cookieMatchesSession
    // then refuses it.
    if (const std::string* text = notification.userInfo[kQVSessionExpiredCookie].string()) cookie = *text;
    // The handler's state belongs to the main thread: hop there without waiting, with the cookie
    // copied out of the notification.
    platform::onMainThread(
        [weak = weak_from_this(), cookie] {
            if (auto self = weak.lock()) self->sessionExpiredOnMainThread(cookie);
        },
        platform::Wait::No);
}

void AppDelegate::sessionExpiredOnMainThread(const std::optional<std::string>& cookie)
{
    if (rsManager_) rsManager_->stop();
    // Several requests can report the same expiry. The first one clears the login and opens the
    // alert; later ones find the alert open, or no login to match, and do not log out again.
    if (!sessionExpiredAlertView_ && cookieMatchesSession(cookie, loginEntryInfo_)) {
        // The login goes first, so that code reacting to the abort notification, or to the alert,
        // already finds the user logged out.
        setLoginInfo(nullptr);
        platform::NotificationCenter::defaultCenter().post(
            std::string(kAbortPlaybackNotification), nullptr, Value(Value::Dictionary {}));
        showSessionExpiredAlertView();
    }
    if (keepAliveTimer_) keepAliveTimer_->stop();
}

// The member keeps the alert alive while it is shown and also marks that one is open, which
// sessionExpiredOnMainThread checks.
void AppDelegate::showSessionExpiredAlertView()
{
    sessionExpiredAlertView_ = std::make_shared<ui::AlertView>(localized("SESSION_EXPIRED_ALERT_TITLE"),
        localized("SESSION_EXPIRED_ALERT_MSG"), std::weak_ptr<ui::AlertViewDelegate>(shared_from_this()),
        localized("SESSION_EXPIRED_BTN_TEXT"));
    sessionExpiredAlertView_->show();
}

void AppDelegate::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int)
{
    // Alerts are told apart by address, so the dismissal of any other alert does not start a
    // log-on.
    if (&alert != sessionExpiredAlertView_.get()) return;
    auto keep = sessionExpiredAlertView_;  // alive until this call ends
    // The member is cleared before the log-on starts, so that an expiry during the new session can
    // open an alert again.
    sessionExpiredAlertView_.reset();
    if (rootViewController_) rootViewController_->performLogon();
}

// Used for logging only: the switch is recorded for the root tab bar, and the selection is allowed
// in every case.
bool AppDelegate::tabBarControllerShouldSelectViewController(ui::TabBarController& tabs, ui::ViewController& controller)
{
    if (&tabs == rootViewController_.get()) rootViewController_->logSwitchedVCEvent(controller);
    return true;
}

// Starts the two connectors independently: mseConnector_ needs a customer id, mscsConnector_ a
// login with mscsConfigured(). Without a login, a login entry or the multiscreen feature neither
// is started.
void AppDelegate::startMSEServiceWithLoginEntryInfo(const std::shared_ptr<LoginEntryInfo>& info)
{
    if (!info || !featureMSEIsOn_) return;
    auto login = info->loginEntry();
    if (!login) return;
    const std::string customerId = login->customerID().value_or("");
    if (!customerId.empty()) mseConnector_->startWithCustomerId(customerId, login->deviceID().value_or(""));
    if (info->mscsConfigured()) {
        // The customer id may be empty here, since only the other connector depends on it. A
        // refused start is logged and has no further effect.
        auto started = mscsConnector_->startWithLoginInfo(MSCSLoginInfo::mscsLoginInfoWithServer(
            login->server(), login->port(), login->deviceID().value_or(""), customerId, login->session().value_or("")));
        if (!started) platform::log("The control-server client was not started: the login names no back office");
    }
}

void AppDelegate::stopMSEService()
{
    if (!featureMSEIsOn_) return;
    if (mseConnector_) mseConnector_->stop();
    if (mscsConnector_) mscsConnector_->stop();
}

// Called by setLoginInfo on logout, so that devices found under the old login are not offered to
// the next one.
void AppDelegate::resetMSEDevicesList()
{
    if (!featureMSEIsOn_) return;
    if (mseConnector_) mseConnector_->resetList();
    if (mscsConnector_) mscsConnector_->resetList();
}

// This and the following multiscreen methods keep no state of their own. They let notifications
// and delegate calls arrive at this object while the handling stays in mseCommandHandler_, and
// they do nothing before launch has made it.
void AppDelegate::mseConnectorCommandArrived(const platform::Notification& notification)
{
    if (mseCommandHandler_) mseCommandHandler_->mseConnectorCommandArrived(notification);
}

void AppDelegate::executeMSECommand(const std::shared_ptr<MSEGenericCommand>& command)
{
    if (mseCommandHandler_) mseCommandHandler_->executeMSECommand(command);
}

void AppDelegate::companionMSEDeviceDisappeared()
{
    if (mseCommandHandler_) mseCommandHandler_->companionMSEDeviceDisappeared();
}

void AppDelegate::showCompanionDeviceDisappearedAlertView()
{
    if (mseCommandHandler_) mseCommandHandler_->showCompanionDeviceDisappearedAlertView();
}

void AppDelegate::detailEntryBrowserEntryInfoIsUpdated(
    QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info)
{
    if (mseCommandHandler_) mseCommandHandler_->detailEntryBrowserEntryInfoIsUpdated(browser, std::move(info));
}

void AppDelegate::detailEntryBrowserRequestPresentError(QVDetailEntryInfoBrowser& browser, const platform::Error& error)
{
    if (mseCommandHandler_) mseCommandHandler_->detailEntryBrowserRequestPresentError(browser, error);
}

void AppDelegate::requestParentalyLockedDevice()
{
    if (parentalLock_) parentalLock_->requestParentalyLockedDevice();
}

void AppDelegate::requestParentalyUnlockedDevice()
{
    if (parentalLock_) parentalLock_->requestParentalyUnlockedDevice();
}

void AppDelegate::parentalButtonPressed()
{
    if (parentalLock_) parentalLock_->parentalButtonPressed();
}

// Without a lock object the device counts as locked, so a question asked before launch gets the
// strict answer.
bool AppDelegate::parentalyLocked() const
{
    return !parentalLock_ || parentalLock_->isLocked();
}

// The -1 stands for no known type when there is no hub; getCurrentlyPlayingContentType turns it
// into an empty text.
int32_t AppDelegate::playingContentType() const
{
    return playbackHub_ ? playbackHub_->playingContentType() : -1;
}

std::shared_ptr<ui::Button> AppDelegate::parentalControllButton()
{
    return parentalLock_ ? parentalLock_->parentalControllButton() : nullptr;
}

// False without a lock object, in which case the invocation is discarded and will not run later.
bool AppDelegate::requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::function<void()> invocation)
{
    return parentalLock_ && parentalLock_->requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::move(invocation));
}

// The parental manager's delegate call: unrestricted content plays on, anything else is stopped
// with the restriction message. The playable content may be null, so its access info is read only
// when it is there.
void AppDelegate::parentalStatusChangedFor(std::shared_ptr<BrowserViewModel> playableContent,
    std::shared_ptr<BrowserViewModel> parentalContent, const ParentalStatus& status)
{
    if (status.contentIsNotRestricted) return;
    stopPlaybackWithErrorMessage(localized("PARENTAL_RESTRICTION_MSG"), playableContent,
        playableContent ? playableContent->accessInfo() : nullptr, parentalContent, std::string(kPlayFromParental));
}

// A failed check is treated like a restriction: the content is stopped with the same message, and
// the error itself is not shown. Only the access info is known here, so the two content arguments
// are null.
void AppDelegate::parentalStatusValidateFailedForContentWithAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, const platform::Error&)
{
    stopPlaybackWithErrorMessage(
        localized("PARENTAL_RESTRICTION_MSG"), nullptr, accessInfo, nullptr, std::string(kPlayFromParental));
}

// The source name tells the hub where the request came from: the play methods below pass
// kPlayFromUI, the parental callbacks above pass kPlayFromParental.
void AppDelegate::playContent(const std::shared_ptr<BrowserViewModel>& content,
    const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
    const std::string& sourceName)
{
    if (playbackHub_) playbackHub_->playContent(content, detailInfo, parentalContent, sourceName);
}

void AppDelegate::stopPlaybackWithErrorMessage(const std::optional<std::string>& message,
    const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<AccessInfo>& accessInfo,
    const std::shared_ptr<BrowserViewModel>& detailInfo, const std::optional<std::string>& source)
{
    if (playbackHub_) playbackHub_->stopPlaybackWithErrorMessage(message, content, accessInfo, detailInfo, source);
}

// One asset fills all three roles: what is played, what is shown as its details and what the
// parental check looks at. A null asset is ignored.
void AppDelegate::playContentForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset)
{
    if (asset) playContent(asset, asset, asset, std::string(kPlayFromUI));
}

void AppDelegate::playContentForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer)
{
    if (trailer) playContent(trailer, trailer, trailer, std::string(kPlayFromUI));
}

void AppDelegate::playContentForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
{
    playContent(asset, asset, asset, std::string(kPlayFromUI));
}

// Here the roles differ: the channel is played, while the guide programme supplies both the
// details and the parental information.
void AppDelegate::playTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
    const std::shared_ptr<TVChannelContainerBrowserInfo>& channelExtendedInfo,
    const std::shared_ptr<EPGProgramDetailEntryInfo>& epgDetailInfo)
{
    // The extended channel information is preferred, and the plain line-up entry is used only when
    // it is null.
    std::shared_ptr<BrowserViewModel> item = channelExtendedInfo;
    if (!item) item = channel;
    playContent(item, epgDetailInfo, epgDetailInfo, std::string(kPlayFromUI));
}

// This and the next four queries leave the decision to the hub; without a hub the answer is false,
// so the button stays disabled.
bool AppDelegate::canEnablePlayButtonForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset)
{
    return playbackHub_ && playbackHub_->canEnablePlayButtonForDVRAsset(asset);
}

bool AppDelegate::canEnablePlayButtonForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer)
{
    return playbackHub_ && playbackHub_->canEnablePlayButtonForTrailerAsset(trailer);
}

bool AppDelegate::canEnablePlayButtonForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
{
    return playbackHub_ && playbackHub_->canEnablePlayButtonForVODAsset(asset);
}

bool AppDelegate::canEnablePlayButtonForVODBundle(
    const std::shared_ptr<VODBundleContainerBrowserInfo>& bundle, const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
{
    return playbackHub_ && playbackHub_->canEnablePlayButtonForVODBundle(bundle, asset);
}

bool AppDelegate::canEnablePlayButtonTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
    const std::shared_ptr<TVChannelContainerBrowserInfo>& channelExtendedInfo,
    const std::shared_ptr<EPGProgramDetailEntryInfo>& epgInfo)
{
    return playbackHub_ && playbackHub_->canEnablePlayButtonTVChannelInfo(channel, channelExtendedInfo, epgInfo);
}

void AppDelegate::loadLastPlayedObject()
{
    if (playbackHub_) playbackHub_->loadLastPlayedObject();
}

// False can also mean that there is no hub yet, in which case nothing was saved.
bool AppDelegate::saveLastPlayedObject()
{
    return playbackHub_ && playbackHub_->saveLastPlayedObject();
}

std::shared_ptr<AccessInfo> AppDelegate::getLastPlayedContentAccessInfo()
{
    return playbackHub_ ? playbackHub_->getLastPlayedContentAccessInfo() : nullptr;
}

// The text is the hub's title of the last played content, or empty without a hub.
std::optional<std::string> AppDelegate::getRaletedVODTitle()
{
    return playbackHub_ ? playbackHub_->lastPlayedContentTitle() : std::nullopt;
}

// Callers must expect null: the player is withheld while the playback feature is off, even though
// the object lives on in sharedPlayer_.
std::shared_ptr<SharedContentPlayer> AppDelegate::getSharedContentPlayer()
{
    return featurePlaybackIsOn_ ? sharedPlayer_ : nullptr;
}

// The scheduler is withheld in the same way while its feature is off. Code in this class uses
// rsManager_ directly, so a logout or an expiry stops it whatever the flag says.
std::shared_ptr<RSManager> AppDelegate::getRemoteScheduleManager()
{
    return featureRSIsOn_ ? rsManager_ : nullptr;
}

std::shared_ptr<QVContentEntryLogin> AppDelegate::getLoginSessionEntry()
{
    return loginEntryInfo_ ? loginEntryInfo_->loginEntry() : nullptr;
}

// Null before launch has made the timer; otherwise it is the timer object held by the
// KeepAliveTimer.
std::shared_ptr<platform::Timer> AppDelegate::keepAliveTimer() const
{
    return keepAliveTimer_ ? keepAliveTimer_->timer() : nullptr;
}

// True without a login as well, so the purchase call is skipped only when a login confirms the
// server version.
bool AppDelegate::mustCallPVQPurchase()
{
    return !(loginEntryInfo_ && loginEntryInfo_->isServerVersion56andAbove());
}

// The position in the player's stream counts only with catch-up switched on. Launch sets that flag
// to false, and the answer is then the clock's current time.
platform::Date AppDelegate::currentDateInPlayerStream()
{
    if (featureCatchupTVIsOn_ && sharedPlayer_) return sharedPlayer_->currentDateInPlayerStream();
    return { platform::Clock::current().now() };
}

void AppDelegate::setInFullScreenModeState(bool fullScreen)
{
    if (!fullScreen && !featurePlaybackIsOn_) return;
    platform::onMainThread(
        [weak = weak_from_this(), fullScreen] {
            auto self = weak.lock();
            if (!self) return;
            // The state is stored before the notification goes out, so observers that ask for the
            // mode get the new one. Both steps run on the main thread, and the caller does not
            // wait for them.
            self->fullScreenMode_ = fullScreen;
            platform::NotificationCenter::defaultCenter().post(std::string(kChangeFullScreenModeNotification));
        },
        platform::Wait::No);
}

std::string AppDelegate::getCurrentlyPlayingContentType()
{
    // Types 0, 1 and 2 have a text; any other value, such as the -1 for no hub, gives an empty
    // string.
    switch (playingContentType()) {
    case 0:
        return localized("CONTENT_TYPE_LIVE_TV");
    case 1:
        return localized("CONTENT_TYPE_ON_DEMAND");
    case 2:
        return localized("CONTENT_TYPE_DVR");
    default:
        return "";
    }
}

// The caller gets a clone, so that changes to it do not reach the access info kept with the login.
// Null without a login or without a recommendations root.
std::shared_ptr<AccessInfo> AppDelegate::getRecommendedVODAccessInfo()
{
    if (!loginEntryInfo_) return nullptr;
    auto info = loginEntryInfo_->accessInfoObjectFor(kLoginRootRecommendations);
    return info ? info->clone() : nullptr;
}

std::shared_ptr<AccessInfo> AppDelegate::getRelatedVODAccessInfo()
{
    return playbackHub_ ? playbackHub_->getRelatedVODAccessInfo() : nullptr;
}

bool AppDelegate::isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content)
{
    // The cast gives null both for null content and for content that does not implement the
    // protocol, so either counts as not playable.
    auto* type = dynamic_cast<ContentPlayableTypeProtocol*>(content.get());
    return type && type->isHLSContent();
}

// Asks the parental manager about the content alone; the overload below also passes separate
// parental information, such as that of a programme on a channel. Both return false without a
// manager.
bool AppDelegate::isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content)
{
    return parentalControlManager_ && parentalControlManager_->isContentRestricted(content);
}

bool AppDelegate::isContentRestrictedForCurrentUser(
    const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<BrowserViewModel>& parentalInfo)
{
    return parentalControlManager_ && parentalControlManager_->isContentRestricted(content, parentalInfo);
}

void AppDelegate::updateParentalControllButtonState(ui::Button& button)
{
    if (parentalLock_) parentalLock_->updateParentalControllButtonState(button);
}

std::shared_ptr<MSEGenericDevice> AppDelegate::getCompanionMSEDevice()
{
    return MSEDeviceList::singleton()->getCompanionDevice();
}

// Picks the tab bar image for the companion's kind. Without a companion the iPad image is
// returned, so an empty name can only mean a device of a kind not listed here.
std::string AppDelegate::getCompanionMSEDeviceImageName()
{
    auto device = getCompanionMSEDevice();
    if (!device) return "tbar_mse_ipad";
    switch (device->deviceType()) {
    case kMSEDeviceTypeSTB:
        return "tbar_mse_stb";
    case kMSEDeviceTypePC:
        return "tbar_mse_pc";
    case kMSEDeviceTypeIPad:
        return "tbar_mse_ipad";
    case kMSEDeviceTypeIPhone:
        return "tbar_mse_iphone";
    case kMSEDeviceTypeAndroidTablet:
        return "tbar_mse_androidtablet";
    case kMSEDeviceTypeAndroidPhone:
        return "tbar_mse_androidphone";
    default:
        return "";  // a kind without an image of its own
    }
}

// The status is compared as text, not as a number: "2" gives the parental control text, whereas
// "02" or "9" matches no entry and gives an empty string.
std::string AppDelegate::translateMSEPlayStatus(const std::string& playStatus)
{
    // The text of each play status (localized-keys).
    static const std::pair<const char*, const char*> kTexts[] = { { "-1", "MSE_PLAY_STATUS_ErrorUnknown" },
        { "0", "MSE_PLAY_STATUS_OK" }, { "1", "MSE_PLAY_STATUS_StandBy" }, { "2", "MSE_PLAY_STATUS_ParentalControl" },
        { "3", "MSE_PLAY_STATUS_NotPurchased" }, { "4", "MSE_PLAY_STATUS_RestrictedForPlay" },
        { "5", "MSE_PLAY_STATUS_NoContent" }, { "6", "MSE_PLAY_STATUS_CannotExecute" },
        { "7", "MSE_PLAY_STATUS_RequestRejected" }, { "8", "MSE_PLAY_STATUS_ContentTechnicallyUnplayable" } };
    for (const auto& [status, key] : kTexts)
        if (playStatus == status) return localized(key);
    return "";
}

// The player is fetched through getSharedContentPlayer(), so with the playback feature off there
// is no content to monitor and the result is null.
std::shared_ptr<BrowserViewModel> AppDelegate::getCurrentPlayableContentSubjectToParentalMonitor()
{
    auto player = getSharedContentPlayer();
    return player ? player->getCurrentPlayableContent() : nullptr;
}
