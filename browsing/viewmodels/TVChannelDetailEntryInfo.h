#pragma once

#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "browsing/viewmodels/TVChannelViewModelFields.h"

// The detail view model of a single channel fetched on its own (QVContentEntryTVChannel).
class TVChannelDetailEntryInfo : public DetailEntryInfo, public ContentPosterFields, public TVChannelViewModelFields {
public:
    TVChannelDetailEntryInfo();
    explicit TVChannelDetailEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    // The access info's content identifier.
    std::optional<std::string> objectId() const override;
};
