#pragma once

#include "browsing/ClonedField.h"
#include "browsing/ContentDetailInfoFields.h"
#include "browsing/ContentDurationFields.h"
#include "browsing/ContentParentalControlFields.h"
#include "browsing/ContentPlayableFields.h"
#include "browsing/ContentPlayableTypeFields.h"
#include "browsing/ContentPosterFields.h"
#include "browsing/ContentPurchasableFields.h"
#include "browsing/ContentRecommendationsFields.h"
#include "browsing/ContentReleaseInfoFields.h"
#include "browsing/ContentTrailerAccessInfoProtocol.h"
#include "browsing/DetailEntryInfo.h"
#include "browsing/DetailEntryInfoCastAndDirectedByFields.h"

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
    AtomicField<bool> isHighDef_;
};
