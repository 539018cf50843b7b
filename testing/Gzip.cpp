/*
 * Compresses a whole string in memory with one zlib call, where the window bits choose the wrapper
 * around the data.
 */
#include "testing/Gzip.h"

#include <stdexcept>

#include <zlib.h>

namespace qvtest {
namespace {

std::string compressed(const std::string& data, int windowBits)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // Sized for the worst case, so a single Z_FINISH call can complete; the string is cut to
    // total_out afterwards.
    std::string out(deflateBound(&stream, uLong(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

}  // namespace

std::string gzipped(const std::string& text)
{
    // 15 is the largest window; adding 16 selects a gzip header and trailer, while 15 alone gives
    // the zlib format.
    return compressed(text, 15 + 16);
}

std::string deflated(const std::string& text)
{
    return compressed(text, 15);
}

}  // namespace qvtest
