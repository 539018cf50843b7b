#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "demo/DemoReply.h"

namespace demo {

// The demo's playable clips: HLS streams in "clip0", "clip1", ... of a folder (made at build time
// with GStreamer by demo/MakeDemoClips.cmake), each an "index.m3u8" with its segments. Every stream
// of the catalogue and the recordings ("/live/<n>/...", "/vod/<n>/...", "/trailer/<n>/...",
// "/recording/<n>/...") is the n-th of the clips there (modulo their number), in the order of their
// names: a clip the build could not make leaves a gap that the others fill.
class DemoClips {
public:
    explicit DemoClips(std::filesystem::path folder);

    int count() const { return int(clips_.size()); }
    // The file that answers a stream path, or nothing for any other path, a file name that is not
    // a plain name, or a folder without clips.
    std::optional<std::filesystem::path> fileFor(const std::string& path) const;
    // The reply for a stream path: the file with its content type, else 404.
    DemoReply reply(const std::string& path) const;

private:
    std::vector<std::filesystem::path> clips_;  // the clips' folders
};

}  // namespace demo
