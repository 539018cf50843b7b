#include "platform/URLConnection.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <zlib.h>

#include "platform/Log.h"
#include "platform/ServerTrustEvaluator.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kDefaultTimeout = 60;
constexpr long kSessionLifetimeSeconds = 300;  // a TLS session is resumed for at most this long

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool hasLineBreakOrNul(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return std::string(text);
}

Error urlError(int64_t code, const std::string& description)
{
    return Error(kURLErrorDomain, code, { { kLocalizedDescriptionKey, Value(description) } });
}

// The body of one response as it arrives: decoded here rather than by curl, so that the limit
// counts decoded bytes as they come out and a compressed stream that never reaches its end is seen.
// Codings applied one over the other ("gzip, gzip", or one header each) are undone in turn.
class BodyDecoder {
public:
    explicit BodyDecoder(size_t limit)
        : limit_(limit)
    {
    }
    ~BodyDecoder() { endStages(); }
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // A new response: its body starts empty, in the codings its "Content-Encoding" values name.
    void start(const std::vector<std::string>& contentEncodings)
    {
        endStages();
        stages_.clear();
        unknown_ = false;
        std::vector<bool> gzip;  // in the order applied
        for (const auto& header : contentEncodings) {
            size_t start = 0;
            while (start <= header.size()) {
                size_t comma = header.find(',', start);
                if (comma == std::string::npos) comma = header.size();
                std::string name = trimmed(std::string_view(header).substr(start, comma - start));
                for (auto& c : name)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                start = comma + 1;
                if (name.empty() || name == "identity") continue;
                if (name == "gzip" || name == "x-gzip")
                    gzip.push_back(true);
                else if (name == "deflate")
                    gzip.push_back(false);
                else
                    unknown_ = true;
            }
        }
        if (gzip.size() > kMaxCodings) unknown_ = true;
        if (unknown_) return;
        for (auto it = gzip.rbegin(); it != gzip.rend(); ++it)  // the last one applied comes off first
            stages_.push_back(std::make_unique<Stage>(*it));
    }

    // False when the body must end the exchange: tooLarge() or failed() tells why.
    bool append(std::string& body, const char* data, size_t length)
    {
        if (length == 0) return true;
        if (unknown_) {
            failed_ = true;
            return false;
        }
        return feed(0, body, data, length);
    }

    // Whether the body that arrived is all of it: a compressed one only once every stream ended.
    bool isWhole() const
    {
        for (const auto& stage : stages_) {
            if (stage->received && !stage->ended) return false;
        }
        return true;
    }
    bool tooLarge() const { return tooLarge_; }
    bool failed() const { return failed_; }

private:
    static constexpr size_t kMaxCodings = 4;

    struct Stage {
        explicit Stage(bool gzip)
            : gzip(gzip)
        {
        }
        const bool gzip;
        z_stream stream {};
        bool open = false;
        bool received = false;
        bool ended = false;
        bool triedRaw = false;
    };

