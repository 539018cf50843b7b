#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/promoted/QVPromotedContentInfo.h"
#include "graphics/Image.h"
#include "platform/Error.h"

// A rotating banner: fetches an XML list of banner images with their durations, preloads the
// images one at a time and hands them out in turn. Meant for one thread; fetching and preloading
// block it for their requests. Banner images are fetched only over http or https, within a size cap.
class QVPromotedContentManager {
public:
    static constexpr const char* kWatchScreenBannerKey = "iPhoneWatchScreenBannerKey";
    static constexpr const char* kErrorDomain = "quorvel";

    static std::shared_ptr<QVPromotedContentManager> promotedContentManager();

    // The largest banner list and banner image accepted, in bytes.
    static size_t maximumDownloadBytes();
    static void setMaximumDownloadBytes(size_t bytes);

    // Fetches `server` + `metadataUri` and replaces the list under kWatchScreenBannerKey (the
    // indexes start over), then preloads the first banner. A failure keeps the previous list and
    // reports through `error`: the transport error, "quorvel" -1 for a status other than 200,
    // "quorvel" -2 for a list that is no XML.
    void collectContentMetadataFromServer(
        const std::string& server, const std::string& metadataUri, std::optional<platform::Error>* error);

    // The next banner's image (possibly nothing) and its duration; nothing with duration 0 when no
    // banner can be shown.
    std::optional<graphics::Image> getImageForNextComponentWithKey(const std::string& key, int32_t* duration);
    void preloadImagesInArray();

    int32_t nextResourceIndex() const { return nextResourceIndex_; }
    void setNextResourceIndex(int32_t index) { nextResourceIndex_ = index; }
    int32_t currentResourceIndex() const { return currentResourceIndex_; }
    void setCurrentResourceIndex(int32_t index) { currentResourceIndex_ = index; }
    using BannerList = std::vector<std::shared_ptr<QVPromotedContentInfo>>;
    const std::map<std::string, BannerList>& promotedResources() const { return promotedResources_; }
    void setPromotedResources(std::map<std::string, BannerList> resources);

private:
    QVPromotedContentManager() = default;
    static std::optional<graphics::Image> loadImage(const std::string& url);

    int32_t nextResourceIndex_ = -1;
    int32_t currentResourceIndex_ = -1;
    std::map<std::string, BannerList> promotedResources_;
};
