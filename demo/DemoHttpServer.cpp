// The library's build has these on; its declarations must match.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "demo/DemoHttpServer.h"

#include "platform/URLConnection.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <strings.h>
#include <thread>

#include "demo/Gzip.h"

namespace demo {

namespace {

constexpr auto kLongestHold = std::chrono::seconds(30);  // a forgotten release never hangs a run

// Header names compare without regard to case. Equal sizes are checked first, so the comparison
// stays within both strings.
bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// What the owner shares with the server's threads. The handlers keep a plain reference to it, so
// it has to stay alive until the thread is joined. The fields not marked as guarded are set before
// that thread starts.
struct DemoHttpServer::State {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;  // asked for (0: any) until bound, then the bound one
    bool secure = false;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::map<std::string, DemoReply> routes;  // "METHOD target"; guarded by lock
    std::vector<DemoRequest> received;  // guarded by lock
    // Stays true once set: replies held later go out without waiting.
    bool released = false;  // guarded by lock
    bool stopping = false;  // guarded by lock
    DemoHandler fallback;  // guarded by lock
    bool keepAliveSet = false;  // set before the server starts

    // Waits until released or stopping; false when the server stops.
    bool waitForRelease()
    {
        // Running out of time counts as a release; only stopping gives false.
        std::unique_lock guard(lock);
        changed.wait_for(guard, kLongestHold, [this] { return released || stopping; });
        return !stopping;
    }

