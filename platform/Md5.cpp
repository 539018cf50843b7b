/*
 * Computes MD5 digests as lower-case hex with OpenSSL's digest context, for bytes in memory or for
 * a file read in pieces. Both entry points share begin and finish and differ in how they feed the
 * data. A failure gives an empty string for bytes and no value for files.
 */
#include "platform/Md5.h"

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

namespace platform {

namespace {

struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

Context begin()
{
    Context context(EVP_MD_CTX_new());
    // A context that fails to initialise is dropped, so callers need only one null check.
    if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) context.reset();
    return context;
}

std::optional<std::string> finish(EVP_MD_CTX* context)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context, digest, &length) != 1) return std::nullopt;
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned i = 0; i < length; ++i) {
        // The high half of the byte comes first: 0xd4 becomes "d4".
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

}  // namespace

std::string Md5::hexDigest(std::string_view bytes)
{
    Context context = begin();
    if (!context || EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1) return {};
    return finish(context.get()).value_or(std::string());
}

std::optional<std::string> Md5::hexDigestOfFile(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Context context = begin();
    bool ok = context != nullptr;
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried, not taken for a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file and keeps the digest valid; a negative count is a read
            // error. A folder can be opened read-only, but fails here.
            ok = n == 0;
            break;
        }
        ok = EVP_DigestUpdate(context.get(), buffer, size_t(n)) == 1;
    }
    ::close(fd);
    // Tested after the close, so the descriptor is released on failure too.
    if (!ok) return std::nullopt;
    return finish(context.get());
}

}  // namespace platform
