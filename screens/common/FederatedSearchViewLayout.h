#pragma once

#include "screens/common/ScreenControllerLayout.h"

// The "FederatedSearchView" description: the search controller's view. For now the shared playback area above an empty
// content view; its result rows come with the search providers.
class FederatedSearchViewLayout {
public:
    static constexpr graphics::Rect view = ScreenControllerLayout::view;
    static constexpr graphics::Rect contentView = ScreenControllerLayout::contentView;

    static ScreenControllerOutlets load() { return ScreenControllerLayout::load(); }
};
