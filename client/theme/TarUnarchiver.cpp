/*
 * Unpacks theme archives held in memory as a run of 512-byte blocks. The file name picks the
 * reader, the bytes are read and if need be inflated within the shared limits, and a walk then
 * goes from header to header, each step answering the offset of the next or ending the walk. The
 * archive's own path and the skip flag live in the object and are reset when a walk starts.
 * Refused entries and failed writes do not reach the caller: the walk goes on and still answers
 * true.
 */
#include "client/theme/TarUnarchiver.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/Files.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// Headers and data both start at multiples of this size, so an entry's data is rounded up to it to
// find the next header.
constexpr size_t kBlock = 512;
constexpr size_t kHeaderBytes = 345;  // the part of a header block that is read
constexpr size_t kNameOffset = 0, kNameLength = 100;
constexpr size_t kSizeOffset = 124, kSizeLength = 12;
constexpr size_t kTypeOffset = 156;

std::mutex gLimitsLock;
TarUnarchiver::Limits gLimits;  // guarded by gLimitsLock

bool endsWith(const std::string& text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The entry's path below the destination as clean components, or nothing when the name is refused.
// An empty list names the destination itself.
std::optional<std::vector<std::string>> entryComponents(std::string_view name)
{
    if (name.empty()) return std::vector<std::string> {};
    if (name.front() == '/') return std::nullopt;
    for (unsigned char c : name)
        if (c >= 0x80 || c < 0x20 || c == 0x7f) return std::nullopt;
    std::vector<std::string> components;
    size_t start = 0;
    // The bound takes in name.size(), so a trailing slash gives one last empty part, which is
    // dropped: "a/./b/" yields "a" and "b". The final pass sets start to size + 1, which ends the
    // loop.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        std::string_view part = name.substr(start, slash - start);
        // Refused wherever it stands, even in "a/../b", which would stay inside the folder.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") components.emplace_back(part);
        start = slash + 1;
    }
    return components;
}

// Octal digits after leading blanks and NULs; nothing for a base-256 field.
std::optional<uint64_t> entrySize(std::string_view field)
{
    if (!field.empty() && (static_cast<unsigned char>(field.front()) & 0x80)) return std::nullopt;
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\0'))
        ++i;
    uint64_t size = 0;  // at most 12 octal digits: no overflow
    // The first byte that is not an octal digit ends the number: "00000001750" followed by a NUL
    // gives 1000. A field without digits gives 0.
    for (; i < field.size() && field[i] >= '0' && field[i] <= '7'; ++i)
        size = size * 8 + uint64_t(field[i] - '0');
    return size;
}

}  // namespace

TarUnarchiver::Limits TarUnarchiver::limits()
{
    std::lock_guard guard(gLimitsLock);
    return gLimits;
}

void TarUnarchiver::setLimits(const Limits& limits)
{
    std::lock_guard guard(gLimitsLock);
    gLimits = limits;
}

std::shared_ptr<TarUnarchiver> TarUnarchiver::tarUnarchiver()
{
    return std::shared_ptr<TarUnarchiver>(new TarUnarchiver());
}

bool TarUnarchiver::unarchiveTarArchive(const fs::path& archive, const fs::path& folder)
{
    auto bytes = platform::Files::readFile(archive, limits().maxArchiveBytes);
    if (!bytes) {
        platform::log("Cannot read the archive %s: %s", archive.c_str(), bytes.error().description().c_str());
        return false;
    }
    // The archive may lie in the folder it is unpacked into, so its path goes along and no entry
    // can replace it.
    return unarchiveTarDataArchive(*bytes, folder, archive);
}