    bool feed(size_t index, std::string& body, const char* data, size_t length)
    {
        if (index == stages_.size()) return keep(body, data, length);
        Stage& stage = *stages_[index];
        const bool first = !stage.received;
        stage.received = true;
        if (stage.ended) return true;  // bytes after the end of the stream are not part of the body
        if (!stage.open && !openStream(stage, stage.gzip ? 15 + 32 : 15)) return false;
        stage.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stage.stream.avail_in = uInt(length);
        bool produced = false;
        unsigned char out[16384];
        do {
            stage.stream.next_out = out;
            stage.stream.avail_out = sizeof out;
            const int status = inflate(&stage.stream, Z_NO_FLUSH);
            if (status == Z_DATA_ERROR && !stage.gzip && first && !produced && !stage.triedRaw) {
                // Some servers send "deflate" without the zlib wrapper.
                stage.triedRaw = true;
                endStream(stage);
                if (!openStream(stage, -15)) return false;
                stage.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
                stage.stream.avail_in = uInt(length);
                continue;
            }
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                failed_ = true;
                return false;
            }
            const size_t count = sizeof out - stage.stream.avail_out;
            if (count) {
                produced = true;
                // The next stage's feed uses only its own stream, so this one's stays as it is.
                if (!feed(index + 1, body, reinterpret_cast<const char*>(out), count)) return false;
            }
            if (status == Z_STREAM_END) {
                stage.ended = true;
                endStream(stage);
                break;
            }
            if (status == Z_BUF_ERROR && stage.stream.avail_in == 0) break;
        } while (stage.stream.avail_in > 0 || stage.stream.avail_out == 0);
        return true;
    }

    bool keep(std::string& body, const char* data, size_t length)
    {
        if (length > limit_ - body.size()) {
            tooLarge_ = true;
            return false;
        }
        // Grown by doubling, but never past the limit, so the limit bounds the memory as well (a
        // reserve() of its own would round the limit up to twice the old capacity).
        if (body.size() + length > body.capacity()) {
            std::string grown;
            grown.reserve(std::min(limit_, std::max(body.size() + length, body.capacity() * 2)));
            grown.append(body);
            body.swap(grown);
        }
        body.append(data, length);
        return true;
    }

    bool openStream(Stage& stage, int windowBits)
    {
        stage.stream = {};
        if (inflateInit2(&stage.stream, windowBits) != Z_OK) {
            failed_ = true;
            return false;
        }
        stage.open = true;
        return true;
    }

    static void endStream(Stage& stage)
    {
        if (stage.open) inflateEnd(&stage.stream);
        stage.open = false;
    }

    void endStages()
    {
        for (auto& stage : stages_)
            endStream(*stage);
    }

    const size_t limit_;
    std::vector<std::unique_ptr<Stage>> stages_;
    bool unknown_ = false;
    bool tooLarge_ = false;
    bool failed_ = false;
};

// The state of one exchange, shared with curl's callbacks on the calling thread.
struct Exchange {
    explicit Exchange(size_t maxBodyBytes)
        : decoder(maxBodyBytes)
    {
    }
    SteadyClock::time_point watchdogStart = SteadyClock::now();
    URLReply reply;
    BodyDecoder decoder;
    bool inHeaders = false;  // between a status line and the blank line that ends its headers

    void restartWatchdog() { watchdogStart = SteadyClock::now(); }
};

size_t onHeader(char* data, size_t size, size_t count, void* context)
{
    auto& exchange = *static_cast<Exchange*>(context);
    const size_t length = size * count;
    std::string_view line(data, length);
    if (line.substr(0, 5) == "HTTP/") {
        // A new response: only its headers and the body after it count.
        exchange.restartWatchdog();
        exchange.inHeaders = true;
        exchange.reply.response.headers.clear();
        exchange.reply.body.clear();
        exchange.reply.response.status = 0;
        if (auto space = line.find(' '); space != std::string_view::npos)
            exchange.reply.response.status = std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        return length;
    }
    std::string text = trimmed(line);
    if (text.empty()) {
        exchange.restartWatchdog();  // the response's headers are complete
        if (exchange.inHeaders) exchange.decoder.start(exchange.reply.response.headerValues("Content-Encoding"));
        exchange.inHeaders = false;
        return length;
    }
    auto& headers = exchange.reply.response.headers;
    if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
        headers.back().second += " " + text;  // a folded continuation line
        return length;
    }
    auto colon = text.find(':');
    if (colon == std::string::npos) return length;
    headers.emplace_back(
        trimmed(std::string_view(text).substr(0, colon)), trimmed(std::string_view(text).substr(colon + 1)));
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* context)
{
    auto& exchange = *static_cast<Exchange*>(context);
    const size_t length = size * count;
    if (!exchange.decoder.append(exchange.reply.body, data, length)) return 0;  // curl ends with a write error
    return length;
}

