#pragma once

#include <optional>
#include <string>

// The price of an item as the back office writes it, whether it is bought and whether it is free
// (its price is exactly "0.0").
// A capability of view models, tested with dynamic_cast.
class ContentPurchasableProtocol {
public:
    virtual ~ContentPurchasableProtocol() = default;

    virtual std::optional<std::string> price() const = 0;
    virtual void setPrice(std::optional<std::string> value) = 0;
    virtual bool isPurchased() const = 0;
    virtual bool isFree() const = 0;
};
