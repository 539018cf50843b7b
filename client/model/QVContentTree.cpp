#include "client/model/QVContentTree.h"

using platform::Value;

QVContentTree::QVContentTree()
{
    Node root;
    root.kind = Kind::Dictionary;
    nodes_.push_back(root);
}

uint32_t QVContentTree::store(std::string_view text)
{
    // The texts of one object's replies stay far below 4 GiB (a reply is under 2 GiB).
    const auto offset = uint32_t(strings_.size());
    strings_.append(text);
    return offset;
}

int32_t QVContentTree::append(Node node)
{
    const auto index = int32_t(nodes_.size());
    nodes_.push_back(node);
    return index;
}

void QVContentTree::linkInto(int32_t owner, int32_t index)
{
    Node& parent = nodes_[size_t(owner)];
    if (parent.last < 0)
        parent.first = index;
    else
        nodes_[size_t(parent.last)].next = index;
    parent.last = index;
}

int32_t QVContentTree::entryOf(int32_t dictionary, std::string_view key) const
{
    const Node& owner = nodes_[size_t(dictionary)];
    // A tag met again mostly follows its first occurrence: the last entry first.
    if (owner.last >= 0 && keyOf(nodes_[size_t(owner.last)]) == key) return owner.last;
    for (int32_t at = owner.first; at >= 0; at = nodes_[size_t(at)].next) {
        if (keyOf(nodes_[size_t(at)]) == key) return at;
    }
    return -1;
}

int32_t QVContentTree::add(int32_t dictionary, std::string_view key, Node value)
{
    value.next = -1;
    const int32_t existing = entryOf(dictionary, key);
    if (existing < 0) {
        value.key = store(key);
        value.keyLength = uint32_t(key.size());
        const int32_t index = append(value);
        linkInto(dictionary, index);
        return index;
    }
    if (nodes_[size_t(existing)].kind != Kind::List) {
        // The second value of the key: the entry becomes the list of the first value and this one.
        Node first = nodes_[size_t(existing)];
        first.next = -1;
        first.key = 0;
        first.keyLength = 0;
        const int32_t moved = append(first);
        Node& list = nodes_[size_t(existing)];
        list.kind = Kind::List;
        list.first = -1;
        list.last = -1;
        linkInto(existing, moved);
    }
    const int32_t index = append(value);
    linkInto(existing, index);
    return index;
}

int32_t QVContentTree::addDictionary(int32_t dictionary, std::string_view key)
{
    Node node;
    node.kind = Kind::Dictionary;
    return add(dictionary, key, node);
}

void QVContentTree::addText(int32_t dictionary, std::string_view key, std::string_view text)
{
    Node node;
    node.kind = Kind::Text;
    node.text = store(text);
    node.textLength = uint32_t(text.size());
    add(dictionary, key, node);
}

void QVContentTree::shrink()
{
    nodes_.shrink_to_fit();
    strings_.shrink_to_fit();
}

QVContentTree QVContentTree::fromDictionary(const Value::Dictionary& dictionary)
{
    QVContentTree tree;
    for (const auto& [key, value] : dictionary)
        tree.addValue(kRoot, key, value);
    return tree;
}

void QVContentTree::addValue(int32_t dictionary, std::string_view key, const Value& value)
{
    if (const auto* text = value.string()) {
        addText(dictionary, key, *text);
    } else if (const auto* entries = value.dictionary()) {
        const int32_t index = addDictionary(dictionary, key);
        for (const auto& [name, inner] : *entries)
            addValue(index, name, inner);
    } else if (const auto* items = value.array()) {
        Node list;
        list.kind = Kind::List;
        const int32_t index = add(dictionary, key, list);
        for (const auto& item : *items)
            addItem(index, item);
    } else {
        Node other;
        other.kind = Kind::Other;
        other.text = uint32_t(others_.size());
        others_.push_back(value);
        add(dictionary, key, other);
    }
}

void QVContentTree::addItem(int32_t list, const Value& value)
{
    Node node;
    if (const auto* text = value.string()) {
        node.kind = Kind::Text;
        node.text = store(*text);
        node.textLength = uint32_t(text->size());
    } else if (value.dictionary()) {
        node.kind = Kind::Dictionary;
    } else if (value.array()) {
        node.kind = Kind::List;
    } else {
        node.kind = Kind::Other;
        node.text = uint32_t(others_.size());
        others_.push_back(value);
    }
    const int32_t index = append(node);
    linkInto(list, index);
    if (const auto* entries = value.dictionary()) {
        for (const auto& [name, inner] : *entries)
            addValue(index, name, inner);
    } else if (const auto* items = value.array()) {
        for (const auto& item : *items)
            addItem(index, item);
    }
}