bool TarUnarchiver::unarchiveTarDataArchive(
    std::string_view bytes, const fs::path& folder, const fs::path& protectedPath)
{
    // Zero bytes pass this check; the loop then does not run and the answer is true.
    if (bytes.size() % kBlock != 0) return false;
    // The later comparisons are of normalised text, not of files on disk, so the archive and the
    // folder must be spelled from the same base for a match.
    protectedPath_ = protectedPath.empty() ? fs::path() : protectedPath.lexically_normal();
    // A walk that ended right after a long-name header leaves the flag set, and it would drop the
    // first entry of the next archive.
    skipNextEntry_ = false;
    size_t offset = 0;
    // The subtraction cannot wrap: length and offsets are multiples of 512, and an entry is
    // accepted only if its data fits.
    while (bytes.size() - offset >= kBlock) {
        auto next = extractSingleEntryFromArchive(bytes, offset, folder);
        if (!next) break;
        offset = *next;
    }
    return true;
}

std::optional<size_t> TarUnarchiver::extractSingleEntryFromArchive(
    std::string_view bytes, size_t offset, const fs::path& folder)
{
    if (offset > bytes.size() || bytes.size() - offset < kBlock) return std::nullopt;
    std::string_view header = bytes.substr(offset, kBlock);
    bool allZero = true;
    // One zero header is enough to end the walk; a second closing block is not looked for.
    for (size_t i = 0; i < kHeaderBytes && allZero; ++i)
        allZero = header[i] == '\0';
    if (allZero) return std::nullopt;

    auto size = entrySize(header.substr(kSizeOffset, kSizeLength));
    if (!size) return std::nullopt;
    const size_t dataStart = offset + kBlock;
    if (*size > bytes.size() - dataStart) return std::nullopt;  // would run past the end
    // Rounds the data up to whole blocks: 700 bytes take (700 + 511) / 512 = 2 blocks, 512 take
    // one and 0 take none.
    const size_t next = dataStart + size_t((*size + kBlock - 1) / kBlock * kBlock);
    if (next > bytes.size() && next - bytes.size() >= kBlock) return std::nullopt;

    const char type = header[kTypeOffset];
    // Tested before the flag is read, so in a run of such headers the flag stays set until the
    // first entry of another type, which is the one dropped.
    if (type == 'L' || type == 'x') {
        skipNextEntry_ = true;  // the next header's own name is a cut-off form of the real one
        return next;
    }
    if (skipNextEntry_) {
        skipNextEntry_ = false;
        return next;
    }
    if (type != '0' && type != '5') return next;

    std::string_view nameField = header.substr(kNameOffset, kNameLength);
    // A name that fills all 100 bytes has no closing NUL; find then answers npos and the minimum
    // keeps the whole field.
    std::string_view name = nameField.substr(0, std::min(nameField.find('\0'), nameField.size()));
    auto components = entryComponents(name);
    if (!components) {
        platform::log("Tar entry refused: unsafe name");
        return next;
    }
    if (components->empty()) return next;  // the destination itself: nothing to write or make
    fs::path relative;
    for (const auto& c : *components)
        relative /= c;
    if (!platform::Files::joinInside(folder, relative.string())) {
        platform::log("Tar entry refused: leaves the folder or passes a symbolic link");
        return next;
    }
    if (type == '0')
        writeFile(folder / relative, bytes.substr(dataStart, size_t(*size)));
    else
        makeFolders(folder, relative);
    return next;
}

bool TarUnarchiver::writeFile(const fs::path& path, std::string_view contents)
{
    // Must come before the removal below, or the archive would be gone by the time it is
    // recognised.
    if (!protectedPath_.empty() && path.lexically_normal() == protectedPath_) return false;
    std::error_code ec;
    auto status = fs::symlink_status(path, ec);
    if (fs::is_symlink(status)) return false;
    // O_EXCL needs the path to be free. A folder in the way is removed with all it holds.
    if (fs::exists(status)) fs::remove_all(path, ec);
    // O_EXCL also fails if something has appeared at the path since the removal. The umask can
    // narrow the mode given here, so fchmod then sets exactly 0644.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;  // among others: the folder does not exist (no folder is made for it)
    ::fchmod(fd, 0644);
    bool ok = true;
    size_t written = 0;
    while (written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, so the loop cannot spin without progress. The part already
        // written stays on disk.
        if (n <= 0) {
            ok = false;
            break;
        }
        written += size_t(n);
    }
    ::close(fd);
    return ok;
}

