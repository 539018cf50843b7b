#pragma once

#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ContentPosterFields.h"

// The container view model of an on-demand category. The two counts are 0 when built; the
// category browser sets them (sub-category children, and the other children).
class VODCategoryContainerBrowserInfo : public ContentContainerBrowserInfo, public ContentPosterFields {
public:
    VODCategoryContainerBrowserInfo();
    explicit VODCategoryContainerBrowserInfo(QVContentEntryContainer& container);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    int32_t subCaterogyEntriesCount() const { return subCaterogyEntriesCount_.get(); }
    void setSubCaterogyEntriesCount(int32_t value) { subCaterogyEntriesCount_.set(value); }
    int32_t nonSubCaterogyEntriesCount() const { return nonSubCaterogyEntriesCount_.get(); }
    void setNonSubCaterogyEntriesCount(int32_t value) { nonSubCaterogyEntriesCount_.set(value); }

private:
    platform::AtomicField<int32_t> subCaterogyEntriesCount_;
    platform::AtomicField<int32_t> nonSubCaterogyEntriesCount_;
};
