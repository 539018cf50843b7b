#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppConfiguration.h"
#include "app/ReachabilityFactory.h"
#include "app/SuggestedLogin.h"
#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "browsing/parental/ParentalControlDelegate.h"
#include "multiscreen/MSEConnector.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/SharedContentPlayerDelegate.h"
#include "ui/AlertViewDelegate.h"
#include "ui/TabBarControllerDelegate.h"

class DeviceReportManager;
class DeviceReportMonitor;
class KeepAliveTimer;
class MSCSConnector;
class MSECommandHandler;
class MSEConnector;
class MSEGenericCommand;
class NetworkActivityCounter;
class ParentalControlManager;
class ParentalLock;
class PlaybackHub;
class QVAnalyticsManager;
class RootTabScreens;
class RootViewController;
class TVChannelLineupContainerBrowser;
class TVChannelWithEPGProgramInAir;
class UnifiedDetailEntryInfoBrowser;

namespace ui {
class AlertView;
class MoviePlayer;
class Window;
}  // namespace ui

// The application: creates the one live instance of every application-wide service at launch,
// follows the window's lifecycle (pause on deactivation and at termination, resume on
// activation), completes and ends logins, keeps the session alive, handles its expiry, monitors
// playback for the device report and counts network activity; and it is the service locator of
// every screen through AppDelegateProtocol.
//
// Main thread, except the notification handlers of session expiry and network activity, which are
// called on worker threads: session expiry hops to the main thread (without waiting) with a copy
// of what it was told; the activity counter counts where it is called. The push collector also
// reports on worker threads; the command handler hops likewise.
//
// Playback goes through the playback hub (PlaybackHub), the parental lock is ParentalLock and the
// commands of paired screens are carried out by MSECommandHandler; the operations of the interface
// forward to them.
class AppDelegate : public AppDelegateProtocol,
                    public ParentalControlDelegate,
                    public QVDetailEntryInfoBrowserDelegate,
                    public SharedContentPlayerDelegate,
                    public ui::AlertViewDelegate,
                    public ui::TabBarControllerDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    // What the start-up builds its services from. The defaults are the real ones; tests replace a few.
    struct Services {
        AppConfiguration configuration = AppConfiguration::fromEnvironment();
        std::string buildNumber = "1.0";
        int contentManagerThreads = 0;  // 0: by the device model
        std::shared_ptr<ui::MoviePlayer> moviePlayer;  // null: the Qt Multimedia backend
        std::shared_ptr<DeviceReportManager> deviceReport;  // null: "DeviceReports.plist" in the caches folder
        std::shared_ptr<QVAnalyticsManager> analytics;  // null: the process's analytics service
        // Where analytics events go; null: the process's event logger.
        std::function<void(const platform::Value::Dictionary&)> logEvent;
        MSEConnector::Options mseOptions;
        // Told the name of each start-up step as it is done (tests follow the order).
        std::function<void(const std::string&)> startupTrace;
        // The root screen's tab screens (null: the application's) and the reachability monitors of
        // the root and login screens (empty: the system's).
        std::shared_ptr<RootTabScreens> tabScreens;
        ReachabilityFactory reachability;
        // The account the login screen offers when nothing of the user's is stored; none when absent.
        std::optional<SuggestedLogin> suggestedLogin;
    };

    static constexpr const char* kDefaultThemePath = "/download/theme/default/iOS/iPad_Theme.tar";
    static constexpr const char* kLoginCompletedNotification = "LoginCompleted";
    static constexpr const char* kLoginEntryInfoKey = "LOGIN_ENTRY_INFO_KEY";
    static constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";
    static constexpr const char* kParentalStatusChangedNotification = "parentalStatusForDeviceChangedNotification";

    static std::shared_ptr<AppDelegate> appDelegate();
    static std::shared_ptr<AppDelegate> appDelegate(Services services);
    ~AppDelegate() override;

    // Platform lifecycle.
    bool applicationDidFinishLaunching();
    void applicationWillResignActive() { pauseTheApplication(); }
    void applicationDidEnterBackground() { }
    void applicationWillEnterForeground() { }
    void applicationDidBecomeActive() { resumeTheApplication(); }
    void applicationWillTerminate() { pauseTheApplication(); }
    void pauseTheApplication();
    void resumeTheApplication();

    // Login completion, feature set and session.
    void updateFeatureSet(const std::shared_ptr<LoginEntryInfo>& info);
    void setLoginInfo(const std::shared_ptr<LoginEntryInfo>& info);
    void keepAliveTimerFired();
    // Observer of "qvSessionExpired"; any thread.
    void loginSessionExpired(const platform::Notification& notification);
    void showSessionExpiredAlertView();
    // Whether a "qvSessionExpiredCookie" names the current session: an absent or empty cookie, or
    // an absent login or session, never does.
    static bool cookieMatchesSession(
        const std::optional<std::string>& cookie, const std::shared_ptr<LoginEntryInfo>& info);

    // Multiscreen services (started with a login, stopped on pause).
    void startMSEServiceWithLoginEntryInfo(const std::shared_ptr<LoginEntryInfo>& info);
    void stopMSEService();
    void resetMSEDevicesList();
    // Commands of paired screens (MSECommandHandler): the observer of
    // "mseConnectorCommandArrivedNotification", the command itself (any thread), and the observer
    // of "CompanionDeviceDisappeared" with its alert.
    void mseConnectorCommandArrived(const platform::Notification& notification);
    void executeMSECommand(const std::shared_ptr<MSEGenericCommand>& command);
    void companionMSEDeviceDisappeared();
    void showCompanionDeviceDisappearedAlertView();
    // Locks the device parentally; posts "parentalStatusForDeviceChangedNotification" when it was unlocked.
    void requestParentalyLockedDevice();
    void requestParentalyUnlockedDevice();
    void parentalButtonPressed();
    // The last played asset of the account, loaded at each login.
    void loadLastPlayedObject();
    bool saveLastPlayedObject();
    std::shared_ptr<AccessInfo> getLastPlayedContentAccessInfo();
    // Any thread.
    void stopPlaybackWithErrorMessage(const std::optional<std::string>& message,
        const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<AccessInfo>& accessInfo,
        const std::shared_ptr<BrowserViewModel>& detailInfo, const std::optional<std::string>& source);

    // AppDelegateProtocol.
    std::shared_ptr<QVContentManager> getQVContentManager() override { return qvContentManager_; }
    std::shared_ptr<QVThemeManager> getQVThemeManager() override { return themeManager_; }
    std::shared_ptr<SharedContentPlayer> getSharedContentPlayer() override;
    std::shared_ptr<SharedDetailInfoController> getSharedDetailInfoController() override
    {
        return detailInfoController_;
    }
    std::shared_ptr<RSManager> getRemoteScheduleManager() override;
    std::shared_ptr<LoginEntryInfo> getLoginInfo() override { return loginEntryInfo_; }
    std::shared_ptr<QVContentEntryLogin> getLoginSessionEntry() override;
    bool featureMSEIsOn() override { return featureMSEIsOn_; }
    bool featurePlaybackIsOn() override { return featurePlaybackIsOn_; }
    bool featureRemoteIsOn() override { return featureRemoteIsOn_; }
    bool featureCatchupTVIsOn() override { return featureCatchupTVIsOn_; }
    bool featureVODIsOn() override { return featureVODIsOn_; }
    bool featureRecommendIsOn() override { return featureRecommendIsOn_; }
    bool featureEPGIsOn() const { return featureEPGIsOn_; }
    bool featureRSIsOn() const { return featureRSIsOn_; }
    bool mustCallPVQPurchase() override;
    platform::Date currentDateInPlayerStream() override;
    platform::Date epgInitDate() override { return epgContentStartDate_; }
    bool getInFullScreenModeState() override { return fullScreenMode_; }
    void setInFullScreenModeState(bool fullScreen) override;
    std::string getCurrentlyPlayingContentType() override;
    std::optional<std::string> getRaletedVODTitle() override;
    std::shared_ptr<AccessInfo> getRecommendedVODAccessInfo() override;
    std::shared_ptr<AccessInfo> getRelatedVODAccessInfo() override;
    void playContent(const std::shared_ptr<BrowserViewModel>& content,
        const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
        const std::string& sourceName) override;
    // Nothing: recordings have no view model yet.
    void playContentForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset) override;
    void playContentForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer) override;
    void playContentForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset) override;
    void playTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
        const std::shared_ptr<TVChannelContainerBrowserInfo>& channelExtendedInfo,
        const std::shared_ptr<EPGProgramDetailEntryInfo>& epgDetailInfo) override;
    // Never: recordings have no view model yet.
    bool canEnablePlayButtonForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset) override;
    bool canEnablePlayButtonForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer) override;
    bool canEnablePlayButtonForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset) override;
    bool canEnablePlayButtonForVODBundle(const std::shared_ptr<VODBundleContainerBrowserInfo>& bundle,
        const std::shared_ptr<VODAssetDetailEntryInfo>& asset) override;
    bool canEnablePlayButtonTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
        const std::shared_ptr<TVChannelContainerBrowserInfo>& channelExtendedInfo,
        const std::shared_ptr<EPGProgramDetailEntryInfo>& epgInfo) override;
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content) override;
    bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content) override;
    bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content,
        const std::shared_ptr<BrowserViewModel>& parentalInfo) override;
    bool isMasterPassAvailable() override { return masterPassIsAvailable_; }
    std::shared_ptr<ui::Button> parentalControllButton() override;
    void updateParentalControllButtonState(ui::Button& button) override;
    bool requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::function<void()> invocation) override;
    std::shared_ptr<MSEGenericDevice> getCompanionMSEDevice() override;
    std::string getCompanionMSEDeviceImageName() override;
    std::string translateMSEPlayStatus(const std::string& playStatus) override;

    // ParentalControlDelegate.
    bool mustApplyParentalRestrictions() override { return parentalyLocked(); }
    platform::Date dateToUseForParentalCheck() override { return currentDateInPlayerStream(); }
    platform::Date epgStartupDate() override { return epgContentStartDate_; }
    void parentalStatusChangedFor(std::shared_ptr<BrowserViewModel> playableContent,
        std::shared_ptr<BrowserViewModel> parentalContent, const ParentalStatus& status) override;
    void parentalStatusValidateFailedForContentWithAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, const platform::Error& error) override;
    std::shared_ptr<BrowserViewModel> getCurrentPlayableContentSubjectToParentalMonitor() override;

    // QVDetailEntryInfoBrowserDelegate, of the multiscreen push collector; any thread.
    void detailEntryBrowserEntryInfoIsUpdated(
        QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info) override;
    void detailEntryBrowserRequestPresentError(
        QVDetailEntryInfoBrowser& browser, const platform::Error& error) override;

    // AlertViewDelegate.
    void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;
    // TabBarControllerDelegate: the root screen's tab switches go to its analytics; always allowed.
    bool tabBarControllerShouldSelectViewController(
        ui::TabBarController& tabs, ui::ViewController& controller) override;
    // Logs an analytics event (through the event logger of the services).
    void logEvent(const platform::Value::Dictionary& event);

    // What the start-up made (main thread).
    std::shared_ptr<ui::Window> window() const { return window_; }
    std::shared_ptr<RootViewController> rootViewController() const { return rootViewController_; }
    std::shared_ptr<MSEConnector> mseConnector() const { return mseConnector_; }
    std::shared_ptr<MSCSConnector> mscsConnector() const { return mscsConnector_; }
    std::shared_ptr<RSManager> rsManager() const { return rsManager_; }
    std::shared_ptr<SharedContentPlayer> sharedPlayer() const { return sharedPlayer_; }
    std::shared_ptr<DeviceReportManager> deviceReport() const { return deviceReport_; }
    std::shared_ptr<DeviceReportMonitor> deviceReportMonitor() const { return deviceReportMonitor_; }
    std::shared_ptr<ParentalControlManager> parentalControlManager() const { return parentalControlManager_; }
    std::shared_ptr<UnifiedDetailEntryInfoBrowser> mseCommandPushDataCollector() const
    {
        return mseCommandPushDataCollector_;
    }
    std::shared_ptr<TVChannelWithEPGProgramInAir> tvChannelWithEPGProgramInAir() const
    {
        return tvChannelWithEPGProgramInAir_;
    }
    std::shared_ptr<TVChannelLineupContainerBrowser> tvChannelLineUpBrowser() const { return tvChannelLineUpBrowser_; }
    std::shared_ptr<NetworkActivityCounter> networkActivity() const { return networkActivity_; }
    bool networkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    std::shared_ptr<platform::Timer> keepAliveTimer() const;
    std::shared_ptr<ui::AlertView> sessionExpiredAlertView() const { return sessionExpiredAlertView_; }
    bool parentalyLocked() const;
    int32_t playingContentType() const;
    std::shared_ptr<PlaybackHub> playbackHub() const { return playbackHub_; }
    std::shared_ptr<ParentalLock> parentalLock() const { return parentalLock_; }
    std::shared_ptr<MSECommandHandler> mseCommandHandler() const { return mseCommandHandler_; }

