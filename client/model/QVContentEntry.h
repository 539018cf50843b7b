#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "client/model/QVContentDescription.h"
#include "platform/Value.h"

// The base of the content model: one back-office object (a menu root, category, bundle, asset,
// channel, programme, customer, follow reply, purchase result). Filled on the content manager's
// workers from the node of its reply element and read by browsers and view models on other threads.
//
// Locks: the entry's lock comes before its description's lock. Filling and the raw-data setters
// and testers take both in that order; the tag-path readers and `getRawDataForTag` take the
// description's lock only. Both are recursive.
class QVContentEntry : public std::enable_shared_from_this<QVContentEntry> {
public:
    QVContentEntry();
    virtual ~QVContentEntry() = default;

    // The common factory of the model: each subclass answers a new entry of its own class built from
    // the four identifiers; the base class answers nothing.
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    // Fills the entry from the node of its element: valid when the node is named `xmlRootTagName`
    // (another name leaves validity as it was), then the description is filled.
    void constructEntryFrom(const std::shared_ptr<XPathResultNode>& node);
    // The same from the element's record; what subclasses change.
    virtual void constructEntryFromElement(const QVXMLElement& element);
    // Fills the entry straight from a reply: the root element named `rootTag`, read from the
    // parser's events into a flat record (no node tree). False, with the entry untouched, when the
    // reply has no such root element or cannot be read.
    bool constructEntryFromReply(std::string_view rootTag, std::string_view reply);
    bool constructEntryFromReply(std::string_view rootTag, const platform::Data& reply);

    std::optional<std::string> getURI() const;
    std::optional<std::string> browseURI() const;
    std::optional<std::string> contentID() const;
    std::optional<std::string> browseID() const;
    std::optional<std::string> title() const;
    std::optional<std::string> resourceID() const;

    // Readers of the content tree by dotted tag path; they never fail: a missing tag gives
    // nothing, false or 0.
    std::optional<std::string> getValueForTagWithPath(std::string_view path) const;
    // The decimal number at the path truncated toward zero; 0 when there is none.
    int64_t getIntegerValueForTagWithPath(std::string_view path) const;
    // True exactly for the text "true".
    bool getBoolValueForTagWithPath(std::string_view path) const;
    bool isTagWithPathExist(std::string_view path) const;
    bool isValueDefinedInEntryDescription(std::string_view path) const;
    // True for a text that does not contain "/default" (placeholder images are not fetched).
    bool isDefaultValueDefinedInEntryDescription(std::string_view path) const;

    // Raw data by key: bytes, a number, or the null marker of a request in flight.
    std::optional<platform::Value> getRawDataForTag(const std::string& key) const;
    // An absent value removes the key.
    void setRawData(std::optional<platform::Value> value, const std::string& key);
    bool isRawDataDefinedForTag(const std::string& key) const;
    // Stores the null marker when nothing is stored under the key and answers true; else false.
    bool defineNSNullForTag(const std::string& key);
    void removeAllRawData();

    int32_t resourceType() const { return resourceType_; }
    void setResourceType(int32_t type) { resourceType_ = type; }
    std::recursive_mutex& entryLock() const { return entryLock_; }
    std::shared_ptr<QVContentDescription> entryDescription() const;
    void setEntryDescription(std::shared_ptr<QVContentDescription> description);
    int32_t entryIndex() const { return entryIndex_; }
    void setEntryIndex(int32_t index) { entryIndex_ = index; }
    std::optional<std::string> xmlRootTagName() const;
    void setXmlRootTagName(std::optional<std::string> name);
    bool isValid() const { return isValid_; }
    void setIsValid(bool valid) { isValid_ = valid; }

protected:
    // A new entry of class T with the description of the four identifiers, the resource type and the
    // root tag name: what every class factory of the model does.
    template <class T>
    static std::shared_ptr<T> makeEntry(int32_t resourceType, std::optional<std::string> rootTagName,
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI)
    {
        auto entry = std::make_shared<T>();
        entry->initWithIdentifiers(std::move(browseID), std::move(contentID), std::move(browseURI), std::move(getURI));
        entry->setResourceType(resourceType);
        entry->setXmlRootTagName(std::move(rootTagName));
        return entry;
    }

    // Gives the entry a description made from the four identifiers.
    void initWithIdentifiers(std::optional<std::string> browseID, std::optional<std::string> contentID,
        std::optional<std::string> browseURI, std::optional<std::string> getURI);
    // The text at the first path, else at the second.
    std::optional<std::string> valueForTagWithPathOr(std::string_view path, std::string_view fallback) const;
    int32_t getInt32ValueForTagWithPath(std::string_view path) const;

private:
    std::atomic<int32_t> resourceType_ { 0 };
    mutable std::recursive_mutex entryLock_;
    std::atomic<int32_t> entryIndex_ { 0 };
    std::atomic<bool> isValid_ { false };

    mutable std::mutex fieldsLock_;  // a leaf lock: nothing else is taken while it is held
    std::shared_ptr<QVContentDescription> entryDescription_;
    std::optional<std::string> xmlRootTagName_;
};
