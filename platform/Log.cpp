/*
 * Formats a message into a buffer of exactly the right size, ends it with a newline and writes it
 * to standard error.
 */
#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace platform {

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so the second pass needs its own.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        va_end(args);
        return;
    }
    // The count leaves out the terminating zero: "n=%d" with 42 needs 4, so 5 bytes are reserved
    // and cut back to 4 below.
    std::string line(size_t(needed) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    line.resize(size_t(needed));
    if (line.empty() || line.back() != '\n') line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);  // one write: lines of threads do not interleave
}

}  // namespace platform
