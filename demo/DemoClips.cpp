#include "demo/DemoClips.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace demo {

namespace {

bool plainName(const std::string& name)
{
    if (name.empty() || name.front() == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

DemoClips::DemoClips(std::filesystem::path folder)
    : folder_(std::move(folder))
{
    std::error_code ignored;
    while (std::filesystem::exists(folder_ / ("clip" + std::to_string(count_)) / "index.m3u8", ignored))
        ++count_;
}

std::optional<std::filesystem::path> DemoClips::fileFor(const std::string& path) const
{
    if (count_ == 0) return std::nullopt;
    for (const char* kind : { "/live/", "/vod/", "/trailer/", "/recording/" }) {
        const std::string prefix = kind;
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = path.substr(prefix.size());
        const size_t slash = rest.find('/');
        if (slash == 0 || slash == std::string::npos || slash > 6) return std::nullopt;
        for (size_t i = 0; i < slash; ++i)
            if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return std::nullopt;
        const std::string file = rest.substr(slash + 1);
        if (!plainName(file)) return std::nullopt;
        const int clip = std::stoi(rest.substr(0, slash)) % count_;
        auto found = folder_ / ("clip" + std::to_string(clip)) / file;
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
