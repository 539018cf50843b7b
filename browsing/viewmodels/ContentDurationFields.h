#pragma once

#include <utility>

#include "browsing/viewmodels/ContentDurationProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentDurationProtocol; each getter and setter is individually atomic.
class ContentDurationFields : public ContentDurationProtocol {
public:
    double duration() const override { return duration_.get(); }
    void setDuration(double value) override { duration_.set(value); }

private:
    platform::AtomicField<double> duration_;
};
