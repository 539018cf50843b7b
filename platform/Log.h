#pragma once

namespace platform {

// Writes one free-form line to standard error (a line end is added when missing). The format is
// checked by the compiler, so outside data is only ever an argument, never the format.
// Never pass a password, PIN, session cookie or token.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
