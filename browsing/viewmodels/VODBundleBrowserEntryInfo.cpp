/*
 * Builds the list entry of a VOD bundle from the content model: the base constructor takes the
 * common entry data, then the body adds poster, price, description and parental data under the
 * entry's lock. Masking follows the same layering, base class first and then the fields added
 * here.
 */
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "browsing/viewmodels/ViewModelFilling.h"
#include "client/model/QVContentContainerVODBundle.h"

VODBundleBrowserEntryInfo::VODBundleBrowserEntryInfo()
    : ContentPosterFields(staticClass())
{
}

VODBundleBrowserEntryInfo::VODBundleBrowserEntryInfo(QVContentEntry& entry)
    : ContentContainerBrowserEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
    auto* bundle = dynamic_cast<QVContentContainerVODBundle*>(&entry);
    // An entry that is not a bundle keeps its poster and the defaults of the rest.
    if (!bundle) return;
    setPrice(bundle->getPrice());
    setIsPurchased(bundle->isPurchased());
    // Works on the stored price, hence after setPrice(): "0.0" is free, "9.99" or no price is not.
    setIsFree(isFreePrice(price()));
    setDetailInfo(bundle->getDetailInfo());
    fillParentalFields(*this, *bundle);
}

const BrowserViewModelClass& VODBundleBrowserEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("VODBundleBrowserEntryInfo", 12, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> VODBundleBrowserEntryInfo::clone() const
{
    return std::make_shared<VODBundleBrowserEntryInfo>(*this);
}

void VODBundleBrowserEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    ContentContainerBrowserEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
    if (auto text = detailInfo()) setDetailInfo(manipulator.shortStringManipulation(text));
}
