#pragma once

#include <cstddef>
#include <string>

#include "demo/DemoRequest.h"

namespace demo {

// What a scripted route answers.
struct DemoReply {
    int status = 200;
    DemoHeaders headers;  // sent as given; several "Set-Cookie" stay several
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

}  // namespace demo
