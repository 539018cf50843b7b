/*
 * Runs a login as a chain of asynchronous requests and reports its outcome to a delegate. After
 * initializeLoginBrowser has stored the credentials, getLoginInfo sends the login; each completion
 * then sends the next request: follow (with a subscribe and a second follow if the device is
 * refused), customer information, root menu, then the live-TV and on-demand probes and the
 * line-up. Callbacks compare the object they are given with the stored one under
 * loginBrowserLock_, so answers to an abandoned request are ignored. What the steps leave in the
 * fields is finally gathered into a LoginEntryInfo.
 */
#include "browsing/login/LoginBrowser.h"

#include "browsing/login/LoginBrowserDelegate.h"
#include "browsing/login/LoginBrowserLineupBrowserCollector.h"
#include "browsing/login/LoginBrowserThemeSource.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "client/model/QVContentContainerOnDemandRoot.h"
#include "client/model/QVContentContainerPageToCollectTask.h"
#include "client/model/QVContentContainerTVChannelLineup.h"
#include "client/model/QVContentEntryContainer.h"
#include "client/model/QVContentEntryInfoRoot.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/model/QVCustomerEntryInfo.h"
#include "client/model/QVFollowTask.h"
#include "client/model/QVSubscribeTask.h"
#include "client/requests/QVContentManager.h"
#include "client/theme/QVThemeManager.h"
#include "platform/Log.h"

namespace {

constexpr const char* kOnDemandRootTitle = "VOD";
constexpr const char* kLiveTVRootTitle = "LIVE_TV";
constexpr const char* kLineupTitle = "TVChannels Lineup";
constexpr const char* kWebServicePath = "/orb-ws-client";
constexpr const char* kRESTErrorDomain = "QVRESTCommonErrorDomain";
constexpr const char* kDeviceIDErrorDomain = "PVQ DeviceID";
constexpr const char* kNoLoginInfoErrorDomain = "Failed to create login Info";
constexpr int kDeviceNotSubscribedStatus = 412;

std::shared_ptr<AccessInfo> rootAccessInfo(std::optional<std::string> getURI, std::optional<std::string> browseURI)
{
    return AccessInfo::accessInfoWithContentID(
        std::nullopt, std::nullopt, std::move(getURI), std::move(browseURI), std::nullopt);
}

// Replaces from left to right and resumes behind the inserted text, so a replacement that contains
// the part is not replaced again: "default" by "default2" turns "a/default" into "a/default2" and
// stops. An empty part would be found at every position without end, hence the early return.
std::string replacingEvery(std::string text, const std::string& part, const std::string& by)
{
    if (part.empty()) return text;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
    return text;
}

// Adapts QVThemeManager to the interface the login works with. The manager is used unchecked, so
// it must not be null; setThemeManager wraps only a non-null one.
class ThemeManagerSource : public LoginBrowserThemeSource {
public:
    explicit ThemeManagerSource(std::shared_ptr<QVThemeManager> manager)
        : manager_(std::move(manager))
    {
    }
    bool isResourceCollected() const override { return manager_->isResourceCollected(); }
    std::string themeURI() const override { return manager_->themeURI(); }
    bool collectAllResourcesFrom(const std::string& server, const std::string& themePath,
        const std::string& themeVersion, const std::optional<std::string>& cookie) override
    {
        return manager_->collectAllResourcesFrom(server, themePath, themeVersion, cookie);
    }

private:
    const std::shared_ptr<QVThemeManager> manager_;
};

// A page without a container counts as empty, so a probe that succeeds but brings nothing still
// turns its feature off.
bool hasChildren(const QVContentContainerPageToCollectTask& task)
{
    auto container = task.contentContainer();
    return container && !container->childEntries().empty();
}

}  // namespace

std::shared_ptr<LoginBrowser> LoginBrowser::loginBrowser(std::shared_ptr<QVContentManager> manager)
{
    return loginBrowser(std::move(manager), [](std::shared_ptr<QVContentManager> forManager) {
        return std::static_pointer_cast<LoginBrowserLineupCollector>(
            LoginBrowserLineupBrowserCollector::lineupBrowserCollector(std::move(forManager)));
    });
}

