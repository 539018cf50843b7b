#include "client/net/QVRESTRequest.h"

#include <cctype>
#include <cstring>

#include "client/net/QVURLConnection.h"
#include "platform/NotificationCenter.h"
#include "platform/URL.h"

std::optional<platform::URLRequest> QVRESTRequest::urlRequestForTask(QVNetworkRequestTask& task)
{
    if (!task.constructWSCallURLAndBody()) return std::nullopt;
    const auto url = task.urlForWSCall();
    const std::string method = task.requestValue(kQVRequestMethod).stringOr();
    if (!url || (method != "GET" && method != "POST")) return std::nullopt;

    platform::URLRequest request;
    request.method = method;
    request.url = platform::URL::escapeForSending(*url);
    request.timeout = kTimeOut;
    if (method == "POST") request.body = task.bodyForWSCall().value_or("");
    const std::string cookie = task.requestValue(kQVRequestCookie).stringOr();
    request.headers.emplace_back("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    if (task.isBodyXML())
        request.headers.emplace_back("Content-Type", "text/xml");
    else if (!request.body.empty())
        // The form body (the login) carries no type of its own: it goes out as the platform sends
        // any body without one, as a URL-encoded form, which is what the back office parses.
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.headers.emplace_back("Accept-Charset", "ISO-8859-1,utf-8;");
    if (!cookie.empty()) request.headers.emplace_back("Cookie", cookie);
    request.headers.emplace_back("Connection", "keep-alive");
    request.headers.emplace_back("Accept-Encoding", "gzip,deflate");
    return request;
}

std::optional<platform::Error> QVRESTRequest::qvRestProcessTask(QVNetworkRequestTask& task)
{
    if (auto pvq = task.getPVQCall()) {
        platform::URLRequest pre;
        pre.method = "GET";
        pre.url = platform::URL::escapeForSending(*pvq);
        pre.timeout = kTimeOut;
        std::optional<platform::Error> ignored;
        QVURLConnection::qvURLConnection()->sendSynchronousRequest(pre, nullptr, &ignored);  // outcome not looked at
    }

    auto made = urlRequestForTask(task);
    if (!made) return platform::Error(kQVRESTRequestErrorDomain, 0);
    const platform::URLRequest& request = *made;
    const std::string sentCookie = task.requestValue(kQVRequestCookie).stringOr();

    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kQVNetworkActivityBegin);
    auto connection = QVURLConnection::qvURLConnection();
    connection->setConnectionTimeOut(kTimeOut);
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> error;
    auto body = connection->sendSynchronousRequest(request, &response, &error);
    center.post(kQVNetworkActivityEnd);

    if (error || !body || !response)
        return error ? *error : platform::Error(platform::kURLErrorDomain, platform::kURLErrorNetworkConnectionLost);

    std::optional<platform::Error> result;
    task.setStatusCode(int32_t(response->status));
    if (response->status < 200 || response->status > 299)
        result = platform::Error(kQVRESTCommonErrorDomain, response->status);
    const std::string setCookie = response->header("Set-Cookie");
    if (response->status == 403) {
        platform::Value::Dictionary info { { kQVSessionExpiredCookie, sentCookie } };
        center.post(kQVSessionExpired, nullptr, platform::Value(std::move(info)));
    }
    task.setResponse(platform::Data(body->begin(), body->end()));
    if (!setCookie.empty()) task.setUserDataValue(kQVUserDataCookie, setCookie.substr(0, setCookie.find(';')));
    return result;
}