    // Runs on a library thread for each request: records it, picks a reply from the routes or the
    // fallback, applies delay and hold, encodes the body, then hands it to the library as a whole
    // or in pieces.
    void handle(const httplib::Request& request, httplib::Response& response)
    {
        DemoRequest entry;
        entry.method = request.method;
        const std::string& target = request.target;
        auto mark = target.find('?');
        // "/a?b=1" splits into "/a" and "b=1". Without a question mark the position is npos, and
        // substr takes the whole target.
        entry.path = target.substr(0, mark);
        entry.query = mark == std::string::npos ? std::string() : target.substr(mark + 1);
        for (const auto& [name, value] : request.headers) {
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT")
                continue;  // the library's own bookkeeping, not sent by the client
            entry.headers.emplace_back(name, value);
        }
        entry.body = request.body;
        entry.remotePort = request.remote_port;

        DemoReply reply;
        bool found = false;
        DemoHandler handler;
        {
            std::lock_guard guard(lock);
            // Recorded before any delay or hold, so waitForRequests() sees a request whose reply
            // is still held back.
            received.push_back(entry);
            // A route registered with its query wins over one for the bare path: "GET /a?b=1" is
            // tried before "GET /a".
            auto exact = routes.find(entry.method + " " + target);
            auto anyQuery = routes.find(entry.method + " " + entry.path);
            if (exact != routes.end()) {
                reply = exact->second;
                found = true;
            } else if (anyQuery != routes.end()) {
                reply = anyQuery->second;
                found = true;
            } else {
                // Copied here and called after the lock is released, so a slow fallback does not
                // block other requests and may itself call requests().
                handler = fallback;
            }
        }
        changed.notify_all();
        if (handler) {
            // A fallback that returns nothing leaves the request unanswered, which ends as 404.
            if (auto answer = handler(entry)) {
                reply = std::move(*answer);
                found = true;
            }
        }
        if (!found) {
            response.status = 404;
            return;
        }
        if (reply.delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(reply.delay));
        // False means the server is stopping, so the reply is given up.
        if (reply.hold && !waitForRelease()) return;

        // For an unencoded body, repeatedBodyBytes is the total length to send and the body is the
        // unit repeated to fill it.
        const bool repeated = reply.repeatedBodyBytes > 0 && !reply.body.empty();
        std::string body = reply.body;
        if (reply.encoding == DemoReply::Encoding::Gzip) {
            body = repeated ? gzippedRepetition(body, reply.repeatedBodyBytes) : gzipped(body);
            response.set_header("Content-Encoding", "gzip");
        } else if (reply.encoding == DemoReply::Encoding::Deflate) {
            body = repeated ? deflatedRepetition(body, reply.repeatedBodyBytes) : deflated(body);
            response.set_header("Content-Encoding", "deflate");
        }
        response.status = reply.status;
        std::string contentType = "text/plain";
        for (const auto& [name, value] : reply.headers) {
            // The content type is passed on separately, and the length is left to the library,
            // which knows the size after encoding; copying either here would send it twice.
            if (sameName(name, "Content-Type"))
                contentType = value;
            else if (!sameName(name, "Content-Length"))
                response.headers.emplace(name, value);
        }
        if (body.empty()) {
            response.set_header("Content-Type", contentType);
            return;
        }
        if (repeated && reply.encoding == DemoReply::Encoding::Identity) {
            // The provider runs after this method has returned, so it needs its own copy of the
            // unit.
            const std::string unit = body;
            response.set_content_provider(
                reply.repeatedBodyBytes, contentType, [unit](size_t offset, size_t length, httplib::DataSink& sink) {
                    std::string piece;
                    // At most 65536 bytes are built per call, so memory use stays small however
                    // long the body is.
                    const size_t count = std::min<size_t>(length, 1 << 16);
                    piece.reserve(count + unit.size());
                    // Picks up in the middle of a unit: with "abc" and offset 4, 4 % 3 = 1, so the
                    // piece starts with "bc" and goes on with "abc".
                    piece.append(unit, offset % unit.size());
                    while (piece.size() < count)
                        piece += unit;
                    return sink.write(piece.data(), count);
                });
            return;
        }
        // A provider with a length: the library sends it as it stands (it never compresses it itself).
        const size_t stall
            = reply.stallAfterBytes < 0 ? body.size() : std::min(body.size(), size_t(reply.stallAfterBytes));
        const size_t slice = reply.sliceBytes;
        const double sliceDelay = reply.sliceDelay;
        response.set_content_provider(body.size(), contentType,
            [this, body, stall, slice, sliceDelay](size_t offset, size_t length, httplib::DataSink& sink) {
                // Returning false makes the library break off the reply.
                if (offset >= stall && !waitForRelease()) return false;
                size_t count = length;
                // Stops exactly at the stall point: for 10 bytes and a stall after 4, the first
                // call writes 4 and the second waits before it sends the other 6.
                if (offset < stall) count = std::min(count, stall - offset);
                if (slice > 0) {
                    // No pause comes before the first slice: 10 bytes in slices of 4 go out as 4,
                    // 4 and 2, with two pauses.
                    if (offset > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sliceDelay));
                    count = std::min(count, slice);
                }
                return sink.write(body.data() + offset, count);
            });
    }
};

// Only prepares the server; nothing is bound until the first route() or fallback() calls start().
std::unique_ptr<DemoHttpServer> DemoHttpServer::http(int port)
{
    auto server = std::unique_ptr<DemoHttpServer>(new DemoHttpServer());
    server->state_ = std::make_shared<State>();
    server->state_->server = std::make_unique<httplib::Server>();
    server->state_->secure = false;
    server->state_->port = port;
    return server;
}

std::unique_ptr<DemoHttpServer> DemoHttpServer::https(const std::string& certPath, const std::string& keyPath, int port)
{
    auto server = std::unique_ptr<DemoHttpServer>(new DemoHttpServer());
    server->state_ = std::make_shared<State>();
    auto ssl = std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str());
    // A certificate or key that cannot be loaded shows up here, before any port is taken.
    if (!ssl->is_valid()) throw std::runtime_error("demo server: certificate or key not usable");
    // One fixed key exchange, so that what a handshake costs does not follow the machine's defaults.
    SSL_CTX_set1_groups_list(ssl->ssl_context(), "X25519:P-256");
    server->state_->server = std::move(ssl);
    server->state_->secure = true;
    server->state_->port = port;
    return server;
}