CURLcode onSSLContext(CURL*, void* sslContext, void* evaluator)
{
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    static_cast<ServerTrustEvaluator*>(evaluator)->install(ctx);
    SSL_CTX_set_timeout(ctx, kSessionLifetimeSeconds);
    return CURLE_OK;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string urlPart(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string result(text);
    curl_free(text);
    return result;
}

Error transportError(CURLcode code, long osErrno, bool trustRefused, const char* detail)
{
    std::string description = curl_easy_strerror(code);
    if (detail && *detail) description += std::string(": ") + detail;
    if (trustRefused) return urlError(kURLErrorCancelled, "The server certificate was refused");
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return urlError(kURLErrorUnsupportedURL, description);
    case CURLE_URL_MALFORMAT:
        return urlError(kURLErrorBadURL, description);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return urlError(kURLErrorCannotFindHost, description);
    case CURLE_COULDNT_CONNECT:
        if (osErrno == ENETUNREACH || osErrno == ENETDOWN)
            return urlError(kURLErrorNotConnectedToInternet, description);
        return urlError(kURLErrorCannotConnectToHost, description);
    case CURLE_OPERATION_TIMEDOUT:
        return Error(
            kURLConnectionErrorDomain, kURLErrorTimedOut, { { kLocalizedDescriptionKey, Value(description) } });
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
        return urlError(kURLErrorNetworkConnectionLost, description);
    case CURLE_PEER_FAILED_VERIFICATION:
        return urlError(kURLErrorServerCertificateUntrusted, description);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return urlError(kURLErrorSecureConnectionFailed, description);
    case CURLE_BAD_CONTENT_ENCODING:
        return urlError(kURLErrorCannotDecodeContentData, description);
    case CURLE_ABORTED_BY_CALLBACK:
        return urlError(kURLErrorCancelled, description);
    default:
        return urlError(kURLErrorUnknown, description);
    }
}

void initializeCurl()
{
    static std::once_flag once;
    std::call_once(once, [] {
        initializeTLSLibrary();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

// How long a kept connection may live, and its TLS session be resumed, whatever the server says.
constexpr long kConnectionLifetimeSeconds = kSessionLifetimeSeconds;
constexpr long kMaxKeptConnections = 8;

// The connections one thread keeps alive between its exchanges: a multi handle (whose connection
// cache they live in), a share handle holding the TLS sessions (memory only) and the trust
// evaluators the connections' handshakes were checked with, one per host. Everything here is
// made for one trust configuration: curl does not run the verify callback again on a reused
// connection or a resumed session, so a thread that changes configuration starts afresh. The
// mutex is held for a whole exchange by the owning thread, and by closeIdleConnections() from any
// other thread.
struct ThreadConnections {
    std::mutex lock;
    CURLM* multi = nullptr;  // guarded by lock
    CURLSH* share = nullptr;  // guarded by lock
    std::string trustKey;  // guarded by lock
    uint64_t generation = 0;  // guarded by lock; the registry's generation when these were made
    std::vector<std::pair<std::string, std::unique_ptr<ServerTrustEvaluator>>> evaluators;  // guarded by lock

    void dropLocked()
    {
        if (multi) curl_multi_cleanup(multi);  // closes the kept connections
        // Every transfer has let go of the share by now: one that is still attached keeps it alive.
        if (share && curl_share_cleanup(share) != CURLSHE_OK) log("URL connection: a kept TLS session store is in use");
        multi = nullptr;
        share = nullptr;
        evaluators.clear();
        trustKey.clear();
    }

    // Ready for `key`: the kept handles when they were made for it since the last
    // closeIdleConnections() of generation `current`, new ones otherwise.
    bool prepareLocked(const std::string& key, uint64_t current)
    {
        if (multi && (trustKey != key || generation != current)) dropLocked();
        if (multi) return true;
        multi = curl_multi_init();
        share = curl_share_init();
        if (!multi || !share) {
            dropLocked();
            return false;
        }
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kMaxKeptConnections);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        trustKey = key;
        generation = current;
        return true;
    }

    ServerTrustEvaluator& evaluatorLocked(const ServerTrust& trust, const std::string& host)
    {
        for (auto& [name, evaluator] : evaluators) {
            if (name == host) return *evaluator;
        }
        evaluators.emplace_back(host, std::make_unique<ServerTrustEvaluator>(trust, host));
        return *evaluators.back().second;
    }
};

// Every thread's kept connections, so that any thread can close them all.
struct ConnectionRegistry {
    std::mutex lock;
    std::vector<ThreadConnections*> threads;  // guarded by lock
    std::atomic<uint64_t> generation { 0 };  // counts closeIdleConnections() calls
};

ConnectionRegistry& registry()
{
    static auto* shared = new ConnectionRegistry();  // never destroyed: threads may outlive main()
    return *shared;
}

struct ThreadConnectionsOwner {
    ThreadConnections connections;
    ThreadConnectionsOwner()
    {
        std::lock_guard guard(registry().lock);
        registry().threads.push_back(&connections);
    }
    ~ThreadConnectionsOwner()
    {
        {
            std::lock_guard guard(connections.lock);
            connections.dropLocked();  // first: until it is done, the registry still reaches them
        }
        std::lock_guard guard(registry().lock);
        std::erase(registry().threads, &connections);
    }
};

thread_local std::unique_ptr<ThreadConnectionsOwner> tConnections;  // made at the thread's first exchange

ThreadConnections& threadConnections()
{
    if (!tConnections) tConnections = std::make_unique<ThreadConnectionsOwner>();
    return tConnections->connections;
}

// The trust configuration as one key: subject, anchor (its path and what the file holds now) and
// the system store.
std::string trustKeyOf(const ServerTrust& trust)
{
    std::string key = trust.expectedSubject;
    key += '\0';
    key += trust.anchorPath;
    key += '\0';
    if (!trust.anchorPath.empty()) {
        struct stat facts { };
        if (stat(trust.anchorPath.c_str(), &facts) == 0)
            key += std::to_string(facts.st_size) + ":" + std::to_string(facts.st_mtim.tv_sec) + "."
                + std::to_string(facts.st_mtim.tv_nsec) + ":" + std::to_string(facts.st_ino);
    }
    key += '\0';
    key += trust.systemCABundle;
    return key;
}

}  // namespace

void URLConnection::closeThreadConnections()
{
    tConnections.reset();
}

void URLConnection::closeIdleConnections()
{
    std::lock_guard guard(registry().lock);  // held throughout: no thread's connections go away meanwhile
    registry().generation.fetch_add(1);
    for (auto* connections : registry().threads) {
        // A thread in an exchange is not waited for (it may be waiting for the very server that is
        // stopping): it drops its connections itself when its exchange ends.
        std::unique_lock threadGuard(connections->lock, std::try_to_lock);
        if (threadGuard.owns_lock()) connections->dropLocked();
    }
}

std::string URLResponse::header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return {};
}

