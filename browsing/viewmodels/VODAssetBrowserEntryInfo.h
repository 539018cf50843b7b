/*
 * Declares a view model that extends the common container entry with poster, purchase,
 * description, parental, recommendation and playable-type data, inheriting one field class for
 * each group. Code that holds it through a base pointer reaches its class descriptor, its copy and
 * its masking through the virtual methods.
 */
#pragma once

#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentDetailInfoFields.h"
#include "browsing/viewmodels/ContentParentalControlFields.h"
#include "browsing/viewmodels/ContentPlayableTypeFields.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/ContentPurchasableFields.h"
#include "browsing/viewmodels/ContentRecommendationsFields.h"

// The entry view model of a VOD asset listed in a category or bundle.
class VODAssetBrowserEntryInfo : public ContentContainerBrowserEntryInfo,
                                 public ContentPosterFields,
                                 public ContentPurchasableFields,
                                 public ContentDetailInfoFields,
                                 public ContentParentalControlFields,
                                 public ContentRecommendationsFields,
                                 public ContentPlayableTypeFields {
public:
    VODAssetBrowserEntryInfo();
    explicit VODAssetBrowserEntryInfo(QVContentEntry& entry);

    // Static, so the descriptor can be had without an instance; viewModelClass() hands out the
    // same one for an object known only by its base type.
    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    // Title, poster, then the description in the short form.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;
};
