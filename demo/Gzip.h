#pragma once

#include <string>

namespace demo {

// `text` compressed whole, with the gzip wrapper ("Content-Encoding: gzip", .tar.gz files).
std::string gzipped(const std::string& text);
// `text` compressed whole, with the zlib wrapper ("Content-Encoding: deflate").
std::string deflated(const std::string& text);
// `unit` repeated to `bytes` bytes (the last repetition cut), compressed as it is made (gzip or
// zlib wrapper), so that a body far larger than the memory it may take can be served.
std::string gzippedRepetition(const std::string& unit, size_t bytes);
std::string deflatedRepetition(const std::string& unit, size_t bytes);

}  // namespace demo
