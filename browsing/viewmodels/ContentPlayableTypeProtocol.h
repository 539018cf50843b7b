#pragma once

// Whether an item's stream is HLS.
// A capability of view models, tested with dynamic_cast.
class ContentPlayableTypeProtocol {
public:
    virtual ~ContentPlayableTypeProtocol() = default;

    virtual bool isHLSContent() const = 0;
    virtual void setIsHLSContent(bool value) = 0;
};
