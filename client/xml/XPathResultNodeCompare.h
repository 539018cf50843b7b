/*
 * Turns a query result into one string that equal trees share: describeNodes writes the count,
 * then describeNode recurses through the content in order.
 */
#pragma once

#include <sstream>
#include <string>

#include "client/xml/XPathResultNode.h"

// A printable form of a node tree, for comparing two trees in tests and fuzzing.
inline void describeNode(const XPathResultNode& node, std::ostringstream& out, int depth = 0)
{
    out << "<" << (node.name() ? *node.name() : "?");
    if (const auto* attributes = node.attributes()) {
        for (const auto& [name, value] : *attributes)
            out << " " << name << "=[" << value << "]";
    }
    out << ">";
    // Braces appear only when a content array exists: a node holding just the text x ends in
    // {'x',} and one without children has none.
    if (node.content()) {
        out << "{";
        for (const auto& item : *node.content()) {
            if (const auto* text = std::get_if<std::string>(&item))
                out << "'" << *text << "'";
            else if (const auto& child = std::get<std::shared_ptr<XPathResultNode>>(item))
                describeNode(*child, out, depth + 1);
            out << ",";
        }
        out << "}";
    }
}

inline std::string describeNodes(const std::optional<std::vector<std::shared_ptr<XPathResultNode>>>& nodes)
{
    // A failed query prints "nothing" and one without matches "0:", so the two never compare
    // equal.
    if (!nodes) return "nothing";
    std::ostringstream out;
    out << nodes->size() << ":";
    for (const auto& node : *nodes)
        describeNode(*node, out);
    return out.str();
}
