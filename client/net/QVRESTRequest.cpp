#include "client/net/QVRESTRequest.h"

#include <cctype>
#include <cstring>

#include "client/net/QVURLConnection.h"
#include "platform/NotificationCenter.h"

namespace {

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string QVRESTRequest::escapeURLForSending(const std::string& url)
{
    static const char* hex = "0123456789ABCDEF";
    static const char* allowed = "-._~:/?#[]@!$&'()*+,;=";
    std::string out;
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool keep = std::isalnum(c) && c < 0x80;
        if (keep || (c != 0 && std::strchr(allowed, c))) {
            out.push_back(char(c));
        } else if (c == '%' && i + 2 < url.size() && isHex(url[i + 1]) && isHex(url[i + 2])) {
            out.push_back('%');  // an escape made when the URL was built: never escaped twice
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::optional<platform::URLRequest> QVRESTRequest::urlRequestForTask(QVNetworkRequestTask& task)
{
    if (!task.constructWSCallURLAndBody()) return std::nullopt;
    const auto url = task.urlForWSCall();
    const std::string method = task.requestValue(kQVRequestMethod).stringOr();
    if (!url || (method != "GET" && method != "POST")) return std::nullopt;

    platform::URLRequest request;
    request.method = method;
    request.url = escapeURLForSending(*url);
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
        pre.url = escapeURLForSending(*pvq);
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
