#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "client/model/QVContentEntryParseDelegate.h"
#include "client/model/QVContentTree.h"
#include "client/xml/QVXMLElements.h"
#include "client/xml/XPathResultNode.h"
#include "platform/Value.h"

// What a reply said about one back-office object: the identifiers and request paths of seven fixed
// tags, every other element as the content tree (read by dotted tag paths), and the raw data
// fetched for the object (poster bytes, scales, or the null marker of a request in flight).
//
// The content tree reads as a platform::Value dictionary: a tag maps to a text, a dictionary of its
// own children, or a list of those when the tag occurs more than once under the same parent. It is
// kept compact (QVContentTree) and made into Values only for content() and contentValueForKey.
// Attributes are not kept.
//
// Thread-safe. `entryLock` guards the content tree and the raw data; the other fields are each
// read and written whole. Callers that already hold the lock (it is recursive) may call anything.
class QVContentDescription {
public:
    QVContentDescription();
    static std::shared_ptr<QVContentDescription> qvContentDescription(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    // Fills the description from the node of the object's own element. Another call merges into
    // the same tree (a tag met again becomes, or grows, a list) and overwrites the identifiers.
    void constructEntryFrom(const std::shared_ptr<XPathResultNode>& node);
    // The same from the element's record (what the reader's event path gives).
    void constructEntryFromElement(const QVXMLElement& element);
    // Adds the node's value under its name to `dictionary` (a dictionary Value).
    void populateContent(platform::Value& dictionary, const XPathResultNode& node);

    // What is stored under the key; nothing when nothing or the null marker is stored.
    std::optional<platform::Value> rawDataForContentWithKey(const std::string& key) const;
    // Stores the value under the key (a null Value is the marker of a request in flight); an absent
    // value removes the key.
    void setRawData(std::optional<platform::Value> value, const std::string& key);
    void removeAllRawData();
    // Whether anything, the null marker included, is stored under the key.
    bool isRawDataDefinedForKey(const std::string& key) const;
    // Stores the null marker when nothing is stored under the key and answers true; else false.
    bool defineNullMarkerForKey(const std::string& key);

    // Readers of the content tree by a path of keys joined by ".". A text is answered as it is, a
    // list by its text items joined by ", "; a dictionary, a missing tag or a path that leads
    // through a text answers nothing.
    std::optional<std::string> valueForTagWithPath(std::string_view path) const;
    // Whether the path leads to anything at all: a text, a dictionary or a list.
    bool tagWithPathExists(std::string_view path) const;
    // A copy of the value under a key at the top of the content tree (null when missing).
    platform::Value contentValueForKey(const std::string& key) const;

    std::optional<std::string> contentID() const;
    void setContentID(std::optional<std::string> value);
    std::optional<std::string> browseID() const;
    void setBrowseID(std::optional<std::string> value);
    std::optional<std::string> title() const;
    void setTitle(std::optional<std::string> value);
    std::optional<double> version() const;
    void setVersion(std::optional<double> value);
    std::optional<std::string> resourceID() const;
    void setResourceID(std::optional<std::string> value);
    std::optional<std::string> getURI() const;
    void setGetURI(std::optional<std::string> value);
    std::optional<std::string> browseURI() const;
    void setBrowseURI(std::optional<std::string> value);
    // A copy of the whole content tree (a dictionary Value).
    platform::Value content() const;
    void setContent(platform::Value::Dictionary content);
    platform::Value::Dictionary rawDataForContent() const;
    void setRawDataForContent(platform::Value::Dictionary rawData);
    std::recursive_mutex& entryLock() const { return entryLock_; }
    // Non-owning: a delegate that has gone away counts as none.
    std::weak_ptr<QVContentEntryParseDelegate> parseDelegate() const;
    void setParseDelegate(std::weak_ptr<QVContentEntryParseDelegate> delegate);
    std::optional<std::string> xmlTagForParseDelegate() const;
    void setXmlTagForParseDelegate(std::optional<std::string> tag);

private:
    // The value the path leads to: *found is null for nothing; false when the path fails.
    // Adds the element's value under its name to the dictionary node of the content tree.
    void populate(int32_t dictionary, const QVXMLElement& element);

    mutable std::recursive_mutex entryLock_;
    QVContentTree content_;  // guarded by entryLock_
    std::map<std::string, platform::Value> rawData_;  // guarded by entryLock_

    mutable std::mutex fieldsLock_;  // a leaf lock: nothing else is taken while it is held
    std::optional<std::string> contentID_;
    std::optional<std::string> browseID_;
    std::optional<std::string> title_;
    std::optional<double> version_;
    std::optional<std::string> resourceID_;
    std::optional<std::string> getURI_;
    std::optional<std::string> browseURI_;
    std::weak_ptr<QVContentEntryParseDelegate> parseDelegate_;
    std::optional<std::string> xmlTagForParseDelegate_;
};
