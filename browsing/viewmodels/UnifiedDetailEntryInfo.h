#pragma once

#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/ContentUnifiedContentFields.h"
#include "browsing/viewmodels/DetailEntryInfo.h"

// The detail view model of a unified search result: its poster and the kind of the result
// ("ASSET", "TV_SCHEDULE", "TV_CHANNEL", "TRAILER"), read whatever the entry's class.
class UnifiedDetailEntryInfo : public DetailEntryInfo, public ContentPosterFields, public ContentUnifiedContentFields {
public:
    UnifiedDetailEntryInfo();
    explicit UnifiedDetailEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;
};