std::vector<std::string> URLResponse::headerValues(const std::string& name) const
{
    std::vector<std::string> values;
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) values.push_back(value);
    }
    return values;
}

Result<URLReply> URLConnection::send(const URLRequest& request, const ServerTrust& trust)
{
    initializeCurl();

    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK)
        return urlError(kURLErrorBadURL, "The URL cannot be parsed");
    std::string scheme = urlPart(url.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return urlError(kURLErrorUnsupportedURL, "Only http and https are supported");
    std::string host = urlPart(url.get(), CURLUPART_HOST);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (hasLineBreakOrNul(request.method) || request.method.empty()) return urlError(kURLErrorBadURL, "Invalid method");

    // Only the caller's headers: curl's own defaults are removed unless the caller gives them.
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto append = [&headers](const std::string& line) {
        curl_slist* list = curl_slist_append(headers.get(), line.c_str());
        if (list) {
            headers.release();
            headers.reset(list);
        }
        return list != nullptr;
    };
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || hasLineBreakOrNul(name) || hasLineBreakOrNul(value) || name.find(':') != std::string::npos)
            return urlError(kURLErrorBadURL, "Invalid header");
        // "Name;" is curl's way of sending a header with an empty value ("Name:" would remove it).
        if (!append(value.empty() ? name + ";" : name + ": " + value))
            return urlError(kURLErrorUnknown, "Out of memory");
    }
    for (const char* name : { "Accept", "Content-Type", "Expect", "Accept-Encoding" }) {
        bool given = false;
        for (const auto& header : request.headers)
            given = given || equalsIgnoringCase(header.first, name);
        const std::string line
            = std::string(name) == "Accept-Encoding" ? "Accept-Encoding: gzip, deflate" : name + std::string(":");
        if (!given && !append(line)) return urlError(kURLErrorUnknown, "Out of memory");
    }

    ThreadConnections& kept = threadConnections();
    std::lock_guard keptGuard(kept.lock);
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy || !kept.prepareLocked(trustKeyOf(trust), registry().generation.load()))
        return urlError(kURLErrorUnknown, "Cannot create a transfer");
    CURLM* multi = kept.multi;
    ServerTrustEvaluator& evaluator = kept.evaluatorLocked(trust, host);
    evaluator.resetOutcome();

    Exchange exchange(
        request.maxBodyBytes == 0 || request.maxBodyBytes > kURLMaxBodyBytes ? kURLMaxBodyBytes : request.maxBodyBytes);
    const double timeout = request.timeout > 0 ? request.timeout : kDefaultTimeout;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(e, CURLOPT_CURLU, url.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);  // the body decoder decodes
    curl_easy_setopt(e, CURLOPT_HTTPAUTH, long(CURLAUTH_NONE));
    curl_easy_setopt(e, CURLOPT_NETRC, long(CURL_NETRC_IGNORED));
    // Loopback never goes through a proxy from the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    // The watchdog bounds the exchange; the transport's own limits lie well beyond it.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 0L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long((timeout + 60) * 1000));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &exchange);

    // Peer verification stays on; the host is checked by the evaluator's first evaluation, which is
    // the one that may be replaced by the evaluation against the shipped anchor.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
    // Connections and TLS sessions are kept for the thread's next exchanges (see ThreadConnections).
    curl_easy_setopt(e, CURLOPT_SHARE, kept.share);
    curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 1L);
    curl_easy_setopt(e, CURLOPT_MAXLIFETIME_CONN, kConnectionLifetimeSeconds);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &onSSLContext);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &evaluator);
    if (!trust.systemCABundle.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, trust.systemCABundle.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }

    const std::string& method = request.method;
    if (method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        if (method == "POST")
            curl_easy_setopt(e, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "POST" || !request.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
        }
    }

    if (curl_multi_add_handle(multi, e) != CURLM_OK) return urlError(kURLErrorUnknown, "Cannot start the transfer");

    // Driven here rather than by curl_easy_perform so that the watchdog, on steady time, can end the
    // exchange at once; nothing of the thread's run loop runs meanwhile.
    const auto watchdog = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(timeout));
    bool timedOut = false;
    bool failed = false;
    int running = 1;
    while (true) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            failed = true;
            break;
        }
        if (running == 0) break;
        auto remaining = exchange.watchdogStart + watchdog - SteadyClock::now();
        if (remaining <= SteadyClock::duration::zero()) {
            timedOut = true;
            break;
        }
        auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count() + 1;
        curl_multi_poll(multi, nullptr, 0, int(std::min<long long>(waitMs, 1000)), nullptr);
    }

    CURLcode result = CURLE_OK;
    if (!timedOut && !failed) {
        int queued = 0;
        result = CURLE_GOT_NOTHING;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == e) result = message->data.result;
        }
    }
    long osErrno = 0;
    curl_easy_getinfo(e, CURLINFO_OS_ERRNO, &osErrno);
    curl_multi_remove_handle(multi, e);
    const bool trustRefused = evaluator.refused();
    long status = 0;
    if (curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) status = 0;
    easy.reset();  // the transfer lets go of the share before the share may go
    if (kept.generation != registry().generation.load()) kept.dropLocked();  // closed meanwhile

    if (timedOut)
        return Error(kURLConnectionErrorDomain, kURLErrorTimedOut,
            { { kLocalizedDescriptionKey, Value("The request timed out") } });
    if (failed) return urlError(kURLErrorUnknown, "The transfer failed");
    if (exchange.decoder.tooLarge())
        return urlError(kURLErrorDataLengthExceedsMaximum, "The resource exceeds the maximum size");
    if (exchange.decoder.failed()) return urlError(kURLErrorCannotDecodeContentData, "The body cannot be decoded");
    if (result != CURLE_OK) return transportError(result, osErrno, trustRefused, errorBuffer);
    if (!exchange.decoder.isWhole())
        return urlError(kURLErrorCannotDecodeContentData, "The compressed body ends before its stream does");

    URLReply reply = std::move(exchange.reply);
    if (status > 0) reply.response.status = int(status);
    reply.response.url = request.url;
    return reply;
}

void initializeTLSLibrary()
{
    // Only the first initialisation decides whether the library registers its exit handler.
    static const bool done = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    (void)done;
}

namespace {
// Shared libraries may initialise the TLS library from their constructors (a TLS server library
// does), and those run before any constructor of the program: the program's pre-initialisation
// runs before them all. It is honoured in executables only, hence the constructor below as well.
void initializeTLSLibraryFirst(int, char**, char**)
{
    initializeTLSLibrary();
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const kInitializeTLSLibraryFirst)(int, char**, char**)
    = &initializeTLSLibraryFirst;
const bool kTLSLibraryInitialised = (initializeTLSLibrary(), true);
}  // namespace

}  // namespace platform
