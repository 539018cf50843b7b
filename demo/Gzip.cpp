/*
 * Compresses text with zlib, either in one call or as a stream fed from a repeated unit, so that
 * the uncompressed body is never held whole. The public functions of each kind differ only in the
 * window bits they pass: 15 gives the zlib wrapper, and adding 16 makes zlib write a gzip wrapper
 * instead. Failures are thrown as std::runtime_error.
 */
#include "demo/Gzip.h"

#include <algorithm>
#include <stdexcept>

#include <zlib.h>

namespace demo {
namespace {

std::string compressed(const std::string& data, int windowBits)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // Room for the worst case, since the single deflate call with Z_FINISH must end the stream; a
    // full buffer would lead to the throw below.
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

std::string compressedRepetition(const std::string& unit, size_t bytes, int windowBits)
{
    if (unit.empty()) throw std::runtime_error("empty unit");
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string chunk;
    while (chunk.size() < 65536)
        chunk += unit;
    chunk.resize(chunk.size() - chunk.size() % unit.size());  // whole units, so every chunk starts one
    std::string out;
    unsigned char buffer[65536];
    size_t left = bytes;
    int status = Z_OK;
    // For "abc" and 70000 bytes the chunk is 21846 units, 65538 bytes: the first round takes all
    // of it, the second the 4462 left, with Z_FINISH, and ends on a lone "a". With 0 bytes the one
    // round still runs and finishes an empty stream.
    do {
        const size_t take = std::min(left, chunk.size());
        left -= take;
        stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_in = uInt(take);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full buffer may mean more output is pending, so deflate runs again until it leaves
        // room.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            out.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (left > 0);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

}  // namespace

std::string gzippedRepetition(const std::string& unit, size_t bytes)
{
    return compressedRepetition(unit, bytes, 15 + 16);
}

std::string deflatedRepetition(const std::string& unit, size_t bytes)
{
    return compressedRepetition(unit, bytes, 15);
}

std::string gzipped(const std::string& text)
{
    return compressed(text, 15 + 16);
}

std::string deflated(const std::string& text)
{
    return compressed(text, 15);
}

}  // namespace demo