std::shared_ptr<LoginBrowser> LoginBrowser::loginBrowser(
    std::shared_ptr<QVContentManager> manager, LoginBrowserLineupCollector::Factory lineupCollectorFactory)
{
    std::shared_ptr<LoginBrowser> browser(new LoginBrowser(manager, std::move(lineupCollectorFactory)));
    // Registration needs a shared pointer to the browser, which does not exist yet inside the
    // constructor. The manager was copied, not moved, into the constructor because it is used
    // again here.
    if (manager) manager->registerAsDelegate(browser);
    return browser;
}

LoginBrowser::LoginBrowser(std::shared_ptr<QVContentManager> manager, LoginBrowserLineupCollector::Factory factory)
    : qvContentManager_(std::move(manager))
    , lineupCollectorFactory_(std::move(factory))
{
}

LoginBrowser::~LoginBrowser()
{
    // The last owner is gone, so this weak pointer has expired: it can still be matched by
    // ownership, but lock() gives null and shared_from_this() would throw.
    if (qvContentManager_) qvContentManager_->unregisterAsDelegate(weak_from_this());
    if (tvChannelsLineup_) tvChannelsLineup_->stopCollecting();
}

void LoginBrowser::setThemeManager(std::shared_ptr<QVThemeManager> themeManager)
{
    // The typed empty pointer gives both branches the interface type, which selects the other
    // overload. A null manager thus clears the source, and followCompleated then skips the theme.
    setThemeManager(themeManager ? std::make_shared<ThemeManagerSource>(std::move(themeManager))
                                 : std::shared_ptr<LoginBrowserThemeSource>());
}

// The source is read when the follow is answered, so one set later has no part in that login's
// download.
void LoginBrowser::setThemeManager(std::shared_ptr<LoginBrowserThemeSource> themeManager)
{
    std::lock_guard guard(loginBrowserLock_);
    themeManager_ = std::move(themeManager);
}

// Forgets the tasks and results of one login; the caller holds loginBrowserLock_. Dropping the
// task pointers also cuts off late answers, because the callbacks return when their task is not
// the stored one.
void LoginBrowser::clearLoginLocked()
{
    followTask_.reset();
    subscribeTask_.reset();
    customerEntryInfo_.reset();
    testLiveTVTask_.reset();
    testOnDemandTask_.reset();
    pendingTestsTasks_ = 0;
    // One login never inherits another's probe results.
    liveTVIsValid_ = false;
    vodIsValid_ = false;
    tvChannelsLineupIsCollected_ = false;
    // Lets the next login report an outcome again.
    resultReported_ = false;
    follow_ = FollowData();
}

// Stops the old collector before letting go of it; should it still report its end, lineupFinished
// no longer recognises it. Without a factory no collector is made, and the live-TV probe then
// treats the line-up as collected. The caller holds loginBrowserLock_.
void LoginBrowser::replaceLineupCollectorLocked(bool makeNew)
{
    if (tvChannelsLineup_) tvChannelsLineup_->stopCollecting();
    tvChannelsLineup_.reset();
    if (makeNew && lineupCollectorFactory_) tvChannelsLineup_ = lineupCollectorFactory_(qvContentManager_);
}

// Only stores the credentials and prepares a line-up collector; no request is sent before
// getLoginInfo is called.
void LoginBrowser::initializeLoginBrowser(std::weak_ptr<LoginBrowserDelegate> delegate, std::string server,
    std::string port, std::string accountID, std::string password, std::string uuid, std::string appVersion)
{
    std::lock_guard guard(loginBrowserLock_);
    clearLoginLocked();
    delegate_ = std::move(delegate);
    server_ = std::move(server);
    port_ = std::move(port);
    accountID_ = std::move(accountID);
    password_ = std::move(password);
    uuid_ = std::move(uuid);
    version_ = std::move(appVersion);
    replaceLineupCollectorLocked(true);
}

void LoginBrowser::uninitializeLoginBrowser()
{
    std::lock_guard guard(loginBrowserLock_);
    clearLoginLocked();
    // Later outcomes find no delegate. A report that had already locked the delegate when this ran
    // can still reach it.
    delegate_.reset();
    server_.clear();
    port_.clear();
    accountID_.clear();
    password_.clear();
    uuid_.clear();
    version_.clear();
    loginEntry_.reset();
    rootEntry_.reset();
    replaceLineupCollectorLocked(false);
}

