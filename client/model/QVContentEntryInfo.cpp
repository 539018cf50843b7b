/*
 * Builds a plain entry without children and gives subclasses a shared test for HLS media.
 * hlsMediaOfResource hands out the media file only after isHLSProtocolAtPath has accepted the
 * resource's protocol.
 */
#include "client/model/QVContentEntryInfo.h"

#include <algorithm>
#include <cctype>

std::shared_ptr<QVContentEntry> QVContentEntryInfo::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return makeEntry<QVContentEntryInfo>(
        2, "content", std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

bool QVContentEntryInfo::isHLSProtocolAtPath(std::string_view path) const
{
    auto protocol = getValueForTagWithPath(path);
    // The text is not trimmed: "HLS" passes, but "hls " has four characters and fails here before
    // any copy is made.
    if (!protocol || protocol->size() != 3) return false;
    std::string lower = *protocol;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "hls";
}

std::optional<std::string> QVContentEntryInfo::hlsMediaOfResource() const
{
    auto file = getValueForTagWithPath("resource.vsFile");
    // Both parts are needed, so a file whose protocol is missing or different gives nothing.
    if (!file || !isHLSProtocolAtPath("resource.protocol")) return std::nullopt;
    return file;
}
