// Theme archives come from the network: for any bytes the tar reader must write only regular files
// and folders inside the destination, never a link, never the archive itself, and never crash or
// blow up memory (gzip input is inflated within a cap first).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "client/theme/TarUnarchiver.h"

namespace fs = std::filesystem;

namespace {

const fs::path& root()
{
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "ThemeArchiveFuzz.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path dest = root() / "dest";
    std::error_code ec;
    fs::remove_all(dest, ec);
    fs::create_directories(dest);
    const fs::path archive = dest / "Theme.tar";
    std::ofstream(archive) << "stored archive";

    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string inflated;
    if (size >= 2 && data[0] == 0x1f && data[1] == 0x8b) {
        auto out = TarUnarchiver::gunzip(bytes, 4u << 20);
        if (!out) return 0;
        inflated = std::move(*out);
        bytes = inflated;
    }
    TarUnarchiver::tarUnarchiver()->unarchiveTarDataArchive(bytes, dest, archive);

    // Nothing beside the destination in the root, no link below it, the archive untouched.
    for (const auto& entry : fs::directory_iterator(root()))
        if (entry.path() != dest) std::abort();
    for (auto it = fs::recursive_directory_iterator(dest); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_symlink() || !(it->is_regular_file() || it->is_directory())) std::abort();
    std::ifstream stored(archive);
    std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    if (text != "stored archive") std::abort();
    return 0;
}
