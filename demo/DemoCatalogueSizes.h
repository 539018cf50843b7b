#pragma once

#include <cstdint>

namespace demo {

// How big a generated catalogue is. Every field has a small default; the same seed and sizes
// always give the same catalogue, item for item.
struct DemoCatalogueSizes {
    uint32_t seed = 1;
    int channels = 12;
    int guideDays = 14;
    int programmesPerDay = 12;  // equal slots of 24 h / programmesPerDay
    int64_t guideStart = 1767225600;  // seconds since 1970 of the first programme (2026-01-01 00:00 UTC)
    int categories = 4;  // top-level on-demand categories
    int subCategories = 1;  // sub-categories of each top-level category
    int assetsPerCategory = 8;  // in every category, top-level or not
    int bundles = 2;  // spread over the top-level categories
    int assetsPerBundle = 3;
    int recommendations = 6;
};

}  // namespace demo
