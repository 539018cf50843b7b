#pragma once

#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ContentDetailInfoFields.h"
#include "browsing/viewmodels/ContentParentalControlFields.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/ContentPurchasableFields.h"

// The container view model of a VOD bundle: poster, price, purchase state, description and the
// bundle's parental data (read from the bundle entry as for the bundle's entry view model, so a
// restricted bundle is masked like any restricted item).
class VODBundleContainerBrowserInfo : public ContentContainerBrowserInfo,
                                      public ContentPosterFields,
                                      public ContentPurchasableFields,
                                      public ContentDetailInfoFields,
                                      public ContentParentalControlFields {
public:
    VODBundleContainerBrowserInfo();
    explicit VODBundleContainerBrowserInfo(QVContentEntryContainer& container);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    // Title, poster, then the description in the short form.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;
};
