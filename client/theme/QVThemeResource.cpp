/*
 * Each accessor holds the object's lock for one field, so a single read or write is whole, but
 * setting data, scale and image takes three calls between which another thread can read a mix of
 * old and new.
 */
#include "client/theme/QVThemeResource.h"

std::shared_ptr<QVThemeResource> QVThemeResource::qvThemeResource(std::string name)
{
    return std::shared_ptr<QVThemeResource>(new QVThemeResource(std::move(name)));
}

std::optional<platform::Data> QVThemeResource::resourceData() const
{
    std::lock_guard guard(lock_);
    // The copy is made before the guard goes out of scope, so the caller's bytes are unaffected by
    // a later setResourceData.
    return resourceData_;
}

void QVThemeResource::setResourceData(std::optional<platform::Data> data)
{
    std::lock_guard guard(lock_);
    resourceData_ = std::move(data);
}

float QVThemeResource::imageScale() const
{
    std::lock_guard guard(lock_);
    return imageScale_;
}

void QVThemeResource::setImageScale(float scale)
{
    std::lock_guard guard(lock_);
    imageScale_ = scale;
}

std::optional<graphics::Image> QVThemeResource::resourceImage() const
{
    std::lock_guard guard(lock_);
    return resourceImage_;
}

void QVThemeResource::setResourceImage(std::optional<graphics::Image> image)
{
    std::lock_guard guard(lock_);
    resourceImage_ = std::move(image);
}
