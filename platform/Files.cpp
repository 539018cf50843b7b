/*
 * Finds the application's folders and reads, writes and joins paths with explicit checks. The
 * three folder functions share one route: an environment variable or the home directory gives the
 * base, and the missing folders below it are then created. joinInside only computes and checks a
 * path, so callers pass its result on to readFile or writeFileAtomically. Failures come back as an
 * Error in the file domain, with a positive errno or one of the negative codes from the header.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef QV_DEFAULT_RESOURCES_DIR
#define QV_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

Error fileError(int64_t code, const std::string& what)
{
    return Error(kFileErrorDomain, code, { { kLocalizedDescriptionKey, Value(what) } });
}

Error errnoError(const std::string& call, const fs::path& path)
{
    // Saved at once, because building the message allocates memory and calls strerror, which may
    // change errno.
    int saved = errno;
    return fileError(saved, call + " " + path.string() + ": " + std::strerror(saved));
}

Result<fs::path> homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return fs::path(home);
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    // The call also returns 0 when the user has no entry; only a null result pointer tells that
    // case apart.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    return fileError(kFileErrorNoHome, "no home directory");
}

// An XDG base directory: the variable when it holds an absolute path (relative ones are ignored, as
// the base-directory rules say), else the default below the home directory.
Result<fs::path> baseDirectory(const char* variable, const char* homeRelative)
{
    if (const char* value = std::getenv(variable); value && value[0] == '/') return fs::path(value);
    auto home = homeDirectory();
    if (!home) return home.error();
    return *home / homeRelative;
}

// Creates every missing folder of `path` with mode 0700 (exactly: the umask does not widen or
// narrow it).
Result<void> makeDirectories(const fs::path& path)
{
    fs::path partial;
    for (const auto& component : path) {
        partial /= component;
        // The root always exists, and a trailing slash yields an empty last component.
        if (component == "/" || component.empty()) continue;
        // Only folders made here get their mode set; one that already exists keeps the mode it
        // has.
        if (::mkdir(partial.c_str(), 0700) == 0) {
            ::chmod(partial.c_str(), 0700);
            continue;
        }
        if (errno != EEXIST) return errnoError("mkdir", partial);
        struct stat st { };
        // Unlike lstat, this follows symlinks, so a link to a directory is accepted as a folder.
        if (::stat(partial.c_str(), &st) != 0) return errnoError("stat", partial);
        if (!S_ISDIR(st.st_mode)) {
            // The successful stat set no errno of its own, so the reason is put there for
            // errnoError to pick up.
            errno = ENOTDIR;
            return errnoError("mkdir", partial);
        }
    }
    return {};
}

Result<fs::path> appDirectory(const char* variable, const char* homeRelative, const char* below)
{
    auto base = baseDirectory(variable, homeRelative);
    if (!base) return base;
    fs::path dir = *base / below;
    if (auto made = makeDirectories(dir); !made) return made.error();
    return dir;
}

}  // namespace

Result<fs::path> Files::documentsDirectory()
{
    return appDirectory("XDG_DATA_HOME", ".local/share", "quorvel-tablet/Documents");
}

Result<fs::path> Files::cachesDirectory()
{
    return appDirectory("XDG_CACHE_HOME", ".cache", "quorvel-tablet");
}

Result<fs::path> Files::configDirectory()
{
    return appDirectory("XDG_CONFIG_HOME", ".config", "quorvel-tablet");
}

fs::path Files::resourcesDirectory()
{
    if (const char* dir = std::getenv("QV_RESOURCES_DIR"); dir && dir[0]) return fs::path(dir);
    return fs::path(QV_DEFAULT_RESOURCES_DIR);
}

Result<fs::path> Files::joinInside(const fs::path& folder, std::string_view relative)
{
    // System calls stop at a NUL, so the path they use would be shorter than the text checked
    // here.
    if (relative.find('\0') != std::string_view::npos) return fileError(kFileErrorUnsafePath, "path with a NUL byte");
    // Appending an absolute path to an fs::path replaces what was there, which would drop the
    // folder.
    if (!relative.empty() && relative.front() == '/')
        return fileError(kFileErrorUnsafePath, "absolute path: " + std::string(relative));

    std::vector<std::string_view> components;
    size_t start = 0;
    // For "a/b" the parts start at 0 and 2, and start then becomes 4 and ends the loop. With "a/"
    // the last round starts at the very end and yields an empty part, which is dropped.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        // Only a whole component counts, so "..b" passes. "a/../b" is refused even though it would
        // end up inside.
        if (part == "..") return fileError(kFileErrorUnsafePath, "path leaves its folder: " + std::string(relative));
        if (!part.empty() && part != ".") components.push_back(part);
        start = end + 1;
    }

    fs::path joined = folder;
    bool checking = true;  // below the first missing component nothing exists to be a symlink
    for (auto part : components) {
        joined /= std::string(part);
        if (!checking) continue;
        struct stat st { };
        if (::lstat(joined.c_str(), &st) != 0) {
            checking = false;
            continue;
        }
        if (S_ISLNK(st.st_mode))
            return fileError(kFileErrorUnsafePath, "path goes through a symlink: " + std::string(relative));
    }
    return joined;
}

Result<std::string> Files::readFile(const fs::path& path, size_t maxBytes)
{
    // Opened before it is examined, so the type and size checks apply to the very file that is
    // then read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errnoError("open", path);
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        // The error is built before close, which could overwrite errno.
        auto error = errnoError("fstat", path);
        ::close(fd);
        return error;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fileError(kFileErrorNotRegular, "not a regular file: " + path.string());
    }
    // The cap is inclusive: a file of exactly maxBytes is read.
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fileError(kFileErrorTooLarge, "file too large: " + path.string());
    }
    std::string contents;
    contents.reserve(size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            auto error = errnoError("read", path);
            ::close(fd);
            return error;
        }
        if (n == 0) break;
        if (contents.size() + size_t(n) > maxBytes) {  // the file grew while it was read
            ::close(fd);
            return fileError(kFileErrorTooLarge, "file too large: " + path.string());
        }
        contents.append(buffer, size_t(n));
    }
    ::close(fd);
    return contents;
}

Result<void> Files::writeFileAtomically(const fs::path& path, std::string_view bytes, mode_t mode)
{
    fs::path folder = path.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    // For "/d/f" this gives "/d/.f.tmp-XXXXXX". It has to be in the target's folder because rename
    // can't cross file systems. mkostemp fills in the X's in place, so pattern then names the real
    // temporary file.
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errnoError("mkstemp", pattern);

    // Captures the errno of the failed call first, then closes and removes the temporary file. The
    // target has not been touched at that point.
    auto fail = [&](const char* call) {
        auto error = errnoError(call, path);
        if (fd >= 0) ::close(fd);
        ::unlink(pattern.c_str());
        return error;
    };
    // fchmod ignores the umask, and doing it before the rename means the target never shows up
    // with a different mode.
    if (::fchmod(fd, mode) != 0) return fail("fchmod");
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("write");
        // A write may take only part of the data: after 4 of 10 bytes, the next round offers the
        // remaining 6.
        written += size_t(n);
    }
    // Flushed before the rename, so that a crash can't leave the target's name on contents that
    // never reached the disk.
    if (::fsync(fd) != 0) return fail("fsync");
    int closing = fd;
    // Cleared before closing so that fail doesn't close it again; by then another thread could
    // have been given the same number.
    fd = -1;
    if (::close(closing) != 0) return fail("close");
    if (::rename(pattern.c_str(), path.c_str()) != 0) return fail("rename");
    // The rename itself is durable only once the folder is flushed; a failure here loses nothing.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace platform
