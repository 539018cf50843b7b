#pragma once

// Writes one record to standard error: "<thread>/<function> (<file name>:<line>) <message>", the
// thread's name (its address when it has none), the last component of `file`, and the message
// with a line end added when it has none. The format is checked by the compiler.
void QVDebugLog(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
