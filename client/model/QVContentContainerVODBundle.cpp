/*
 * Builds bundle entries and reads a bundle's price, purchase state and description from its
 * content tree on each call, so the answers follow the latest fill.
 */
#include "client/model/QVContentContainerVODBundle.h"

#include "client/model/QVContentEntryInfoVODAsset.h"

std::shared_ptr<QVContentContainerVODBundle> QVContentContainerVODBundle::qvContentContainerVODBundle(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeContainer<QVContentContainerVODBundle>(12, "content", "contents", "content", std::move(browseID),
        std::move(contentID), std::move(browseURI), std::move(getURI));
}

std::shared_ptr<QVContentEntry> QVContentContainerVODBundle::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentContainerVODBundle(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

// Only "ASSET" gives a child. Another type, or no type at all, gives null, since an empty optional
// never equals a text.
std::shared_ptr<QVContentEntry> QVContentContainerVODBundle::createQVContentEntryFromType(
    const std::optional<std::string>& type, std::optional<std::string> browseID, std::optional<std::string> contentID,
    std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    if (type == "ASSET")
        return QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    return nullptr;
}

// The text as it came, not converted to a number; nothing when the tag is missing.
std::optional<std::string> QVContentContainerVODBundle::getPrice() const
{
    return getValueForTagWithPath("price");
}

// A resource element with text or children counts; an empty one leaves nothing in the content
// tree, so the bundle reads as not purchased.
bool QVContentContainerVODBundle::isPurchased() const
{
    return isTagWithPathExist("resource");
}

std::optional<std::string> QVContentContainerVODBundle::getDetailInfo() const
{
    return valueForTagWithPathOr("description", "reducedDescription");
}
