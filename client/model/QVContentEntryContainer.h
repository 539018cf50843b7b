#pragma once

#include <mutex>
#include <vector>

#include "client/model/QVContentEntry.h"
#include "client/model/QVContentEntryParseDelegate.h"

// An entry whose back-office object has children. Its own element fills its description like any
// entry; an element named `xmlChildsRootTagName` (a page of children, or a list embedded in its own
// element) is handed to the container instead, which replaces `childEntries` by a fresh list of
// typed child entries, one per element named `xmlChildEntryTagName` of a content type it knows.
//
// The container is the parse delegate of its own description; the description holds it weakly.
// `childEntries` is guarded by the entry lock; a child's lock is taken inside the container's.
class QVContentEntryContainer : public QVContentEntry, public QVContentEntryParseDelegate {
public:
    using Entries = std::vector<std::shared_ptr<QVContentEntry>>;

    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    bool parseResponseForXPathResultNode(const std::shared_ptr<XPathResultNode>& node) override;
    bool parseResponseForElement(const QVXMLElement& element) override;
    // Replaces `childEntries` by the children made from the nodes named `tag`; each child's index is
    // the position of its node among all the nodes.
    void createChildEntries(const std::vector<std::shared_ptr<XPathResultNode>>& nodes, const std::string& tag);
    // The same from the child nodes of an element.
    void createChildEntries(const QVXMLElement& parent, std::string_view tag);
    // A new child of the content type, or nothing for a type this container does not know.
    virtual std::shared_ptr<QVContentEntry> createQVContentEntryFromType(const std::optional<std::string>& type,
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI);

    Entries childEntries() const;
    // Without copying the list: the count, the child at a position (none outside 0 <= index <
    // count) and appending at the end.
    int32_t childEntriesCount() const;
    std::shared_ptr<QVContentEntry> childEntryAtIndex(int32_t index) const;
    void appendChildEntry(std::shared_ptr<QVContentEntry> entry);
    // Puts `entry` (or none, which empties the slot) at a position inside 0 <= index < count; the
    // count and the other positions stay as they are. A browser that lets children go keeps their
    // slots empty so that the positions of the rest do not move.
    void replaceChildEntryAtIndex(int32_t index, std::shared_ptr<QVContentEntry> entry);
    void setChildEntries(Entries entries);
    std::optional<std::string> xmlChildsRootTagName() const;
    void setXmlChildsRootTagName(std::optional<std::string> name);
    std::optional<std::string> xmlChildEntryTagName() const;
    void setXmlChildEntryTagName(std::optional<std::string> name);

protected:
    // The content type that chooses the class of a child made from the element.
    virtual std::optional<std::string> childTypeOfElement(const QVXMLElement& element) const;

    // A new container of class T with the tags of its family, wired as the parse delegate of its
    // own description.
    template <class T>
    static std::shared_ptr<T> makeContainer(int32_t resourceType, std::string rootTag, std::string childsRootTag,
        std::string childEntryTag, std::optional<std::string> browseID, std::optional<std::string> contentID,
        std::optional<std::string> browseURI, std::optional<std::string> getURI)
    {
        auto container = makeEntry<T>(resourceType, std::move(rootTag), std::move(browseID), std::move(contentID),
            std::move(browseURI), std::move(getURI));
        container->setXmlChildEntryTagName(std::move(childEntryTag));
        container->setXmlChildsRootTagName(childsRootTag);
        auto description = container->entryDescription();
        description->setParseDelegate(std::weak_ptr<QVContentEntryParseDelegate>(container));
        description->setXmlTagForParseDelegate(std::move(childsRootTag));
        return container;
    }

private:
    Entries childEntries_;  // guarded by entryLock()

    mutable std::mutex tagsLock_;  // a leaf lock
    std::optional<std::string> xmlChildsRootTagName_;
    std::optional<std::string> xmlChildEntryTagName_;
};