Value QVContentTree::valueOf(int32_t index) const
{
    const Node& node = nodes_[size_t(index)];
    switch (node.kind) {
    case Kind::Text:
        return Value(std::string(textOf(node)));
    case Kind::Dictionary: {
        Value::Dictionary entries;
        for (int32_t at = node.first; at >= 0; at = nodes_[size_t(at)].next)
            entries.emplace(std::string(keyOf(nodes_[size_t(at)])), valueOf(at));
        return Value(std::move(entries));
    }
    case Kind::List: {
        Value::Array items;
        for (int32_t at = node.first; at >= 0; at = nodes_[size_t(at)].next)
            items.push_back(valueOf(at));
        return Value(std::move(items));
    }
    case Kind::Other:
        return others_[node.text];
    }
    return Value();
}

Value QVContentTree::toValue() const
{
    return valueOf(kRoot);
}

Value QVContentTree::valueForKey(std::string_view key) const
{
    const int32_t entry = entryOf(kRoot, key);
    return entry < 0 ? Value() : valueOf(entry);
}

// A key applied to one item of a list: a dictionary gives its entry or the null item, a list is
// mapped in turn; any other item makes the path fail.
bool QVContentTree::mapOne(const Place& item, std::string_view key, Place& to) const
{
    if (item.what == Place::What::Mapped) return mapItems(item.items, key, to);
    if (item.what != Place::What::Node) return false;
    const Node& node = nodes_[size_t(item.node)];
    if (node.kind == Kind::Dictionary) {
        const int32_t entry = entryOf(item.node, key);
        to.what = entry < 0 ? Place::What::Null : Place::What::Node;
        to.node = entry;
        return true;
    }
    if (node.kind == Kind::List) return mapList(item.node, key, to);
    return false;
}

bool QVContentTree::mapItems(const std::vector<Place>& items, std::string_view key, Place& to) const
{
    to.what = Place::What::Mapped;
    to.items.reserve(items.size());
    for (const auto& item : items) {
        Place mapped;
        if (!mapOne(item, key, mapped)) return false;
        to.items.push_back(std::move(mapped));
    }
    return true;
}

bool QVContentTree::mapList(int32_t list, std::string_view key, Place& to) const
{
    to.what = Place::What::Mapped;
    for (int32_t at = nodes_[size_t(list)].first; at >= 0; at = nodes_[size_t(at)].next) {
        Place item;
        item.what = Place::What::Node;
        item.node = at;
        Place mapped;
        if (!mapOne(item, key, mapped)) return false;
        to.items.push_back(std::move(mapped));
    }
    return true;
}

bool QVContentTree::step(const Place& from, std::string_view key, Place& to) const
{
    switch (from.what) {
    case Place::What::Nothing:
        to.what = Place::What::Nothing;  // nothing yields nothing, whatever follows
        return true;
    case Place::What::Null:
        return false;
    case Place::What::Mapped:
        return mapItems(from.items, key, to);
    case Place::What::Node:
        break;
    }
    const Node& node = nodes_[size_t(from.node)];
    if (node.kind == Kind::Dictionary) {
        const int32_t entry = entryOf(from.node, key);
        to.what = entry < 0 ? Place::What::Nothing : Place::What::Node;
        to.node = entry;
        return true;
    }
    if (node.kind == Kind::List) return mapList(from.node, key, to);
    return false;  // a key applied to a text or another value
}

bool QVContentTree::evaluate(std::string_view path, Place& found) const
{
    Place current;
    current.what = Place::What::Node;
    current.node = kRoot;
    size_t from = 0;
    while (true) {
        const size_t dot = path.find('.', from);
        const std::string_view key
            = path.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from);
        Place next;
        if (!step(current, key, next)) return false;
        current = std::move(next);
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    found = std::move(current);
    return true;
}

std::optional<std::string> QVContentTree::valueForTagWithPath(std::string_view path) const
{
    Place found;
    if (!evaluate(path, found)) return std::nullopt;
    std::optional<std::string> joined;
    auto join = [&](const Node& item) {
        if (item.kind != Kind::Text) return;
        if (joined)
            *joined += ", ";
        else
            joined.emplace();
        *joined += textOf(item);
    };
    if (found.what == Place::What::Node) {
        const Node& node = nodes_[size_t(found.node)];
        if (node.kind == Kind::Text) return std::string(textOf(node));
        if (node.kind != Kind::List) return std::nullopt;
        for (int32_t at = node.first; at >= 0; at = nodes_[size_t(at)].next)
            join(nodes_[size_t(at)]);
        return joined;
    }
    if (found.what == Place::What::Mapped) {
        for (const auto& item : found.items) {
            if (item.what == Place::What::Node) join(nodes_[size_t(item.node)]);
        }
        return joined;
    }
    return std::nullopt;
}

bool QVContentTree::tagWithPathExists(std::string_view path) const
{
    Place found;
    if (!evaluate(path, found)) return false;
    if (found.what == Place::What::Mapped) return true;
    return found.what == Place::What::Node && nodes_[size_t(found.node)].kind != Kind::Other;
}
