#pragma once

#include <utility>

#include "browsing/viewmodels/ContentRecommendationsProtocol.h"
#include "platform/AtomicField.h"

// The stored fields of ContentRecommendationsProtocol; each getter and setter is individually atomic.
class ContentRecommendationsFields : public ContentRecommendationsProtocol {
public:
    bool isRecommendationsDefined() const override { return isRecommendationsDefined_.get(); }
    void setIsRecommendationsDefined(bool value) { isRecommendationsDefined_.set(value); }
    std::optional<std::string> recommendedRating() const override { return recommendedRating_.get(); }
    void setRecommendedRating(std::optional<std::string> value) { recommendedRating_.set(std::move(value)); }

private:
    platform::AtomicField<bool> isRecommendationsDefined_;
    platform::AtomicField<std::optional<std::string>> recommendedRating_;
};
