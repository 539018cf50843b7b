#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Error.h"

class QVAnalyticsEventLogger;
class QVURLConnection;

// The link to the operator's analytics ingest service. After each login the application
// configures it from the back office's "GetGlobalInfo" reply; it then attaches itself to the event
// logger, which hands it batches. Each batch is posted as JSON with a "token" (the time) and a
// "chk" header (MD5 of the authentication key followed by the token) over a connection of its own,
// with a snapshot of the settings taken under the lock. The authentication key is held in memory
// only and never logged. Thread-safe.
class QVAnalyticsManager : public std::enable_shared_from_this<QVAnalyticsManager> {
public:
    enum ErrorCode : int64_t {
        kErrorTooFewFields = 1,
        kErrorNoConnection = 2,
        kErrorNotText = 3,
        kErrorMissingValue = 4,
    };

    // What one batch is sent with.
    struct Settings {
        std::optional<std::string> serverIp;
        std::optional<std::string> serverPort;
        std::optional<std::string> lbMaxEvents;
        std::optional<std::string> lbFrequency;
        std::optional<std::string> authenticationKey;
        std::string customerId;
        std::string accountId;
        std::string deviceId;
    };

    static constexpr const char* kIngestPath = "/AnalyticsWS/eventApp/rest/processEvent/ingest";
    static constexpr const char* kGlobalInfoQuery = "/dataservices/servlet/clientQuery?action=GetGlobalInfo";

    // The one service of the process, never destroyed.
    static std::shared_ptr<QVAnalyticsManager> sharedInstance();
    // A service of its own (tests).
    static std::shared_ptr<QVAnalyticsManager> analyticsManager();

    // The error domain: the configured leading labels (default "com.quorvel") followed by
    // ".analyticsErrorDomain".
    static std::string errorDomain();
    static void setErrorDomainPrefix(std::string prefix);

    // Fetches the settings from `backofficeUrl` (scheme, host, port) on the calling thread and
    // attaches the service to the event logger; on failure clears them and detaches it. An ingest
    // address that is no host name or IP address, or a port that is not 1..65535 in digits, counts
    // as missing (kErrorMissingValue). Missing identifiers are passed (and written into batches) as "".
    bool initiateAnalyticsWSWithBackofficeUrl(const std::string& backofficeUrl, const std::string& customerId,
        const std::string& accountId, const std::string& deviceId, std::optional<platform::Error>* error);

    // Reads fields 18 to 22 of the "|"-separated reply; true when all fields up to 22 are there
    // (the last one followed by "|" or not).
    bool parseGlobalInfoResponse(const std::string& text, std::optional<platform::Error>* error);

    // The ingest URL, built from a checked host (a host name or an IP address) and port (1..65535);
    // empty when the settings hold none that passes.
    std::string generateURL() const;
    static std::string generateURL(const Settings& settings);

    // Posts one batch with the current settings; always true.
    bool sendEventsData(const std::string& json);
    // Posts one batch with these settings over a new connection; a batch without a configured
    // server is dropped. Always true.
    static bool sendEventsData(const std::string& json, const Settings& settings);

    Settings settings() const;
    // The batch size and the flush interval in minutes, 0 when not configured or not a number.
    int64_t maxEvents() const;
    int64_t frequencyMinutes() const;

    std::optional<std::string> serverIp() const;
    std::optional<std::string> serverPort() const;
    std::optional<std::string> lbMaxEvents() const;
    std::optional<std::string> lbFrequency() const;
    bool hasAuthenticationKey() const;
    std::string customerId() const;
    std::string accountId() const;
    std::string deviceId() const;
    std::shared_ptr<QVURLConnection> qvURLConnection() const;
    // The logger the service attaches to; nothing: the shared logger.
    void setEventLogger(std::weak_ptr<QVAnalyticsEventLogger> logger);

private:
    QVAnalyticsManager() = default;
    void clearValues();
    bool fail(std::optional<platform::Error>* error, std::optional<platform::Error> reason);

    mutable std::mutex lock_;
    Settings settings_;  // guarded by lock_
    std::shared_ptr<QVURLConnection> qvURLConnection_;  // guarded by lock_
    std::weak_ptr<QVAnalyticsEventLogger> eventLogger_;  // guarded by lock_
    bool hasEventLogger_ = false;  // guarded by lock_
};
