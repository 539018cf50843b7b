#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/Result.h"

namespace platform {

// File failures: the code is the errno of the failing call, or one of the codes below.
inline constexpr const char* kFileErrorDomain = "PlatformFileErrorDomain";
enum FileErrorCode : int64_t {
    kFileErrorUnsafePath = -1,  // a relative path that leaves its folder or goes through a symlink
    kFileErrorTooLarge = -2,  // a file beyond the size the caller accepts
    kFileErrorNoHome = -3,  // no home directory to derive a default folder from
    kFileErrorNotRegular = -4,  // not a regular file (a directory, a device, a pipe)
};

// The application's folders and the few careful file operations the rest of the system builds on.
// All functions are thread-safe; none changes the process's working directory or umask.
class Files {
public:
    // $XDG_DATA_HOME/quorvel-tablet/Documents (default ~/.local/share/quorvel-tablet/Documents).
    // Created on demand; the application's own folders get mode 0700.
    static Result<std::filesystem::path> documentsDirectory();
    // $XDG_CACHE_HOME/quorvel-tablet (default ~/.cache/quorvel-tablet), created on demand, 0700.
    static Result<std::filesystem::path> cachesDirectory();
    // $XDG_CONFIG_HOME/quorvel-tablet (default ~/.config/quorvel-tablet), created on demand, 0700.
    static Result<std::filesystem::path> configDirectory();
    // The read-only resources shipped with the application: $QV_RESOURCES_DIR, else the source
    // tree's resources/ folder known at build time. Never created.
    static std::filesystem::path resourcesDirectory();

    // `folder`/`relative` when `relative` stays inside `folder`: refuses an absolute path, a ".."
    // component, a NUL byte, and any component below `folder` that exists as a symlink (the last
    // one included). Empty and "." components are dropped. The folder itself may be a symlink.
    // The check is made now; a caller racing an attacker for the same folder needs O_NOFOLLOW too.
    static Result<std::filesystem::path> joinInside(const std::filesystem::path& folder, std::string_view relative);

    // The whole contents of a regular file, refused when it is larger than `maxBytes`.
    static Result<std::string> readFile(const std::filesystem::path& path, size_t maxBytes);

    // Replaces `path` with `bytes` so that a reader sees either the old or the new contents, never
    // a part: a temporary file in the same folder, written, given `mode`, flushed to disk and
    // renamed over the target. Nothing is left behind on failure.
    static Result<void> writeFileAtomically(
        const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);
};

}  // namespace platform
