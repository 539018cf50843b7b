#include "client/model/QVContentContainerTVChannel.h"

#include "client/model/QVContentEntryInfoTVChannelShedule.h"

std::shared_ptr<QVContentContainerTVChannel> QVContentContainerTVChannel::qvContentContainerTVChannel(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeContainer<QVContentContainerTVChannel>(21, "content", "contents", "content", std::move(browseID),
        std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerTVChannel::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentContainerTVChannel(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerTVChannel::createQVContentEntryFromType(
    const std::optional<std::string>& type, std::optional<std::string> browseID, std::optional<std::string> contentID,
    std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    if (type == "TV_SCHEDULE")
        return QVContentEntryInfoTVChannelShedule::qvContentEntryInfoTVChannelShedule(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    return nullptr;
}
