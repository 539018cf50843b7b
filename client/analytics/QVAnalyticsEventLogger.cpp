/*
 * Logged events become records with numeric keys, gathered in one list under lock_ and passed in
 * whole batches to detached sender threads. A full batch, a newly attached manager and the main
 * loop timer all lead to flushEvents, which empties the list and sets the next timer within one
 * locked step. A sender works only on its own copy of the records and settings, so it never needs
 * lock_. Without a manager, events are still collected but flushEvents returns at once.
 */
#include "client/analytics/QVAnalyticsEventLogger.h"

#include <map>
#include <vector>

#include "client/util/QVUtils.h"
#include "platform/URLConnection.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"

namespace {

const std::map<std::string, std::string>& wireKeys()
{
    static const std::map<std::string, std::string> keys = {
        { QVAEventTypeId, "10" },
        { QVAEventTime, "11" },
        { QVAApplicationId, "12" },
        { QVAObjectTypeId, "13" },
        { QVAObjectId, "14" },
        { QVAProtocolId, "15" },
        { QVASystemStatusId, "16" },
        { QVAPlayerStatusId, "17" },
        { QVATrickplayId, "18" },
        { QVALogEventId, "19" },
        { QVALogValue, "20" },
        { QVADuration, "21" },
    };
    return keys;
}

// Lists the optional keys kept for each event type. Every key named here also needs an entry in
// wireKeys(), because logEvent looks it up with at(), which throws for a missing one.
const std::map<int64_t, std::vector<const char*>>& keysPerType()
{
    static const std::map<int64_t, std::vector<const char*>> table = [] {
        std::map<int64_t, std::vector<const char*>> t;
        for (int64_t type : { 1, 2, 3, 4, 41, 101 })
            t[type] = {};
        for (int64_t type : { 31, 51, 52 })
            t[type] = { QVALogEventId, QVAObjectTypeId, QVAObjectId, QVAProtocolId, QVADuration };
        for (int64_t type : { 35, 53 })
            t[type] = { QVALogEventId, QVAObjectTypeId, QVAObjectId, QVAProtocolId, QVATrickplayId, QVADuration };
        t[36] = { QVALogEventId, QVAObjectTypeId, QVAObjectId, QVAProtocolId, QVAPlayerStatusId, QVADuration };
        t[104] = { QVALogEventId, QVALogValue, QVASystemStatusId };
        return t;
    }();
    return table;
}

std::mutex gSharedLock;

}  // namespace

std::shared_ptr<QVAnalyticsEventLogger> QVAnalyticsEventLogger::sharedInstance()
{
    std::lock_guard guard(gSharedLock);
    static std::shared_ptr<QVAnalyticsEventLogger> shared = analyticsEventLogger();
    return shared;
}

std::shared_ptr<QVAnalyticsEventLogger> QVAnalyticsEventLogger::analyticsEventLogger()
{
    // The constructor is private, so make_shared cannot be used. The logger must be owned by a
    // shared_ptr because flushEvents calls shared_from_this.
    return std::shared_ptr<QVAnalyticsEventLogger>(new QVAnalyticsEventLogger());
}

void QVAnalyticsEventLogger::logEvent(const platform::Value::Dictionary& event)
{
    // The time is read before the lock is taken, so with several threads logging, neighbouring
    // records may be slightly out of time order.
    const auto time = int64_t(platform::Clock::current().now());
    // An event without a type is still recorded, with a null value under "10" and no optional
    // keys.
    const platform::Value type = event.count(QVAEventTypeId) ? event.at(QVAEventTypeId) : platform::Value();
    platform::Value::Dictionary record;
    record["10"] = type;
    record["11"] = platform::Value(time);
    record["12"] = platform::Value("1");
    if (auto typeNumber = type.asInteger()) {
        if (auto keys = keysPerType().find(*typeNumber); keys != keysPerType().end()) {
            // Keys the event does not carry are left out of the record, not filled with null.
            for (const char* key : keys->second)
                if (auto value = event.find(key); value != event.end()) record[wireKeys().at(key)] = value->second;
        }
    }
    platform::log("---> Logging event type (%lld) at time %lu", static_cast<long long>(type.asInteger().value_or(0)),
        static_cast<unsigned long>(time));

    // The decision is made under the lock but acted on after it is released, because flushEvents
    // takes the same mutex, which is not recursive. If another thread flushes in between, this
    // flush may find an empty list and then sends nothing.
    bool cut = false;
    {
        std::lock_guard guard(lock_);
        events_.emplace_back(std::move(record));
        if (configured_) {
            if (auto manager = eventManager_.lock()) {
                const int64_t maximum = manager->maxEvents();
                // With a maximum of 3 the third record cuts the batch. Zero or less turns this
                // check off and leaves sending to the timer.
                cut = maximum > 0 && int64_t(events_.size()) >= maximum;
            }
        }
    }
    if (cut) flushEvents();
}

