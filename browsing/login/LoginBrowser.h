#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "browsing/login/LoginBrowserLineupCollector.h"
#include "browsing/login/LoginBrowserProtocol.h"
#include "client/model/QVServicePackage.h"
#include "client/requests/QVContentManagerDelegate.h"
#include "platform/AtomicField.h"

class AccessInfo;
class LoginBrowserDelegate;
class LoginBrowserThemeSource;
class LoginEntryInfo;
class QVContentEntryInfoRoot;
class QVContentManager;
class QVCustomerEntryInfo;
class QVThemeManager;

// Runs the login of one subscriber and turns its replies into one LoginEntryInfo: login, follow
// (one subscribe-and-repeat on the first 412), the operator's theme, customer information (back
// offices of "5.6.0" and later), root menu, a one-entry probe of the live-TV line-up and of the
// on-demand root, and the whole line-up when the live-TV probe finds channels. Each login reports
// exactly one outcome to its delegate: the login entry info or an error.
//
// Threads: the login screen calls the owner operations; replies arrive on the content manager's
// workers and each handler first checks that the reply belongs to the step it stored (by
// identity), so replies of an earlier login are ignored. One recursive lock guards every field;
// it is never held while the delegate is called nor during the theme download (which can take
// minutes), so `uninitializeLoginBrowser` never waits on the network. Lock order: login browser,
// then its line-up browser (a TVChannelLineupContainerBrowser collecting every channel).
class LoginBrowser : public LoginBrowserProtocol,
                     public QVContentManagerDelegate,
                     public std::enable_shared_from_this<LoginBrowser> {
public:
    static std::shared_ptr<LoginBrowser> loginBrowser(std::shared_ptr<QVContentManager> manager);
    // The same with another way to collect the line-up (tests; the default is the line-up browser).
    static std::shared_ptr<LoginBrowser> loginBrowser(
        std::shared_ptr<QVContentManager> manager, LoginBrowserLineupCollector::Factory lineupCollectorFactory);
    ~LoginBrowser() override;

    // The theme manager the follow step asks for the operator's theme; without one no theme is
    // fetched.
    void setThemeManager(std::shared_ptr<QVThemeManager> themeManager);
    // The same through another source of the theme (tests).
    void setThemeManager(std::shared_ptr<LoginBrowserThemeSource> themeManager);

    // Prepares one login; the login screen calls `uninitializeLoginBrowser` first, then this, then
    // `getLoginInfo`.
    void initializeLoginBrowser(std::weak_ptr<LoginBrowserDelegate> delegate, std::string server, std::string port,
        std::string accountID, std::string password, std::string uuid, std::string appVersion) override;
    // Ends any login: later replies match nothing and report nothing.
    void uninitializeLoginBrowser() override;
    // From the root request on: a freshly generated login entry info, the delegate untold. With no
    // login under way: starts one and answers nothing (the outcome comes through the delegate).
    // While a login is under way before its root request: nothing, and nothing is started.
    std::shared_ptr<LoginEntryInfo> getLoginInfo() override;
    void setContext(std::any context) override { browserContext_.set(std::move(context)); }
    std::any getContext() const override { return browserContext_.get(); }
    void didReceiveMemoryWarning() override { }

    // The state of the login, for the owner and for tests.
    bool liveTVIsValid() const;
    bool vodIsValid() const;
    bool tvChannelsLineupIsCollected() const;
    int32_t pendingTestsTasks() const;
    std::optional<std::string> serverVersion() const;
    std::shared_ptr<QVContentEntryLogin> loginEntry() const;

    // Content-manager replies.
    void loginCompleated(const std::shared_ptr<QVContentEntryLogin>& login) override;
    void loginFailed(const std::shared_ptr<QVContentEntryLogin>& login, const platform::Error& error) override;
    void followCompleated(const std::shared_ptr<QVFollowTask>& task) override;
    void followFailed(const std::shared_ptr<QVFollowTask>& task, const platform::Error& error) override;
    void subscribeCompleated(const std::shared_ptr<QVSubscribeTask>& task) override;
    void subscribeFailed(const std::shared_ptr<QVSubscribeTask>& task, const platform::Error& error) override;
    void collectCustomerInfoByMACCompleated(const std::shared_ptr<QVContentEntry>& customer) override;
    void collectCustomerInfoByMACFailed(
        const std::shared_ptr<QVContentEntry>& customer, const platform::Error& error) override;
    void getForRootInfoCompleated(const std::shared_ptr<QVContentEntry>& root) override;
    void getForRootInfoFailed(const std::shared_ptr<QVContentEntry>& root, const platform::Error& error) override;
    void browseForContentContainerPageCompleated(
        const std::shared_ptr<QVContentContainerPageToCollectTask>& task) override;
    void browseForContentContainerPageFailed(
        const std::shared_ptr<QVContentContainerPageToCollectTask>& task, const platform::Error& error) override;

private:
    // What the follow reply tells about the subscriber; cleared with every new login.
    struct FollowData {
        std::optional<std::string> serverVersion;
        std::optional<std::string> currencyCharacter;
        bool userHasVOD = false;
        std::optional<std::string> rsUserName;
        std::optional<std::string> rsServer;
        std::optional<std::string> movieRating;
        std::optional<std::string> programRating;
        std::optional<std::string> channelTvRating;
        int32_t movieRatingId = 0;
        int32_t tvRatingId = 0;
        bool suggestiveDialogRating = false;
        bool languageRating = false;
        bool sexRating = false;
        bool violenceRating = false;
        bool fantasyViolenceRating = false;
        bool blockUnrated = false;
        bool parentalControlDefault = false;
        std::optional<QVServicePackage> activeServicePackage;
        std::optional<int64_t> playbackCounter;
        std::optional<int64_t> playbackTime;
        double deviceReportTimeInterval = 0;
        std::optional<std::string> vodRecommendationsURI;
        double recommendationsTimeThreshold = 0;  // minutes, as the reply gives it
        bool mscsConfigured = false;
    };

    LoginBrowser(std::shared_ptr<QVContentManager> manager, LoginBrowserLineupCollector::Factory factory);

    std::weak_ptr<QVContentManagerDelegate> self() { return weak_from_this(); }
    void clearLoginLocked();  // under lock_: everything one login leaves behind
    void replaceLineupCollectorLocked(bool makeNew);  // under lock_
    void sendFollowLocked();  // under lock_
    void lineupFinished(LoginBrowserLineupCollector& collector);
    // Under lock_: true when no probe is outstanding and the line-up is collected or not wanted.
    bool readyToFinishLocked() const;
    std::shared_ptr<LoginEntryInfo> generateLoginEntryInfoLocked() const;  // under lock_
    // The outcome, once per login; each takes and releases lock_ before calling the delegate.
    void finishLogin();
    void reportLoginInfo(const std::shared_ptr<LoginEntryInfo>& info);
    void reportError(const platform::Error& error);

    const std::shared_ptr<QVContentManager> qvContentManager_;
    const LoginBrowserLineupCollector::Factory lineupCollectorFactory_;

    mutable std::recursive_mutex loginBrowserLock_;
    std::weak_ptr<LoginBrowserDelegate> delegate_;  // guarded by loginBrowserLock_
    std::shared_ptr<LoginBrowserThemeSource> themeManager_;  // guarded by loginBrowserLock_
    std::string server_;  // guarded by loginBrowserLock_
    std::string port_;  // guarded by loginBrowserLock_
    std::string accountID_;  // guarded by loginBrowserLock_
    std::string password_;  // guarded by loginBrowserLock_; never logged
    std::string uuid_;  // guarded by loginBrowserLock_
    std::string version_;  // guarded by loginBrowserLock_
    platform::AtomicField<std::any> browserContext_;

    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by loginBrowserLock_
    std::shared_ptr<QVContentEntryInfoRoot> rootEntry_;  // guarded by loginBrowserLock_
    std::shared_ptr<QVFollowTask> followTask_;  // guarded by loginBrowserLock_
    std::shared_ptr<QVSubscribeTask> subscribeTask_;  // guarded by loginBrowserLock_
    std::shared_ptr<QVCustomerEntryInfo> customerEntryInfo_;  // guarded by loginBrowserLock_
    std::shared_ptr<QVContentContainerPageToCollectTask> testLiveTVTask_;  // guarded by loginBrowserLock_
    std::shared_ptr<QVContentContainerPageToCollectTask> testOnDemandTask_;  // guarded by loginBrowserLock_
    int32_t pendingTestsTasks_ = 0;  // guarded by loginBrowserLock_
    bool liveTVIsValid_ = false;  // guarded by loginBrowserLock_
    bool vodIsValid_ = false;  // guarded by loginBrowserLock_
    std::shared_ptr<LoginBrowserLineupCollector> tvChannelsLineup_;  // guarded by loginBrowserLock_
    bool tvChannelsLineupIsCollected_ = false;  // guarded by loginBrowserLock_
    bool resultReported_ = false;  // guarded by loginBrowserLock_; the login's one outcome is out
    FollowData follow_;  // guarded by loginBrowserLock_
};
