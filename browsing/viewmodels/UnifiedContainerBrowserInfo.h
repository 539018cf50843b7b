#pragma once

#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/ContentUnifiedContentFields.h"

// The container view model of a unified search or recommendation container: its poster and the
// kind of result it holds ("LIVE_TV", "VOD", "CATEGORY", "BUNDLE", "TV_CHANNEL").
class UnifiedContainerBrowserInfo : public ContentContainerBrowserInfo,
                                    public ContentPosterFields,
                                    public ContentUnifiedContentFields {
public:
    UnifiedContainerBrowserInfo();
    explicit UnifiedContainerBrowserInfo(QVContentEntryContainer& container);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;
};
