#pragma once

#include <string>

namespace demo {

// A scripted misbehaviour. Applies to requests whose path equals `path` (or starts with it when
// it ends in "*"; empty: every path), `remaining` times (-1: until cleared).
struct DemoFault {
    std::string path;
    int remaining = -1;
    int status = 0;  // not 0: answer this status with `body` instead of the real reply
    std::string body;  // sent as text/xml when it starts with "<", else as text/plain
    bool endsSession = false;  // the session of the request ends too (never applied to the login)
    bool malformed = false;  // the real reply cut short in the middle of an element
    double delay = 0;  // real seconds before the reply
    bool stall = false;  // the reply waits for releaseStalled()
    long stallAfterBytes = -1;  // with stall: headers and this many bytes go out first
};

}  // namespace demo
