#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Result.h"
#include "platform/ServerTrust.h"
#include "platform/Value.h"

namespace platform {

// Transport failures of an exchange (no response) come in this domain with the conventional
// negative codes, so callers can tell connectivity problems apart.
inline constexpr const char* kURLErrorDomain = "PlatformURLErrorDomain";
enum URLErrorCode : int64_t {
    kURLErrorCancelled = -999,  // also a server certificate refused by the trust rule
    kURLErrorTimedOut = -1001,
    kURLErrorCannotFindHost = -1003,
    kURLErrorCannotConnectToHost = -1004,
    kURLErrorNetworkConnectionLost = -1005,
    kURLErrorNotConnectedToInternet = -1009,
    kURLErrorSecureConnectionFailed = -1200,
    kURLErrorServerCertificateUntrusted = -1202,
    kURLErrorUnsupportedURL = -1002,
    kURLErrorUnknown = -1,
    kURLErrorBadURL = -1000,  // also a header name or value that would break the request apart
    kURLErrorCannotDecodeContentData = -1016,  // also a compressed body that ends before its stream does
    kURLErrorDataLengthExceedsMaximum = -1103,  // the decoded body passed the request's limit
};
// The largest body, counted after decoding, that any exchange accepts: far above the largest real
// reply, so that a runaway or hostile one (a small gzip body that inflates without end included)
// fails with kURLErrorDataLengthExceedsMaximum before it can exhaust the memory.
inline constexpr size_t kURLMaxBodyBytes = size_t(64) << 20;
// The watchdog of an exchange fired: no response in time, or none since the last one.
inline constexpr const char* kURLConnectionErrorDomain = "QVURLConnection";

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct URLRequest {
    std::string method = "GET";
    std::string url;  // http or https only
    HeaderList headers;  // sent in this order
    std::string body;  // sent as it stands (the caller sets the content type)
    double timeout = 60;  // the watchdog, seconds
    // The largest body (after decoding) accepted; a longer one ends the exchange with
    // kURLErrorDataLengthExceedsMaximum and nothing of it is answered. A caller may only lower the
    // cap: 0 or a larger value means kURLMaxBodyBytes.
    size_t maxBodyBytes = kURLMaxBodyBytes;
};

struct URLResponse {
    int status = 0;
    HeaderList headers;  // in arrival order; several "Set-Cookie" stay several entries
    std::string url;

    // The first value of a header (case-insensitive name), or empty.
    std::string header(const std::string& name) const;
    std::vector<std::string> headerValues(const std::string& name) const;
};

struct URLReply {
    URLResponse response;
    std::string body;  // decoded when the server sent gzip or deflate, and then only when whole
};

// One synchronous HTTP/1.1 exchange on the calling thread. No redirects are followed (a 3xx comes
// back as its status), nothing is cached, no cookie jar, no HTTP authentication (401 and 407 come
// back as statuses), no nested run loop: nothing else of the calling thread's run loop runs during
// the call.
//
// The watchdog (`URLRequest::timeout`) runs on real (steady) time, not on platform::Clock: it is
// restarted whenever a response (status line and headers) arrives and not by body data, so it
// bounds the wait for the first response and the time from the last response to the end of the
// body. When it fires the call fails with kURLConnectionErrorDomain, -1001. No other time-out of
// the transport can fire before it.
//
// Only the caller's headers are sent (curl's own "Accept", "Content-Type" and "Expect" are
// suppressed); a header with an empty value is sent empty. "Accept-Encoding: gzip, deflate" is
// added when the caller gives none, and such bodies arrive decoded. A compressed body counts as
// whole only when its stream has reached its end (each stream, for codings applied one over the
// other): one cut short (even with a matching Content-Length), corrupt, or in another encoding
// fails with kURLErrorCannotDecodeContentData.
//
// Connections are kept alive per thread and reused by that thread's next exchanges with the same
// host and port, TLS sessions resumed, for at most 300 s; all of it is dropped when the thread
// exchanges under another trust configuration (subject, anchor, system store), so a connection
// accepted under one configuration never serves another. A kept connection the server has closed
// meanwhile is replaced by a new one without failing the exchange.
class URLConnection {
public:
    static Result<URLReply> send(const URLRequest& request, const ServerTrust& trust = {});

    // Closes every thread's kept connections (waiting for an exchange under way to end), so that a
    // server can stop without waiting out its keep-alive.
    static void closeIdleConnections();
    // Closes the calling thread's kept connections. platform::Thread bodies do it when they end, so
    // that the TLS library is not used from the thread's exit handlers.
    static void closeThreadConnections();
};

// Initialises the TLS library for the whole process, without its exit-time clean-up: threads nobody
// joins (one-shot exchanges, a pool let go on one of its own workers) may still be inside it when
// the process ends. Its memory goes with the process. Runs before anything else of the program;
// calling it again is free.
void initializeTLSLibrary();

}  // namespace platform
