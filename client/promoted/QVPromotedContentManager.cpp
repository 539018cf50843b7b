#include "client/promoted/QVPromotedContentManager.h"

#include <atomic>
#include <climits>

#include "client/net/QVURLConnection.h"
#include "client/xml/QVXMLReader.h"
#include "platform/Log.h"

namespace {

std::atomic<size_t> gMaximumDownloadBytes { 8u << 20 };

// Leading digits (after an optional sign) as a 32-bit number; 0 when there are none.
int32_t leadingInteger(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) {
            value = int64_t(INT32_MAX) + (negative ? 1 : 0);
            break;
        }
    }
    return int32_t(negative ? -value : value);
}

bool isWebURL(const std::string& url)
{
    auto lower = url.substr(0, 8);
    for (auto& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

std::shared_ptr<QVPromotedContentManager> QVPromotedContentManager::promotedContentManager()
{
    return std::shared_ptr<QVPromotedContentManager>(new QVPromotedContentManager());
}

size_t QVPromotedContentManager::maximumDownloadBytes()
{
    return gMaximumDownloadBytes.load();
}

void QVPromotedContentManager::setMaximumDownloadBytes(size_t bytes)
{
    gMaximumDownloadBytes.store(bytes);
}

void QVPromotedContentManager::setPromotedResources(std::map<std::string, BannerList> resources)
{
    promotedResources_ = std::move(resources);
    nextResourceIndex_ = -1;
    currentResourceIndex_ = -1;
}

void QVPromotedContentManager::collectContentMetadataFromServer(
    const std::string& server, const std::string& metadataUri, std::optional<platform::Error>* error)
{
    if (error) error->reset();
    platform::URLRequest request;
    request.url = server + metadataUri;
    request.maxBodyBytes = maximumDownloadBytes();
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> failure;
    auto body = QVURLConnection::qvURLConnection()->sendSynchronousRequest(request, &response, &failure);
    if (!body || (failure && failure->code != 0)) {
        platform::log("Error obtaining content xml");
        if (error) *error = failure;
        return;
    }
    platform::log("Response xml is: %s", body->c_str());
    if (!response || response->status != 200) {
        if (error) *error = platform::Error(kErrorDomain, -1);
        return;
    }
    auto roots = QVXMLReader::nodesForXPathQueryOnXML("/*", *body);
    if (!roots || roots->empty()) {
        platform::log("Error while parsing the document: %s", "not an XML document");
        if (error)
            *error = platform::Error(
                kErrorDomain, -2, { { platform::kLocalizedDescriptionKey, platform::Value("not an XML document") } });
        return;
    }
    BannerList banners;
    for (const auto& child : roots->front()->childNodes()) {
        if (!child->isNamed("content")) continue;
        banners.push_back(QVPromotedContentInfo::promotedContentInfo(child->valueForContentWithName("uri").value_or(""),
            leadingInteger(child->valueForContentWithName("duration").value_or(""))));
    }
    promotedResources_[kWatchScreenBannerKey] = std::move(banners);
    // A new list: indexes into the old one mean nothing now.
    nextResourceIndex_ = -1;
    currentResourceIndex_ = -1;
    preloadImagesInArray();
}

std::optional<graphics::Image> QVPromotedContentManager::loadImage(const std::string& url)
{
    if (url.empty() || !isWebURL(url)) return std::nullopt;
    platform::URLRequest request;
    request.url = url;
    request.maxBodyBytes = maximumDownloadBytes();
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> failure;
    auto body = QVURLConnection::qvURLConnection()->sendSynchronousRequest(request, &response, &failure);
    if (!body || !response || response->status != 200) return std::nullopt;
    return graphics::Image::fromData(reinterpret_cast<const uint8_t*>(body->data()), body->size());
}

void QVPromotedContentManager::preloadImagesInArray()
{
    auto found = promotedResources_.find(kWatchScreenBannerKey);
    if (found == promotedResources_.end() || found->second.empty()) return;
    const auto& banners = found->second;
    const auto count = int32_t(std::min<size_t>(banners.size(), INT32_MAX));
    if (currentResourceIndex_ == -1 || nextResourceIndex_ < 0 || nextResourceIndex_ >= count) nextResourceIndex_ = 0;
    const int32_t start = nextResourceIndex_;
    while (true) {
        auto& banner = banners[size_t(nextResourceIndex_)];
        auto image = loadImage(banner->uri());
        if (banner->image()) {
            if (image) banner->setImage(image);
            return;
        }
        if (image) {
            banner->setImage(image);
            return;
        }
        nextResourceIndex_ = (nextResourceIndex_ + 1) % count;
        if (nextResourceIndex_ == start) {
            nextResourceIndex_ = -1;
            currentResourceIndex_ = -1;
            return;
        }
    }
}

std::optional<graphics::Image> QVPromotedContentManager::getImageForNextComponentWithKey(
    const std::string& key, int32_t* duration)
{
    std::optional<graphics::Image> result;
    int32_t shown = 0;
    auto found = promotedResources_.find(key);
    const bool inRange = found != promotedResources_.end() && nextResourceIndex_ >= 0
        && size_t(nextResourceIndex_) < found->second.size();
    if (inRange) {
        const auto& banners = found->second;
        const auto& banner = banners[size_t(nextResourceIndex_)];
        result = banner->image();
        shown = banner->duration();
        currentResourceIndex_ = nextResourceIndex_;
        nextResourceIndex_ = int32_t((size_t(nextResourceIndex_) + 1) % banners.size());
    }
    if (duration) *duration = shown;
    preloadImagesInArray();
    return result;
}
