/*
 * Declares the trailer entry, which adds no state and reads its answers from the content tree at
 * each call.
 */
#pragma once

#include "client/model/QVContentEntryInfo.h"

// The trailer of a VOD asset.
class QVContentEntryInfoTrailer : public QVContentEntryInfo {
public:
    static std::shared_ptr<QVContentEntryInfoTrailer> qvContentEntryInfoTrailer(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);
    // Hides the base class's static function of the same name, so the class named in the call
    // decides what is built.
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    // "resource.protocol" is "hls" in any case.
    bool isHLSContent() const;
    std::optional<std::string> getDetailInfo() const;
    // The media file of the resource, or nothing unless its protocol is HLS.
    std::optional<std::string> getHLSMedia() const;
};
