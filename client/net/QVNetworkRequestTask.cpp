#include "client/net/QVNetworkRequestTask.h"

#include <set>

#include "platform/URL.h"

namespace {

// The text of a parameter value: strings as they stand, integers in decimal; nothing otherwise.
std::optional<std::string> parameterText(const platform::Value& value)
{
    if (auto s = value.string()) return *s;
    if (value.isInteger()) return std::to_string(*value.asInteger());
    return std::nullopt;
}

}  // namespace

QVNetworkRequestTask::QVNetworkRequestTask(
    Dictionary request, std::optional<Dictionary> userData, std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate)
    : delegate_(std::move(delegate))
    , request_(std::move(request))
    , userData_(std::move(userData))
{
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkRequestTask::qvNetworkRequestTask(
    Dictionary request, std::optional<Dictionary> userData, std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate)
{
    return std::shared_ptr<QVNetworkRequestTask>(
        new QVNetworkRequestTask(std::move(request), std::move(userData), std::move(delegate)));
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkRequestTask::qvNetworkRequestTaskToServer(const std::string& server,
    const std::optional<std::string>& port, const std::string& method, const std::optional<std::string>& session,
    std::optional<Dictionary> userData, std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate)
{
    Dictionary request;
    request[kQVRequestServerURL] = server;
    if (port) request[kQVRequestPort] = *port;
    request[kQVRequestMethod] = method;
    if (session) request[kQVRequestCookie] = *session;
    return qvNetworkRequestTask(std::move(request), std::move(userData), std::move(delegate));
}

std::weak_ptr<QVHttpRequestCompleatedDelegate> QVNetworkRequestTask::delegate() const
{
    std::lock_guard guard(lock_);
    return delegate_;
}

void QVNetworkRequestTask::setDelegate(std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate)
{
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
}

QVNetworkRequestTask::Dictionary QVNetworkRequestTask::request() const
{
    std::lock_guard guard(lock_);
    return request_;
}

void QVNetworkRequestTask::setRequest(Dictionary request)
{
    std::lock_guard guard(lock_);
    request_ = std::move(request);
}

void QVNetworkRequestTask::setRequestValue(const std::string& key, platform::Value value)
{
    std::lock_guard guard(lock_);
    request_[key] = std::move(value);
}

platform::Value QVNetworkRequestTask::requestValue(const std::string& key) const
{
    std::lock_guard guard(lock_);
    auto found = request_.find(key);
    return found == request_.end() ? platform::Value() : found->second;
}

std::optional<QVNetworkRequestTask::Dictionary> QVNetworkRequestTask::userData() const
{
    std::lock_guard guard(lock_);
    return userData_;
}

void QVNetworkRequestTask::setUserData(std::optional<Dictionary> userData)
{
    std::lock_guard guard(lock_);
    userData_ = std::move(userData);
}

void QVNetworkRequestTask::setUserDataValue(const std::string& key, platform::Value value)
{
    std::lock_guard guard(lock_);
    if (!userData_) userData_.emplace();
    (*userData_)[key] = std::move(value);
}

platform::Value QVNetworkRequestTask::userDataValue(const std::string& key) const
{
    std::lock_guard guard(lock_);
    if (!userData_) return {};
    auto found = userData_->find(key);
    return found == userData_->end() ? platform::Value() : found->second;
}

QVNetworkRequestTask::Body QVNetworkRequestTask::response() const
{
    std::lock_guard guard(lock_);
    return response_;
}

void QVNetworkRequestTask::setResponse(Body response)
{
    std::lock_guard guard(lock_);
    response_ = std::move(response);
}

void QVNetworkRequestTask::setResponse(platform::Data response)
{
    setResponse(std::make_shared<const platform::Data>(std::move(response)));
}

std::string QVNetworkRequestTask::responseString() const
{
    auto body = response();
    return body ? std::string(body->begin(), body->end()) : std::string();
}

int32_t QVNetworkRequestTask::statusCode() const
{
    std::lock_guard guard(lock_);
    return statusCode_;
}

void QVNetworkRequestTask::setStatusCode(int32_t statusCode)
{
    std::lock_guard guard(lock_);
    statusCode_ = statusCode;
}

std::optional<std::string> QVNetworkRequestTask::urlForWSCall() const
{
    std::lock_guard guard(lock_);
    return urlForWSCall_;
}

void QVNetworkRequestTask::setUrlForWSCall(std::optional<std::string> url)
{
    std::lock_guard guard(lock_);
    urlForWSCall_ = std::move(url);
}

std::optional<std::string> QVNetworkRequestTask::bodyForWSCall() const
{
    std::lock_guard guard(lock_);
    return bodyForWSCall_;
}

void QVNetworkRequestTask::setBodyForWSCall(std::optional<std::string> body)
{
    std::lock_guard guard(lock_);
    bodyForWSCall_ = std::move(body);
}

bool QVNetworkRequestTask::isBodyXML() const
{
    std::lock_guard guard(lock_);
    return isBodyXML_;
}

void QVNetworkRequestTask::setIsBodyXML(bool isXML)
{
    std::lock_guard guard(lock_);
    isBodyXML_ = isXML;
}

int64_t QVNetworkRequestTask::cacheFlags() const
{
    std::lock_guard guard(lock_);
    auto method = request_.find(kQVRequestMethod);
    if (method == request_.end() || method->second.stringOr() != "GET") return 0;
    auto flags = request_.find(kQVRequestUseCache);
    if (flags == request_.end()) return 0;
    return flags->second.asInteger().value_or(0);
}

bool QVNetworkRequestTask::canUseCacheForRead() const
{
    return (cacheFlags() & 1) != 0;
}

bool QVNetworkRequestTask::canUseCacheForWrite() const
{
    return (cacheFlags() & 2) != 0;
}

int64_t QVNetworkRequestTask::cacheType() const
{
    return cacheFlags() >> 12;
}

bool QVNetworkRequestTask::constructWSCallURLAndBody()
{
    std::lock_guard guard(lock_);
    if (urlForWSCall_) return true;

    auto server = request_.find(kQVRequestServerURL);
    if (server == request_.end() || !server->second.isString()) return false;
    std::string base = *server->second.string();
    if (auto port = request_.find(kQVRequestPort); port != request_.end())
        base += ":" + parameterText(port->second).value_or("");
    if (auto call = request_.find(kQVRequestCall); call != request_.end()) base += call->second.stringOr();

    std::string path;
    std::string query;
    std::optional<std::string> xmlBody;
    auto parameters = request_.find(kQVRequestParameters);
    const Dictionary* params = parameters == request_.end() ? nullptr : parameters->second.dictionary();
    if (params && !params->empty()) {
        std::set<std::string> remaining;
        for (auto& [name, value] : *params)
            remaining.insert(name);

        bool first = true;
        if (auto order = request_.find(kQVRequestParametersOrder); order != request_.end()) {
            if (auto names = order->second.array()) {
                for (auto& nameValue : *names) {
                    auto name = nameValue.string();
                    if (!name) return false;
                    auto value = params->find(*name);
                    if (value == params->end()) return false;
                    auto text = parameterText(value->second);
                    if (!text) return false;
                    if (!first) path += "/";
                    path += *text;  // server-given URIs and identifiers: used as they stand
                    first = false;
                    remaining.erase(*name);
                }
            }
        }

        // std::set yields the names sorted: the same parameters always give the same URL.
        for (auto& name : remaining) {
            if (name == kQVPostBodyContent) {
                xmlBody = parameterText(params->at(name)).value_or("");
                query.clear();  // the XML body replaces every pair
                break;
            }
            if (!query.empty()) query += "&";
            query += platform::URL::encodeComponent(name) + "="
                + platform::URL::encodeComponent(parameterText(params->at(name)).value_or(""));
        }
    }

    const std::string method = request_.count(kQVRequestMethod) ? request_.at(kQVRequestMethod).stringOr() : "";
    if (method == "GET") {
        urlForWSCall_ = base + path + (query.empty() ? "" : "?" + query);
        isBodyXML_ = xmlBody.has_value();
        bodyForWSCall_ = xmlBody;
    } else if (method == "POST") {
        urlForWSCall_ = base + path;
        isBodyXML_ = xmlBody.has_value();
        if (xmlBody)
            bodyForWSCall_ = xmlBody;
        else if (!query.empty())
            bodyForWSCall_ = query;
    }
    return true;
}

std::optional<std::string> QVNetworkRequestTask::getCacheTag()
{
    if (!constructWSCallURLAndBody()) return std::nullopt;
    return urlForWSCall();
}

std::optional<std::string> QVNetworkRequestTask::getPVQCall() const
{
    std::lock_guard guard(lock_);
    auto pvq = request_.find(kQVRequestPVQ);
    if (pvq == request_.end() || !pvq->second.isString()) return std::nullopt;
    return *pvq->second.string();
}
