#pragma once

#include <memory>

#include "browsing/viewmodels/AccessInfo.h"

// The access info of the content a view model stands for. The getter answers the view model's
// own access info (not a copy); copying a view model copies it.
// A capability of view models, tested with dynamic_cast.
class ContentAccessInfoProtocol {
public:
    virtual ~ContentAccessInfoProtocol() = default;

    virtual std::shared_ptr<AccessInfo> accessInfo() const = 0;
    virtual void setAccessInfo(std::shared_ptr<AccessInfo> value) = 0;
};