// Both starts the login and reads its result. The first call sends the request and answers null,
// and the outcome comes through the delegate. Once loginEntry_ and rootEntry_ are both set, each
// call builds a new info from the current fields.
std::shared_ptr<LoginEntryInfo> LoginBrowser::getLoginInfo()
{
    std::lock_guard guard(loginBrowserLock_);
    if (loginEntry_ && rootEntry_) return generateLoginEntryInfoLocked();
    if (loginEntry_ || rootEntry_ || !qvContentManager_) return nullptr;  // a login under way
    resultReported_ = false;  // a new login, with an outcome of its own
    // Stored before the request is sent, because loginCompleated and loginFailed accept only the
    // entry held here.
    loginEntry_ = QVContentEntryLogin::qvContentEntryLogin(server_, port_, accountID_, password_);
    qvContentManager_->requestLoginEntry(loginEntry_, self());
    return nullptr;
}

bool LoginBrowser::liveTVIsValid() const
{
    std::lock_guard guard(loginBrowserLock_);
    return liveTVIsValid_;
}

bool LoginBrowser::vodIsValid() const
{
    std::lock_guard guard(loginBrowserLock_);
    return vodIsValid_;
}

bool LoginBrowser::tvChannelsLineupIsCollected() const
{
    std::lock_guard guard(loginBrowserLock_);
    return tvChannelsLineupIsCollected_;
}

int32_t LoginBrowser::pendingTestsTasks() const
{
    std::lock_guard guard(loginBrowserLock_);
    return pendingTestsTasks_;
}

std::optional<std::string> LoginBrowser::serverVersion() const
{
    std::lock_guard guard(loginBrowserLock_);
    return follow_.serverVersion;
}

std::shared_ptr<QVContentEntryLogin> LoginBrowser::loginEntry() const
{
    std::lock_guard guard(loginBrowserLock_);
    return loginEntry_;
}

// Login.

void LoginBrowser::loginCompleated(const std::shared_ptr<QVContentEntryLogin>& login)
{
    std::lock_guard guard(loginBrowserLock_);
    // A follow or subscribe that already exists means this login has moved on, so a repeated
    // completion does not send a second follow.
    if (!login || login != loginEntry_ || followTask_ || subscribeTask_) return;
    sendFollowLocked();
}

void LoginBrowser::loginFailed(const std::shared_ptr<QVContentEntryLogin>& login, const platform::Error& error)
{
    {
        std::lock_guard guard(loginBrowserLock_);
        if (!login || login != loginEntry_) return;
        // With both entries gone, the next getLoginInfo sends a new login instead of taking this
        // one to be under way.
        loginEntry_.reset();
        rootEntry_.reset();
    }
    reportError(error);
}

// Sends the first follow and also the one after a subscribe. The caller holds loginBrowserLock_
// and has made sure that loginEntry_ is set. The task is stored first so that its answer can be
// matched.
void LoginBrowser::sendFollowLocked()
{
    followTask_ = QVFollowTask::qvFollowTaskWithUUID(uuid_, version_);
    qvContentManager_->requestFollow(followTask_, loginEntry_, self());
}

// Follow and subscribe.

