#pragma once

#include <utility>

#include "browsing/AtomicField.h"
#include "browsing/ContentDetailInfoProtocol.h"

// The stored fields of ContentDetailInfoProtocol; each getter and setter is individually atomic.
class ContentDetailInfoFields : public ContentDetailInfoProtocol {
public:
    std::optional<std::string> detailInfo() const override { return detailInfo_.get(); }
    void setDetailInfo(std::optional<std::string> value) override { detailInfo_.set(std::move(value)); }

private:
    AtomicField<std::optional<std::string>> detailInfo_;
};
