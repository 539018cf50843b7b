#pragma once

#include <memory>

class AppDelegateProtocol;
class BrowserViewModel;
class PresentingControllerProtocol;
class TVChannelLineupBrowserEntryInfo;

namespace ui {
class ViewController;
}  // namespace ui

// The detail screen the search opens for a chosen hit: the asset popover for an asset, the bundle
// popover for a bundle, the programme popover for a programme (with the line-up's channel of the
// hit and no extended channel info), each set up with the hit's access info, the application as
// detail delegate and the search as presenter. Anything else opens nothing. Main thread.
class SearchHitDetailScreens {
public:
    static std::shared_ptr<ui::ViewController> detailScreenForHit(const std::shared_ptr<BrowserViewModel>& hit,
        const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel, const std::shared_ptr<AppDelegateProtocol>& app,
        const std::shared_ptr<PresentingControllerProtocol>& presenter);
};