void LoginBrowser::followCompleated(const std::shared_ptr<QVFollowTask>& task)
{
    // Holds everything the theme download needs, copied under the lock so that the download itself
    // reads none of the browser's fields.
    struct ThemeRequest {
        std::shared_ptr<LoginBrowserThemeSource> source;
        std::string server;
        std::string path;
        std::string version;
        std::optional<std::string> cookie;
    };
    std::optional<ThemeRequest> theme;
    {
        std::lock_guard guard(loginBrowserLock_);
        if (!task || task != followTask_ || !loginEntry_) return;
        // The device ID decides later on whether the root menu is followed by probes at all.
        loginEntry_->setDeviceID(task->getDeviceID());
        loginEntry_->setCustomerID(task->getCustomerID());

        // Filled apart and then moved over follow_ as a whole, so no value of an earlier follow
        // answer survives.
        FollowData data;
        data.currencyCharacter = task->getCurrencyCharacter();
        data.userHasVOD = task->getHasVOD();
        data.rsUserName = task->getRSUserName();
        data.rsServer = task->getRSService();
        data.movieRating = task->getMovieRating();
        data.channelTvRating = task->getChannelTvRating();
        data.programRating = task->getProgramRating();
        data.movieRatingId = task->getMovieRatingId();
        data.tvRatingId = task->getTVRatingId();
        data.violenceRating = task->getViolenceRating();
        data.fantasyViolenceRating = task->getFantasyViolenceRating();
        data.sexRating = task->getSexRating();
        data.languageRating = task->getLanguageRating();
        data.suggestiveDialogRating = task->getSuggestiveDialogRating();
        data.blockUnrated = task->getBlockUnrated();
        data.parentalControlDefault = task->getParentalControlDefault();
        data.activeServicePackage = task->getServicePackage();
        data.serverVersion = task->getServerVersion();
        data.playbackCounter = task->getPlaybackCounter();
        data.playbackTime = task->getPlaybackTime();
        data.deviceReportTimeInterval = task->getDeviceReportTimeInterval();
        data.vodRecommendationsURI = task->getVODRecommendationsBrowseURI();
        data.recommendationsTimeThreshold = task->getRecommendationsTimeThreshold();
        data.mscsConfigured = task->getMSCSEnabledFlag();
        follow_ = std::move(data);

        // Without a source, or with the resources already collected, theme stays empty and the
        // download is skipped.
        if (themeManager_ && !themeManager_->isResourceCollected()) {
            auto themeURI = task->getThemeURI();
            auto themeVersion = task->getThemeVersion();
            auto localizationId = task->getLocalizationId();
            ThemeRequest request { themeManager_, {}, {}, {}, loginEntry_->session() };
            // Both values are needed: a theme URI without a version falls back to the source's own
            // path.
            if (themeURI && themeVersion) {
                platform::log("Theme is defined by WS");
                // With server_ "tv" and port_ "8080" this gives "tv:8080/orb-ws-client". The
                // fallback below uses the bare server name.
                request.server = server_ + ":" + port_ + kWebServicePath;
                request.path = *themeURI;
                request.version = *themeVersion;
            } else {
                platform::log("Theme is NOT defined by WS");
                request.server = server_;
                request.path = themeManager_->themeURI();
                // With localizationId "fr", a path "themes/default/a" becomes "themes/fr/a";
                // without one the path stays as it is.
                if (localizationId) request.path = replacingEvery(request.path, "default", *localizationId);
            }
            theme = std::move(request);
        }
    }

    // The download can take minutes: it runs without the lock, and the login goes on whatever
    // it gives once it is certain the login was not ended or restarted meanwhile.
    if (theme) theme->source->collectAllResourcesFrom(theme->server, theme->path, theme->version, theme->cookie);

    std::shared_ptr<QVCustomerEntryInfo> skipped;
    {
        std::lock_guard guard(loginBrowserLock_);
        // The lock was released for the download, so the state is checked afresh. A
        // customerEntryInfo_ that is already set shows that another completion of this follow has
        // gone on from here.
        if (task != followTask_ || !loginEntry_ || customerEntryInfo_) return;
        customerEntryInfo_ = QVCustomerEntryInfo::qvCustomerEntryInfo();
        // A server that fails the version test is not asked. Its entry goes through the failure
        // handler instead, which leads to the root menu just the same.
        if (LoginEntryInfo::isServerVersion56andAbove(follow_.serverVersion))
            qvContentManager_->requestCollectCustomerInfo(customerEntryInfo_, loginEntry_, self());
        else
            skipped = customerEntryInfo_;
    }
    // Called after the lock is released, since the handler takes it itself.
    if (skipped) collectCustomerInfoByMACFailed(skipped, platform::Error());
}

void LoginBrowser::followFailed(const std::shared_ptr<QVFollowTask>& task, const platform::Error& error)
{
    {
        std::lock_guard guard(loginBrowserLock_);
        if (!task || task != followTask_) return;
        // Must be empty before the subscribe is answered: subscribeCompleated sends the second
        // follow only when there is no follow task.
        followTask_.reset();
        // Only the back office's own refusal asks for a subscribe, and only once per login.
        if (error.domain == kRESTErrorDomain && error.code == kDeviceNotSubscribedStatus && !subscribeTask_
            && loginEntry_) {
            subscribeTask_ = QVSubscribeTask::qvSubscribeTaskWithFollowTask(task);
            qvContentManager_->requestSubscribe(subscribeTask_, loginEntry_, self());
            return;
        }
    }
    reportError(error);
}

// Leaves subscribeTask_ in place on purpose of the once-per-login rule that followFailed checks.
// The followTask_ test drops a repeated completion while the second follow is running.
void LoginBrowser::subscribeCompleated(const std::shared_ptr<QVSubscribeTask>& task)
{
    std::lock_guard guard(loginBrowserLock_);
    if (!task || task != subscribeTask_ || followTask_ || !loginEntry_) return;
    sendFollowLocked();
}

