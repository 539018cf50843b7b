/*
 * Maps stream paths to clip files on disk and wraps them as replies. The constructor collects the
 * folders that hold a playlist, fileFor() checks a path and picks the clip by number, and reply()
 * reads the file whole into the body. The list does not change after construction.
 */
#include "demo/DemoClips.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace demo {

namespace {

// Refusing a leading dot rules out "..", and a slash is not allowed either, so a name cannot lead
// out of the clip's folder.
bool plainName(const std::string& name)
{
    if (name.empty() || name.front() == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

DemoClips::DemoClips(std::filesystem::path folder)
{
    // The build makes four; a few more names are looked at, so a gap anywhere is passed over.
    constexpr int kNamesLookedAt = 16;
    std::error_code ignored;
    for (int k = 0; k < kNamesLookedAt; ++k) {
        auto clip = folder / ("clip" + std::to_string(k));
        if (std::filesystem::exists(clip / "index.m3u8", ignored)) clips_.push_back(std::move(clip));
    }
}

std::optional<std::filesystem::path> DemoClips::fileFor(const std::string& path) const
{
    if (clips_.empty()) return std::nullopt;
    for (const char* kind : { "/live/", "/vod/", "/trailer/", "/recording/" }) {
        const std::string prefix = kind;
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = path.substr(prefix.size());
        const size_t slash = rest.find('/');
        // At most six digits may stand before the slash, so std::stoi below cannot overflow.
        if (slash == 0 || slash == std::string::npos || slash > 6) return std::nullopt;
        for (size_t i = 0; i < slash; ++i)
            if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return std::nullopt;
        const std::string file = rest.substr(slash + 1);
        if (!plainName(file)) return std::nullopt;
        // With three clips, "/vod/7/index.m3u8" gives 7 % 3 = 1, the second clip found.
        auto found = clips_[size_t(std::stoi(rest.substr(0, slash))) % clips_.size()] / file;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(found, ignored)) return std::nullopt;
        return found;
    }
    return std::nullopt;
}

DemoReply DemoClips::reply(const std::string& path) const
{
    DemoReply reply;
    const auto file = fileFor(path);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    // A file that exists but cannot be opened is answered as 404 too.
    if (!file || !in) {
        reply.status = 404;
        return reply;
    }
    reply.body.assign(std::istreambuf_iterator<char>(in), {});
    const bool playlist = file->extension() == ".m3u8";
    reply.headers = { { "Content-Type", playlist ? "application/vnd.apple.mpegurl" : "video/mp2t" } };
    return reply;
}

}  // namespace demo
