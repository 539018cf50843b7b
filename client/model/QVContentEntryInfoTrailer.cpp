/*
 * Builds trailer entries and answers whether and where a trailer can be played over HLS. Both
 * answers rest on "resource.protocol", through helpers of the base class.
 */
#include "client/model/QVContentEntryInfoTrailer.h"

std::shared_ptr<QVContentEntryInfoTrailer> QVContentEntryInfoTrailer::qvContentEntryInfoTrailer(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeEntry<QVContentEntryInfoTrailer>(
        14, "content", std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

// Same entry as from qvContentEntryInfoTrailer, returned as the base type so that it fits code
// that handles entries of several kinds.
std::shared_ptr<QVContentEntry> QVContentEntryInfoTrailer::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentEntryInfoTrailer(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

bool QVContentEntryInfoTrailer::isHLSContent() const
{
    return isHLSProtocolAtPath("resource.protocol");
}

std::optional<std::string> QVContentEntryInfoTrailer::getDetailInfo() const
{
    return valueForTagWithPathOr("description", "reducedDescription");
}

// A value here implies isHLSContent(), but not the reverse: an HLS resource without
// "resource.vsFile" gives nothing.
std::optional<std::string> QVContentEntryInfoTrailer::getHLSMedia() const
{
    return hlsMediaOfResource();
}