void LoginBrowser::subscribeFailed(const std::shared_ptr<QVSubscribeTask>& task, const platform::Error& error)
{
    {
        std::lock_guard guard(loginBrowserLock_);
        if (!task || task != subscribeTask_) return;
        // Clears the tasks along with the entries, so a new getLoginInfo can pass the checks in
        // loginCompleated and may subscribe again.
        rootEntry_.reset();
        loginEntry_.reset();
        followTask_.reset();
        subscribeTask_.reset();
    }
    reportError(error);
}

// Customer information: success and failure both go on to the root menu.

void LoginBrowser::collectCustomerInfoByMACCompleated(const std::shared_ptr<QVContentEntry>& customer)
{
    std::lock_guard guard(loginBrowserLock_);
    // A rootEntry_ that is already set means the root menu has been requested, so a second answer
    // does not request it again.
    if (!customer || customer.get() != customerEntryInfo_.get() || rootEntry_ || !loginEntry_) return;
    rootEntry_ = QVContentEntryInfoRoot::qvContentEntryInfoRoot();
    qvContentManager_->requestGetForRoot(rootEntry_, loginEntry_, 0, self());
}

void LoginBrowser::collectCustomerInfoByMACFailed(
    const std::shared_ptr<QVContentEntry>& customer, const platform::Error&)
{
    // The identity check and the locking are left to this call, so a failure for an old entry is
    // ignored too.
    collectCustomerInfoByMACCompleated(customer);
}

// Root menu and probes.

void LoginBrowser::getForRootInfoCompleated(const std::shared_ptr<QVContentEntry>& root)
{
    // The next step is chosen under the lock and carried out after it, because the finishing and
    // reporting functions take the lock themselves and call out to the delegate.
    enum class Next { Wait, Finish, NoDeviceID } next = Next::Wait;
    std::shared_ptr<LoginEntryInfo> info;
    {
        std::lock_guard guard(loginBrowserLock_);
        // A probe in flight shows that this menu has already been handled.
        if (!root || root.get() != rootEntry_.get() || !loginEntry_ || testLiveTVTask_ || testOnDemandTask_) return;
        auto onDemand = rootAccessInfo(rootEntry_->getURIForRootWithTitle(kOnDemandRootTitle),
            rootEntry_->browseURIForRootWithTitle(kOnDemandRootTitle));
        auto liveTV = rootAccessInfo(rootEntry_->getURIForRootWithTitle(kLiveTVRootTitle),
            rootEntry_->browseURIForRootWithTitle(kLiveTVRootTitle));

        // A login without a device ID gets no probes; its info is reported at once.
        if (!loginEntry_->deviceID()) {
            info = generateLoginEntryInfoLocked();
            next = Next::NoDeviceID;
        } else {
            const auto package = follow_.activeServicePackage.value_or(QVServicePackage());
            // Both flags need a service package from the follow answer. Without one nothing is
            // probed, and the login ends here.
            const bool epg = follow_.activeServicePackage && package.epgAllowed();
            const bool vod = follow_.activeServicePackage && package.vodAllowed();
            // Both probes are created and counted before the first one is sent, so the count
            // covers the two of them by the time an answer is handled.
            pendingTestsTasks_ = 0;
            testLiveTVTask_.reset();
            testOnDemandTask_.reset();
            if (liveTV->getURI() && epg) {
                testLiveTVTask_ = QVContentContainerPageToCollectTask::qvContentContainerCollectTask<
                    QVContentContainerTVChannelLineup>(liveTV->browseURI(), 0, 1, {});
                if (testLiveTVTask_) ++pendingTestsTasks_;
            }
            // The package alone is not enough. If it allows both features but userHasVOD is false,
            // only live TV is probed and the count stays at 1.
            if (onDemand->getURI() && vod && follow_.userHasVOD) {
                testOnDemandTask_ = QVContentContainerPageToCollectTask::qvContentContainerCollectTask<
                    QVContentContainerOnDemandRoot>(onDemand->browseURI(), 0, 1, {});
                if (testOnDemandTask_) ++pendingTestsTasks_;
            }
            if (testLiveTVTask_) {
                liveTVIsValid_ = false;
                qvContentManager_->requestBrowseForContentContainerPage(testLiveTVTask_, loginEntry_, 0, self());
            } else {
                // Without a live-TV probe there is no line-up to wait for: the login must still end.
                tvChannelsLineupIsCollected_ = true;
            }
            if (testOnDemandTask_) {
                vodIsValid_ = false;
                qvContentManager_->requestBrowseForContentContainerPage(testOnDemandTask_, loginEntry_, 0, self());
            }
            // With no probe sent, no answer would come to end the login, so it is ended from here.
            if (pendingTestsTasks_ == 0) next = Next::Finish;
        }
    }
    if (next == Next::Finish) finishLogin();
    if (next == Next::NoDeviceID) {
        if (info)
            reportLoginInfo(info);
        else
            reportError(platform::Error(kDeviceIDErrorDomain, 0));
    }
}

