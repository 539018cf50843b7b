/*
 * Switches the window between two states: logged out, with the empty root as the only tab under
 * the login screen, and logged in, with tabs built from the account's grants. loginCompleted leads
 * into the second state and sets up the monitor of the back-office host; reachabilityToWSChanged
 * leads back when the host is lost and asks for a logon when it returns. Tab screens are held by
 * the tab bar and also by the members that logSwitchedVCEvent compares, so the two have to change
 * together.
 */
#include "app/RootViewController.h"

#include "app/AppDelegate.h"
#include "app/EmptyRootViewController.h"
#include "app/LoginViewController.h"
#include "app/RootTabList.h"
#include "app/RootTabScreens.h"
#include "browsing/login/LoginEntryInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Reachability.h"
#include "scheduler/RSManager.h"
#include "shell/Localized.h"
#include "shell/SharedContentPlayer.h"
#include "shell/UserSettingsManager.h"
#include "ui/Label.h"

namespace {

using platform::Value;

// A connection that must first be established counts as unreachable: a status other than
// NotReachable with connectionRequired() true still gives false.
bool isReachable(platform::Reachability& monitor)
{
    return monitor.currentReachabilityStatus() != platform::NetworkStatus::NotReachable
        && !monitor.connectionRequired();
}

}  // namespace

std::shared_ptr<RootViewController> RootViewController::rootViewController(
    std::weak_ptr<AppDelegate> appDelegate, Options options)
{
    // The constructor is private, which rules out make_shared. The login screen takes a weak
    // pointer to this object as its delegate, and that can exist only once a shared_ptr owns the
    // object, so the login screen is made here and not in the constructor.
    std::shared_ptr<RootViewController> root(new RootViewController(std::move(appDelegate), std::move(options)));
    auto app = root->appDelegate_.lock();
    LoginViewController::Environment environment;
    environment.themeManager = app ? app->getQVThemeManager() : nullptr;
    environment.reachability = root->options_.reachability;
    environment.suggestedLogin = root->options_.suggestedLogin;
    root->loginViewController_ = LoginViewController::loginViewController(
        std::weak_ptr<LoginViewControllerDelegate>(root), app ? app->getQVContentManager() : nullptr, environment);
    root->installTabs({ root->emptyRoot_ });
    return root;
}

RootViewController::RootViewController(std::weak_ptr<AppDelegate> appDelegate, Options options)
    : appDelegate_(std::move(appDelegate))
    , options_ { options.tabScreens ? options.tabScreens : RootTabScreens::applicationTabScreens(),
        options.reachability ? options.reachability : systemReachabilityFactory(), options.suggestedLogin }
    , emptyRoot_(EmptyRootViewController::emptyRootViewController())
{
}

RootViewController::~RootViewController()
{
    stopReachability();
    if (loginViewController_) loginViewController_->uninitializeController();
}

std::shared_ptr<RootViewController> RootViewController::self()
{
    return std::static_pointer_cast<RootViewController>(shared_from_this());
}

void RootViewController::viewDidLoad()
{
    if (viewControllers().empty()) installTabs({ emptyRoot_ });
}

void RootViewController::viewDidUnload()
{
    setViewControllers({});
}

void RootViewController::viewDidAppear(bool)
{
    // The automatic logon happens once per object. The flag is cleared before performLogon, so a
    // later appearance, such as after the login screen is dismissed, does not start another one.
    if (!autoPerformLogin_) return;
    autoPerformLogin_ = false;
    performLogon();
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation)
{
    return orientation == ui::InterfaceOrientation::LandscapeLeft
        || orientation == ui::InterfaceOrientation::LandscapeRight;
}

void RootViewController::installTabs(std::vector<std::shared_ptr<ui::ViewController>> tabs)
{
    // Worked out before the move empties tabs. The empty root alone hides the bar, while a single
    // real tab still shows it.
    const bool onlyEmptyRoot = tabs.size() == 1 && tabs.front() == emptyRoot_;
    setViewControllers(std::move(tabs));
    tabBar().setHidden(onlyEmptyRoot);
}

void RootViewController::releaseTabScreens()
{
    liveTvViewController_.reset();
    vodViewController_.reset();
    remoteSchedulerViewController_.reset();
    federatedSearchViewController_.reset();
}

// --- The login screen.

bool RootViewController::isLoginDialogPresented() const
{
    // Without the null check, a missing login screen would equal an absent presented controller
    // and count as presented.
    return loginViewController_ && presentedViewController() == loginViewController_;
}

