#pragma once

#include <memory>

#include "browsing/viewmodels/AccessInfo.h"

// The access info of an asset's trailer.
// A capability of view models, tested with dynamic_cast.
class ContentTrailerAccessInfoProtocol {
public:
    virtual ~ContentTrailerAccessInfoProtocol() = default;

    virtual std::shared_ptr<AccessInfo> trailerAccessInfo() const = 0;
    virtual void setTrailerAccessInfo(std::shared_ptr<AccessInfo> value) = 0;
};
