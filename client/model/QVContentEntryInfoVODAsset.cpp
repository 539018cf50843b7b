/*
 * Reads the details of a VOD asset from its content tree, with no cache, so each call reflects the
 * tree as it is then. Most getters return the text of one tag unchanged. Purchase, playback and
 * bookmark all depend on the nested "resource" element, while isHLSContent looks at the asset's
 * own protocol.
 */
#include "client/model/QVContentEntryInfoVODAsset.h"

#include "client/util/QVNumberFormatter.h"

std::shared_ptr<QVContentEntryInfoVODAsset> QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeEntry<QVContentEntryInfoVODAsset>(
        13, "content", std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentEntryInfoVODAsset::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentEntryInfoVODAsset(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::optional<std::string> QVContentEntryInfoVODAsset::getPrice() const
{
    return getValueForTagWithPath("price");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getDirector() const
{
    return getValueForTagWithPath("creditsFirstName.value");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getCast() const
{
    return getValueForTagWithPath("castFirstName.value");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getYear() const
{
    return getValueForTagWithPath("releasedYear");
}

bool QVContentEntryInfoVODAsset::getHighDef() const
{
    return getBoolValueForTagWithPath("hd");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getDetailInfo() const
{
    return valueForTagWithPathOr("description", "reducedDescription");
}

// The text of the tag as it came, not parsed into a date.
std::optional<std::string> QVContentEntryInfoVODAsset::getAvailableUntil() const
{
    return getValueForTagWithPath("endVodDate");
}

// Plain text, unlike the duration of a guide programme, which is a number of seconds.
std::optional<std::string> QVContentEntryInfoVODAsset::getDuration() const
{
    return getValueForTagWithPath("runtime");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getProviderID() const
{
    return getValueForTagWithPath("tvnProviderId");
}

bool QVContentEntryInfoVODAsset::isPurchased() const
{
    return isTagWithPathExist("resource");
}

// Tests another tag than getHLSMedia, which goes by "resource.protocol". The two can differ, so a
// true here does not promise a media file.
bool QVContentEntryInfoVODAsset::isHLSContent() const
{
    return isHLSProtocolAtPath("protocol");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getHLSMedia() const
{
    return hlsMediaOfResource();
}

std::optional<std::string> QVContentEntryInfoVODAsset::getTrailerID() const
{
    return getValueForTagWithPath("trailerId");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getTrailerURI() const
{
    return getValueForTagWithPath("trailerUri");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getGenre() const
{
    return getValueForTagWithPath("genre");
}

double QVContentEntryInfoVODAsset::getBookmarkPosition() const
{
    auto text = getValueForTagWithPath("resource.bookmarkPosition");
    if (!text) return 0;
    // Text after the number is ignored, so "125.8" gives 125. The value is limited to the int32_t
    // range before it becomes a double.
    return double(QVNumberFormatter::saturatedInt32(QVNumberFormatter::leadingIntegerOfString(*text)));
}

bool QVContentEntryInfoVODAsset::isRecommendationsDefined() const
{
    return isTagWithPathExist("relatedRatings.stars");
}

std::optional<std::string> QVContentEntryInfoVODAsset::getRecommendedRating() const
{
    // The "-1" stands for a missing stars tag. A caller that turns the rating into a number has to
    // treat it apart from real ratings.
    if (!isRecommendationsDefined()) return std::string("-1");
    return getValueForTagWithPath("relatedRatings.stars");
}
