#pragma once

#include <utility>

#include "browsing/viewmodels/ContentReleaseInfoProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentReleaseInfoProtocol; each getter and setter is individually atomic.
class ContentReleaseInfoFields : public ContentReleaseInfoProtocol {
public:
    std::optional<std::string> year() const override { return year_.get(); }
    void setYear(std::optional<std::string> value) { year_.set(std::move(value)); }
    std::optional<std::string> availableUntil() const override { return availableUntil_.get(); }
    void setAvailableUntil(std::optional<std::string> value) { availableUntil_.set(std::move(value)); }
    std::optional<std::string> providerID() const override { return providerID_.get(); }
    void setProviderID(std::optional<std::string> value) { providerID_.set(std::move(value)); }
    std::optional<std::string> genre() const override { return genre_.get(); }
    void setGenre(std::optional<std::string> value) { genre_.set(std::move(value)); }

private:
    platform::AtomicField<std::optional<std::string>> year_;
    platform::AtomicField<std::optional<std::string>> availableUntil_;
    platform::AtomicField<std::optional<std::string>> providerID_;
    platform::AtomicField<std::optional<std::string>> genre_;
};
