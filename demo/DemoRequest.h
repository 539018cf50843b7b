#pragma once

#include <string>
#include <utility>
#include <vector>

namespace demo {

using DemoHeaders = std::vector<std::pair<std::string, std::string>>;

// A request as the server received it.
struct DemoRequest {
    std::string method;
    std::string path;
    std::string query;  // raw, without "?"
    DemoHeaders headers;
    std::string body;
    int remotePort = 0;  // the client's port: one port, one connection

    // The first value of a header (case-insensitive), or empty; hasHeader tells empty from absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

}  // namespace demo
