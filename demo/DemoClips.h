#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "demo/DemoReply.h"

namespace demo {

// The demo's playable clips: HLS streams in "clip0", "clip1", ... of a folder (made at build time
// with GStreamer by demo/MakeDemoClips.cmake), each an "index.m3u8" with its segments. Every stream
// of the catalogue and the recordings ("/live/<n>/...", "/vod/<n>/...", "/trailer/<n>/...",
// "/recording/<n>/...") is clip n modulo the number of clips there.
class DemoClips {
public:
    explicit DemoClips(std::filesystem::path folder);

    int count() const { return count_; }
    // The file that answers a stream path, or nothing for any other path, a file name that is not
    // a plain name, or a folder without clips.
    std::optional<std::filesystem::path> fileFor(const std::string& path) const;
    // The reply for a stream path: the file with its content type, else 404.
    DemoReply reply(const std::string& path) const;

private:
    std::filesystem::path folder_;
    int count_ = 0;
};

}  // namespace demo
