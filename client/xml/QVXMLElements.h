#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/xml/XPathResultNode.h"

class QVXMLElement;

// One element of a reply and everything below it, as a flat record: the same items as the
// XPathResultNode tree (names, the attributes with plain text values, texts and CDATA, child nodes
// in document order), kept in two arrays instead of one allocation per node. The reader fills it
// straight from the parser's events; the content model reads it through QVXMLElement.
//
// Not synchronised: a record is used by one thread at a time. clear() keeps the room, so a record
// reused for the next reply allocates nothing once it is large enough.
class QVXMLElements {
public:
    static constexpr int32_t kNone = -1;

    enum class Kind : uint8_t { Node, Text, Attribute };
    struct Item {
        Kind kind = Kind::Node;
        bool hasName = true;
        uint32_t name = 0;  // offset into the strings (nodes and attributes)
        uint32_t nameLength = 0;
        uint32_t text = 0;  // offset into the strings (texts and attribute values)
        uint32_t textLength = 0;
        int32_t first = kNone;  // first content item of a node
        int32_t last = kNone;
        int32_t next = kNone;  // next item of the same parent
        int32_t firstAttribute = kNone;
        int32_t lastAttribute = kNone;
    };

    void clear();
    // Makes room for the record of a reply of `bytes` bytes, so that filling it rarely grows the
    // arrays (an estimate: about one item per 16 bytes of markup).
    void reserveForReply(size_t bytes);
    bool empty() const { return items_.empty(); }
    // The first node made (the root of the record); only when the record is not empty.
    QVXMLElement root() const;

    // Builders. A parent of kNone makes a node without parent (the first one is the root).
    int32_t addNode(int32_t parent, std::optional<std::string_view> name);
    void addText(int32_t parent, std::string_view text);
    // An attribute of the same name replaces the earlier value, as in XPathResultNode.
    void setAttribute(int32_t node, std::string_view name, std::string_view value);

    // The record of a node tree, and back.
    static void appendTree(QVXMLElements& record, const XPathResultNode& node, int32_t parent = kNone);
    std::shared_ptr<XPathResultNode> toNode(int32_t index) const;

    const Item& item(int32_t index) const { return items_[size_t(index)]; }
    std::string_view string(uint32_t offset, uint32_t length) const
    {
        return std::string_view(strings_).substr(offset, length);
    }
    size_t size() const { return items_.size(); }

private:
    uint32_t store(std::string_view text);
    void link(int32_t parent, int32_t index);

    std::vector<Item> items_;
    std::string strings_;
};

// A node of a record, by position; cheap to copy. Answers as the XPathResultNode of the same node
// would.
class QVXMLElement {
public:
    QVXMLElement(const QVXMLElements& record, int32_t index)
        : record_(&record)
        , index_(index)
    {
    }

    // A nameless node answers the empty name and is never "named" anything.
    std::string_view name() const;
    bool isNamed(std::string_view name) const;
    // Whether any content item is a node.
    bool hasChildNodes() const;
    // The first content item when it is a text.
    std::optional<std::string_view> contentString() const;
    std::optional<std::string_view> valueForContentWithName(std::string_view name) const;

    // The child nodes in order: for (auto child = element.firstChild(); child; child = child->nextSibling()).
    std::optional<QVXMLElement> firstChild() const;
    std::optional<QVXMLElement> nextSibling() const;

    const QVXMLElements& record() const { return *record_; }
    int32_t index() const { return index_; }

private:
    const QVXMLElements::Item& item() const { return record_->item(index_); }
    std::optional<QVXMLElement> nodeFrom(int32_t index) const;

    const QVXMLElements* record_;
    int32_t index_;
};
