#include "client/net/QVURLConnection.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/Files.h"
#include "platform/Log.h"

namespace {

constexpr const char* kExpectedServerSubject = "Orbline5.0";

std::string environment(const char* name, std::string fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::mutex gTrustLock;
// Guarded by gTrustLock; made on first use.
std::optional<platform::ServerTrust>& installedTrust()
{
    static auto* value
        = new std::optional<platform::ServerTrust>;  // never destroyed: detached threads may read it at exit
    return *value;
}

}  // namespace

std::shared_ptr<QVURLConnection> QVURLConnection::qvURLConnection()
{
    return std::shared_ptr<QVURLConnection>(new QVURLConnection());
}

platform::ServerTrust QVURLConnection::defaultServerTrust()
{
    platform::ServerTrust trust;
    trust.expectedSubject = environment("QV_SERVER_SUBJECT", kExpectedServerSubject);
    trust.anchorPath = environment("QV_SERVER_ANCHOR", (platform::Files::resourcesDirectory() / "svca.cer").string());
    return trust;
}

platform::ServerTrust QVURLConnection::serverTrust()
{
    std::lock_guard guard(gTrustLock);
    if (!installedTrust()) installedTrust() = defaultServerTrust();
    return *installedTrust();
}

void QVURLConnection::setServerTrust(platform::ServerTrust trust)
{
    std::lock_guard guard(gTrustLock);
    installedTrust() = std::move(trust);
}

std::optional<std::string> QVURLConnection::sendSynchronousRequest(const platform::URLRequest& request,
    std::optional<platform::URLResponse>* response, std::optional<platform::Error>* error)
{
    httpError_.reset();
    isCompleated_ = false;
    bConnectionTimedOut_ = false;
    timeOut_ = connectionTimeOut_ != 0 ? connectionTimeOut_ : request.timeout;

    platform::URLRequest sent = request;
    sent.timeout = timeOut_;
    auto reply = platform::URLConnection::send(sent, serverTrust());
    isCompleated_ = true;

    if (!reply) {
        httpError_ = reply.error();
        if (reply.error().domain == platform::kURLConnectionErrorDomain) {
            bConnectionTimedOut_ = true;
            httpError_ = platform::Error(platform::kURLConnectionErrorDomain, platform::kURLErrorTimedOut);
        }
        platform::log("URL connection error %s", httpError_->description().c_str());
        if (response) response->reset();
        if (error) *error = httpError_;
        return std::nullopt;
    }
    if (response) *response = std::move(reply->response);
    if (error) error->reset();
    return std::move(reply->body);
}
