#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demo/DemoCatalogueSizes.h"
#include "demo/DemoItem.h"

namespace demo {

// The operator's catalogue of the demo back office: channels with logos and a guide, on-demand
// categories with sub-categories, assets, bundles and trailers, and a recommendation list.
// Programmes are not stored: they follow from their channel and slot, so a large guide costs
// nothing until asked for. Immutable once made; any thread may read it.
//
// URI scheme (all under "/orb-ws-client"):
//   "/api/content/tv"                      line-up (children "/api/content/tv/children")
//   "/api/content/channel/<n>"             channel (children ".../schedule")
//   "/api/content/programme/<n>/<slot>"    programme
//   "/api/content/vod"                     on-demand root (children "/api/content/vod/children")
//   "/api/content/category/<i>"            category (children ".../children"): sub-categories,
//                                          then bundles, then assets
//   "/api/content/bundle/<i>", "/api/content/asset/<i>", "/api/content/trailer/<i>"
//   "/api/search/vod", "/api/search/tv"    search (unified entries; "searchText")
//   "/api/recommendations/vod"             recommendations (unified entries)
//   "/api/resource/poster/<id>.png", "/api/resource/logo/<n>.png"  images
class DemoCatalogue {
public:
    // `mediaBase` ("https://127.0.0.1:port") prefixes the stream URLs of channels and resources.
    explicit DemoCatalogue(const DemoCatalogueSizes& sizes = {}, std::string mediaBase = "https://127.0.0.1");

    const DemoCatalogueSizes& sizes() const { return sizes_; }
    const std::string& mediaBase() const { return mediaBase_; }
    int programmeCount() const { return sizes_.guideDays * sizes_.programmesPerDay; }

    std::optional<DemoItem> itemForGetURI(const std::string& getURI) const;
    std::optional<DemoItem> itemForBrowseURI(const std::string& browseURI) const;
    std::optional<DemoItem> itemForResourceID(const std::string& resourceId) const;
    // The children behind a browse URI, in order (also search and recommendation lists); nothing
    // when the URI is unknown. `from`/`to` (milliseconds, -1 for open) keep only programmes that
    // overlap the window (both equal: the programme on air then). `searchText` filters the search
    // lists by title, case-insensitively.
    std::optional<std::vector<DemoItem>> children(
        const std::string& browseURI, int64_t from = -1, int64_t to = -1, const std::string& searchText = {}) const;
    // The colour of an image resource, or nothing when the path names none.
    std::optional<uint32_t> imageColour(const std::string& resourcePath) const;

    std::vector<DemoItem> channels() const { return channels_; }
    std::vector<DemoItem> topCategories() const;
    std::vector<DemoItem> assets() const { return assets_; }
    std::vector<DemoItem> bundles() const { return bundles_; }
    std::vector<DemoItem> recommendations() const;
    DemoItem programme(int channel, int slot) const;
    DemoItem trailer(int asset) const;
    DemoItem liveRoot() const;
    DemoItem onDemandRoot() const;

private:
    uint32_t mix(uint32_t a, uint32_t b = 0, uint32_t c = 0) const;
    std::string word(uint32_t value) const;

    DemoCatalogueSizes sizes_;
    std::string mediaBase_;
    std::vector<DemoItem> channels_;
    std::vector<DemoItem> categories_;  // top-level first, then sub-categories
    std::vector<DemoItem> bundles_;
    std::vector<DemoItem> assets_;
    std::map<int, std::vector<int>> categoryAssets_;  // category index -> asset indexes
    std::map<int, std::vector<int>> categorySubs_;  // category index -> sub-category indexes
    std::map<int, std::vector<int>> categoryBundles_;  // category index -> bundle indexes
    std::map<int, std::vector<int>> bundleAssets_;  // bundle index -> asset indexes
    std::vector<int> recommended_;  // asset indexes
};

}  // namespace demo