void LoginBrowser::getForRootInfoFailed(const std::shared_ptr<QVContentEntry>& root, const platform::Error& error)
{
    {
        std::lock_guard guard(loginBrowserLock_);
        if (!root || root.get() != rootEntry_.get()) return;
        rootEntry_.reset();
        loginEntry_.reset();
    }
    reportError(error);
}

// Takes the answer of either probe. With both sent the count goes 2, 1, 0, in whichever order they
// answer. If the line-up is still being collected at 0, the login is left for lineupFinished to
// end.
void LoginBrowser::browseForContentContainerPageCompleated(
    const std::shared_ptr<QVContentContainerPageToCollectTask>& task)
{
    bool finish = false;
    {
        std::lock_guard guard(loginBrowserLock_);
        if (!task) return;
        if (task == testLiveTVTask_) {
            if (hasChildren(*task)) {
                liveTVIsValid_ = true;
                // Cleared before the collector starts, because lineupFinished ignores a report
                // while this is true.
                tvChannelsLineupIsCollected_ = false;
                // One more try to make a collector; if that fails, the line-up counts as collected
                // so that the login does not wait for it.
                if (!tvChannelsLineup_) replaceLineupCollectorLocked(true);
                if (tvChannelsLineup_) {
                    auto lineup = rootAccessInfo(rootEntry_->getURIForRootWithTitle(kLiveTVRootTitle),
                        rootEntry_->browseURIForRootWithTitle(kLiveTVRootTitle));
                    // The browser owns the collector, so a strong pointer in the callback would
                    // form a cycle if the collector held on to it.
                    std::weak_ptr<LoginBrowser> weakSelf = weak_from_this();
                    tvChannelsLineup_->startCollecting(
                        lineup, loginEntry_, [weakSelf](LoginBrowserLineupCollector& collector, bool) {
                            if (auto browser = weakSelf.lock()) browser->lineupFinished(collector);
                        });
                } else {
                    tvChannelsLineupIsCollected_ = true;
                }
            } else {
                // An empty page leaves nothing to collect: the wait is over, and the info will
                // have EPG switched off.
                tvChannelsLineupIsCollected_ = true;
                liveTVIsValid_ = false;
            }
            --pendingTestsTasks_;
            testLiveTVTask_.reset();
        } else if (task == testOnDemandTask_) {
            vodIsValid_ = hasChildren(*task);
            --pendingTestsTasks_;
            testOnDemandTask_.reset();
        } else {
            // Neither probe is waiting for this task, so the count must stay untouched.
            return;
        }
        finish = readyToFinishLocked();
    }
    if (finish) finishLogin();
}

// A failed probe does not fail the login. It only leaves its feature marked invalid, and the login
// goes on to the same end test as after a success.
void LoginBrowser::browseForContentContainerPageFailed(
    const std::shared_ptr<QVContentContainerPageToCollectTask>& task, const platform::Error&)
{
    bool finish = false;
    {
        std::lock_guard guard(loginBrowserLock_);
        if (!task) return;
        if (task == testLiveTVTask_) {
            liveTVIsValid_ = false;
            --pendingTestsTasks_;
            testLiveTVTask_.reset();
            // No collector is started after a failed probe. Were this left false,
            // readyToFinishLocked would keep answering false for a package that allows EPG.
            tvChannelsLineupIsCollected_ = true;
        } else if (task == testOnDemandTask_) {
            vodIsValid_ = false;
            --pendingTestsTasks_;
            testOnDemandTask_.reset();
        } else {
            return;
        }
        finish = readyToFinishLocked();
    }
    if (finish) finishLogin();
}

