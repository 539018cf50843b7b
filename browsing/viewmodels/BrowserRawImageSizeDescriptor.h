#pragma once

#include <cstdint>
#include <memory>

#include "platform/AtomicField.h"

// The poster size a browser asks the back office for, and the scale at which the received bitmap
// is shown (normally the display scale).
class BrowserRawImageSizeDescriptor {
public:
    static std::shared_ptr<BrowserRawImageSizeDescriptor> browserRawImageDescriptorWithScale(
        float scale, int32_t rawWidth, int32_t rawHeight);

    float imageScale() const { return imageScale_.get(); }
    void setImageScale(float value) { imageScale_.set(value); }
    int32_t rawImageWidth() const { return rawImageWidth_.get(); }
    void setRawImageWidth(int32_t value) { rawImageWidth_.set(value); }
    int32_t rawImageHeight() const { return rawImageHeight_.get(); }
    void setRawImageHeight(int32_t value) { rawImageHeight_.set(value); }

private:
    platform::AtomicField<float> imageScale_;
    platform::AtomicField<int32_t> rawImageWidth_;
    platform::AtomicField<int32_t> rawImageHeight_;
};
