/*
 * Declares an info entry that adds two factories and no readings or state of its own.
 */
#pragma once

#include "client/model/QVContentEntryInfo.h"

// A unified search or recommendation result without children.
class QVContentEntryInfoUnified : public QVContentEntryInfo {
public:
    // The typed variant, for callers that need the class itself rather than the base entry.
    static std::shared_ptr<QVContentEntryInfoUnified> qvContentEntryInfoUnified(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);
};
