#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/parental/ParentalControlDelegate.h"
#include "browsing/parental/ParentalStatus.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"

class BrowserViewModel;
class QVContentEntryLogin;
class QVContentManager;
class TVChannelContainerBrowser;

// Posted (on the main thread) whenever the device's parental lock changes.
inline constexpr const char* kParentalStatusForDeviceChangedNotification = "parentalStatusForDeviceChangedNotification";

// Decides whether a playable item may be shown, and while something plays re-checks it: on every
// tick of the monitor timer, whenever the device lock changes and, for a live channel, whenever a
// page of the channel's guide arrives (the programme on air may have changed).
//
// Threads: decisions may be asked from any thread; checks run on the main thread (the timer is
// scheduled on the caller's run loop, which is the main one; guide reports from workers are
// forwarded to the main run loop). The manager decides under its recursive lock and calls its
// delegate only after releasing it; the delegate's answers it needs are read before the lock is
// taken. The lock order is manager, then the channel browser.
class ParentalControlManager : public QVContentContainerBrowserDelegate,
                               public std::enable_shared_from_this<ParentalControlManager> {
public:
    static std::shared_ptr<ParentalControlManager> parentalControlManager(std::shared_ptr<QVContentManager> manager,
        std::shared_ptr<QVContentEntryLogin> login, std::weak_ptr<ParentalControlDelegate> delegate);
    ~ParentalControlManager() override;

    // The rule itself, over its inputs. Without playable content: not restricted until the distant
    // future. A playable item without any identifier is restricted (nothing can vouch for it). With
    // parental information: restricted when it is marked restricted and the device is locked. A
    // channel without it: restricted when unrated content is blocked and the device is locked.
    // Anything else without it: restricted.
    static ParentalStatus calculateParentalStatus(const std::shared_ptr<BrowserViewModel>& playableContent,
        const std::shared_ptr<BrowserViewModel>& parentalInfo, bool mustApplyParentalRestrictions, bool blockUnrated,
        platform::Date now);

    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login, bool blockUnrated);
    bool isContentRestricted(const std::shared_ptr<BrowserViewModel>& playableContent,
        const std::shared_ptr<BrowserViewModel>& parentalInfo);
    bool isContentRestricted(const std::shared_ptr<BrowserViewModel>& parentalInfo);
    ParentalStatus parentalStatusForPlayableContent(const std::shared_ptr<BrowserViewModel>& playableContent,
        const std::shared_ptr<BrowserViewModel>& parentalInfo);
    // Starts monitoring (interval in seconds; 0 only replaces the monitored contents). Call it on
    // the thread whose run loop is to run the checks (the main thread).
    void startMonitorForPlayableContent(std::shared_ptr<BrowserViewModel> playableContent,
        std::shared_ptr<BrowserViewModel> parentalInfo, double monitorInterval);
    void uninitializeParentalControl();
    void stopParentalMonitor();
    std::shared_ptr<BrowserViewModel> getCurrentMonitoredPlayableContent();
    std::shared_ptr<BrowserViewModel> getCurrentMonitoredParentalContent();

    // One check of what plays now; on the main thread.
    void monitorPlaybackContent();
    void deviceParentalStatusChanged() { monitorPlaybackContent(); }

    // Fields.
    std::weak_ptr<ParentalControlDelegate> delegate() const;
    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }
    std::shared_ptr<QVContentEntryLogin> loginEntry() const;
    bool blockUnrated() const;
    std::optional<platform::Date> epgStartDate() const;
    bool monitoringTVChannel() const;
    double monitorTimeInterval() const;
    std::shared_ptr<TVChannelContainerBrowser> tvChannelBrowser() const { return tvChannelBrowser_; }

    // Reports of the manager's own channel browser.
    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;

private:
    struct Report {
        std::shared_ptr<BrowserViewModel> playable;
        std::shared_ptr<BrowserViewModel> parental;
        ParentalStatus status;
    };
    struct CheckInputs {
        bool mustApply = false;
        platform::Date checkDate;
    };

    ParentalControlManager(std::shared_ptr<QVContentManager> manager, std::shared_ptr<QVContentEntryLogin> login,
        std::weak_ptr<ParentalControlDelegate> delegate);
    void start();
    std::optional<Report> checkContentLocked(const CheckInputs& inputs);  // under lock_
    std::optional<Report> checkTVChannelContentLocked(const CheckInputs& inputs, bool& requestMore);  // under lock_
    void stopTimerLocked();  // under lock_
    void informDelegateForValidateFailed(const platform::Error& error);
    void forwardToMainThread(std::function<void(ParentalControlManager&)> work);

    const std::shared_ptr<QVContentManager> manager_;
    const std::shared_ptr<TVChannelContainerBrowser> tvChannelBrowser_;
    mutable std::recursive_mutex lock_;
    std::weak_ptr<ParentalControlDelegate> delegate_;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    std::atomic<bool> blockUnrated_ { false };  // read without the lock by the decisions
    std::optional<platform::Date> epgStartDate_;  // guarded by lock_
    std::shared_ptr<BrowserViewModel> currentPlayableContent_;  // guarded by lock_
    std::shared_ptr<BrowserViewModel> currentParentalContent_;  // guarded by lock_
    bool monitoringTVChannel_ = false;  // guarded by lock_
    std::shared_ptr<platform::Timer> parentalControlTimer_;  // guarded by lock_
    double monitorTimeInterval_ = 0;  // guarded by lock_
    platform::ObserverToken deviceStatusObserver_;
};
