/*
 * Builds entries for unified results; apart from the resource type 241 they behave like any plain
 * info entry.
 */
#include "client/model/QVContentEntryInfoUnified.h"

std::shared_ptr<QVContentEntryInfoUnified> QVContentEntryInfoUnified::qvContentEntryInfoUnified(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeEntry<QVContentEntryInfoUnified>(
        241, "content", std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

// Forwards to the typed factory, so the resource type and root tag are set in one place for both
// return types.
std::shared_ptr<QVContentEntry> QVContentEntryInfoUnified::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentEntryInfoUnified(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}
