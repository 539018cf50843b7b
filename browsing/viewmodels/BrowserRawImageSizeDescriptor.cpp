/*
 * Creates a descriptor and fills it through its setters, passing on scale, width and height
 * exactly as given.
 */
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"

std::shared_ptr<BrowserRawImageSizeDescriptor> BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(
    float scale, int32_t rawWidth, int32_t rawHeight)
{
    auto descriptor = std::make_shared<BrowserRawImageSizeDescriptor>();
    descriptor->setImageScale(scale);
    descriptor->setRawImageWidth(rawWidth);
    descriptor->setRawImageHeight(rawHeight);
    return descriptor;
}