bool TarUnarchiver::makeFolders(const fs::path& folder, const fs::path& relative)
{
    fs::path current = folder;
    std::error_code ec;
    // Goes down one component at a time, making missing parents: "a/b" makes "a", then "a/b". On a
    // failure the folders already made remain.
    for (const auto& component : relative) {
        current /= component;
        auto status = fs::symlink_status(current, ec);
        if (fs::is_symlink(status)) return false;
        // Skips the chmod as well, so a folder that was there keeps its mode.
        if (fs::is_directory(status)) continue;  // an existing folder is never removed
        if (fs::exists(status)) {
            if (!protectedPath_.empty() && current.lexically_normal() == protectedPath_) return false;
            fs::remove_all(current, ec);
        }
        // EEXIST is accepted because another thread or process may have made the folder since the
        // check.
        if (::mkdir(current.c_str(), 0755) != 0 && errno != EEXIST) return false;
        ::chmod(current.c_str(), 0755);
    }
    return true;
}

std::optional<std::string> TarUnarchiver::gunzip(std::string_view bytes, size_t maxBytes)
{
    z_stream stream {};
    // 15 is the largest window and adding 16 makes zlib accept only the gzip wrapper.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    std::string out;
    std::vector<unsigned char> chunk(64 * 1024);
    size_t consumed = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0 && consumed < bytes.size()) {
            // avail_in is a uInt, which can be narrower than size_t, so long input is handed over
            // in pieces of at most 1 GiB.
            const size_t piece = std::min<size_t>(bytes.size() - consumed, 1u << 30);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
            stream.avail_in = uInt(piece);
            consumed += piece;
        }
        stream.next_out = chunk.data();
        stream.avail_out = uInt(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;  // broken, or cut short (Z_BUF_ERROR)
        const size_t produced = chunk.size() - stream.avail_out;
        // Checked before appending, so out.size() stays within maxBytes and the subtraction cannot
        // wrap. With a cap of 100000, a first full chunk of 65536 leaves 34464, and a second full
        // chunk is refused.
        if (produced > maxBytes - out.size()) {
            result = Z_MEM_ERROR;
            platform::log("Archive refused: inflates beyond %zu bytes", maxBytes);
            break;
        }
        out.append(reinterpret_cast<const char*>(chunk.data()), produced);
        if (result == Z_OK && produced == 0 && stream.avail_in == 0 && consumed >= bytes.size()) {
            result = Z_BUF_ERROR;  // the input ended before the stream did
            break;
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

bool TarUnarchiver::extractArchiveFromFile(const fs::path& archive, const fs::path& folder)
{
    const std::string name = archive.string();
    auto reader = tarUnarchiver();
    if (endsWith(name, ".tar.gz")) {
        // One copy serves both steps, so a setLimits call in between cannot mix old and new caps.
        const auto caps = limits();
        auto packed = platform::Files::readFile(archive, caps.maxArchiveBytes);
        if (!packed) return true;
        auto bytes = gunzip(*packed, caps.maxInflatedBytes);
        if (bytes) reader->unarchiveTarDataArchive(*bytes, folder, archive);
    } else if (endsWith(name, ".tar")) {
        reader->unarchiveTarArchive(archive, folder);
    }
    return true;
}

bool TarUnarchiver::extractAllArchivesFrom(const fs::path& source, const fs::path& folder)
{
    std::error_code ec;
    // The names are gathered first because unpacking may add files to the very folder being
    // listed. Archives that come out of an archive are therefore not unpacked in turn. The listing
    // order is unspecified, so it is not fixed which of two archives wins an entry they share.
    std::vector<fs::path> entries;
    for (auto it = fs::directory_iterator(source, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(source / it->path().filename());
    for (const auto& entry : entries)
        extractArchiveFromFile(entry, folder);
    return true;
}