void RootViewController::performLogon()
{
    if (isLoginDialogPresented()) return;
    auto settings = UserSettingsManager::sharedManager();
    // One missing value is enough to turn the automatic login off: a stored account and password
    // with an empty port still give false, and the dialog waits for the user.
    const bool automatic = settings->getAutoLogonUser() && !settings->getAskForCredentialsNextTime()
        && settings->accountID() && settings->password() && !settings->getServerHost().empty()
        && !settings->getServerPort().empty();
    showLoginDialog(automatic);
}

// Takes the window back to the logged-out state. When the dialog is already up nothing changes and
// autoLogon is ignored, so a loginFailed that arrives while it shows leaves it as it stands.
void RootViewController::showLoginDialog(bool autoLogon)
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self()), autoLogon] {
            if (auto self = weak.lock()) self->showLoginDialog(autoLogon);
        });
        return;
    }
    if (isLoginDialogPresented()) return;
    releaseTabScreens();
    emptyRoot_->msgLabel()->setText("");
    installTabs({ emptyRoot_ });
    if (auto app = appDelegate_.lock())
        if (auto player = app->getSharedContentPlayer()) player->detachFromPlayableContent();
    // Whatever is still presented here is not the login screen, which the check above has ruled
    // out; it goes first to make room.
    if (presentedViewController()) dismissViewController(false);
    loginViewController_->setAutoLogon(autoLogon);
    loginViewController_->setModalTransitionStyle(ui::ModalTransitionStyle::FlipHorizontal);
    loginViewController_->setDialogState(LoginViewController::kCredentialsStep);
    presentViewController(loginViewController_, false);
}

void RootViewController::hideLoginDialog()
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self())] {
            if (auto self = weak.lock()) self->hideLoginDialog();
        });
        return;
    }
    if (isLoginDialogPresented()) dismissViewController(false);
}

void RootViewController::loginFailed(const platform::Error&)
{
    // Passing false keeps a failed automatic login from being repeated by itself.
    showLoginDialog(false);
}

void RootViewController::loginDialogRequestClose()
{
    hideLoginDialog();
}

std::shared_ptr<RSManager> RootViewController::getRemoteScheduleManager()
{
    // The application's own manager: its feature getter still follows the account logged in before.
    auto app = appDelegate_.lock();
    return app ? app->rsManager() : nullptr;
}

// --- Login completion.

void RootViewController::loginCompleted(std::shared_ptr<LoginEntryInfo> info)
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self()), info] {
            if (auto self = weak.lock()) self->loginCompleted(info);
        });
        return;
    }
    auto app = appDelegate_.lock();
    if (!app) return;
    // Has to come before the feature getters below are read, since they decide the multiscreen
    // service and the tabs.
    app->updateFeatureSet(info);
    if (info) {
        if (app->featureMSEIsOn()) app->startMSEServiceWithLoginEntryInfo(info);
        auto liveTV = info->accessInfoObjectFor(kLoginRootLiveTV);
        auto liveTVSearch = info->accessInfoObjectFor(kLoginRootLiveTVSearch);
        auto vodSearch = info->accessInfoObjectFor(kLoginRootOnDemandSearch);
        auto vod = info->accessInfoObjectFor(kLoginRootOnDemand);
        auto recommendations = info->accessInfoObjectFor(kLoginRootRecommendations);
        auto rsManager = app->rsManager();
        RootTabList::Grants grants;
        grants.liveTVRoot = bool(liveTV);
        grants.liveTVSearchRoot = bool(liveTVSearch);
        grants.onDemandSearchRoot = bool(vodSearch);
        grants.featureEPG = app->featureEPGIsOn();
        grants.featureVOD = app->featureVODIsOn();
        grants.featureRS = app->featureRSIsOn();
        grants.remoteSchedulerRunning = rsManager && rsManager->isRunning();

        // Clears all four members, so one whose tab this account does not get ends up null instead
        // of pointing to the previous login's screen.
        releaseTabScreens();
        auto contentManager = app->getQVContentManager();
        auto& screens = *options_.tabScreens;
        std::vector<std::shared_ptr<ui::ViewController>> tabs;
        for (RootTab tab : RootTabList::tabsFor(grants)) {
            switch (tab) {
            case RootTab::LiveTV:
                // The live-TV root serves as the channel lineup too, here and for Search.
                liveTvViewController_ = screens.liveTVViewController(contentManager, liveTV, liveTVSearch, liveTV);
                tabs.push_back(liveTvViewController_);
                break;
            case RootTab::OnDemand:
                // vod can be null, because this tab depends on the feature alone.
                vodViewController_ = screens.videoOnDemandWithSubCategoryViewController(
                    contentManager, vod, vodSearch, recommendations);
                tabs.push_back(vodViewController_);
                break;
            case RootTab::Recordings:
                remoteSchedulerViewController_ = screens.remoteSchedulerViewController();
                tabs.push_back(remoteSchedulerViewController_);
                break;
            case RootTab::Search:
                // One search root is enough for this tab, so either vodSearch or liveTVSearch can
                // be null, and so can liveTV.
                federatedSearchViewController_
                    = screens.federatedSearchViewController(contentManager, vodSearch, liveTVSearch, liveTV);
                tabs.push_back(federatedSearchViewController_);
                break;
            }
        }
        if (tabs.empty()) {
            emptyRoot_->msgLabel()->setText(localized("FEATURE_NO_FEATURES_FOR_THIS_ACCOUNT"));
            tabs.push_back(emptyRoot_);
        }
        installTabs(std::move(tabs));
    } else {
        app->stopMSEService();
        liveTvViewController_.reset();
        vodViewController_.reset();
        remoteSchedulerViewController_.reset();
    }
    app->setLoginInfo(info);
    initReachability();
    // Comes last, so that the dialog covers the root while its tabs are exchanged.
    hideLoginDialog();
}

