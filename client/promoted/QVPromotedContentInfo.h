#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/Image.h"

// One banner of promoted content: the URL of its image, the image once loaded, and how long to
// show it (in the unit of the banner list).
class QVPromotedContentInfo {
public:
    static std::shared_ptr<QVPromotedContentInfo> promotedContentInfo(std::string uri, int32_t duration)
    {
        auto info = std::make_shared<QVPromotedContentInfo>();
        info->uri_ = std::move(uri);
        info->duration_ = duration;
        return info;
    }

    const std::string& uri() const { return uri_; }
    void setUri(std::string uri) { uri_ = std::move(uri); }
    const std::optional<graphics::Image>& image() const { return image_; }
    void setImage(std::optional<graphics::Image> image) { image_ = std::move(image); }
    int32_t duration() const { return duration_; }
    void setDuration(int32_t duration) { duration_ = duration; }

private:
    std::string uri_;
    std::optional<graphics::Image> image_;
    int32_t duration_ = 0;
};
