#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"

class DeviceReportManager;
class LoginEntryInfo;
class QVContentManager;

// The playback monitor: every 5 s on the main run loop, while logged in, it adds the time the
// tablet spends playing to the device report, sends the playback report at the interval the login
// prescribes and keeps the report data on the device. It also raises the playback counter for
// every "kStartPlaybackNotification" (the playback hub posts one for each start).
//
// Main thread only. The pending run and the observer are held by tokens and a weak reference, so a
// monitor that goes away is never called.
class DeviceReportMonitor : public std::enable_shared_from_this<DeviceReportMonitor> {
public:
    static constexpr double kInterval = 5.0;
    // The monitor stores the data itself at most this often (the lifecycle stores it too).
    static constexpr double kStoreInterval = 600.0;

    struct Sources {
        std::shared_ptr<DeviceReportManager> deviceReport;
        std::shared_ptr<QVContentManager> contentManager;
        std::function<std::shared_ptr<LoginEntryInfo>()> currentLogin;
        // Whether the player is attached to a content item (false while playback is off).
        std::function<bool()> isPlaying;
    };

    static std::shared_ptr<DeviceReportMonitor> deviceReportMonitor(Sources sources);
    ~DeviceReportMonitor();

    // Schedules the first run 5 s from now (once; later calls do nothing).
    void start();
    // One run; schedules the next one 5 s later in every case.
    void monitorPlaybackStatus();

    // The time of the last report sent in this process (never reset, not at logout either).
    std::optional<double> lastReportTime() const { return lastReportTime_; }

private:
    explicit DeviceReportMonitor(Sources sources);
    void runOnce();
    void scheduleNext();

    const Sources sources_;
    std::optional<double> lastReportTime_;
    std::optional<platform::RunLoop::PerformId> pending_;
    platform::ObserverToken playbackStarted_;
};
