#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Result.h"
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
};
// The watchdog of an exchange fired: no response in time, or none since the last one.
inline constexpr const char* kURLConnectionErrorDomain = "QVURLConnection";

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct URLRequest {
    std::string method = "GET";
    std::string url;  // http or https only
    HeaderList headers;  // sent in this order
    std::string body;  // sent as it stands (the caller sets the content type)
    double timeout = 60;  // the watchdog, seconds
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
    std::string body;  // decoded when the server sent gzip or deflate
};

// How an https server's certificate is trusted: the system's trust store first; when that fails
// recoverably and the leaf's common name equals `expectedSubject`, a second evaluation with the
// certificate at `anchorPath` as the only anchor (no host-name check) decides.
struct ServerTrust {
    std::string expectedSubject;  // empty: no second evaluation
    std::string anchorPath;  // DER or PEM certificate
    std::string systemCABundle;  // empty: the system's default bundle
};

// One synchronous HTTP/1.1 exchange on the calling thread. No redirects are followed (a 3xx comes
// back as its status), nothing is cached, no cookie jar, no nested run loop.
class URLConnection {
public:
    static Result<URLReply> send(const URLRequest& request, const ServerTrust& trust = {});
};

}  // namespace platform
