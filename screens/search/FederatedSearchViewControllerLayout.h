#pragma once

#include "screens/common/TabScreenLayout.h"

// The "FederatedSearchViewController" description: the Search tab screen's views, with the frames of TabScreenLayout.
class FederatedSearchViewControllerLayout {
public:
    static constexpr bool hasSearchBar = true;

    static TabScreenOutlets load() { return TabScreenLayout::load(hasSearchBar); }
};
