/*
 * Builds the list entry of a video asset: the poster comes from any entry, while price, purchase
 * state, description, parental data and recommendations need an asset entry. Restrictions are
 * applied later to the stored poster and description.
 */
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "browsing/viewmodels/ViewModelFilling.h"
#include "client/model/QVContentEntryInfoVODAsset.h"

VODAssetBrowserEntryInfo::VODAssetBrowserEntryInfo()
    : ContentPosterFields(staticClass())
{
}

VODAssetBrowserEntryInfo::VODAssetBrowserEntryInfo(QVContentEntry& entry)
    : ContentContainerBrowserEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
    auto* asset = dynamic_cast<QVContentEntryInfoVODAsset*>(&entry);
    // For an entry of another class the poster is kept and the asset fields stay at their initial
    // values.
    if (!asset) return;
    setPrice(asset->getPrice());
    setIsPurchased(asset->isPurchased());
    // Must follow setPrice(), because price() reads the stored value back; placed earlier, it
    // would judge the initial price.
    setIsFree(isFreePrice(price()));
    setDetailInfo(asset->getDetailInfo());
    fillParentalFields(*this, *asset);
    setIsRecommendationsDefined(asset->isRecommendationsDefined());
    setRecommendedRating(asset->getRecommendedRating());
    setIsHLSContent(asset->isHLSContent());
}

const BrowserViewModelClass& VODAssetBrowserEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("VODAssetBrowserEntryInfo", 13, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> VODAssetBrowserEntryInfo::clone() const
{
    return std::make_shared<VODAssetBrowserEntryInfo>(*this);
}

void VODAssetBrowserEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    ContentContainerBrowserEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
    // Only a present description is shortened, and the result overwrites the full text, which
    // remains just in clones made before.
    if (auto text = detailInfo()) setDetailInfo(manipulator.shortStringManipulation(text));
}
