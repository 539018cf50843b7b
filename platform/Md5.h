#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// MD5 digests as 32 lower-case hexadecimal digits. MD5 serves only as a change check and a peer's
// checksum here, never as protection against a forger.
class Md5 {
public:
    static std::string hexDigest(std::string_view bytes);
    // The digest of a file's contents, read in pieces; nothing when the file cannot be read.
    static std::optional<std::string> hexDigestOfFile(const std::filesystem::path& path);
};

}  // namespace platform
