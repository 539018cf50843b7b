#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "client/analytics/QVAnalyticsManager.h"
#include "platform/Value.h"

namespace platform {
class Timer;
}

// Event keys; each text is its own name.
inline constexpr const char* QVAEventTypeId = "QVAEventTypeId";
inline constexpr const char* QVAEventTime = "QVAEventTime";
inline constexpr const char* QVAApplicationId = "QVAApplicationId";
inline constexpr const char* QVAObjectTypeId = "QVAObjectTypeId";
inline constexpr const char* QVAObjectId = "QVAObjectId";
inline constexpr const char* QVAProtocolId = "QVAProtocolId";
inline constexpr const char* QVASystemStatusId = "QVASystemStatusId";
inline constexpr const char* QVAPlayerStatusId = "QVAPlayerStatusId";
inline constexpr const char* QVATrickplayId = "QVATrickplayId";
inline constexpr const char* QVALogEventId = "QVALogEventId";
inline constexpr const char* QVALogValue = "QVALogValue";
inline constexpr const char* QVADuration = "QVADuration";
inline constexpr const char* QVASystemTypeId = "QVASystemTypeId";

// Collects usage events as compact records with numeric wire keys (only the keys of the event's
// type are kept) and hands them in batches to the analytics service: when the batch reaches the
// service's size, and otherwise every configured number of minutes (at least one). Until a service
// is attached records only accumulate.
//
// Any thread may log. The flush timer always lives on the main run loop and exactly one is
// pending while a service is attached. Each batch is sent from a one-shot background thread with a
// copy of the records and a snapshot of the service's settings, so logging never waits.
class QVAnalyticsEventLogger : public std::enable_shared_from_this<QVAnalyticsEventLogger> {
public:
    static std::shared_ptr<QVAnalyticsEventLogger> sharedInstance();
    // A logger of its own (tests).
    static std::shared_ptr<QVAnalyticsEventLogger> analyticsEventLogger();

    void logEvent(const platform::Value::Dictionary& event);
    // Attaches the service (nothing detaches it); attaching flushes at once.
    void setUpEventLoggerWithEventManager(const std::shared_ptr<QVAnalyticsManager>& manager);
    // Sends the waiting records (when a service is attached) and restarts the periodic flush.
    void flushEvents();
    // Builds the batch document and posts it; runs on the sender's background thread.
    void constructAndSendJSONData(const platform::Value::Array& records, const QVAnalyticsManager::Settings& settings);
    static platform::Value batchDocument(
        const platform::Value::Array& records, const QVAnalyticsManager::Settings& settings);

    size_t currentEventsNumber() const;
    platform::Value::Array events() const;
    bool configured() const;
    std::shared_ptr<QVAnalyticsManager> eventManager() const;
    std::shared_ptr<platform::Timer> flushEventsTimer() const;
    // Batches whose sender thread has not finished yet (tests wait for 0 before they end).
    int runningSends() const { return runningSends_.load(); }

    // The shortest flush interval, in seconds.
    static constexpr double kMinimumFlushInterval = 60;

private:
    QVAnalyticsEventLogger() = default;
    void scheduleFlushTimer(int64_t minutes);  // with lock_ held

    mutable std::mutex lock_;
    platform::Value::Array events_;  // guarded by lock_
    bool configured_ = false;  // guarded by lock_
    std::weak_ptr<QVAnalyticsManager> eventManager_;  // guarded by lock_
    std::shared_ptr<platform::Timer> flushEventsTimer_;  // guarded by lock_
    std::atomic<int> runningSends_ { 0 };
};
