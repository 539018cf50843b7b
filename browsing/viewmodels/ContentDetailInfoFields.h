#pragma once

#include <utility>

#include "browsing/viewmodels/ContentDetailInfoProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentDetailInfoProtocol; each getter and setter is individually atomic.
class ContentDetailInfoFields : public ContentDetailInfoProtocol {
public:
    std::optional<std::string> detailInfo() const override { return detailInfo_.get(); }
    void setDetailInfo(std::optional<std::string> value) override { detailInfo_.set(std::move(value)); }

private:
    platform::AtomicField<std::optional<std::string>> detailInfo_;
};