void LoginBrowser::lineupFinished(LoginBrowserLineupCollector& collector)
{
    bool finish = false;
    {
        std::lock_guard guard(loginBrowserLock_);
        // Drops reports from a replaced collector, a second report from the current one, and
        // reports that arrive once the root entry is gone.
        if (&collector != tvChannelsLineup_.get() || tvChannelsLineupIsCollected_ || !rootEntry_) return;
        // A line-up error counts as collected as well: the live-TV probe's result stands.
        tvChannelsLineupIsCollected_ = true;
        // If a probe is still out, its answer finds the line-up collected and finishes the login
        // instead.
        finish = pendingTestsTasks_ == 0;
    }
    if (finish) finishLogin();
}

// Tells whether nothing is left to wait for; the caller holds loginBrowserLock_. With 0 probes
// left and EPG allowed, the line-up flag decides; with 0 left and no EPG the answer is true
// whatever that flag says.
bool LoginBrowser::readyToFinishLocked() const
{
    if (pendingTestsTasks_ > 0) return false;
    const bool epg = follow_.activeServicePackage && follow_.activeServicePackage->epgAllowed();
    return tvChannelsLineupIsCollected_ || !epg;
}

// The outcome.

void LoginBrowser::finishLogin()
{
    std::shared_ptr<LoginEntryInfo> info;
    {
        std::lock_guard guard(loginBrowserLock_);
        // Only spares building an info for nothing. The lock is released before the report, so the
        // check that decides is the one in reportLoginInfo.
        if (resultReported_) return;
        info = generateLoginEntryInfoLocked();
    }
    if (info)
        reportLoginInfo(info);
    else
        reportError(platform::Error(kNoLoginInfoErrorDomain, 0));
}

// Tests and sets resultReported_ in one locked step, so of two threads that arrive together only
// one calls the delegate. reportError uses the same flag: whichever outcome comes first silences
// the other until the flag is reset for a new login.
void LoginBrowser::reportLoginInfo(const std::shared_ptr<LoginEntryInfo>& info)
{
    std::shared_ptr<LoginBrowserDelegate> delegate;
    {
        std::lock_guard guard(loginBrowserLock_);
        if (resultReported_) return;
        resultReported_ = true;
        delegate = delegate_.lock();  // alive for the call
    }
    // Called after the lock is released, so the delegate's code does not run while this function
    // holds it.
    if (delegate) delegate->loginBrowserLoginInfoIsUpdated(*this, info);
}

void LoginBrowser::reportError(const platform::Error& error)
{
    std::shared_ptr<LoginBrowserDelegate> delegate;
    {
        std::lock_guard guard(loginBrowserLock_);
        if (resultReported_) return;
        // Set even when the delegate has gone, so the outcome counts as reported and is not kept
        // for a later delegate.
        resultReported_ = true;
        delegate = delegate_.lock();  // alive for the call
    }
    if (delegate) delegate->loginBrowserRequestPresentError(*this, error);
}

