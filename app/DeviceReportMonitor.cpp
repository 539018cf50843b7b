/*
 * Samples playback on a repeating main-loop timer and turns the samples into device report data.
 * Control passes from the timer through monitorPlaybackStatus() into runOnce(), which may return
 * early, and then back to scheduleNext(). The shared report object gathers time and count, while
 * the monitor remembers when it last sent.
 */
#include "app/DeviceReportMonitor.h"

#include <string>

#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/reports/DeviceReportManager.h"
#include "client/requests/QVContentManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"

std::shared_ptr<DeviceReportMonitor> DeviceReportMonitor::deviceReportMonitor(Sources sources)
{
    auto monitor = std::shared_ptr<DeviceReportMonitor>(new DeviceReportMonitor(std::move(sources)));
    // Registered here and not in the constructor, because the weak pointer needs an owning
    // shared_ptr to exist first. A strong capture would let the observer keep its own monitor
    // alive.
    monitor->playbackStarted_
        = platform::NotificationCenter::defaultCenter().addObserver(std::string(kStartPlaybackNotification), nullptr,
            [weak = std::weak_ptr<DeviceReportMonitor>(monitor)](const platform::Notification&) {
                if (auto self = weak.lock(); self && self->sources_.deviceReport)
                    self->sources_.deviceReport->incrementPlaybackCounter(1);
            });
    return monitor;
}

DeviceReportMonitor::DeviceReportMonitor(Sources sources)
    : sources_(std::move(sources))
{
}

DeviceReportMonitor::~DeviceReportMonitor()
{
    if (pending_) platform::RunLoop::main().cancel(*pending_);
}

void DeviceReportMonitor::start()
{
    // pending_ is replaced by each run and never cleared, so it also marks the monitor as started.
    if (!pending_) scheduleNext();
}

void DeviceReportMonitor::scheduleNext()
{
    pending_ = platform::RunLoop::main().perform(
        [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->monitorPlaybackStatus();
        },
        kInterval);
}

void DeviceReportMonitor::monitorPlaybackStatus()
{
    runOnce();
    scheduleNext();
}

void DeviceReportMonitor::runOnce()
{
    auto info = sources_.currentLogin ? sources_.currentLogin() : nullptr;
    auto& report = sources_.deviceReport;
    if (!info || !report) return;
    auto login = info->loginEntry();
    DeviceReportData data = report->getReportData(false);
    // A missing ID in the login compares as "", so it matches a report whose ID is empty too.
    if (!login || data.deviceId != login->deviceID().value_or("")
        || data.customerId != login->customerID().value_or("")) {
        platform::log("DEVICE MONITOR - reporting deviceID or customerID is out of sync for current session");
        return;
    }
    // Credits the full 5 s from the state at this moment; the number has to follow kInterval.
    if (sources_.isPlaying && sources_.isPlaying()) report->incrementPlaybackTime(5);
    if (!report->getReportData(false).dataUpdated) return;

    const double now = platform::Clock::current().now();
    const double interval = info->deviceReportTimeInterval();
    // An interval of 0 turns sending off. With 300 and a last report at 1000, a run at 1295 sends
    // nothing and one at 1300 does.
    if (interval != 0 && (!lastReportTime_ || now - *lastReportTime_ >= interval)) {
        lastReportTime_ = now;  // taken before sending: a failed report waits for the next interval
        DeviceReportData sent = report->getReportData(true);
        if (sources_.contentManager)
            sources_.contentManager->requestReportPlaybackTime(sent.playbackTime, sent.playbackCounter, login);
    }
    if (!lastReportTime_ || now - *lastReportTime_ >= kStoreInterval) report->storeReportDataOnSafeLocation();
}
