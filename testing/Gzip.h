#pragma once

#include <string>

namespace qvtest {

// `text` compressed whole, with the gzip wrapper ("Content-Encoding: gzip", .tar.gz files).
std::string gzipped(const std::string& text);
// `text` compressed whole, with the zlib wrapper ("Content-Encoding: deflate").
std::string deflated(const std::string& text);

}  // namespace qvtest
