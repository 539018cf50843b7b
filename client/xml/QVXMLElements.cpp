/*
 * Keeps an element tree as items in one array and their characters in one string, tied together by
 * index and offset. The builders append an item and hook it to the end of its parent's chain;
 * content and attributes have separate chains, though both run through next. Indexes stay valid
 * while the arrays grow, but references to items and views of strings may not. QVXMLElement only
 * walks these chains, so the record must outlive it and the views it returns.
 */
#include "client/xml/QVXMLElements.h"

void QVXMLElements::clear()
{
    items_.clear();
    strings_.clear();
}

void QVXMLElements::reserveForReply(size_t bytes)
{
    // A reply of 1600 bytes gets room for 116 items and 864 characters.
    items_.reserve(bytes / 16 + 16);
    strings_.reserve(bytes / 2 + 64);
}

QVXMLElement QVXMLElements::root() const
{
    return QVXMLElement(*this, 0);
}

uint32_t QVXMLElements::store(std::string_view text)
{
    // Records come from replies under 2 GiB (the reader refuses larger ones): their names and texts
    // together stay within 32-bit offsets.
    const auto offset = uint32_t(strings_.size());
    strings_.append(text);
    return offset;
}

// Appends without walking the chain, thanks to last. With children 1 and 2 of node 0, the first
// call sets first and last to 1; the second sets next of item 1 to 2 and last to 2. The item must
// already be in the array.
void QVXMLElements::link(int32_t parent, int32_t index)
{
    if (parent == kNone) return;
    Item& owner = items_[size_t(parent)];
    if (owner.last == kNone)
        owner.first = index;
    else
        items_[size_t(owner.last)].next = index;
    owner.last = index;
}

int32_t QVXMLElements::addNode(int32_t parent, std::optional<std::string_view> name)
{
    Item item;
    // Keeps a node without a name apart from one whose name is empty.
    item.hasName = name.has_value();
    if (name) {
        item.name = store(*name);
        item.nameLength = uint32_t(name->size());
    }
    const auto index = int32_t(items_.size());
    items_.push_back(item);
    link(parent, index);
    return index;
}

void QVXMLElements::addText(int32_t parent, std::string_view text)
{
    Item item;
    item.kind = Kind::Text;
    item.text = store(text);
    item.textLength = uint32_t(text.size());
    const auto index = int32_t(items_.size());
    items_.push_back(item);
    link(parent, index);
}

void QVXMLElements::setAttribute(int32_t node, std::string_view name, std::string_view value)
{
    // A linear search through this node's attributes. A replaced value keeps its place in the
    // chain; the new characters go to the end of the string and the old ones stay there unused
    // until clear().
    for (int32_t at = items_[size_t(node)].firstAttribute; at != kNone; at = items_[size_t(at)].next) {
        Item& existing = items_[size_t(at)];
        if (string(existing.name, existing.nameLength) == name) {
            existing.text = store(value);
            existing.textLength = uint32_t(value.size());
            return;
        }
    }
    Item item;
    item.kind = Kind::Attribute;
    item.name = store(name);
    item.nameLength = uint32_t(name.size());
    item.text = store(value);
    item.textLength = uint32_t(value.size());
    const auto index = int32_t(items_.size());
    items_.push_back(item);
    // Looked up only after push_back, which may move the array and leave an earlier reference
    // dangling.
    Item& owner = items_[size_t(node)];
    if (owner.lastAttribute == kNone)
        owner.firstAttribute = index;
    else
        items_[size_t(owner.lastAttribute)].next = index;
    owner.lastAttribute = index;
}

