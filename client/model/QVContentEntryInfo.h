#pragma once

#include "client/model/QVContentEntry.h"

// An entry that describes one object without children of its own. Subclasses add typed getters
// over the content tree.
class QVContentEntryInfo : public QVContentEntry {
public:
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

protected:
    // The "resource.vsFile" text when "resource.protocol" is "hls" in any case; nothing otherwise.
    std::optional<std::string> hlsMediaOfResource() const;
    // Whether the text at the path is "hls" in any case.
    bool isHLSProtocolAtPath(std::string_view path) const;
};