// Builds a new info on each call and changes no field; the caller holds loginBrowserLock_.
// Features start from what the service package allows and are then narrowed by the probe results
// and the root menu. Gives null unless both the login and the root entry exist.
std::shared_ptr<LoginEntryInfo> LoginBrowser::generateLoginEntryInfoLocked() const
{
    if (!loginEntry_ || !rootEntry_) return nullptr;
    auto info = LoginEntryInfo::loginEntryInfo();
    const FollowData& data = follow_;

    info->setLoginEntry(loginEntry_);
    info->setCurrencyCharacter(data.currencyCharacter);
    info->setMovieRating(data.movieRating);
    info->setProgramRating(data.programRating);
    info->setChannelTvRating(data.channelTvRating);
    info->setMovieRatingId(data.movieRatingId);
    info->setTvRatingId(data.tvRatingId);
    info->setSuggestiveDialogRating(data.suggestiveDialogRating);
    info->setLanguageRating(data.languageRating);
    info->setSexRating(data.sexRating);
    info->setViolenceRating(data.violenceRating);
    info->setFantasyViolenceRating(data.fantasyViolenceRating);
    info->setBlockUnrated(data.blockUnrated);
    info->setParentalControlDefault(data.parentalControlDefault);
    info->setPlaybackCounter(data.playbackCounter);
    info->setPlaybackTime(data.playbackTime);
    info->setDeviceReportTimeInterval(data.deviceReportTimeInterval);

    auto accounts = customerEntryInfo_ ? customerEntryInfo_->getAccountsList() : LoginEntryInfo::Accounts();
    // Must read the list before the next line moves it away.
    info->setPrimaryAccountPass(QVCustomerEntryInfo::getPrimaryAccountPassFromAccountsList(accounts));
    info->setCustomerAccountsList(std::move(accounts));

    info->setServerVersion(data.serverVersion);
    info->setMscsConfigured(data.mscsConfigured);

    bool featureRS = false, featureEPG = false, featureVOD = false, featureRecommed = false;
    // Without a package these four stay false, and playback, MSE and soft remote are left as the
    // new info has them.
    if (const auto& package = data.activeServicePackage) {
        featureRS = package->rsAllowed();
        featureEPG = package->epgAllowed();
        featureVOD = package->vodAllowed();
        featureRecommed = package->recommendAllowed();
        info->setFeaturePlayback(package->playbackAllowed());
        info->setFeatureMSE(package->mseAllowed());
        info->setFeatureSoftRemote(package->remoteAllowed());
    }
    info->setFeatureRS(featureRS);
    if (featureRS) {
        info->setRsUserName(data.rsUserName);
        info->setRsServer(data.rsServer);
    }
    featureVOD = featureVOD && data.userHasVOD;
    // The flag is also false when no probe was sent. If the package and userHasVOD allow VOD but
    // the root menu has no URI for it, the feature is switched off here as well.
    if (!vodIsValid_ && featureVOD) {
        platform::log("Invalid Feature Set from Server - we have VOD catalog defined but ROOT Vod is empty - will "
                      "disable the VOD Catalog Feature");
        featureVOD = false;
    }
    // The same narrowing for live TV: a failed, empty or unsent probe turns EPG off.
    if (!liveTVIsValid_ && featureEPG) {
        platform::log("Invalid Feature Set from Server - we have EPG defined but Channel Lineup is empty - will "
                      "disable the EPG Feature");
        featureEPG = false;
    }

    auto onDemand = rootAccessInfo(rootEntry_->getURIForRootWithTitle(kOnDemandRootTitle),
        rootEntry_->browseURIForRootWithTitle(kOnDemandRootTitle));
    auto liveTV = rootAccessInfo(
        rootEntry_->getURIForRootWithTitle(kLiveTVRootTitle), rootEntry_->browseURIForRootWithTitle(kLiveTVRootTitle));
    // The search URI travels as the browse URI and the get URI stays empty, which is why the
    // search roots are tested by browseURI() below.
    auto onDemandSearch = rootAccessInfo(std::nullopt, rootEntry_->searchURIForRootWithTitle(kOnDemandRootTitle));
    auto liveTVSearch = rootAccessInfo(std::nullopt, rootEntry_->searchURIForRootWithTitle(kLiveTVRootTitle));
    LoginEntryInfo::AccessInfos roots;
    // Tested against the narrowed feature flags, so a root is not listed for a feature that the
    // info declares off. The keys are the root constants as decimal text.
    if (onDemand->getURI() && vodIsValid_ && featureVOD) roots[std::to_string(kLoginRootOnDemand)] = onDemand;
    if (liveTV->getURI() && liveTVIsValid_ && featureEPG) roots[std::to_string(kLoginRootLiveTV)] = liveTV;
    if (onDemandSearch->browseURI() && vodIsValid_ && featureVOD)
        roots[std::to_string(kLoginRootOnDemandSearch)] = onDemandSearch;
    if (liveTVSearch->browseURI() && liveTVIsValid_ && featureEPG)
        roots[std::to_string(kLoginRootLiveTVSearch)] = liveTVSearch;

    // The default, replaced only when recommendations are allowed and have a URI to browse.
    info->setRecommendationsTimeThreshold(LoginEntryInfo::kNoRecommendationsThreshold);
    if (featureRecommed) {
        if (data.vodRecommendationsURI) {
            roots[std::to_string(kLoginRootRecommendations)] = rootAccessInfo(std::nullopt, data.vodRecommendationsURI);
            // A received threshold of 5 is stored as 300.
            info->setRecommendationsTimeThreshold(data.recommendationsTimeThreshold * 60);
        } else {
            // Allowed by the package but without a URI there is nothing to browse, so the feature
            // is withdrawn.
            featureRecommed = false;
        }
    }
    info->setRootAccessInfoObjects(std::move(roots));
    info->setFeatureVOD(featureVOD);
    info->setFeatureEPG(featureEPG);
    info->setFeatureRecommed(featureRecommed);
    return info;
}
