#pragma once

#include "screens/common/TabScreenLayout.h"

// The "LiveTVViewController" description: the Live TV tab screen's views, with the frames of TabScreenLayout.
class LiveTVViewControllerLayout {
public:
    static constexpr bool hasSearchBar = true;

    static TabScreenOutlets load() { return TabScreenLayout::load(hasSearchBar); }
};
