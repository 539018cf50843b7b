#pragma once

#include "browsing/viewmodels/ContentContainerBrowserInfo.h"

// The container view model of the channel line-up (QVContentContainerTVChannelLineup); it adds nothing to its base.
class TVChannelLineupContainerBrowserInfo : public ContentContainerBrowserInfo {
public:
    TVChannelLineupContainerBrowserInfo() = default;
    explicit TVChannelLineupContainerBrowserInfo(QVContentEntryContainer& container)
        : ContentContainerBrowserInfo(container)
    {
    }

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
};