// A null manager detaches the logger: the timer is cancelled and flushes stop, but collected
// records stay and go out when a manager is attached again.
void QVAnalyticsEventLogger::setUpEventLoggerWithEventManager(const std::shared_ptr<QVAnalyticsManager>& manager)
{
    {
        std::lock_guard guard(lock_);
        eventManager_ = manager;
        configured_ = bool(manager);
        if (flushEventsTimer_) flushEventsTimer_->invalidate();
        flushEventsTimer_.reset();
    }
    if (manager) flushEvents();
}

void QVAnalyticsEventLogger::flushEvents()
{
    std::shared_ptr<QVAnalyticsManager> manager;
    {
        std::lock_guard guard(lock_);
        if (!configured_) return;  // collecting only until a service is attached
        manager = eventManager_.lock();
    }
    // If the manager has been destroyed, the records stay in the list and no new timer is set.
    if (!manager) return;
    // Outside the logger's lock: the service has a lock of its own.
    const auto settings = manager->settings();
    const int64_t minutes = manager->frequencyMinutes();

    platform::Value::Array batch;
    {
        std::lock_guard guard(lock_);
        // Swapping under the lock gives each record to exactly one batch, even when two threads
        // flush at the same time.
        batch.swap(events_);
        // Set before the check for an empty batch, so the periodic flush goes on through times
        // without events.
        scheduleFlushTimer(minutes);
    }
    if (batch.empty()) return;
    auto self = shared_from_this();
    // Counted before the thread starts, so runningSends() cannot read 0 while a batch is about to
    // be sent. The captured self keeps the logger alive until the thread is done.
    ++runningSends_;
    platform::Thread::detach("QVAnalyticsSender", [self, batch = std::move(batch), settings] {
        self->constructAndSendJSONData(batch, settings);
        platform::URLConnection::closeThreadConnections();  // done before the send counts as over
        --self->runningSends_;
    });
}

void QVAnalyticsEventLogger::scheduleFlushTimer(int64_t minutes)
{
    if (flushEventsTimer_) flushEventsTimer_->invalidate();
    double interval = double(minutes) * 60;
    // Zero or negative minutes are raised to the 60 second floor, while 2 minutes give 120
    // seconds.
    if (!(interval >= kMinimumFlushInterval)) interval = kMinimumFlushInterval;
    // A weak pointer keeps a pending timer from holding the logger alive. The timer fires once,
    // and the flush it triggers sets the next one.
    std::weak_ptr<QVAnalyticsEventLogger> weak = weak_from_this();
    flushEventsTimer_ = platform::RunLoop::main().scheduleTimer(interval, false, [weak](platform::Timer& timer) {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard guard(self->lock_);
            // A callback may already be waiting for the lock while another flush replaces its
            // timer. Comparing addresses stops it from flushing again too early. The lock is
            // released before flushEvents, which takes it itself.
            if (self->flushEventsTimer_.get() != &timer) return;  // replaced meanwhile
        }
        self->flushEvents();
    });
}

platform::Value QVAnalyticsEventLogger::batchDocument(
    const platform::Value::Array& records, const QVAnalyticsManager::Settings& settings)
{
    platform::Value::Dictionary header;
    header["1"] = platform::Value(1);
    header["2"] = platform::Value(QVUtils::isiPadDevice() ? 3 : 2);
    header["3"] = platform::Value(settings.deviceId);
    header["4"] = platform::Value(settings.customerId);
    header["5"] = platform::Value(settings.accountId);
    header["event"] = platform::Value(records);
    platform::Value::Dictionary document;
    document["eventHeader"] = platform::Value(std::move(header));
    return platform::Value(std::move(document));
}

void QVAnalyticsEventLogger::constructAndSendJSONData(
    const platform::Value::Array& records, const QVAnalyticsManager::Settings& settings)
{
    platform::log("Customer ID: %s", settings.customerId.c_str());
    auto json = platform::Json::serialize(batchDocument(records, settings));
    // A batch that cannot be serialized is logged and given up; its records have already left the
    // list.
    if (!json) {
        platform::log("Analytics batch dropped: %s", json.error().description().c_str());
        return;
    }
    platform::log("Http body: %s", json->c_str());
    QVAnalyticsManager::sendEventsData(*json, settings);
}

size_t QVAnalyticsEventLogger::currentEventsNumber() const
{
    std::lock_guard guard(lock_);
    return events_.size();
}

// Returns a copy, so the caller can go through it while other threads keep logging.
platform::Value::Array QVAnalyticsEventLogger::events() const
{
    std::lock_guard guard(lock_);
    return events_;
}

bool QVAnalyticsEventLogger::configured() const
{
    std::lock_guard guard(lock_);
    return configured_;
}

// May return null while configured() is still true, because the logger does not keep the manager
// alive.
std::shared_ptr<QVAnalyticsManager> QVAnalyticsEventLogger::eventManager() const
{
    std::lock_guard guard(lock_);
    return eventManager_.lock();
}

std::shared_ptr<platform::Timer> QVAnalyticsEventLogger::flushEventsTimer() const
{
    std::lock_guard guard(lock_);
    return flushEventsTimer_;
}
