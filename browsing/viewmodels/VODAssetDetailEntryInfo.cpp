/*
 * Copies a VOD asset from the content model into a detail view model, whose readers then use the
 * copied fields and not the entry. The constructor does the copying under the entry's lock, and
 * clone() duplicates the result. applyRestrictionManipulator() overwrites the texts and poster in
 * place, so a caller that still needs the unmasked values must clone first.
 */
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "browsing/viewmodels/ViewModelFilling.h"
#include "client/model/QVContentEntryInfoVODAsset.h"

VODAssetDetailEntryInfo::VODAssetDetailEntryInfo()
    : ContentPosterFields(staticClass())
{
}

VODAssetDetailEntryInfo::VODAssetDetailEntryInfo(QVContentEntry& entry)
    : DetailEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    // Held until the constructor returns, by the early return too, so the fields come from one
    // state of the entry. The base constructors have already run by then, outside this guard.
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
    // The poster is filled before this cast, so an entry of another type still gets one; the asset
    // fields below then keep their defaults.
    auto* asset = dynamic_cast<QVContentEntryInfoVODAsset*>(&entry);
    if (!asset) return;

    auto trailerID = asset->getTrailerID();
    auto trailerURI = asset->getTrailerURI();
    if (trailerID && trailerURI)
        setTrailerAccessInfo(
            AccessInfo::accessInfoWithContentID(trailerID, std::nullopt, trailerURI, std::nullopt, std::string()));

    setDetailInfo(asset->getDetailInfo());
    setCast(asset->getCast());
    setDirectedBy(asset->getDirector());
    setYear(asset->getYear());
    // The run time arrives as text: "5400" becomes 5400, and an absent text becomes 0.
    setDuration(leadingNumberOfText(asset->getDuration()));
    setProviderID(asset->getProviderID());
    setAvailableUntil(asset->getAvailableUntil());
    setGenre(asset->getGenre());
    setIsHighDef(asset->getHighDef());
    setPrice(asset->getPrice());
    setIsPurchased(asset->isPurchased());
    // Reads back the price stored two lines above, so it must stay after setPrice().
    setIsFree(isFreePrice(price()));
    setIsHLSContent(asset->isHLSContent());
    setPlayableResourceID(asset->resourceID());
    setPathToPlayableResource(asset->getHLSMedia());
    setPlaybackPosition(asset->getBookmarkPosition());
    // Takes the bookmark just stored: with a bookmark of 600 both positions start at 600.
    setStartupPlaybackPosition(playbackPosition());
    fillParentalFields(*this, *asset);
    setIsRecommendationsDefined(asset->isRecommendationsDefined());
    setRecommendedRating(asset->getRecommendedRating());
}

const BrowserViewModelClass& VODAssetDetailEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("VODAssetDetailEntryInfo", 13, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> VODAssetDetailEntryInfo::clone() const
{
    return std::make_shared<VODAssetDetailEntryInfo>(*this);
}

void VODAssetDetailEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    DetailEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
    // An absent text is left absent; the manipulator is asked only about texts that exist.
    if (auto text = detailInfo()) setDetailInfo(manipulator.shortStringManipulation(text));
    if (auto text = genre()) setGenre(manipulator.shortStringManipulation(text));
    if (auto text = directedBy()) setDirectedBy(manipulator.shortStringManipulation(text));
    if (auto text = cast()) setCast(manipulator.shortStringManipulation(text));
}

std::optional<std::string> VODAssetDetailEntryInfo::objectId() const
{
    // Fetched once into a local, so the check and the read use the same object even if another
    // thread replaces the access info in between.
    auto info = accessInfo();
    return info ? info->resourceID() : std::nullopt;
}
