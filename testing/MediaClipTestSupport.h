#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qvtest {

// A short video clip made with GStreamer for this run, to be served by a loopback server.
struct MediaClip {
    std::string bytes;
    std::string path;  // served at this path
    std::string type;  // its content type
    std::filesystem::path file;  // the clip on disk
};

// `frames` frames of the test pattern at 30 per second, 160 x 120: H.264 in MP4 where an H.264
// encoder is installed, else Motion JPEG in a QuickTime file. Empty bytes and `why` set when
// GStreamer or an encoder is missing.
inline MediaClip makeMediaClip(const std::filesystem::path& dir, std::string& why, int frames = 30)
{
    if (std::system("gst-launch-1.0 --version >/dev/null 2>&1") != 0) {
        why = "gst-launch-1.0 is not installed (scripts/setup installs gstreamer1.0-tools)";
        return {};
    }
    struct Way {
        const char* encode;
        const char* name;
        const char* type;
    };
    const Way ways[] = {
        { "x264enc ! mp4mux faststart=true", "clip.mp4", "video/mp4" },
        { "jpegenc quality=40 ! qtmux faststart=true", "clip.mov", "video/quicktime" },
    };
    for (const Way& way : ways) {
        std::filesystem::path file = dir / way.name;
        std::string command = "timeout 60 gst-launch-1.0 -q videotestsrc num-buffers=" + std::to_string(frames)
            + " ! video/x-raw,width=160,height=120,framerate=30/1 ! videoconvert ! " + way.encode
            + " ! filesink location=\"" + file.string() + "\" >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0 && std::filesystem::exists(file)
            && std::filesystem::file_size(file) > 0) {
            std::ifstream in(file, std::ios::binary);
            return { std::string(std::istreambuf_iterator<char>(in), {}), std::string("/") + way.name, way.type, file };
        }
    }
    why = "no GStreamer encoder for a clip (x264enc or jpegenc) is installed";
    return {};
}

}  // namespace qvtest