// --- Reachability of the back office.

void RootViewController::stopReachability()
{
    reachabilityObserver_.reset();
    if (wsReachability_) wsReachability_->stopNotifier();
    wsReachability_.reset();
}

bool RootViewController::initReachability()
{
    const std::string host = UserSettingsManager::sharedManager()->getServerHost();
    if (host.empty()) return false;
    stopReachability();
    wsReachability_ = options_.reachability(host);
    if (!wsReachability_) return false;
    // Gives the baseline for later changes. With isWSReachable_ left at false on a reachable host,
    // the first notification would look like the return of the back office, and performLogon would
    // tear down the tabs just built.
    const bool reachable = isReachable(*wsReachability_);
    // Only this monitor's changes: other monitors of the application watch other things.
    std::weak_ptr<RootViewController> weak = self();
    reachabilityObserver_
        = platform::NotificationCenter::defaultCenter().addObserver(platform::kReachabilityChangedNotification,
            wsReachability_.get(), [weak](const platform::Notification& notification) {
                if (auto self = weak.lock()) self->reachabilityToWSChanged(notification);
            });
    isWSReachable_ = reachable;
    wsReachability_->startNotifier();
    return true;
}

void RootViewController::reachabilityToWSChanged(const platform::Notification& notification)
{
    if (!platform::isMainThread()) {
        // Only the sender's address travels. It is compared later and not dereferenced, so the
        // monitor need not outlive the hop.
        const void* sender = notification.sender;
        platform::onMainThread([weak = std::weak_ptr(self()), sender] {
            if (auto self = weak.lock()) self->reachabilityToWSChanged(platform::Notification { {}, sender, {} });
        });
        return;
    }
    if (!wsReachability_ || notification.sender != wsReachability_.get()) return;
    auto app = appDelegate_.lock();
    if (!app) return;
    // Acts on transitions only. Starting from true, the statuses lost, lost, reachable log out at
    // the first, return at the check below for the second, and call performLogon once at the
    // third.
    if (!isReachable(*wsReachability_)) {
        if (!isWSReachable_) return;
        platform::log("The back office cannot be reached: logged out");
        app->stopMSEService();
        isWSReachable_ = false;
        app->setLoginInfo(nullptr);
        app->updateFeatureSet(nullptr);
        // The monitor keeps running after this logout, which is how the return of the host is
        // noticed.
        showLoginDialog(false);
        return;
    }
    if (isWSReachable_) return;
    isWSReachable_ = true;
    performLogon();
    // performLogon returns early when the dialog is already up, as it is after a lost connection,
    // so the login screen is called separately.
    loginViewController_->checkWSReachability();
}

// --- Tab analytics.

void RootViewController::logSwitchedVCEvent(ui::ViewController& controller)
{
    // Relies on being called before the selection changes: an equal controller then means the
    // shown tab was chosen again, which is no switch.
    if (&controller == selectedViewController().get()) return;
    auto app = appDelegate_.lock();
    if (!app) return;
    auto log = [&](int64_t type) { app->logEvent({ { QVAEventTypeId, Value(type) } }); };
    // A released member is null and never matches. Live TV logs types 1 and 4, On Demand 2 and 3,
    // and the other tabs nothing.
    if (&controller == liveTvViewController_.get()) {
        log(1);
        log(4);
    } else if (&controller == vodViewController_.get()) {
        log(2);
        log(3);
    }
}
