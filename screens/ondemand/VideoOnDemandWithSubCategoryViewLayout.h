#pragma once

#include "screens/common/ScreenControllerLayout.h"

// The "VideoOnDemandWithSubCategoryView" description: the on-demand screen controller's view. For now the shared
// playback area above an empty content view; the root-category strip and the category galleries come with the on-demand
// screen.
class VideoOnDemandWithSubCategoryViewLayout {
public:
    static constexpr graphics::Rect view = ScreenControllerLayout::view;
    static constexpr graphics::Rect contentView = ScreenControllerLayout::contentView;

    static ScreenControllerOutlets load() { return ScreenControllerLayout::load(); }
};
