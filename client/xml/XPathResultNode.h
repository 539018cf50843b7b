#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One node of a parsed back-office reply, detached from the parser: its name, the attributes whose
// value is plain text, and its children in document order (strings for text and CDATA, nodes for
// everything else). Not synchronised: a tree is used by one thread at a time.
//
// A node without attributes has no attributes dictionary, a node without children no content
// array (never an empty one).
class XPathResultNode {
public:
    using Attributes = std::map<std::string, std::string>;
    using Item = std::variant<std::string, std::shared_ptr<XPathResultNode>>;
    using Content = std::vector<Item>;

    static std::shared_ptr<XPathResultNode> node() { return std::make_shared<XPathResultNode>(); }

    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    // The attributes, or null when the node has none.
    const Attributes* attributes() const { return attributes_.get(); }
    void setAttributes(std::optional<Attributes> attributes)
    {
        attributes_ = attributes ? std::make_unique<Attributes>(std::move(*attributes)) : nullptr;
    }
    const std::optional<Content>& content() const { return content_; }
    void setContent(std::optional<Content> content) { content_ = std::move(content); }

    // Appends to the content, making the array on the first item.
    void appendContent(Item item);
    void setAttribute(const std::string& name, std::string value);
    // Makes the content array, empty, with room for `count` items. Only for a node that will
    // receive at least one item, since a node never keeps an empty content array.
    void reserveContent(size_t count);

    // Whether the node's name is exactly `name`.
    bool isNamed(std::string_view name) const { return name_ && *name_ == name; }

    // The items of the content that are nodes, in order.
    std::vector<std::shared_ptr<XPathResultNode>> childNodes() const;
    // The first item of the content when it is a string; nothing otherwise (no content, or a node
    // first).
    std::optional<std::string> contentString() const;
    // Every text below the node joined in document order; nothing when no text at all is found.
    std::optional<std::string> contentStringByUnifyingSubnodes() const;
    std::optional<std::string> valueForAttributeWithName(const std::string& name) const;
    // Among the child nodes, the first one named `name` whose first content item is a string:
    // that string.
    std::optional<std::string> valueForContentWithName(std::string_view name) const;

private:
    std::optional<std::string> name_;
    std::unique_ptr<Attributes> attributes_;  // rare in replies: kept out of line to keep nodes small
    std::optional<Content> content_;
};
