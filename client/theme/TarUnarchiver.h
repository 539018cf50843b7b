#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reads ustar/GNU tar archives of the theme and writes their regular files and folders into a
// destination folder. Only types "0" (file) and "5" (folder) are written; everything else is
// skipped, links included, so nothing inside the destination ever points elsewhere.
//
// Every entry name is confined to the destination: absolute names, "..", control characters and
// non-ASCII bytes are refused, and no component below the destination may be a symbolic link.
// A name that resolves to the destination itself writes nothing. Files get mode 0644, folders
// 0755. A size field that does not fit the remaining bytes (or uses base-256) ends the walk; the
// entry after a GNU long-name ("L") or pax ("x") header is not written, since its own name field
// holds only a cut-off name. Not thread-safe for one destination; distinct destinations are fine.
class TarUnarchiver {
public:
    // Caps on what the archive readers accept.
    struct Limits {
        size_t maxArchiveBytes = 64u << 20;  // a stored or downloaded archive
        size_t maxInflatedBytes = 256u << 20;  // the output of gunzip
    };
    static Limits limits();
    static void setLimits(const Limits& limits);

    static std::shared_ptr<TarUnarchiver> tarUnarchiver();

    // Both answer false only when the length is not a multiple of 512 (nothing is written then) or
    // the file cannot be read. `protectedPath` (the archive being unpacked) is never replaced or
    // removed by an entry.
    bool unarchiveTarArchive(const std::filesystem::path& archive, const std::filesystem::path& folder);
    bool unarchiveTarDataArchive(
        std::string_view bytes, const std::filesystem::path& folder, const std::filesystem::path& protectedPath = {});

    // Writes the entry whose header starts at `offset` and answers the offset of the next header,
    // or nothing at the end marker or when the walk must end.
    std::optional<size_t> extractSingleEntryFromArchive(
        std::string_view bytes, size_t offset, const std::filesystem::path& folder);

    // Chooses the reader by the file name: ".tar.gz" is gunzipped (within the caps) and read from
    // memory, ".tar" read as it stands, anything else left alone. Always answers true.
    static bool extractArchiveFromFile(const std::filesystem::path& archive, const std::filesystem::path& folder);
    // Every file of `source` through extractArchiveFromFile. Always answers true.
    static bool extractAllArchivesFrom(const std::filesystem::path& source, const std::filesystem::path& folder);

    // The inflated bytes of a complete gzip stream, or nothing when it is broken, cut short or
    // inflates beyond `maxBytes`.
    static std::optional<std::string> gunzip(std::string_view bytes, size_t maxBytes);

private:
    TarUnarchiver() = default;

    bool writeFile(const std::filesystem::path& path, std::string_view contents);
    bool makeFolders(const std::filesystem::path& folder, const std::filesystem::path& relative);

    std::filesystem::path protectedPath_;
    bool skipNextEntry_ = false;  // the previous header was a long-name or pax header
};
