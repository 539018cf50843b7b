#pragma once

#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/TVChannelViewModelFields.h"

// The entry view model of a channel of the line-up (a channel container seen as a child).
class TVChannelLineupBrowserEntryInfo : public ContentContainerBrowserEntryInfo,
                                        public ContentPosterFields,
                                        public TVChannelViewModelFields {
public:
    TVChannelLineupBrowserEntryInfo();
    explicit TVChannelLineupBrowserEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    // The access info's content identifier.
    std::optional<std::string> objectId() const override;
};
