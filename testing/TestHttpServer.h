#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

using TestHeaders = std::vector<std::pair<std::string, std::string>>;

// What a scripted route answers.
struct TestReply {
    int status = 200;
    TestHeaders headers;  // sent as given; several "Set-Cookie" stay several
    std::string body;
    enum class Encoding { Identity, Gzip, Deflate } encoding = Encoding::Identity;  // body compressed so
    // Not 0: the body is `body` repeated to this many bytes (the last repetition cut), made as it is
    // sent (compressed as it is made with an encoding), so the server holds no copy of it.
    size_t repeatedBodyBytes = 0;
    double delay = 0;  // real seconds before anything is sent (the server's own pace)
    bool hold = false;  // nothing is sent until releaseHeld()
    // When set, the headers and this many bytes of the body are sent, then the rest waits for
    // releaseHeld() (or the server's end).
    long stallAfterBytes = -1;
    // When set, the body goes out in slices of this many bytes, `sliceDelay` real seconds apart.
    size_t sliceBytes = 0;
    double sliceDelay = 0;
};

// A request as the server received it.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string query;  // raw, without "?"
    TestHeaders headers;
    std::string body;
    int remotePort = 0;  // the client's port: one port, one connection

    // The first value of a header (case-insensitive), or empty; hasHeader tells empty from absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// Answers a request that no scripted route matches; nothing means 404. Runs on the server's
// worker threads, several at once.
using TestHandler = std::function<std::optional<TestReply>(const ReceivedRequest&)>;

// An HTTP or HTTPS server on 127.0.0.1 at an ephemeral port, for tests. Routes are scripted by
// method and target ("/path" matches any query, "/path?a=b" only that query; the exact query wins);
// anything else gets 404. Every request is logged. Stops (releasing held replies) when destroyed.
class TestHttpServer {
public:
    static std::unique_ptr<TestHttpServer> http();
    // Serves the certificate file (with its chain) and key given.
    static std::unique_ptr<TestHttpServer> https(const std::string& certPath, const std::string& keyPath);
    ~TestHttpServer();

    void route(const std::string& method, const std::string& target, TestReply reply);
    // Sets the handler of unrouted requests (and starts the server, like a first route). Its
    // reply goes out with the same delay, hold and stall treatment as a route's.
    void fallback(TestHandler handler);
    // Closes each connection after this many requests (before the first route or fallback).
    void closeConnectionsAfter(size_t requests);
    // Lets every held or stalled reply go on.
    void releaseHeld();

    int port() const;
    // "http://127.0.0.1:<port>" + path (https for an HTTPS server).
    std::string url(const std::string& pathAndQuery) const;

    std::vector<ReceivedRequest> requests() const;
    // Waits (real time, at most `realSeconds`) until `count` requests have arrived.
    bool waitForRequests(size_t count, double realSeconds = 30) const;

    struct State;

private:
    TestHttpServer() = default;
    void start();
    std::shared_ptr<State> state_;
};

}  // namespace qvtest
