/*
 * Fetches a theme archive from a server, unpacks it into a cache folder and serves images, colours
 * and category brandings from there. collectAllResourcesFrom decides whether a download is needed
 * and replaces the folder; it does not touch what is in memory. loadTheme then reads the folder
 * into the registered resources and the dictionaries and posts a notification, so it has to follow
 * a download before the getters show the new theme. One lock guards the folder's replacement and
 * the loaded state, and it is not held during network exchanges or while the notification is
 * delivered.
 */
#include "client/theme/QVThemeManager.h"

#include <cctype>
#include <random>
#include <system_error>

#include "client/net/QVRESTRequest.h"
#include "client/net/QVURLConnection.h"
#include "client/theme/TarUnarchiver.h"
#include "client/util/QVUtils.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Md5.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/URL.h"

namespace fs = std::filesystem;

namespace {

// Serves as the ending of versioned archive names and as the full name when the version is empty,
// which is the file calculateMD5FromLocalFile looks for.
constexpr const char* kArchiveSuffix = "Theme.tar";
constexpr const char* kInfoPlist = "Info.plist";
constexpr const char* kVodPlist = "VodRootCategoryInfo.plist";
// The constructor finds leftovers by this prefix, so the code that makes staging folders has to
// use the same one.
constexpr const char* kStagingPrefix = "ProviderTheme.staging-";
constexpr size_t kMaxFileNameBytes = 255;
// A limit for one image file, 32 MiB; a larger one is not loaded and its image stays absent.
constexpr size_t kMaxImageBytes = 32u << 20;
// The two property lists of a theme hold names and colours: read within a fixed size, and within
// a bounded multiple of it in memory.
constexpr platform::PropertyListLimits kThemePlistLimits {
    .maxBytes = 1u << 20, .maxNodes = 1u << 16, .maxExpansion = 4
};

fs::path defaultThemeFolder()
{
    auto caches = platform::Files::cachesDirectory();
    if (!caches) return fs::temp_directory_path() / "ProviderTheme";  // no home: nothing survives anyway
    return *caches / "ProviderTheme";
}

// Used for both the archive and its digest. The URL is escaped here, so callers pass it unescaped,
// and maxBody bounds how much a reply may deliver.
platform::URLRequest themeRequest(const std::string& url, const std::optional<std::string>& cookie, size_t maxBody)
{
    platform::URLRequest request;
    request.method = "GET";
    request.url = platform::URL::escapeForSending(url);
    request.timeout = 60;
    request.maxBodyBytes = maxBody;
    request.headers = {
        { "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" },
        { "Content-Type", "text/xml" },
        { "Accept-Charset", "ISO-8859-1,utf-8;" },
        { "Accept-Encoding", "gzip,deflate" },
    };
    if (cookie) request.headers.emplace_back("Cookie", *cookie);
    return request;
}

std::string lowerCased(std::string text)
{
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above
    // 0x7f.
    for (auto& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The first white-space separated token of a ".md5" body ("digest  file name\n" or the bare digest).
std::string firstToken(const std::string& body)
{
    size_t start = 0;
    while (start < body.size() && std::isspace(static_cast<unsigned char>(body[start])))
        ++start;
    size_t end = start;
    while (end < body.size() && !std::isspace(static_cast<unsigned char>(body[end])))
        ++end;
    // For an empty or all-blank body both positions equal the size, and the result is an empty
    // string.
    return body.substr(start, end - start);
}

// Gives 64 random bits as 16 hex digits, so two unpacks practically cannot pick the same folder.
// The engine is shared and drawing from it changes its state, so the draw is locked.
std::string randomSuffix()
{
    static std::mutex lock;
    static std::mt19937_64 engine(std::random_device {}());
    std::lock_guard guard(lock);
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(engine()));
    return text;
}

}  // namespace

std::shared_ptr<QVThemeManager> QVThemeManager::qvThemeManager(std::string themeURI)
{
    return qvThemeManager(std::move(themeURI), defaultThemeFolder());
}

std::shared_ptr<QVThemeManager> QVThemeManager::qvThemeManager(std::string themeURI, fs::path themeFolder)
{
    return std::shared_ptr<QVThemeManager>(new QVThemeManager(std::move(themeURI), std::move(themeFolder)));
}

QVThemeManager::QVThemeManager(std::string themeURI, fs::path themeFolder)
    : themeURI_(std::move(themeURI))
    , isRetinaDisplay_(QVUtils::isRetinaDisplay())
    , cachedThemeFolder_(std::move(themeFolder))
    , themeDict_(platform::Value::Dictionary {})
    , vodDict_(platform::Value::Dictionary {})
{
    // Staging folders left by a run that ended during an unpack.
    std::error_code ec;
    const fs::path parent = cachedThemeFolder_.parent_path();
    // Paths are gathered first and deleted afterwards, because changing a directory while
    // iterating over it makes what the iterator returns unspecified.
    std::vector<fs::path> stale;
    // With the error code form a missing parent folder ends the loop instead of throwing out of
    // the constructor.
    for (auto it = fs::directory_iterator(parent, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().rfind(kStagingPrefix, 0) == 0) stale.push_back(it->path());
    for (const auto& folder : stale)
        fs::remove_all(folder, ec);
}

// Names are unique: a null resource or a name already registered is refused with false, and the
// first one stays. Register resources before loadTheme, which fills just those it finds in this
// list.
bool QVThemeManager::addResource(std::shared_ptr<QVThemeResource> resource)
{
    if (!resource) return false;
    std::lock_guard guard(managerLock_);
    for (const auto& known : resourcesInTheme_)
        if (known->resourceName() == resource->resourceName()) return false;
    resourcesInTheme_.push_back(std::move(resource));
    return true;
}

// The shared pointer keeps the resource alive for the caller after the lock is released.
std::shared_ptr<QVThemeResource> QVThemeManager::getThemeResourceForName(const std::string& name) const
{
    std::lock_guard guard(managerLock_);
    for (const auto& known : resourcesInTheme_)
        if (known->resourceName() == name) return known;
    return nullptr;
}

// Turns a version from outside into a single file name. Separators and control characters are
// escaped, so a version cannot point into another folder. The percent sign is escaped too, which
// keeps different versions apart: "a/b" gives a%2FbTheme.tar, while "a%2Fb" gives
// a%252FbTheme.tar.
std::string QVThemeManager::archiveFileNameForVersion(const std::string& version)
{
    std::string safe;
    for (unsigned char c : version) {
        if (c == '/' || c == '\\' || c == '%' || c < 0x20 || c == 0x7f) {
            // Holds the percent sign, two hex digits and the terminating zero.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            safe += escape;
        } else {
            safe += char(c);
        }
    }
    // The suffix takes 9 bytes, so an escaped version longer than 246 bytes is replaced by the
    // 32-digit digest of the raw version. The name stays repeatable, which isThemeExists depends
    // on.
    if (safe.size() + std::string_view(kArchiveSuffix).size() > kMaxFileNameBytes)
        safe = platform::Md5::hexDigest(version);
    return safe + kArchiveSuffix;
}

// The archive is kept in the theme folder next to its unpacked content, so its name alone records
// which version is installed. A file system error counts as not installed.
bool QVThemeManager::isThemeExists(const std::string& version) const
{
    std::error_code ec;
    return fs::is_regular_file(cachedThemeFolder_ / archiveFileNameForVersion(version), ec);
}

std::optional<std::string> QVThemeManager::calculateMD5(const fs::path& file)
{
    return platform::Md5::hexDigestOfFile(file);
}

std::optional<std::string> QVThemeManager::calculateMD5FromLocalFile() const
{
    std::error_code ec;
    // The bare suffix is the name an archive gets when it was stored without a version; versioned
    // archives are not considered here.
    const fs::path archive = cachedThemeFolder_ / kArchiveSuffix;
    if (!fs::is_regular_file(archive, ec)) return std::nullopt;
    return calculateMD5(archive);
}

// Asks for the archive's path with ".md5" added. An error, a status other than 200 or a missing
// body gives nullopt, which makes the caller download the theme.
std::optional<std::string> QVThemeManager::collectMD5OfRemoteFile(
    const std::string& server, const std::string& themePath, const std::optional<std::string>& cookie) const
{
    auto connection = QVURLConnection::qvURLConnection();
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> error;
    auto body = connection->sendSynchronousRequest(
        themeRequest(server + themePath + ".md5", cookie, 64 * 1024), &response, &error);
    if (error || !response || response->status != 200 || !body) {
        platform::log("MD5 file for Theme NOT found on server");
        return std::nullopt;
    }
    platform::log("MD5 file for Theme found on server");
    return firstToken(*body);
}

// Removes the files alone. Dictionaries and images already loaded stay usable until the next
// loadTheme.
void QVThemeManager::cleanupDownloadedFolder()
{
    std::lock_guard guard(managerLock_);
    std::error_code ec;
    fs::remove_all(cachedThemeFolder_, ec);
}

// Builds the new theme in a staging folder and renames it into place, so the final folder does not
// show a half-unpacked theme. The failure paths remove the old folder as well, so a later version
// check cannot take it for the new one.
bool QVThemeManager::cleanupDownloadFolderAndStoreNewTheme(const std::string& archive, const std::string& version)
{
    std::lock_guard guard(managerLock_);
    std::error_code ec;
    // Staging sits beside the theme folder, because a rename works just within one file system.
    const fs::path staging = cachedThemeFolder_.parent_path() / (kStagingPrefix + randomSuffix());
    fs::create_directories(staging, ec);
    if (ec) {
        platform::log("Cannot make the theme staging folder: %s", ec.message().c_str());
        fs::remove_all(cachedThemeFolder_, ec);
        return false;
    }
    // The archive is written under its versioned name inside staging and moves along with the
    // unpacked files; isThemeExists looks for it later.
    const fs::path archivePath = staging / archiveFileNameForVersion(version);
    if (auto written = platform::Files::writeFileAtomically(archivePath, archive); !written) {
        platform::log("Cannot store the theme archive: %s", written.error().description().c_str());
        fs::remove_all(staging, ec);
        fs::remove_all(cachedThemeFolder_, ec);
        return false;
    }
    TarUnarchiver::extractArchiveFromFile(archivePath, staging);
    // A rename cannot replace a directory that still has content, so the old theme has to go
    // first.
    fs::remove_all(cachedThemeFolder_, ec);
    fs::rename(staging, cachedThemeFolder_, ec);
    // The rename sets ec anew, so this tests the rename and not the removal before it. The old
    // folder is already gone here, and a failure leaves no cached theme.
    if (ec) {
        platform::log("Cannot put the new theme in place: %s", ec.message().c_str());
        fs::remove_all(staging, ec);
        return false;
    }
    return true;
}

// With a version, an archive of that name in the cache settles the matter without network traffic:
// version "7" looks for 7Theme.tar. Without one, the local and remote digests are compared. If
// neither check finds the theme current, the archive is downloaded, and an error or a status other
// than 200 removes the cached theme and returns false.
bool QVThemeManager::collectAllResourcesFrom(const std::string& server, const std::string& themePath,
    const std::string& themeVersion, const std::optional<std::string>& cookie)
{
    // Without a path there is nothing to ask for; the cached theme is left as it is, unlike after
    // a failed download.
    if (themePath.empty()) return false;
    if (!themeVersion.empty() && isThemeExists(themeVersion)) {
        platform::log("Theme with version %s exist and will not be downloaded", themeVersion.c_str());
        return true;
    }
    if (themeVersion.empty()) {
        auto local = calculateMD5FromLocalFile();
        auto remote = collectMD5OfRemoteFile(server, themePath, cookie);
        // Both digests must be present, since two missing ones would prove nothing. Hex digits may
        // come in either case, so both are lowered first.
        if (local && remote && lowerCased(*local) == lowerCased(*remote)) {
            platform::log("MD5 for remote file and local file are equal - will not download Theme");
            return true;
        }
    }

    // The exchange runs without the lock: the getters of the main thread never wait on it.
    const std::string url = server + themePath;
    auto connection = QVURLConnection::qvURLConnection();
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> error;
    auto body = connection->sendSynchronousRequest(
        themeRequest(url, cookie, TarUnarchiver::limits().maxArchiveBytes), &response, &error);
    if (error || !body || !response) {
        platform::log("Error downloading theme from WS %s", error ? error->description().c_str() : "(no reply)");
        cleanupDownloadedFolder();
        return false;
    }
    if (response->status != 200) {
        cleanupDownloadedFolder();
        platform::log("A theme resource is defined for %s but the server returned status %d",
            platform::URL::escapeForSending(url).c_str(), response->status);
        return false;
    }
    platform::log("A theme resource is defined for %s and downloaded", platform::URL::escapeForSending(url).c_str());
    // An empty version stores the archive as Theme.tar, the file whose digest the next call
    // without a version compares.
    cleanupDownloadFolderAndStoreNewTheme(*body, themeVersion);
    return true;
}

// Drops the loaded bytes and decoded images but keeps the resources registered, so a later
// loadTheme can fill them again.
void QVThemeManager::cleanupCollectedResources()
{
    std::lock_guard guard(managerLock_);
    for (const auto& resource : resourcesInTheme_) {
        resource->setResourceData(std::nullopt);
        resource->setResourceImage(std::nullopt);
    }
    isResourceCollected_.store(false);
}

// On a retina display the key gets "@2x" and the scale is 2: "logo" is looked up as "logo@2x".
// There is no fall back to the plain key, so a theme without the "@2x" entry yields no image
// there. The path found is relative to the theme folder, and imageScale is written just on success
// and may be null.
std::optional<fs::path> QVThemeManager::pathToSkinImage(
    const std::string& name, const platform::Value& dict, float* imageScale) const
{
    if (name.empty()) return std::nullopt;
    const bool retina = isRetinaDisplay_.load();
    const std::string key = retina ? name + "@2x" : name;
    const std::string* file = dict[key].string();
    if (!file || file->empty()) return std::nullopt;
    auto path = platform::Files::joinInside(cachedThemeFolder_, *file);
    if (!path) return std::nullopt;  // "../" or absolute: outside the theme
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    if (imageScale) *imageScale = retina ? 2.0f : 1.0f;
    return *path;
}

std::optional<graphics::Image> QVThemeManager::imageWithData(const platform::Data& data, double scale)
{
    return graphics::Image::fromData(data, scale);
}

// The result tells whether Info.plist exists, not whether it could be read: a damaged one still
// gives true with an empty dictionary. The notification is posted in either case.
bool QVThemeManager::loadTheme()
{
    bool found = false;
    {
        std::lock_guard guard(managerLock_);
        // This call takes managerLock_ again while it is held here, so the lock has to be one that
        // the same thread may take twice.
        cleanupCollectedResources();
        // Starting from empty dictionaries means that a missing or unreadable property list leaves
        // no values of the previous theme behind.
        themeDict_ = platform::Value::Dictionary {};
        vodDict_ = platform::Value::Dictionary {};
        std::error_code ec;

        const fs::path info = cachedThemeFolder_ / kInfoPlist;
        if (fs::is_regular_file(info, ec)) {
            if (auto read = platform::PropertyList::readFile(info, kThemePlistLimits); read && read->isDictionary())
                themeDict_ = std::move(*read);
            found = true;
            for (const auto& resource : resourcesInTheme_) {
                float scale = 1.0f;
                auto path = pathToSkinImage(resource->resourceName(), themeDict_, &scale);
                // A resource the theme does not provide keeps the empty state set above, and the
                // loop moves on to the next.
                if (!path) continue;
                auto bytes = platform::Files::readFile(*path, kMaxImageBytes);
                if (!bytes) continue;
                // Just the bytes are stored; decoding waits until getImageForResourceWihtName is
                // first asked for the image.
                resource->setResourceData(platform::Data(bytes->begin(), bytes->end()));
                resource->setImageScale(scale);
            }
        }

        vodCategoryInTheme_.clear();
        const fs::path vod = cachedThemeFolder_ / kVodPlist;
        if (fs::is_regular_file(vod, ec)) {
            if (auto read = platform::PropertyList::readFile(vod, kThemePlistLimits); read && read->isDictionary())
                vodDict_ = std::move(*read);
            if (const auto* items = vodDict_["vodRootCategory"].array()) {
                for (const auto& item : *items) {
                    // contentId is the key of the map, so an entry without it could not be looked
                    // up and is skipped. The name is optional.
                    if (!item.isDictionary() || !item["contentId"].isString()) continue;
                    QVVodCategoryBranding branding;
                    branding.name = item["name"].stringOr();
                    branding.contentId = *item["contentId"].string();
                    // The entry itself serves as the dictionary, so "bg" is read as "bg@2x" on a
                    // retina display, as for other resources. Unlike those, these images are
                    // decoded at once. A missing or unreadable file leaves that one image empty
                    // and the branding is still kept.
                    auto image = [&](const char* key) -> std::optional<graphics::Image> {
                        float scale = 1.0f;
                        auto path = pathToSkinImage(key, item, &scale);
                        if (!path) return std::nullopt;
                        auto bytes = platform::Files::readFile(*path, kMaxImageBytes);
                        if (!bytes) return std::nullopt;
                        return imageWithData(platform::Data(bytes->begin(), bytes->end()), scale);
                    };
                    branding.bgImage = image("bg");
                    branding.topImage = image("topImage");
                    branding.normalState = image("normalState");
                    branding.selectedState = image("selectedState");
                    // The key is copied into the map before the assignment moves branding away. If
                    // two entries share a contentId, the later one replaces the earlier.
                    vodCategoryInTheme_[branding.contentId] = std::move(branding);
                }
            }
        }
    }
    // Posted after the lock's block has closed. The call waits for the main thread, whose getters
    // take the same lock, so waiting with it held could block both threads for good.
    postNotificationForNewTheme();
    return found;
}

// Decodes at the first request and keeps the image on the resource for later calls. A failed
// decode is not remembered, so the next call tries again. An unregistered name or a resource
// without bytes gives nullopt.
std::optional<graphics::Image> QVThemeManager::getImageForResourceWihtName(const std::string& name)
{
    auto resource = getThemeResourceForName(name);
    if (!resource) return std::nullopt;
    if (auto image = resource->resourceImage()) return image;
    auto data = resource->resourceData();
    if (!data) return std::nullopt;
    auto image = imageWithData(*data, resource->imageScale());
    if (image) resource->setResourceImage(image);
    return image;
}

// Reads the theme dictionary directly, so a colour needs no registered resource. A missing key or
// a value that is not text gives nullopt.
std::optional<graphics::Color> QVThemeManager::getColorForResourceWithName(const std::string& name) const
{
    std::lock_guard guard(managerLock_);
    const std::string* text = themeDict_[name].string();
    if (!text) return std::nullopt;
    return graphics::Color::fromARGBText(*text);
}

// Returns a copy, which stays valid when a later loadTheme clears the map.
std::optional<QVVodCategoryBranding> QVThemeManager::vodCategoryThemeForContentId(const std::string& contentId) const
{
    std::lock_guard guard(managerLock_);
    auto found = vodCategoryInTheme_.find(contentId);
    if (found == vodCategoryInTheme_.end()) return std::nullopt;
    return found->second;
}

// The copy is made under the lock, so the caller can read it while another thread loads a new
// theme.
platform::Value QVThemeManager::themeDict() const
{
    std::lock_guard guard(managerLock_);
    return themeDict_;
}

platform::Value QVThemeManager::vodDict() const
{
    std::lock_guard guard(managerLock_);
    return vodDict_;
}

// Returns after the main thread has run the post, so do not call this while holding managerLock_.
void QVThemeManager::postNotificationForNewTheme()
{
    platform::onMainThread([] { platform::NotificationCenter::defaultCenter().post(kQVThemeManagerNewThemeIsLoaded); },
        platform::Wait::Yes);
}