// Registering the same method and target again replaces the reply, also while the server runs. The
// route is stored before start(), so the first request can already find it.
void DemoHttpServer::route(const std::string& method, const std::string& target, DemoReply reply)
{
    {
        std::lock_guard guard(state_->lock);
        state_->routes[method + " " + target] = std::move(reply);
    }
    start();
}

// Belongs before the first route() or fallback(), because start() puts in its own limit unless
// keepAliveSet is true by then.
void DemoHttpServer::closeConnectionsAfter(size_t requests)
{
    state_->server->set_keep_alive_max_count(requests);
    state_->keepAliveSet = true;
}

// Asked only when no route matches; a later call replaces the handler.
void DemoHttpServer::fallback(DemoHandler handler)
{
    {
        std::lock_guard guard(state_->lock);
        state_->fallback = std::move(handler);
    }
    start();
}

// Does its work once: a joinable thread means the server is already running. No lock covers this
// check, so the first start belongs to a single thread.
void DemoHttpServer::start()
{
    State& state = *state_;
    if (state.thread.joinable()) return;
    auto handler
        = [&state](const httplib::Request& request, httplib::Response& response) { state.handle(request, response); };
    state.server->Get(".*", handler);
    state.server->Post(".*", handler);
    state.server->Put(".*", handler);
    state.server->Patch(".*", handler);
    state.server->Delete(".*", handler);
    state.server->Options(".*", handler);
    // Replies go out as headers and body in separate writes: without this, Nagle's algorithm holds
    // the body for the client's delayed acknowledgement (some 40 ms a reply on loopback).
    state.server->set_tcp_nodelay(true);
    // A connection serves many requests, as a real back office's does (the library's own default
    // closes it after five); closeConnectionsAfter() asks for fewer.
    if (!state.keepAliveSet) state.server->set_keep_alive_max_count(100);
    // A fixed port that cannot be bound becomes -1, which the check below turns into an exception;
    // with 0 the library picks a free one.
    if (state.port > 0)
        state.port = state.server->bind_to_port("127.0.0.1", state.port) ? state.port : -1;
    else
        state.port = state.server->bind_to_any_port("127.0.0.1");
    if (state.port <= 0) throw std::runtime_error("demo server: cannot bind 127.0.0.1");
    state.thread = std::thread([&state] { state.server->listen_after_bind(); });
    // stop() does nothing to a server that is not running yet: wait for it to run.
    while (!state.server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: waiting handlers are woken first, then idle client connections are closed,
// and only then is the server stopped and its thread joined. A server that was never started has
// no thread to join.
DemoHttpServer::~DemoHttpServer()
{
    {
        std::lock_guard guard(state_->lock);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    // The client keeps connections alive; a server thread waiting on one would hold up the stop.
    platform::URLConnection::closeIdleConnections();
    state_->server->stop();
    if (state_->thread.joinable()) state_->thread.join();
}

void DemoHttpServer::releaseHeld()
{
    {
        std::lock_guard guard(state_->lock);
        state_->released = true;
    }
    state_->changed.notify_all();
}

// Before the start this is the port asked for, so 0 if none was; url() has the same limit.
int DemoHttpServer::port() const
{
    return state_->port;
}

std::string DemoHttpServer::url(const std::string& pathAndQuery) const
{
    return std::string(state_->secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(state_->port)
        + pathAndQuery;
}

std::vector<DemoRequest> DemoHttpServer::requests() const
{
    std::lock_guard guard(state_->lock);
    return state_->received;
}

// Counts all requests since the start, not new ones: after three, waiting for 3 returns true at
// once. When time runs out, the result tells whether the count has been reached by then.
bool DemoHttpServer::waitForRequests(size_t count, double realSeconds) const
{
    std::unique_lock guard(state_->lock);
    return state_->changed.wait_for(
        guard, std::chrono::duration<double>(realSeconds), [this, count] { return state_->received.size() >= count; });
}

}  // namespace demo
