#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

// The content tree of a description in compact form: the same tree as a platform::Value dictionary
// in which a tag maps to a text, a dictionary of its own children, or a list of those when the tag
// occurs more than once under the same parent, kept in two arrays (nodes and their strings) instead
// of one allocation per value. Values of other kinds (given whole through fromDictionary) are kept
// as they are. Not synchronised: the description guards it.
class QVContentTree {
public:
    static constexpr int32_t kRoot = 0;

    QVContentTree();
    static QVContentTree fromDictionary(const platform::Value::Dictionary& dictionary);

    // Adds under `key` of the dictionary node: a new entry, the second value of a key (which makes
    // a list of the two), or the next item of its list. Answer the new node.
    int32_t addDictionary(int32_t dictionary, std::string_view key);
    void addText(int32_t dictionary, std::string_view key, std::string_view text);
    // Gives back the room the arrays grew beyond their content.
    void shrink();

    // The readers of QVContentDescription (see there), with the same answers as on the Value tree.
    std::optional<std::string> valueForTagWithPath(std::string_view path) const;
    bool tagWithPathExists(std::string_view path) const;
    // The whole tree as a dictionary Value, and the value under a key at its top (null when missing).
    platform::Value toValue() const;
    platform::Value valueForKey(std::string_view key) const;

private:
    enum class Kind : uint8_t { Text, Dictionary, List, Other };
    struct Node {
        Kind kind = Kind::Text;
        uint32_t key = 0;  // offset into the strings: the key of a dictionary's entry
        uint32_t keyLength = 0;
        uint32_t text = 0;  // a text's offset into the strings; an Other's index among the others
        uint32_t textLength = 0;
        int32_t first = -1;  // entries of a dictionary, items of a list
        int32_t last = -1;
        int32_t next = -1;
    };
    // Where a path leads: a node, nothing, the null item of a mapped list, or a mapped list (a key
    // applied to every item of a list).
    struct Place {
        enum class What : uint8_t { Node, Nothing, Null, Mapped } what = What::Nothing;
        int32_t node = -1;
        std::vector<Place> items;
    };

    int32_t add(int32_t dictionary, std::string_view key, Node value);
    int32_t append(Node node);
    void linkInto(int32_t owner, int32_t index);
    int32_t entryOf(int32_t dictionary, std::string_view key) const;
    std::string_view keyOf(const Node& node) const
    {
        return std::string_view(strings_).substr(node.key, node.keyLength);
    }
    std::string_view textOf(const Node& node) const
    {
        return std::string_view(strings_).substr(node.text, node.textLength);
    }
    uint32_t store(std::string_view text);
    void addValue(int32_t dictionary, std::string_view key, const platform::Value& value);
    void addItem(int32_t list, const platform::Value& value);
    platform::Value valueOf(int32_t node) const;

    bool step(const Place& from, std::string_view key, Place& to) const;
    bool mapItems(const std::vector<Place>& items, std::string_view key, Place& to) const;
    bool mapList(int32_t list, std::string_view key, Place& to) const;
    bool mapOne(const Place& item, std::string_view key, Place& to) const;
    bool evaluate(std::string_view path, Place& found) const;

    std::vector<Node> nodes_;
    std::string strings_;
    std::vector<platform::Value> others_;
};
