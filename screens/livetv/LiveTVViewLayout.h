#pragma once

#include "screens/common/ScreenControllerLayout.h"

// The "LiveTVView" description: the live-TV screen controller's view. For now the shared playback area above an empty
// content view; the guide (day slider, channel column, time ruler, programme grid) comes in the content view.
class LiveTVViewLayout {
public:
    static constexpr graphics::Rect view = ScreenControllerLayout::view;
    static constexpr graphics::Rect contentView = ScreenControllerLayout::contentView;

    static ScreenControllerOutlets load() { return ScreenControllerLayout::load(); }
};
