#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/DemoReply.h"
#include "demo/DemoRequest.h"

namespace demo {

// Answers a request that no scripted route matches; nothing means 404. Runs on the server's
// worker threads, several at once.
using DemoHandler = std::function<std::optional<DemoReply>(const DemoRequest&)>;

// An HTTP or HTTPS server on 127.0.0.1 (an ephemeral port unless given one), the ground of the demo
// operator's web services. Routes are scripted by method and target ("/path" matches any query,
// "/path?a=b" only that query; the exact query wins); a fallback handler answers the rest, and
// anything else gets 404. Every request is recorded. It starts listening with its first route or
// fallback, and stops (releasing held replies) when destroyed.
class DemoHttpServer {
public:
    static std::unique_ptr<DemoHttpServer> http(int port = 0);
    // Serves the certificate file (with its chain) and key given.
    static std::unique_ptr<DemoHttpServer> https(const std::string& certPath, const std::string& keyPath, int port = 0);
    ~DemoHttpServer();

    void route(const std::string& method, const std::string& target, DemoReply reply);
    // Sets the handler of unrouted requests (and starts the server, like a first route). Its
    // reply goes out with the same delay, hold and stall treatment as a route's.
    void fallback(DemoHandler handler);
    // Lets every held or stalled reply go on.
    void releaseHeld();
    // Closes each connection after this many requests (before the first route or fallback).
    void closeConnectionsAfter(size_t requests);

    int port() const;
    // "http://127.0.0.1:<port>" + path (https for an HTTPS server).
    std::string url(const std::string& pathAndQuery) const;

    std::vector<DemoRequest> requests() const;
    // Waits (real time, at most `realSeconds`) until `count` requests have arrived.
    bool waitForRequests(size_t count, double realSeconds = 30) const;

    struct State;

private:
    DemoHttpServer() = default;
    void start();
    std::shared_ptr<State> state_;
};

}  // namespace demo
