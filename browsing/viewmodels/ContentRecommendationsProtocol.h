#pragma once

#include <optional>
#include <string>

// The recommendation of an asset: whether it carries recommendation data and its stars
// ("-1" without data).
// A capability of view models, tested with dynamic_cast.
class ContentRecommendationsProtocol {
public:
    virtual ~ContentRecommendationsProtocol() = default;

    virtual bool isRecommendationsDefined() const = 0;
    virtual std::optional<std::string> recommendedRating() const = 0;
};
