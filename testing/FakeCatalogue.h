#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qvtest {

// How big a generated catalogue is. Every field has a small default; the same seed and sizes
// always give the same catalogue, item for item.
struct FakeCatalogueSizes {
    uint32_t seed = 1;
    int channels = 12;
    int guideDays = 14;
    int programmesPerDay = 12;  // equal slots of 24 h / programmesPerDay
    int64_t guideStart = 1767225600;  // seconds since 1970 of the first programme (2026-01-01 00:00 UTC)
    int categories = 4;  // top-level on-demand categories
    int subCategories = 1;  // sub-categories of each top-level category
    int assetsPerCategory = 8;  // in every category, top-level or not
    int bundles = 2;  // spread over the top-level categories
    int assetsPerBundle = 3;
    int recommendations = 6;
};

enum class FakeItemKind { LiveRoot, OnDemandRoot, Category, Bundle, Asset, Trailer, Channel, Programme };

// One object of the catalogue, as its reply element shows it. Paths (get URI, browse URI,
// thumbnail) are relative to the web-service root "/orb-ws-client" and start with "/".
struct FakeItem {
    FakeItemKind kind = FakeItemKind::Asset;
    std::string contentId;
    std::string parentId;
    std::string title;
    std::string
        contentType;  // "CATEGORY", "BUNDLE", "ASSET", "TV_CHANNEL", "TV_SCHEDULE"; empty for roots and trailers
    std::string getURI;
    std::string browseURI;  // empty for items without children
    std::string resourceId;  // what a purchase names; empty when nothing is bought
    std::string thumbnail;  // resource path of the poster or logo
    std::string price;  // assets and bundles
    int index = 0;  // position among the items of its kind (channel number - 1, asset number, ...)
    int channel = -1;  // programmes: index of their channel
    int64_t startMs = 0;  // programmes: "startDateTime"
    int duration = 0;  // programmes: seconds
    // Further child elements, already escaped, in reply order; purchase-dependent elements
    // ("resource") are added by the server.
    std::string fieldsXml;
};

// The operator's catalogue of a fake back office: channels with logos and a guide, on-demand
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
class FakeCatalogue {
public:
    // `mediaBase` ("https://127.0.0.1:port") prefixes the stream URLs of channels and resources.
    explicit FakeCatalogue(const FakeCatalogueSizes& sizes = {}, std::string mediaBase = "https://127.0.0.1");

    const FakeCatalogueSizes& sizes() const { return sizes_; }
    const std::string& mediaBase() const { return mediaBase_; }
    int programmeCount() const { return sizes_.guideDays * sizes_.programmesPerDay; }

    std::optional<FakeItem> itemForGetURI(const std::string& getURI) const;
    std::optional<FakeItem> itemForBrowseURI(const std::string& browseURI) const;
    std::optional<FakeItem> itemForResourceID(const std::string& resourceId) const;
    // The children behind a browse URI, in order (also search and recommendation lists); nothing
    // when the URI is unknown. `from`/`to` (milliseconds, -1 for open) keep only programmes that
    // overlap the window (both equal: the programme on air then). `searchText` filters the search
    // lists by title, case-insensitively.
    std::optional<std::vector<FakeItem>> children(
        const std::string& browseURI, int64_t from = -1, int64_t to = -1, const std::string& searchText = {}) const;
    // The colour of an image resource, or nothing when the path names none.
    std::optional<uint32_t> imageColour(const std::string& resourcePath) const;

    std::vector<FakeItem> channels() const { return channels_; }
    std::vector<FakeItem> topCategories() const;
    std::vector<FakeItem> assets() const { return assets_; }
    std::vector<FakeItem> bundles() const { return bundles_; }
    std::vector<FakeItem> recommendations() const;
    FakeItem programme(int channel, int slot) const;
    FakeItem trailer(int asset) const;
    FakeItem liveRoot() const;
    FakeItem onDemandRoot() const;

private:
    uint32_t mix(uint32_t a, uint32_t b = 0, uint32_t c = 0) const;
    std::string word(uint32_t value) const;

    FakeCatalogueSizes sizes_;
    std::string mediaBase_;
    std::vector<FakeItem> channels_;
    std::vector<FakeItem> categories_;  // top-level first, then sub-categories
    std::vector<FakeItem> bundles_;
    std::vector<FakeItem> assets_;
    std::map<int, std::vector<int>> categoryAssets_;  // category index -> asset indexes
    std::map<int, std::vector<int>> categorySubs_;  // category index -> sub-category indexes
    std::map<int, std::vector<int>> categoryBundles_;  // category index -> bundle indexes
    std::map<int, std::vector<int>> bundleAssets_;  // bundle index -> asset indexes
    std::vector<int> recommended_;  // asset indexes
};

// Escapes text for XML character data and attribute values.
std::string xmlEscaped(const std::string& text);

}  // namespace qvtest
