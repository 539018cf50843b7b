#pragma once

#include <utility>

#include "browsing/viewmodels/ContentUnifiedContentProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentUnifiedContentProtocol; each getter and setter is individually atomic.
class ContentUnifiedContentFields : public ContentUnifiedContentProtocol {
public:
    std::optional<std::string> unifiedContentType() const override { return unifiedContentType_.get(); }
    void setUnifiedContentType(std::optional<std::string> value) override { unifiedContentType_.set(std::move(value)); }

private:
    platform::AtomicField<std::optional<std::string>> unifiedContentType_;
};
