#include "client/model/QVContentEntryTVChannel.h"

std::shared_ptr<QVContentEntryTVChannel> QVContentEntryTVChannel::qvContentEntryTVChannel(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeEntry<QVContentEntryTVChannel>(
        21, "content", std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentEntryTVChannel::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentEntryTVChannel(std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}
