#include "client/model/QVContentContainerTVChannelLineup.h"

#include "client/model/QVContentContainerTVChannel.h"

std::shared_ptr<QVContentContainerTVChannelLineup> QVContentContainerTVChannelLineup::qvContentContainerTVChannelLineup(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeContainer<QVContentContainerTVChannelLineup>(20, "content", "contents", "content", std::move(browseID),
        std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerTVChannelLineup::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentContainerTVChannelLineup(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerTVChannelLineup::createQVContentEntryFromType(
    const std::optional<std::string>& type, std::optional<std::string> browseID, std::optional<std::string> contentID,
    std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    if (type == "TV_CHANNEL")
        return QVContentContainerTVChannel::qvContentContainerTVChannel(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    return nullptr;
}