private:
    explicit AppDelegate(Services services);
    void trace(const char* step);
    void configureAnalytics(const std::shared_ptr<LoginEntryInfo>& info);
    void sessionExpiredOnMainThread(const std::optional<std::string>& cookie);

    Services services_;
    bool launched_ = false;

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<RootViewController> rootViewController_;
    std::shared_ptr<QVContentManager> qvContentManager_;
    std::shared_ptr<LoginEntryInfo> loginEntryInfo_;
    std::shared_ptr<SharedContentPlayer> sharedPlayer_;
    std::shared_ptr<SharedDetailInfoController> detailInfoController_;
    std::shared_ptr<QVThemeManager> themeManager_;
    std::shared_ptr<RSManager> rsManager_;
    std::shared_ptr<DeviceReportManager> deviceReport_;
    std::shared_ptr<DeviceReportMonitor> deviceReportMonitor_;
    std::shared_ptr<NetworkActivityCounter> networkActivity_;
    std::shared_ptr<MSEConnector> mseConnector_;
    std::shared_ptr<MSCSConnector> mscsConnector_;
    std::shared_ptr<UnifiedDetailEntryInfoBrowser> mseCommandPushDataCollector_;
    std::shared_ptr<TVChannelWithEPGProgramInAir> tvChannelWithEPGProgramInAir_;
    std::shared_ptr<TVChannelLineupContainerBrowser> tvChannelLineUpBrowser_;
    std::shared_ptr<ParentalControlManager> parentalControlManager_;
    std::unique_ptr<KeepAliveTimer> keepAliveTimer_;
    std::shared_ptr<ui::AlertView> sessionExpiredAlertView_;
    std::shared_ptr<PlaybackHub> playbackHub_;
    std::shared_ptr<ParentalLock> parentalLock_;
    std::shared_ptr<MSECommandHandler> mseCommandHandler_;
    std::optional<std::string> lastApplicationLanguage_;
    platform::Date epgContentStartDate_;

    bool masterPassIsAvailable_ = false;
    bool featureVODIsOn_ = false;
    bool featureEPGIsOn_ = false;
    bool featureRSIsOn_ = false;
    bool featurePlaybackIsOn_ = false;
    bool featureMSEIsOn_ = false;
    bool featureRemoteIsOn_ = false;
    bool featureRecommendIsOn_ = false;
    bool featureCatchupTVIsOn_ = false;
    bool fullScreenMode_ = false;
    bool networkActivityIndicatorVisible_ = false;

    std::vector<platform::ObserverToken> observers_;
};
