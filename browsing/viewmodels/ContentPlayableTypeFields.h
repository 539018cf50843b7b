#pragma once

#include <utility>

#include "browsing/viewmodels/ContentPlayableTypeProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentPlayableTypeProtocol; each getter and setter is individually atomic.
class ContentPlayableTypeFields : public ContentPlayableTypeProtocol {
public:
    bool isHLSContent() const override { return isHLSContent_.get(); }
    void setIsHLSContent(bool value) override { isHLSContent_.set(value); }

private:
    platform::AtomicField<bool> isHLSContent_;
};
