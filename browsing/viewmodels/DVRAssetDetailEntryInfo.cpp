#include "browsing/viewmodels/DVRAssetDetailEntryInfo.h"

#include "browsing/viewmodels/PlaybackNotifications.h"

DVRAssetDetailEntryInfo::DVRAssetDetailEntryInfo(const Recording& recording)
{
    setTitle(recording.title);
    setAccessInfo(AccessInfo::accessInfoWithContentID(recording.taskId, std::string(),
        recording.deviceId.value_or("") + "/" + recording.taskId, std::string(), std::nullopt));
    setIsHLSContent(recording.isFromAssetsList);
    if (recording.isFromAssetsList) {
        setPathToPlayableResource(recording.pathToPlayback);
        setPlayableResourceID(recording.taskId);
    }
    setPlaybackPosition(0);
    setStartupPlaybackPosition(0);
    setIsEncrypted(false);
    setRating(recording.parentalRating);
    setRatingType(std::string());
    setRatingId(0);
    setRestricted(false);
    setCast(recording.cast);
    setDirectedBy(recording.directedBy);
}

const BrowserViewModelClass& DVRAssetDetailEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("DVRAssetDetailEntryInfo", 255, false);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> DVRAssetDetailEntryInfo::clone() const
{
    return std::make_shared<DVRAssetDetailEntryInfo>(*this);
}

int32_t DVRAssetDetailEntryInfo::contentType() const
{
    return PlayableContentTypeRecordedAsset;
}

std::optional<std::string> DVRAssetDetailEntryInfo::objectId() const
{
    auto info = accessInfo();
    return info ? info->contentID() : std::nullopt;
}
