/*
 * Builds the snapshot of a trailer by mixing values read from the entry (stream kind, description,
 * stream path) with fixed ones for positions, rating and restriction. The fixed values are written
 * only after the entry has proved to be a trailer.
 */
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentEntryInfoTrailer.h"

TrailerAssetDetailEntryInfo::TrailerAssetDetailEntryInfo(QVContentEntry& entry)
    : DetailEntryInfo(entry)
{
    std::lock_guard guard(entry.entryLock());
    auto* trailer = dynamic_cast<QVContentEntryInfoTrailer*>(&entry);
    // An entry of another class keeps only what the base constructor took from it; none of the
    // values below is set, the restricted mark included.
    if (!trailer) return;
    setIsHLSContent(trailer->isHLSContent());
    setDetailInfo(trailer->getDetailInfo());
    setPlayableResourceID(std::string());
    setPathToPlayableResource(trailer->getHLSMedia());
    setPlaybackPosition(0.0);
    setStartupPlaybackPosition(0.0);
    setRating(std::string());
    setRatingType(std::string());
    setRatingId(0);
    setViolenceRating(true);
    setSexRating(true);
    setSuggestiveDialogRating(true);
    setFantasyViolenceRating(true);
    setLanguageRating(true);
    setRestricted(true);
}

const BrowserViewModelClass& TrailerAssetDetailEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("TrailerAssetDetailEntryInfo", 14, false);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> TrailerAssetDetailEntryInfo::clone() const
{
    return std::make_shared<TrailerAssetDetailEntryInfo>(*this);
}

void TrailerAssetDetailEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    DetailEntryInfo::applyRestrictionManipulator(manipulator);
    // An absent description stays absent and is not handed to the manipulator. The result replaces
    // the stored text, so a second call works on the already changed text.
    if (auto text = detailInfo()) setDetailInfo(manipulator.shortStringManipulation(text));
}

std::optional<std::string> TrailerAssetDetailEntryInfo::objectId() const
{
    auto info = accessInfo();
    return info ? info->contentID() : std::nullopt;
}
