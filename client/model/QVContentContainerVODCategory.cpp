/*
 * Builds category entries and picks the class for each type of child. A category may hold further
 * categories, bundles and assets, so nested categories come from the same factory, while a bundle
 * in turn takes assets only.
 */
#include "client/model/QVContentContainerVODCategory.h"

#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentEntryInfoVODAsset.h"

std::shared_ptr<QVContentContainerVODCategory> QVContentContainerVODCategory::qvContentContainerVODCategory(
    std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
    std::optional<std::string> getURI)
{
    return makeContainer<QVContentContainerVODCategory>(11, "content", "contents", "content", std::move(browseID),
        std::move(contentID), std::move(browseURI), std::move(getURI));
}

// Gives the same object as the typed factory, seen as the base type.
std::shared_ptr<QVContentEntry> QVContentContainerVODCategory::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return qvContentContainerVODCategory(
        std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
}

// The identifiers are moved only inside the branch that is taken, so no later branch sees emptied
// values. Type texts are matched exactly: "BUNDLE" gives a bundle, while "bundle", or no type,
// falls through to null.
std::shared_ptr<QVContentEntry> QVContentContainerVODCategory::createQVContentEntryFromType(
    const std::optional<std::string>& type, std::optional<std::string> browseID, std::optional<std::string> contentID,
    std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    if (type == "CATEGORY")
        return qvContentContainerVODCategory(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    if (type == "BUNDLE")
        return QVContentContainerVODBundle::qvContentContainerVODBundle(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    if (type == "ASSET")
        return QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset(
            std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
    return nullptr;
}
