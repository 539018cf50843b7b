#include "client/util/QVDebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <pthread.h>

#include "platform/Thread.h"

void QVDebugLog(const char* file, int line, const char* function, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (length > 0) {
        std::vector<char> buffer(size_t(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
        message.assign(buffer.data(), size_t(length));
    }
    va_end(arguments);
    if (message.empty() || message.back() != '\n') message += '\n';

    const char* fileName = file ? file : "";
    if (const char* slash = std::strrchr(fileName, '/')) fileName = slash + 1;
    const char* functionName = function ? function : "";
    const std::string thread = platform::Thread::currentName();
    // One write per record, so records of two threads never interleave.
    if (!thread.empty())
        std::fprintf(stderr, "%s/%s (%s:%d) %s", thread.c_str(), functionName, fileName, line, message.c_str());
    else
        std::fprintf(stderr, "%p/%s (%s:%d) %s", reinterpret_cast<void*>(pthread_self()), functionName, fileName, line,
            message.c_str());
}
