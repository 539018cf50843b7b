#pragma once

#include "screens/common/ScreenControllerLayout.h"

// The "RemoteSchedulerView" description: the recordings screen controller's view. For now the shared playback area
// above an empty content view; the recordings lists come with the recordings screen.
class RemoteSchedulerViewLayout {
public:
    static constexpr graphics::Rect view = ScreenControllerLayout::view;
    static constexpr graphics::Rect contentView = ScreenControllerLayout::contentView;

    static ScreenControllerOutlets load() { return ScreenControllerLayout::load(); }
};
