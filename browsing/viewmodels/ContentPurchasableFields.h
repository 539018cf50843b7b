#pragma once

#include <utility>

#include "browsing/viewmodels/ContentPurchasableProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentPurchasableProtocol; each getter and setter is individually atomic.
class ContentPurchasableFields : public ContentPurchasableProtocol {
public:
    std::optional<std::string> price() const override { return price_.get(); }
    void setPrice(std::optional<std::string> value) override { price_.set(std::move(value)); }
    bool isPurchased() const override { return isPurchased_.get(); }
    void setIsPurchased(bool value) { isPurchased_.set(value); }
    bool isFree() const override { return isFree_.get(); }
    void setIsFree(bool value) { isFree_.set(value); }

private:
    platform::AtomicField<std::optional<std::string>> price_;
    platform::AtomicField<bool> isPurchased_;
    platform::AtomicField<bool> isFree_;
};
