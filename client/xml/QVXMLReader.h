#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/xml/QVXMLElements.h"
#include "client/xml/XPathResultNode.h"
#include "platform/Value.h"

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

// Parses a back-office reply, evaluates one XPath expression on it and hands back the matching
// nodes as a detached tree, so that the parser's document is freed before the call returns.
// Stateless apart from the namespace setting; any thread may call, calls run side by side.
//
// The reader never resolves entities and never loads a DTD or anything from the network; entity
// references are left out of the tree and the depth of the tree is bounded, so a hostile reply
// cannot make it grow without limit. Malformed input is repaired as far as the parser can; what
// cannot be parsed answers nothing.
class QVXMLReader {
public:
    using Nodes = std::vector<std::shared_ptr<XPathResultNode>>;

    // The nodes matched by `xpath` in an XML reply, in document order; empty when nothing matches;
    // nothing when the reply is not UTF-8, cannot be parsed, or the expression cannot be evaluated.
    // Every occurrence of the back office's default-namespace declaration is cut out first, so that
    // plain paths such as "/contents" match.
    static std::optional<Nodes> nodesForXPathQueryOnXML(std::string_view xpath, std::string_view reply);
    static std::optional<Nodes> nodesForXPathQueryOnXML(std::string_view xpath, const platform::Data& reply);
    // The same, always through libxml2's document tree. `nodesForXPathQueryOnXML` answers a query
    // of the root element ("/" and a name) from the parser's events instead, with the same result;
    // this one serves to compare the two.
    static std::optional<Nodes> nodesForXPathQueryOnXMLDocument(std::string_view xpath, std::string_view reply);
    // The root element query ("/" and `name`) straight into a flat record, without a node tree: the
    // same element that nodesForXPathQueryOnXML answers (the record is left empty when the root has
    // another name). False, with the record empty, where that answers nothing.
    static bool rootElementOnXML(std::string_view name, std::string_view reply, QVXMLElements& record);
    // The same over an HTML document, parsed as it stands.
    static std::optional<Nodes> nodesForXPathQueryOnHTML(std::string_view xpath, std::string_view document);
    // Evaluates the expression on a parsed document and converts the node set.
    static std::optional<Nodes> nodesForXPathQueryOnLibXMLDoc(std::string_view xpath, xmlDoc* document);
    // Converts one libxml2 node and its subtree. Text and CDATA with a parent are appended to the
    // parent's content instead and yield nothing; so do entity references (never expanded).
    static std::shared_ptr<XPathResultNode> nodefromLibXMLNode(xmlNode* node, XPathResultNode* parentNode);

    // The back office's namespace URI, the same one the request bodies declare. Empty (nothing is
    // cut out) until it is set.
    static void setBackOfficeNamespaceURI(std::string uri);
    static std::string backOfficeNamespaceURI();

    // Trees deeper than this are cut: the nodes below are left out.
    static constexpr int kMaximumDepth = 512;

private:
    static std::optional<Nodes> parseXML(std::string_view xpath, std::string_view reply, bool useEvents);
};
