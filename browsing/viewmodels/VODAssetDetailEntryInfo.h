#pragma once

#include "browsing/viewmodels/ClonedField.h"
#include "browsing/viewmodels/ContentDetailInfoFields.h"
#include "browsing/viewmodels/ContentDurationFields.h"
#include "browsing/viewmodels/ContentParentalControlFields.h"
#include "browsing/viewmodels/ContentPlayableFields.h"
#include "browsing/viewmodels/ContentPlayableTypeFields.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/ContentPurchasableFields.h"
#include "browsing/viewmodels/ContentRecommendationsFields.h"
#include "browsing/viewmodels/ContentReleaseInfoFields.h"
#include "browsing/viewmodels/ContentTrailerAccessInfoProtocol.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "browsing/viewmodels/DetailEntryInfoCastAndDirectedByFields.h"

// The detail view model of a VOD asset: everything the asset screen, the player and the playback
// hub need. It plays as a VOD asset from its bookmark position and reports its resource
// identifier as objectId. The trailer access info is present only when the asset names both a
// trailer identifier and a trailer URI.
class VODAssetDetailEntryInfo : public DetailEntryInfo,
                                public ContentDetailInfoFields,
                                public ContentDurationFields,
                                public ContentReleaseInfoFields,
                                public ContentPosterFields,
                                public ContentPurchasableFields,
                                public ContentPlayableFields,
                                public DetailEntryInfoCastAndDirectedByFields,
                                public ContentParentalControlFields,
                                public ContentRecommendationsFields,
                                public ContentPlayableTypeFields,
                                public ContentTrailerAccessInfoProtocol {
public:
    VODAssetDetailEntryInfo();
    explicit VODAssetDetailEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    // Title, poster, then description, genre, director and cast in the short form.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    int32_t contentType() const override { return 1; }
    // The access info's resource identifier.
    std::optional<std::string> objectId() const override;

    std::shared_ptr<AccessInfo> trailerAccessInfo() const override { return trailerAccessInfo_.get(); }
    void setTrailerAccessInfo(std::shared_ptr<AccessInfo> value) override { trailerAccessInfo_.set(std::move(value)); }
    bool isHighDef() const { return isHighDef_.get(); }
    void setIsHighDef(bool value) { isHighDef_.set(value); }

private:
    ClonedField<AccessInfo> trailerAccessInfo_;
    platform::AtomicField<bool> isHighDef_;
};
