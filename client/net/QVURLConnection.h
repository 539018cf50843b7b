#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/URLConnection.h"

// One synchronous HTTP or HTTPS exchange on the calling thread: no redirects (a 3xx comes back as
// the response), no response caching, a watchdog that bounds the wait for the first response and
// the time from the last response to the end of the body, and the server-trust rule of the back
// office: a certificate the system refuses is still accepted when its subject summary is the
// expected one ("Orbline5.0") and it chains to the shipped certificate "svca.cer" alone.
//
// The calling thread blocks for the whole exchange without running its run loop, so no handler of
// the thread re-enters. One object serves one exchange at a time and may be reused.
class QVURLConnection {
public:
    static std::shared_ptr<QVURLConnection> qvURLConnection();

    // Runs the exchange and answers the body; on failure answers nothing, `response` (when given)
    // is emptied and `error` (when given) holds the failure: the watchdog as "QVURLConnection"
    // -1001, a refused certificate as the platform's cancellation, any other transport error as the
    // platform reports it.
    std::optional<std::string> sendSynchronousRequest(const platform::URLRequest& request,
        std::optional<platform::URLResponse>* response, std::optional<platform::Error>* error);

    // The caller's time-out; 0: the request's own time-out interval.
    double connectionTimeOut() const { return connectionTimeOut_; }
    void setConnectionTimeOut(double seconds) { connectionTimeOut_ = seconds; }
    // The time-out in force for the current (or last) exchange.
    double timeOut() const { return timeOut_; }
    bool isCompleated() const { return isCompleated_; }
    bool connectionTimedOut() const { return bConnectionTimedOut_; }
    const std::optional<platform::Error>& httpError() const { return httpError_; }

    // The trust rule as the settings give it: the shipped certificate (QV_SERVER_ANCHOR, else
    // "svca.cer" in the resources folder) and the expected subject summary (QV_SERVER_SUBJECT, else
    // "Orbline5.0").
    static platform::ServerTrust defaultServerTrust();
    // The trust rule in force for every exchange: the default, read once on first use.
    static platform::ServerTrust serverTrust();
    // Replaces the trust rule (tests, and a settings change of the expected subject).
    static void setServerTrust(platform::ServerTrust trust);

private:
    QVURLConnection() = default;

    double connectionTimeOut_ = 0;
    double timeOut_ = 0;
    bool isCompleated_ = false;
    bool bConnectionTimedOut_ = false;
    std::optional<platform::Error> httpError_;
};
