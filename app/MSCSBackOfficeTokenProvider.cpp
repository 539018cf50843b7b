/*
 * Trades a login's session for control-server access info in one blocking POST. The address and
 * cookie come from the login info and the body from MSCSTokenRequest, which also parses the reply.
 * Each step that fails returns its error at once, so nothing is sent without a base address and a
 * body.
 */
#include "app/MSCSBackOfficeTokenProvider.h"

#include "client/net/QVRESTRequest.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "multiscreen/MSCSTokenRequest.h"
#include "platform/NotificationCenter.h"
#include "platform/URL.h"

platform::Result<MSCSAccessInfo> MSCSBackOfficeTokenProvider::controlServerToken(const MSCSLoginInfo& loginInfo)
{
    auto base = loginInfo.backofficeUrl();
    if (!base) return base.error();
    // The device address and identifier the follow reports, so the back office knows the tablet.
    auto body = MSCSTokenRequest::body(QVXMLReader::backOfficeNamespaceURI(), QVNetworkTaskCreator::currentMacAddress(),
        QVNetworkTaskCreator::currentDeviceValues().uuid);
    if (!body) return body.error();

    platform::URLRequest request;
    request.method = "POST";
    request.url = platform::URL::escapeForSending(
        base.value() + MSCSTokenRequest::kBackOfficeRoot + "/" + MSCSTokenRequest::kPath);
    request.timeout = QVRESTRequest::kTimeOut;
    request.body = body.value();
    request.headers.emplace_back("Accept", MSCSTokenRequest::kAccept);
    request.headers.emplace_back("Content-Type", "application/json");
    if (!loginInfo.sessionCookie().empty()) request.headers.emplace_back("Cookie", loginInfo.sessionCookie());

    auto& center = platform::NotificationCenter::defaultCenter();
    // Begin and end must stay paired: no return may be placed between the two posts, or observers
    // would miss the end.
    center.post(kQVNetworkActivityBegin);
    auto connection = QVURLConnection::qvURLConnection();
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> error;
    auto reply = connection->sendSynchronousRequest(request, &response, &error);
    center.post(kQVNetworkActivityEnd);

    if (!reply || !response)
        return error ? *error : platform::Error(platform::kURLErrorDomain, platform::kURLErrorNetworkConnectionLost);
    // This does not return: after observers are told which session cookie expired, the range check
    // below turns the 403 into an error.
    if (response->status == 403) {
        platform::Value::Dictionary info { { kQVSessionExpiredCookie, platform::Value(loginInfo.sessionCookie()) } };
        center.post(kQVSessionExpired, nullptr, platform::Value(std::move(info)));
    }
    // The error code is the HTTP status itself: 204 passes, 302 comes back as code 302.
    if (response->status < 200 || response->status > 299)
        return platform::Error(kQVRESTCommonErrorDomain, response->status);
    return MSCSTokenRequest::accessInfoFromReply(*reply);
}
