#include "client/analytics/QVAnalyticsManager.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/net/QVURLConnection.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Md5.h"
#include "platform/URL.h"

namespace {

std::mutex gSharedLock;
std::mutex gDomainLock;
// Guarded by gDomainLock.
std::string& domainPrefix()
{
    static auto* value = new std::string("com.quorvel");  // never destroyed: detached threads may read it at exit
    return *value;
}

bool isUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        if (extra > text.size() - i - 1) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

int64_t integerOf(const std::optional<std::string>& text)
{
    if (!text) return 0;
    int64_t value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
    return value;
}

// The ingest server of the settings: a host name or an IP address, and a port of digits in 1..65535
// when one is given; nothing otherwise.
std::optional<std::pair<std::string, uint16_t>> ingestServer(const QVAnalyticsManager::Settings& settings)
{
    if (!settings.serverIp || !platform::URL::isHost(*settings.serverIp)) return std::nullopt;
    uint16_t port = 0;
    if (settings.serverPort && !settings.serverPort->empty()) {
        auto parsed = platform::URL::port(*settings.serverPort);
        if (!parsed) return std::nullopt;
        port = *parsed;
    }
    return std::make_pair(*settings.serverIp, port);
}

platform::Error analyticsError(int64_t code)
{
    return platform::Error(QVAnalyticsManager::errorDomain(), code);
}

}  // namespace

std::shared_ptr<QVAnalyticsManager> QVAnalyticsManager::sharedInstance()
{
    std::lock_guard guard(gSharedLock);
    static std::shared_ptr<QVAnalyticsManager> shared = analyticsManager();
    return shared;
}

std::shared_ptr<QVAnalyticsManager> QVAnalyticsManager::analyticsManager()
{
    return std::shared_ptr<QVAnalyticsManager>(new QVAnalyticsManager());
}

std::string QVAnalyticsManager::errorDomain()
{
    std::lock_guard guard(gDomainLock);
    return domainPrefix() + ".analyticsErrorDomain";
}

void QVAnalyticsManager::setErrorDomainPrefix(std::string prefix)
{
    std::lock_guard guard(gDomainLock);
    domainPrefix() = std::move(prefix);
}

void QVAnalyticsManager::clearValues()
{
    std::lock_guard guard(lock_);
    settings_.serverIp.reset();
    settings_.serverPort.reset();
    settings_.lbMaxEvents.reset();
    settings_.lbFrequency.reset();
    settings_.authenticationKey.reset();
}

bool QVAnalyticsManager::fail(std::optional<platform::Error>* error, std::optional<platform::Error> reason)
{
    if (error) *error = std::move(reason);
    clearValues();
    std::shared_ptr<QVAnalyticsEventLogger> logger;
    {
        std::lock_guard guard(lock_);
        logger = hasEventLogger_ ? eventLogger_.lock() : QVAnalyticsEventLogger::sharedInstance();
    }
    if (logger) logger->setUpEventLoggerWithEventManager(nullptr);
    return false;
}

bool QVAnalyticsManager::initiateAnalyticsWSWithBackofficeUrl(const std::string& backofficeUrl,
    const std::string& customerId, const std::string& accountId, const std::string& deviceId,
    std::optional<platform::Error>* error)
{
    auto connection = QVURLConnection::qvURLConnection();
    connection->setConnectionTimeOut(0);
    clearValues();
    {
        std::lock_guard guard(lock_);
        qvURLConnection_ = connection;
    }
    if (backofficeUrl.empty()) return fail(error, analyticsError(kErrorNoConnection));

    platform::URLRequest request;
    request.url = backofficeUrl + kGlobalInfoQuery;
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> transport;
    auto body = connection->sendSynchronousRequest(request, &response, &transport);
    if (!body) return fail(error, transport);
    if (body->empty() || !isUtf8(*body)) return fail(error, analyticsError(kErrorNotText));

    std::optional<platform::Error> parseError;
    if (!parseGlobalInfoResponse(*body, &parseError)) return fail(error, parseError);

    std::shared_ptr<QVAnalyticsEventLogger> logger;
    {
        std::lock_guard guard(lock_);
        if (!settings_.serverIp || !settings_.lbMaxEvents || !settings_.lbFrequency || !settings_.authenticationKey) {
            parseError = analyticsError(kErrorMissingValue);
        } else if (!ingestServer(settings_)) {
            // The reply could otherwise aim the batches, with their token and checksum, anywhere.
            platform::log("Analytics left unconfigured: the ingest address or port of the reply is not valid");
            parseError = analyticsError(kErrorMissingValue);
        } else {
            settings_.customerId = customerId;
            settings_.accountId = accountId;
            settings_.deviceId = deviceId;
            logger = hasEventLogger_ ? eventLogger_.lock() : QVAnalyticsEventLogger::sharedInstance();
        }
    }
    if (parseError) return fail(error, parseError);
    if (error) error->reset();
    if (logger) logger->setUpEventLoggerWithEventManager(shared_from_this());
    return true;
}

