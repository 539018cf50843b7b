#include "demo/DemoCatalogue.h"

#include "demo/DemoXml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>

namespace demo {

namespace {

const char* const kWords[]
    = { "Amber", "Harbour", "Silent", "Copper", "North", "Velvet", "River", "Glass", "Lantern", "Orchid", "Falcon",
          "Winter", "Meadow", "Signal", "Crimson", "Echo", "Summit", "Paper", "Atlas", "Juniper", "Marble", "Comet",
          "Willow", "Granite", "Saffron", "Harvest", "Beacon", "Cobalt", "Tidal", "Ember", "Quartz", "Horizon" };
const char* const kGenres[] = { "Drama", "Comedy", "Documentary", "Thriller", "Family", "Science Fiction" };
const char* const kNames[] = { "Ada Brenner", "Tomas Ilic", "Mira Okafor", "Jon Sato", "Lena Voss", "Ravi Menon",
    "Clara Dufour", "Owen Price" };

struct Rating {
    const char* text;
    int id;
};
const Rating kMovieRatings[] = { { "G", 1 }, { "PG", 2 }, { "PG-13", 3 }, { "R", 4 }, { "NC-17", 5 } };
const Rating kTvRatings[] = { { "TV-Y", 1 }, { "TV-G", 2 }, { "TV-PG", 3 }, { "TV-14", 4 }, { "TV-MA", 5 } };

std::string element(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + xmlEscaped(text) + "</" + name + ">";
}

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

std::string numbered(const char* format, int a, int b = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// "<prefix><n><suffix>" with a plain decimal n (no sign, no leading zeros but "0") below `limit`.
std::optional<int> indexIn(const std::string& uri, const std::string& prefix, const std::string& suffix, int limit)
{
    if (uri.size() <= prefix.size() + suffix.size() || uri.compare(0, prefix.size(), prefix) != 0
        || uri.compare(uri.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string digits = uri.substr(prefix.size(), uri.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value >= limit)
        return std::nullopt;
    return value;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

uint32_t DemoCatalogue::mix(uint32_t a, uint32_t b, uint32_t c) const
{
    // A fixed integer hash: the catalogue must not depend on the library's random engines.
    uint64_t x = (uint64_t(sizes_.seed) << 32) ^ (uint64_t(a) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(b) << 21)
        ^ (uint64_t(c) * 0xC2B2AE3D27D4EB4Full);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return uint32_t(x);
}

std::string DemoCatalogue::word(uint32_t value) const
{
    return kWords[value % std::size(kWords)];
}

namespace {

std::string parentalLevel(const Rating& rating, const char* type, uint32_t flags)
{
    return "<parentalLevel>" + element("rating", rating.text) + element("ratingType", type)
        + element("ratingId", std::to_string(rating.id)) + element("suggestiveDialog", boolText(flags & 1))
        + element("language", boolText(flags & 2)) + element("sexRating", boolText(flags & 4))
        + element("violence", boolText(flags & 8)) + element("fantasyViolence", boolText(flags & 16))
        + element("restricted", boolText(rating.id >= 5)) + "</parentalLevel>";
}

}  // namespace

DemoCatalogue::DemoCatalogue(const DemoCatalogueSizes& sizes, std::string mediaBase)
    : sizes_(sizes)
    , mediaBase_(std::move(mediaBase))
{
    sizes_.channels = std::max(sizes_.channels, 0);
    sizes_.guideDays = std::max(sizes_.guideDays, 0);
    sizes_.programmesPerDay = std::clamp(sizes_.programmesPerDay, 1, 1440);
    sizes_.categories = std::max(sizes_.categories, 0);
    sizes_.subCategories = std::max(sizes_.subCategories, 0);
    sizes_.assetsPerCategory = std::max(sizes_.assetsPerCategory, 0);
    sizes_.bundles = sizes_.categories > 0 ? std::max(sizes_.bundles, 0) : 0;
    sizes_.assetsPerBundle = std::max(sizes_.assetsPerBundle, 0);
    sizes_.recommendations = std::max(sizes_.recommendations, 0);

    for (int n = 0; n < sizes_.channels; ++n) {
        const uint32_t h = mix(1, n);
        DemoItem item;
        item.kind = DemoItemKind::Channel;
        item.index = n;
        item.contentId = numbered("ch-%04d", n);
        item.parentId = "LIVE_TV";
        item.title = word(h) + " " + word(h >> 8) + (n % 4 == 0 ? " HD" : "");
        item.contentType = "TV_CHANNEL";
        item.getURI = "/api/content/channel/" + std::to_string(n);
        item.browseURI = item.getURI + "/schedule";
        item.thumbnail = "/api/resource/logo/" + std::to_string(n) + ".png";
        // The channel rule names the channel as the remote scheduler knows it: its number.
        item.fieldsXml = element("callSign", numbered("QV%03d", n + 1)) + element("number", std::to_string(n + 1))
            + element("hd", boolText(n % 4 == 0))
            + element("hlsUrl", mediaBase_ + "/live/" + std::to_string(n) + "/index.m3u8")
            + element("channelType", n % 10 == 9 ? "RADIO" : "TV") + "<channelRules>"
            + element("channelId", std::to_string(n + 1)) + element("networkRecordable", boolText(n % 2 == 0))
            + "</channelRules>" + parentalLevel(kTvRatings[h % 5], "TV", h >> 16)
            + element("thumbnail", item.thumbnail);
        channels_.push_back(item);
    }

    auto makeCategory = [this](int index, const std::string& parentId) {
        const uint32_t h = mix(2, index);
        DemoItem item;
        item.kind = DemoItemKind::Category;
        item.index = index;
        item.contentId = numbered("cat-%03d", index);
        item.parentId = parentId;
        item.title = kGenres[h % std::size(kGenres)] + std::string(" ") + word(h >> 8);
        item.contentType = "CATEGORY";
        item.getURI = "/api/content/category/" + std::to_string(index);
        item.browseURI = item.getURI + "/children";
        item.thumbnail = "/api/resource/poster/" + item.contentId + ".png";
        item.fieldsXml
            = element("description", "Films and series: " + item.title) + element("thumbnail", item.thumbnail);
        categories_.push_back(item);
        return index;
    };
    for (int i = 0; i < sizes_.categories; ++i)
        makeCategory(i, "VOD");
    for (int i = 0; i < sizes_.categories; ++i) {
        for (int k = 0; k < sizes_.subCategories; ++k)
            categorySubs_[i].push_back(makeCategory(int(categories_.size()), categories_[i].contentId));
    }

    auto makeAsset = [this](const std::string& parentId) {
        const int index = int(assets_.size());
        const uint32_t h = mix(3, index);
        DemoItem item;
        item.kind = DemoItemKind::Asset;
        item.index = index;
        item.contentId = numbered("as-%05d", index);
        item.parentId = parentId;
        item.title = "The " + word(h) + " " + word(h >> 5);
        item.contentType = "ASSET";
        item.getURI = "/api/content/asset/" + std::to_string(index);
        item.resourceId = numbered("res-as-%05d", index);
        item.thumbnail = "/api/resource/poster/" + item.contentId + ".png";
        item.price = index % 5 == 4 ? "0.00" : numbered("%d.99", 1 + int(h % 9));
        std::string fields = element("price", item.price) + "<creditsFirstName>"
            + element("value", kNames[h % std::size(kNames)]) + "</creditsFirstName>";
        for (int c = 0; c < 2; ++c)
            fields += "<castFirstName>" + element("value", kNames[(h >> (4 + c * 3)) % std::size(kNames)])
                + "</castFirstName>";
        fields += element("releasedYear", std::to_string(1970 + int(h % 55))) + element("hd", boolText(h & 1))
            + element("description", "A story of " + lowered(word(h >> 9)) + " and " + lowered(word(h >> 13)) + ".")
            + element("reducedDescription", word(h >> 9) + ".") + element("endVodDate", "2027-12-31")
            + element("runtime", std::to_string(80 + int(h % 60))) + element("tvnProviderId", "qv-provider")
            + element("protocol", "HLS") + element("trailerId", numbered("tr-%05d", index))
            + element("trailerUri", "/api/content/trailer/" + std::to_string(index))
            + element("genre", kGenres[(h >> 3) % std::size(kGenres)]);
        if (index % 8 != 7)  // every eighth asset is unrated
            fields += parentalLevel(kMovieRatings[(h >> 6) % 5], "MPAA", h >> 20);
        if (index % 2 == 0)
            fields += "<relatedRatings>" + element("stars", std::to_string(1 + int(h % 5))) + "</relatedRatings>";
        fields += element("thumbnail", item.thumbnail);
        item.fieldsXml = fields;
        assets_.push_back(item);
        return index;
    };
    for (size_t c = 0; c < categories_.size(); ++c) {
        for (int a = 0; a < sizes_.assetsPerCategory; ++a)
            categoryAssets_[int(c)].push_back(makeAsset(categories_[c].contentId));
    }
    for (int j = 0; j < sizes_.bundles; ++j) {
        const uint32_t h = mix(4, j);
        DemoItem item;
        item.kind = DemoItemKind::Bundle;
        item.index = j;
        item.contentId = numbered("bu-%03d", j);
        item.parentId = categories_[j % sizes_.categories].contentId;
        item.title = word(h) + " Collection";
        item.contentType = "BUNDLE";
        item.getURI = "/api/content/bundle/" + std::to_string(j);
        item.browseURI = item.getURI + "/children";
        item.resourceId = numbered("res-bu-%03d", j);
        item.thumbnail = "/api/resource/poster/" + item.contentId + ".png";
        item.price = numbered("%d.49", 10 + int(h % 20));
        item.fieldsXml = element("price", item.price) + element("description", "Every film of the " + item.title + ".")
            + parentalLevel(kMovieRatings[h % 4], "MPAA", 0) + element("thumbnail", item.thumbnail);
        bundles_.push_back(item);
        categoryBundles_[j % sizes_.categories].push_back(j);
        for (int a = 0; a < sizes_.assetsPerBundle; ++a)
            bundleAssets_[j].push_back(makeAsset(item.contentId));
    }
    std::set<int> chosen;
    for (int r = 0; !assets_.empty() && int(chosen.size()) < std::min<int>(sizes_.recommendations, int(assets_.size()));
         ++r) {
        const int index = int(mix(5, r) % assets_.size());
        if (chosen.insert(index).second) recommended_.push_back(index);
    }
}

DemoItem DemoCatalogue::liveRoot() const
{
    DemoItem item;
    item.kind = DemoItemKind::LiveRoot;
    item.contentId = "LIVE_TV";
    item.title = "Live TV";
    item.getURI = "/api/content/tv";
    item.browseURI = "/api/content/tv/children";
    item.thumbnail = "/api/resource/poster/LIVE_TV.png";
    item.fieldsXml = element("description", "Channels") + element("thumbnail", item.thumbnail);
    return item;
}

DemoItem DemoCatalogue::onDemandRoot() const
{
    DemoItem item;
    item.kind = DemoItemKind::OnDemandRoot;
    item.contentId = "VOD";
    item.title = "On Demand";
    item.getURI = "/api/content/vod";
    item.browseURI = "/api/content/vod/children";
    item.thumbnail = "/api/resource/poster/VOD.png";
    item.fieldsXml = element("description", "Films and series") + element("thumbnail", item.thumbnail);
    return item;
}

DemoItem DemoCatalogue::programme(int channel, int slot) const
{
    const uint32_t h = mix(6, channel, slot);
    const int duration = 86400 / sizes_.programmesPerDay;
    DemoItem item;
    item.kind = DemoItemKind::Programme;
    item.index = slot;
    item.channel = channel;
    item.contentId = numbered("pr-%04d-%04d", channel, slot);
    item.parentId = channels_[channel].contentId;
    item.title = word(h) + " " + (h & 1 ? "News" : word(h >> 7));
    item.contentType = "TV_SCHEDULE";
    item.getURI = numbered("/api/content/programme/%d/%d", channel, slot);
    item.thumbnail = "/api/resource/poster/" + item.contentId + ".png";
    item.startMs = (sizes_.guideStart + int64_t(slot) * duration) * 1000;
    item.duration = duration;
    item.fieldsXml = element("startDateTime", std::to_string(item.startMs))
        + element("duration", std::to_string(duration))
        + element("description", "Episode " + std::to_string(1 + h % 40) + " of " + item.title + ".") + "<category>"
        + element("value", kGenres[(h >> 4) % std::size(kGenres)]) + "</category>" + "<castFirstLastName>"
        + element("value", kNames[(h >> 8) % std::size(kNames)]) + "</castFirstLastName>" + "<creditsFirstLastName>"
        + element("value", kNames[(h >> 11) % std::size(kNames)]) + "</creditsFirstLastName>"
        + parentalLevel(kTvRatings[(h >> 14) % 5], "TV", h >> 18)
        // The channel id as the line-up's channel rules give it.
        + element("seriesId", numbered("se-%04d", int(h % 500))) + element("channelId", std::to_string(channel + 1))
        + element("thumbnail", item.thumbnail);
    return item;
}

DemoItem DemoCatalogue::trailer(int asset) const
{
    const DemoItem& owner = assets_[asset];
    DemoItem item;
    item.kind = DemoItemKind::Trailer;
    item.index = asset;
    item.contentId = numbered("tr-%05d", asset);
    item.parentId = owner.contentId;
    item.title = "Trailer: " + owner.title;
    item.contentType = "TRAILER";
    item.getURI = "/api/content/trailer/" + std::to_string(asset);
    item.thumbnail = owner.thumbnail;
    item.fieldsXml = element("description", "A first look at " + owner.title + ".") + "<resource>"
        + element("protocol", "hls")
        + element("vsFile", mediaBase_ + "/trailer/" + std::to_string(asset) + "/index.m3u8") + "</resource>"
        + element("thumbnail", item.thumbnail);
    return item;
}

std::vector<DemoItem> DemoCatalogue::topCategories() const
{
    return std::vector<DemoItem>(categories_.begin(), categories_.begin() + sizes_.categories);
}

std::vector<DemoItem> DemoCatalogue::recommendations() const
{
    std::vector<DemoItem> list;
    for (int index : recommended_)
        list.push_back(assets_[index]);
    return list;
}

std::optional<DemoItem> DemoCatalogue::itemForGetURI(const std::string& uri) const
{
    if (uri == "/api/content/tv") return liveRoot();
    if (uri == "/api/content/vod") return onDemandRoot();
    if (auto n = indexIn(uri, "/api/content/channel/", "", int(channels_.size()))) return channels_[*n];
    if (auto n = indexIn(uri, "/api/content/category/", "", int(categories_.size()))) return categories_[*n];
    if (auto n = indexIn(uri, "/api/content/bundle/", "", int(bundles_.size()))) return bundles_[*n];
    if (auto n = indexIn(uri, "/api/content/asset/", "", int(assets_.size()))) return assets_[*n];
    if (auto n = indexIn(uri, "/api/content/trailer/", "", int(assets_.size()))) return trailer(*n);
    const std::string prefix = "/api/content/programme/";
    if (uri.compare(0, prefix.size(), prefix) == 0) {
        const auto slash = uri.find('/', prefix.size());
        if (slash == std::string::npos) return std::nullopt;
        auto channel = indexIn(uri.substr(0, slash), prefix, "", int(channels_.size()));
        auto slot = indexIn(uri.substr(slash), "/", "", programmeCount());
        if (channel && slot) return programme(*channel, *slot);
    }
    return std::nullopt;
}

std::optional<DemoItem> DemoCatalogue::itemForBrowseURI(const std::string& uri) const
{
    if (uri == "/api/content/tv/children") return liveRoot();
    if (uri == "/api/content/vod/children") return onDemandRoot();
    if (auto n = indexIn(uri, "/api/content/channel/", "/schedule", int(channels_.size()))) return channels_[*n];
    if (auto n = indexIn(uri, "/api/content/category/", "/children", int(categories_.size()))) return categories_[*n];
    if (auto n = indexIn(uri, "/api/content/bundle/", "/children", int(bundles_.size()))) return bundles_[*n];
    return std::nullopt;
}

std::optional<DemoItem> DemoCatalogue::itemForResourceID(const std::string& resourceId) const
{
    for (const auto* list : { &assets_, &bundles_ }) {
        for (const auto& item : *list) {
            if (item.resourceId == resourceId) return item;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<DemoItem>> DemoCatalogue::children(
    const std::string& uri, int64_t from, int64_t to, const std::string& searchText) const
{
    std::vector<DemoItem> list;
    if (uri == "/api/content/tv/children") return channels_;
    if (uri == "/api/content/vod/children") return topCategories();
    if (uri == "/api/recommendations/vod") return recommendations();
    if (uri == "/api/search/vod" || uri == "/api/search/tv") {
        const std::string wanted = lowered(searchText);
        if (wanted.empty()) return list;
        auto matches
            = [&wanted](const DemoItem& item) { return lowered(item.title).find(wanted) != std::string::npos; };
        if (uri == "/api/search/vod") {
            std::copy_if(assets_.begin(), assets_.end(), std::back_inserter(list), matches);
            return list;
        }
        std::copy_if(channels_.begin(), channels_.end(), std::back_inserter(list), matches);
        for (int c = 0; c < int(channels_.size()); ++c) {  // programmes of the first guide day only
            for (int s = 0; s < std::min(programmeCount(), sizes_.programmesPerDay); ++s) {
                DemoItem item = programme(c, s);
                if (matches(item)) list.push_back(std::move(item));
            }
        }
        return list;
    }
    if (auto n = indexIn(uri, "/api/content/channel/", "/schedule", int(channels_.size()))) {
        const int64_t slotMs = int64_t(86400 / sizes_.programmesPerDay) * 1000;
        const int64_t first = sizes_.guideStart * 1000;
        int begin = 0, end = programmeCount();
        // programme s covers [first + s*slot, first + (s+1)*slot); keep those overlapping [from, to]
        if (from >= 0) begin = int(std::clamp<int64_t>(from < first ? 0 : (from - first) / slotMs, 0, end));
        if (to >= 0) end = int(std::clamp<int64_t>(to < first ? 0 : (to - first) / slotMs + 1, 0, end));
        for (int s = begin; s < end; ++s)
            list.push_back(programme(*n, s));
        return list;
    }
    if (auto n = indexIn(uri, "/api/content/category/", "/children", int(categories_.size()))) {
        auto take = [&list](const std::map<int, std::vector<int>>& index, int key, const std::vector<DemoItem>& from) {
            if (auto found = index.find(key); found != index.end()) {
                for (int i : found->second)
                    list.push_back(from[i]);
            }
        };
        take(categorySubs_, *n, categories_);
        take(categoryBundles_, *n, bundles_);
        take(categoryAssets_, *n, assets_);
        return list;
    }
    if (auto n = indexIn(uri, "/api/content/bundle/", "/children", int(bundles_.size()))) {
        for (int i : bundleAssets_.at(*n))
            list.push_back(assets_[i]);
        return list;
    }
    return std::nullopt;
}

std::optional<uint32_t> DemoCatalogue::imageColour(const std::string& path) const
{
    if (auto n = indexIn(path, "/api/resource/logo/", ".png", int(channels_.size()))) return mix(7, *n) & 0xFFFFFF;
    const std::string prefix = "/api/resource/poster/", suffix = ".png";
    if (path.size() <= prefix.size() + suffix.size() || path.compare(0, prefix.size(), prefix) != 0
        || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string id = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    uint32_t h = 2166136261u;
    for (unsigned char c : id) {
        if (!std::isalnum(c) && c != '-' && c != '_') return std::nullopt;
        h = (h ^ c) * 16777619u;
    }
    return mix(8, h) & 0xFFFFFF;
}

}  // namespace demo