// Adds the node before its content, so a parent's index is lower than those of its descendants.
// With the default parent on an empty record, the node becomes the root.
void QVXMLElements::appendTree(QVXMLElements& record, const XPathResultNode& node, int32_t parent)
{
    const int32_t index = record.addNode(
        parent, node.name() ? std::optional<std::string_view>(*node.name()) : std::optional<std::string_view>());
    if (const auto* attributes = node.attributes()) {
        for (const auto& [name, value] : *attributes)
            record.setAttribute(index, name, value);
    }
    if (!node.content()) return;
    for (const auto& item : *node.content()) {
        if (const auto* text = std::get_if<std::string>(&item)) {
            record.addText(index, *text);
        } else if (const auto& child = std::get<std::shared_ptr<XPathResultNode>>(item)) {
            appendTree(record, *child, index);
        } else {
            record.addNode(index, std::nullopt);  // an empty slot keeps the positions of the others
        }
    }
}

std::shared_ptr<XPathResultNode> QVXMLElements::toNode(int32_t index) const
{
    const Item& node = item(index);
    auto result = XPathResultNode::node();
    if (node.hasName) result->setName(std::string(string(node.name, node.nameLength)));
    for (int32_t at = node.firstAttribute; at != kNone; at = item(at).next)
        result->setAttribute(std::string(string(item(at).name, item(at).nameLength)),
            std::string(string(item(at).text, item(at).textLength)));
    size_t count = 0;
    for (int32_t at = node.first; at != kNone; at = item(at).next)
        ++count;
    // A node without items gets no content at all, so empty content in a tree passed through
    // appendTree comes back as absent.
    if (count == 0) return result;
    XPathResultNode::Content content;
    content.reserve(count);
    for (int32_t at = node.first; at != kNone; at = item(at).next) {
        // The content chain holds only texts and nodes, so whatever is not a text is converted
        // recursively.
        if (item(at).kind == Kind::Text)
            content.emplace_back(std::string(string(item(at).text, item(at).textLength)));
        else
            content.emplace_back(toNode(at));
    }
    result->setContent(std::move(content));
    return result;
}

std::string_view QVXMLElement::name() const
{
    return record_->string(item().name, item().nameLength);
}

bool QVXMLElement::isNamed(std::string_view name) const
{
    // Without the hasName test a nameless node would match the empty name.
    return item().hasName && this->name() == name;
}

bool QVXMLElement::hasChildNodes() const
{
    for (int32_t at = item().first; at != QVXMLElements::kNone; at = record_->item(at).next) {
        if (record_->item(at).kind == QVXMLElements::Kind::Node) return true;
    }
    return false;
}

std::optional<std::string_view> QVXMLElement::contentString() const
{
    // Only the first item counts: text followed by a child gives the text, a child followed by
    // text gives nothing.
    const int32_t first = item().first;
    if (first == QVXMLElements::kNone) return std::nullopt;
    const auto& text = record_->item(first);
    if (text.kind != QVXMLElements::Kind::Text) return std::nullopt;
    return record_->string(text.text, text.textLength);
}

// Looks at direct children only. A match that does not start with a text is passed over, so an
// empty "id" followed by an "id" holding 7 gives "7".
std::optional<std::string_view> QVXMLElement::valueForContentWithName(std::string_view name) const
{
    for (auto child = firstChild(); child; child = child->nextSibling()) {
        if (!child->isNamed(name)) continue;
        if (auto text = child->contentString()) return text;
    }
    return std::nullopt;
}

// Starts at the given item itself and skips texts until it meets a node. Callers may pass kNone,
// the end of a chain, and get nothing.
std::optional<QVXMLElement> QVXMLElement::nodeFrom(int32_t index) const
{
    for (int32_t at = index; at != QVXMLElements::kNone; at = record_->item(at).next) {
        if (record_->item(at).kind == QVXMLElements::Kind::Node) return QVXMLElement(*record_, at);
    }
    return std::nullopt;
}

std::optional<QVXMLElement> QVXMLElement::firstChild() const
{
    return nodeFrom(item().first);
}

std::optional<QVXMLElement> QVXMLElement::nextSibling() const
{
    // Begins at the following item, since starting at this one would return the same node forever.
    return nodeFrom(item().next);
}