bool QVAnalyticsManager::parseGlobalInfoResponse(const std::string& text, std::optional<platform::Error>* error)
{
    if (text.empty() || text.find('|') == std::string::npos) {
        if (error) *error = analyticsError(text.empty() ? kErrorNotText : kErrorTooFewFields);
        return false;
    }
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // The last field of the text is read too (a reply need not close it with "|"), without the
    // line end that ends the reply.
    auto& last = fields.back();
    while (!last.empty() && (last.back() == '\n' || last.back() == '\r'))
        last.pop_back();

    static constexpr size_t kFieldCount = 22;
    std::optional<std::string>* named[kFieldCount + 1] = {};
    std::lock_guard guard(lock_);
    named[18] = &settings_.serverIp;
    named[19] = &settings_.serverPort;
    named[20] = &settings_.lbMaxEvents;
    named[21] = &settings_.lbFrequency;
    named[22] = &settings_.authenticationKey;
    for (size_t number = 18; number <= kFieldCount && number <= fields.size(); ++number) {
        std::string value = fields[number - 1];
        size_t skip = 0;
        while (skip < value.size()
            && (value[skip] == ' ' || value[skip] == '\t' || value[skip] == '\n' || value[skip] == '\r'))
            ++skip;
        value.erase(0, skip);
        if (!value.empty()) *named[number] = std::move(value);
    }
    if (fields.size() < kFieldCount) {
        if (error) *error = analyticsError(kErrorTooFewFields);
        return false;
    }
    if (error) error->reset();
    return true;
}

std::string QVAnalyticsManager::generateURL(const Settings& settings)
{
    auto server = ingestServer(settings);
    if (!server) return {};
    return platform::URL::make("http", server->first, server->second, kIngestPath).value_or("");
}

std::string QVAnalyticsManager::generateURL() const
{
    return generateURL(settings());
}

bool QVAnalyticsManager::sendEventsData(const std::string& json)
{
    return sendEventsData(json, settings());
}

bool QVAnalyticsManager::sendEventsData(const std::string& json, const Settings& settings)
{
    const std::string url = generateURL(settings);
    if (url.empty()) {
        platform::log("Analytics batch dropped: no ingest server is configured");
        return true;
    }
    const std::string token = std::to_string(static_cast<unsigned long>(
        platform::Clock::currentShared()->now()));  // kept alive: a test may swap clocks meanwhile
    const std::string chk = platform::Md5::hexDigest(settings.authenticationKey.value_or("") + token);

    platform::URLRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = { { "Content-Type", "application/json" }, { "token", token }, { "chk", chk } };
    request.body = json;
    auto connection = QVURLConnection::qvURLConnection();
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> error;
    auto body = connection->sendSynchronousRequest(request, &response, &error);
    const int status = response ? response->status : 0;
    if (body && !error) platform::log("Successful response - %d", status);
    if (body)
        platform::log("Successful request - %d", status);
    else
        platform::log("Unsuccessful request - %d", status);
    return true;
}

QVAnalyticsManager::Settings QVAnalyticsManager::settings() const
{
    std::lock_guard guard(lock_);
    return settings_;
}

int64_t QVAnalyticsManager::maxEvents() const
{
    std::lock_guard guard(lock_);
    return integerOf(settings_.lbMaxEvents);
}

int64_t QVAnalyticsManager::frequencyMinutes() const
{
    std::lock_guard guard(lock_);
    return integerOf(settings_.lbFrequency);
}

std::optional<std::string> QVAnalyticsManager::serverIp() const
{
    std::lock_guard guard(lock_);
    return settings_.serverIp;
}

std::optional<std::string> QVAnalyticsManager::serverPort() const
{
    std::lock_guard guard(lock_);
    return settings_.serverPort;
}

std::optional<std::string> QVAnalyticsManager::lbMaxEvents() const
{
    std::lock_guard guard(lock_);
    return settings_.lbMaxEvents;
}

std::optional<std::string> QVAnalyticsManager::lbFrequency() const
{
    std::lock_guard guard(lock_);
    return settings_.lbFrequency;
}

bool QVAnalyticsManager::hasAuthenticationKey() const
{
    std::lock_guard guard(lock_);
    return settings_.authenticationKey.has_value();
}

std::string QVAnalyticsManager::customerId() const
{
    std::lock_guard guard(lock_);
    return settings_.customerId;
}

std::string QVAnalyticsManager::accountId() const
{
    std::lock_guard guard(lock_);
    return settings_.accountId;
}

std::string QVAnalyticsManager::deviceId() const
{
    std::lock_guard guard(lock_);
    return settings_.deviceId;
}

std::shared_ptr<QVURLConnection> QVAnalyticsManager::qvURLConnection() const
{
    std::lock_guard guard(lock_);
    return qvURLConnection_;
}

void QVAnalyticsManager::setEventLogger(std::weak_ptr<QVAnalyticsEventLogger> logger)
{
    std::lock_guard guard(lock_);
    eventLogger_ = std::move(logger);
    hasEventLogger_ = true;
}
