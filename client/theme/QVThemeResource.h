#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "graphics/Image.h"
#include "platform/Value.h"

// One named image of the theme: the bytes of its file in the current theme, the scale they were
// made for, and the image decoded from them on first request. Thread-safe.
class QVThemeResource {
public:
    static std::shared_ptr<QVThemeResource> qvThemeResource(std::string name);

    const std::string& resourceName() const { return resourceName_; }
    std::optional<platform::Data> resourceData() const;
    void setResourceData(std::optional<platform::Data> data);
    float imageScale() const;
    void setImageScale(float scale);
    std::optional<graphics::Image> resourceImage() const;
    void setResourceImage(std::optional<graphics::Image> image);

private:
    explicit QVThemeResource(std::string name)
        : resourceName_(std::move(name))
    {
    }

    const std::string resourceName_;
    mutable std::mutex lock_;
    std::optional<platform::Data> resourceData_;  // guarded by lock_
    float imageScale_ = 1.0f;  // guarded by lock_
    std::optional<graphics::Image> resourceImage_;  // guarded by lock_
};
