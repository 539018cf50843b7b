#pragma once

#include <optional>
#include <string>

#include "client/net/QVNetworkRequestTask.h"
#include "platform/Error.h"
#include "platform/URLConnection.h"

inline constexpr const char* kQVNetworkActivityBegin = "qvNetworkActivityBegin";
inline constexpr const char* kQVNetworkActivityEnd = "qvNetworkActivityEnd";
inline constexpr const char* kQVSessionExpired = "qvSessionExpired";
inline constexpr const char* kQVSessionExpiredCookie = "qvSessionExpiredCookie";
inline constexpr const char* kQVRESTRequestErrorDomain = "QVRESTRequest";
inline constexpr const char* kQVRESTCommonErrorDomain = "QVRESTCommonErrorDomain";

// Turns a request task into one HTTP exchange on the calling thread (a worker of the pool): the
// fixed headers in their order and the session cookie, the activity notifications around the
// exchange, status and body recorded in the task, "qvSessionExpired" on 403 and the new session
// cookie captured from "Set-Cookie". A task carrying a "PVQ" URL first makes that call, whatever
// its outcome. Keeps no state between calls.
//
// With no session cookie in the request the "Cookie" header is left out.
class QVRESTRequest {
public:
    // Nothing on success (a 2xx reply); otherwise the error: "QVRESTRequest" 0 when no call can be
    // made from the task, the transport error, or "QVRESTCommonErrorDomain" with the HTTP status.
    static std::optional<platform::Error> qvRestProcessTask(QVNetworkRequestTask& task);

    // The platform request of the task: the escaped URL, method, body, time-out and the headers in
    // their order. Nothing when no call can be made from the task.
    static std::optional<platform::URLRequest> urlRequestForTask(QVNetworkRequestTask& task);

    static constexpr double kTimeOut = 120;
};
