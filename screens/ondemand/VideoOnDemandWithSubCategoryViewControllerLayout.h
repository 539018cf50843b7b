#pragma once

#include "screens/common/TabScreenLayout.h"

// The "VideoOnDemandWithSubCategoryViewController" description: the On Demand tab screen's views, with the frames of
// TabScreenLayout.
class VideoOnDemandWithSubCategoryViewControllerLayout {
public:
    static constexpr bool hasSearchBar = true;

    static TabScreenOutlets load() { return TabScreenLayout::load(hasSearchBar); }
};
