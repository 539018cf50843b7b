#pragma once

#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentPosterFields.h"

// The entry view model of an on-demand category listed in its parent: title and poster.
class VODCategoryBrowserEntryInfo : public ContentContainerBrowserEntryInfo, public ContentPosterFields {
public:
    VODCategoryBrowserEntryInfo();
    explicit VODCategoryBrowserEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;
};
