#pragma once

#include "browsing/viewmodels/ContentDetailInfoFields.h"
#include "browsing/viewmodels/ContentParentalControlFields.h"
#include "browsing/viewmodels/ContentPlayableFields.h"
#include "browsing/viewmodels/ContentPlayableTypeFields.h"
#include "browsing/viewmodels/DetailEntryInfo.h"

// The detail view model of an asset's trailer. It has no poster. A trailer snapshot is always
// marked restricted with every content flag set, an empty rating and rating type and rating id 0,
// whatever the trailer entry holds; its playable resource identifier is the empty text.
class TrailerAssetDetailEntryInfo : public DetailEntryInfo,
                                    public ContentPlayableFields,
                                    public ContentParentalControlFields,
                                    public ContentPlayableTypeFields,
                                    public ContentDetailInfoFields {
public:
    TrailerAssetDetailEntryInfo() = default;
    explicit TrailerAssetDetailEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    // Title, then the description in the short form.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    int32_t contentType() const override { return 3; }
    // The access info's content identifier.
    std::optional<std::string> objectId() const override;
};
