#pragma once

#include "screens/common/TabScreenLayout.h"

// The "RemoteSchedulerViewController" description: the Recordings tab screen's (no search field) views, with the frames
// of TabScreenLayout.
class RemoteSchedulerViewControllerLayout {
public:
    static constexpr bool hasSearchBar = false;

    static TabScreenOutlets load() { return TabScreenLayout::load(hasSearchBar); }
};
