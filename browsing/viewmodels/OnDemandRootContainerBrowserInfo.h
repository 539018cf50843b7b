#pragma once

#include "browsing/viewmodels/ContentContainerBrowserInfo.h"

// The container view model of the root of the on-demand catalogue (QVContentContainerOnDemandRoot); it adds nothing to
// its base.
class OnDemandRootContainerBrowserInfo : public ContentContainerBrowserInfo {
public:
    OnDemandRootContainerBrowserInfo() = default;
    explicit OnDemandRootContainerBrowserInfo(QVContentEntryContainer& container)
        : ContentContainerBrowserInfo(container)
    {
    }

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
};
