#pragma once

#include <utility>

#include "browsing/viewmodels/DetailEntryInfoCastAndDirectedByProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of DetailEntryInfoCastAndDirectedByProtocol; each getter and setter is individually atomic.
class DetailEntryInfoCastAndDirectedByFields : public DetailEntryInfoCastAndDirectedByProtocol {
public:
    std::optional<std::string> cast() const override { return cast_.get(); }
    void setCast(std::optional<std::string> value) { cast_.set(std::move(value)); }
    std::optional<std::string> directedBy() const override { return directedBy_.get(); }
    void setDirectedBy(std::optional<std::string> value) { directedBy_.set(std::move(value)); }

private:
    platform::AtomicField<std::optional<std::string>> cast_;
    platform::AtomicField<std::optional<std::string>> directedBy_;
};
