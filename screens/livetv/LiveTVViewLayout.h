#pragma once

#include <memory>

#include "screens/common/ScreenControllerLayout.h"

namespace ui {
class Label;
class ScrollView;
class View;
}  // namespace ui

// The views of the "LiveTVView" description that the guide adds to the shared screen layout.
struct LiveTVGuideOutlets {
    std::shared_ptr<ui::View> quickDateView;
    std::shared_ptr<ui::ScrollView> channelsSV;
    std::shared_ptr<ui::ScrollView> timelineSV;
    std::shared_ptr<ui::ScrollView> epgSV;
    std::shared_ptr<ui::Label> currentChannelName;
};

// The "LiveTVView" description: the live-TV screen controller's view. The shared playback area
// above the guide; in the content view (frames relative to it, with the playback area shown) the
// day slider's host along the top, the playing channel's name in the corner above the channel
// column, the time ruler beside it, and below them the channel column and the programme grid. The
// grid and the ruler stretch with the content view's width, the grid and the column with its height.
class LiveTVViewLayout {
public:
    static constexpr graphics::Rect view = ScreenControllerLayout::view;
    static constexpr graphics::Rect contentView = ScreenControllerLayout::contentView;

    static constexpr double kChannelColumnWidth = 140;
    static constexpr double kDayBarHeight = 46;
    static constexpr double kRulerHeight = 60;
    static constexpr double kGuideTop = kDayBarHeight + kRulerHeight;
    // The day bar ends left of the full-screen toggle in the content view's top right corner.
    static constexpr graphics::Rect quickDateView { 0, 0, 970, kDayBarHeight };
    static constexpr graphics::Rect daysSlider { 48, 0, 976, kDayBarHeight };  // in quickDateView, as made
    static constexpr graphics::Rect currentChannelName { 8, kDayBarHeight, kChannelColumnWidth - 12, kRulerHeight };
    static constexpr graphics::Rect timelineSV { kChannelColumnWidth, kDayBarHeight, 1024 - kChannelColumnWidth,
        kRulerHeight };
    static constexpr graphics::Rect channelsSV { 0, kGuideTop, kChannelColumnWidth,
        contentView.size.height - kGuideTop };
    static constexpr graphics::Rect epgSV { kChannelColumnWidth, kGuideTop, 1024 - kChannelColumnWidth,
        contentView.size.height - kGuideTop };

    static ScreenControllerOutlets load() { return ScreenControllerLayout::load(); }
    // Builds the guide's views into the content view, below the full-screen toggle.
    static LiveTVGuideOutlets loadGuide(ui::View& contentView);
};
