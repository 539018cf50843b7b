#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/theme/QVThemeResource.h"
#include "client/theme/QVVodCategoryBranding.h"
#include "graphics/Color.h"
#include "graphics/Image.h"
#include "platform/Value.h"

// Posted on the main thread (no object, no user info) after every load of the theme.
inline constexpr const char* kQVThemeManagerNewThemeIsLoaded = "qvThemeManagerNewThemeIsLoaded";

// The operator's theme: downloads the archive during login into "ProviderTheme" in the caches
// folder (skipped when the stored theme is current), unpacks it, and serves its images, colours
// and on-demand category branding by name.
//
// Thread-safe. The download runs on the caller's thread and holds the lock only to delete, write,
// unpack and swap the folder, so the getters (main thread) never wait on the network. A new theme
// is unpacked into a staging folder and renamed into place: the theme folder holds either the old
// theme or the whole new one.
class QVThemeManager : public std::enable_shared_from_this<QVThemeManager> {
public:
    static std::shared_ptr<QVThemeManager> qvThemeManager(std::string themeURI);
    // The same over another theme folder (tests).
    static std::shared_ptr<QVThemeManager> qvThemeManager(std::string themeURI, std::filesystem::path themeFolder);

    // False (nothing registered) when a resource of that name already is.
    bool addResource(std::shared_ptr<QVThemeResource> resource);
    std::shared_ptr<QVThemeResource> getThemeResourceForName(const std::string& name) const;

    // Downloads and unpacks the theme when the stored one is not current; true when the folder
    // holds the current theme afterwards. A failed or refused download deletes the theme folder.
    // The cookie is sent, never logged. Blocks the calling thread for the requests.
    bool collectAllResourcesFrom(const std::string& server, const std::string& themePath,
        const std::string& themeVersion, const std::optional<std::string>& cookie);

    // Loads the theme from the folder and posts kQVThemeManagerNewThemeIsLoaded on the main thread
    // (waiting for it when called elsewhere); true when "Info.plist" was found.
    bool loadTheme();

    std::optional<graphics::Image> getImageForResourceWihtName(const std::string& name);
    std::optional<graphics::Color> getColorForResourceWithName(const std::string& name) const;
    std::optional<QVVodCategoryBranding> vodCategoryThemeForContentId(const std::string& contentId) const;

    static std::optional<graphics::Image> imageWithData(const platform::Data& data, double scale);

    // The file of an image named in `dict` under `name` (with "@2x" on a scale-2 screen), inside the
    // theme folder; nothing when the name is unsafe or no such file exists.
    std::optional<std::filesystem::path> pathToSkinImage(
        const std::string& name, const platform::Value& dict, float* imageScale) const;

    // The archive's file name for a version: the version made one safe file-name component
    // ("/", "\", NUL, "%" and control characters escaped as %XX; hashed when too long), then
    // "Theme.tar".
    static std::string archiveFileNameForVersion(const std::string& version);
    bool isThemeExists(const std::string& version) const;
    static std::optional<std::string> calculateMD5(const std::filesystem::path& file);
    std::optional<std::string> calculateMD5FromLocalFile() const;
    std::optional<std::string> collectMD5OfRemoteFile(
        const std::string& server, const std::string& themePath, const std::optional<std::string>& cookie) const;
    void cleanupDownloadedFolder();
    bool cleanupDownloadFolderAndStoreNewTheme(const std::string& archive, const std::string& version);
    void cleanupCollectedResources();
    static void postNotificationForNewTheme();

    const std::string& themeURI() const { return themeURI_; }
    const std::filesystem::path& cachedThemeFolder() const { return cachedThemeFolder_; }
    bool isResourceCollected() const { return isResourceCollected_.load(); }
    void setIsResourceCollected(bool collected) { isResourceCollected_.store(collected); }
    bool isRetinaDisplay() const { return isRetinaDisplay_.load(); }
    void setIsRetinaDisplay(bool retina) { isRetinaDisplay_.store(retina); }
    platform::Value themeDict() const;
    platform::Value vodDict() const;

private:
    QVThemeManager(std::string themeURI, std::filesystem::path themeFolder);

    mutable std::recursive_mutex managerLock_;
    std::vector<std::shared_ptr<QVThemeResource>> resourcesInTheme_;  // guarded by managerLock_
    std::map<std::string, QVVodCategoryBranding> vodCategoryInTheme_;  // guarded by managerLock_
    const std::string themeURI_;
    std::atomic<bool> isResourceCollected_ { false };
    std::atomic<bool> isRetinaDisplay_;
    const std::filesystem::path cachedThemeFolder_;
    platform::Value themeDict_;  // guarded by managerLock_
    platform::Value vodDict_;  // guarded by managerLock_
};
