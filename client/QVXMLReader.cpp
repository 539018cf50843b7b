/*
 * Runs XPath queries over XML replies and HTML pages with libxml2 and returns the matches as a
 * tree of XPathResultNode objects. An XML reply is checked for valid UTF-8, stripped of the back
 * office's namespace declaration and parsed; HTML goes straight to the parser. Both then share one
 * evaluation step, which converts each match before the document is freed. The namespace URI is
 * process-wide state behind a mutex, so it has to be set before the queries that depend on it.
 */
#include "client/QVXMLReader.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstring>
#include <limits>
#include <mutex>

namespace {

std::mutex namespaceLock;
std::string namespaceURI;  // guarded by namespaceLock

void ignoreGenericError(void*, const char*, ...) { }

// Call before parsing on whichever thread does the parsing: the library is initialised once for
// the process, but the handlers must be silenced once in each thread.
void initialiseParser()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    // libxml2 keeps its error handlers per thread; replies are outside input and their faults are
    // answered with nothing, never written to standard error.
    thread_local bool quiet = false;
    if (!quiet) {
        xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
        xmlSetStructuredErrorFunc(nullptr, [](void*, xmlError*) {});
        quiet = true;
    }
}

// Accepts only well-formed UTF-8: cut-off sequences, stray continuation bytes, overlong forms,
// surrogates and codes above 0x10FFFF are refused. Empty text is valid.
bool isValidUTF8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Eight plain ASCII bytes at a time: most replies are nearly all ASCII.
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            // The mask picks the top bit of each of the eight bytes, so byte order does not
            // matter. A hit leaves the fast loop; the code below handles one character, and the
            // outer loop then tries eight at a time again.
            if (word & 0x8080808080808080ull) break;
            p += 8;
        }
        if (p >= end) break;
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        uint32_t code;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes; checking first keeps the loop below from reading
        // past the end.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC, the
            // euro sign.
            code = (code << 6) | (p[i] & 0x3F);
        }
        // The smallest code that needs each length. C0 80 decodes to 0, below 0x80, and is refused
        // as overlong.
        static constexpr uint32_t minimum[] = { 0, 0x80, 0x800, 0x10000 };
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

// The reply without the namespace declarations, in `storage` when anything had to be cut out; the
// reply itself otherwise (no copy).
std::string_view withoutNamespaceDeclaration(std::string_view reply, const std::string& uri, std::string& storage)
{
    if (uri.empty()) return reply;
    // In XPath 1.0 a name without a prefix matches only elements in no namespace, so with this
    // declaration left in, plain names would find nothing. Only this exact spelling is cut: a
    // prefixed or single-quoted declaration stays.
    const std::string declaration = "xmlns=\"" + uri + "\"";
    size_t at = reply.find(declaration);
    if (at == std::string_view::npos) return reply;
    storage.reserve(reply.size());
    size_t from = 0;
    for (; at != std::string_view::npos; at = reply.find(declaration, from)) {
        storage.append(reply.substr(from, at - from));
        from = at + declaration.size();
    }
    storage.append(reply.substr(from));
    // The view points into the caller's storage, which must outlive it.
    return storage;
}

std::string trimmed(const char* text)
{
    std::string_view view(text);
    const char* blanks = " \t\n\r\v\f";
    auto first = view.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = view.find_last_not_of(blanks);
    return std::string(view.substr(first, last - first + 1));
}

// Kinds whose subtree is never read: a document type and what it declares, and entity references,
// whose children are the entity's expansion.
bool isSkipped(xmlElementType type)
{
    return type == XML_ENTITY_REF_NODE || type == XML_ENTITY_DECL || type == XML_ENTITY_NODE || type == XML_DTD_NODE
        || type == XML_DOCUMENT_TYPE_NODE || type == XML_ELEMENT_DECL || type == XML_ATTRIBUTE_DECL
        || type == XML_XINCLUDE_START || type == XML_XINCLUDE_END;
}

// Converts a node and its subtree. Text and CDATA below a parent are added to the parent's content
// and yield null, so null does not mean failure. Anything deeper than kMaximumDepth is dropped,
// which bounds the recursion.
std::shared_ptr<XPathResultNode> convert(xmlNode* node, XPathResultNode* parent, int depth)
{
    if (!node || depth > QVXMLReader::kMaximumDepth || isSkipped(node->type)) return nullptr;
    if (parent && node->content && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)) {
        const char* text = reinterpret_cast<const char*>(node->content);
        // Plain text loses its outer blanks, so the indentation between elements is passed on as
        // an empty string; CDATA is kept exactly as written.
        parent->appendContent(node->type == XML_TEXT_NODE ? trimmed(text) : std::string(text));
        return nullptr;
    }
    auto result = XPathResultNode::node();
    if (node->name) result->setName(std::string(reinterpret_cast<const char*>(node->name)));
    if (parent && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)) return nullptr;
    if (node->type == XML_ELEMENT_NODE) {
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
            xmlNode* first = attribute->children;
            // Only the first text child counts as the value. An entity reference splits a value
            // into several children, and what follows the first is not read.
            if (attribute->name && first && first->type == XML_TEXT_NODE && first->content)
                result->setAttribute(
                    reinterpret_cast<const char*>(attribute->name), reinterpret_cast<const char*>(first->content));
        }
    }
    // A namespace match is really an xmlNs struct, which has no child list where xmlNode has one,
    // so its children must not be followed.
    if (node->type != XML_ATTRIBUTE_NODE && node->type != XML_NAMESPACE_DECL) {
        // An upper bound for the reservation, as some children may convert to nothing.
        size_t count = 0;
        for (xmlNode* child = node->children; child; child = child->next)
            ++count;
        if (count) result->reserveContent(count);
        for (xmlNode* child = node->children; child; child = child->next) {
            if (auto converted = convert(child, result.get(), depth + 1)) result->appendContent(std::move(converted));
        }
        if (result->content() && result->content()->empty()) result->setContent(std::nullopt);  // all skipped
    } else if (node->type == XML_ATTRIBUTE_NODE) {
        // An attribute matched by the expression: its value is its text children.
        for (xmlNode* child = node->children; child; child = child->next)
            convert(child, result.get(), depth + 1);
    }
    return result;
}

}  // namespace

void QVXMLReader::setBackOfficeNamespaceURI(std::string uri)
{
    std::lock_guard guard(namespaceLock);
    namespaceURI = std::move(uri);
}

std::string QVXMLReader::backOfficeNamespaceURI()
{
    // Returns a copy made under the lock, so a query keeps one URI even if another thread sets a
    // new one meanwhile.
    std::lock_guard guard(namespaceLock);
    return namespaceURI;
}

std::shared_ptr<XPathResultNode> QVXMLReader::nodefromLibXMLNode(xmlNode* node, XPathResultNode* parentNode)
{
    return convert(node, parentNode, 0);
}

// Nothing is returned for a missing document, a bad expression or one that yields no node set,
// such as count(//a). An expression that merely matches nothing gives an empty list, so callers
// can tell the two apart.
std::optional<QVXMLReader::Nodes> QVXMLReader::nodesForXPathQueryOnLibXMLDoc(std::string_view xpath, xmlDoc* document)
{
    if (!document) return std::nullopt;
    xmlXPathContext* context = xmlXPathNewContext(document);
    if (!context) return std::nullopt;
    context->error = [](void*, xmlError*) {};  // a bad expression is answered with nothing, not logged
    // libxml2 wants a terminated string, which a string_view does not promise.
    std::string expression(xpath);
    xmlXPathObject* result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context);
    if (!result) {
        xmlXPathFreeContext(context);
        return std::nullopt;
    }
    std::optional<Nodes> nodes;
    if (result->type == XPATH_NODESET && result->nodesetval) {
        nodes.emplace();
        xmlNodeSet* set = result->nodesetval;
        for (int i = 0; i < set->nodeNr; ++i) {
            // Skipped kinds convert to null and are left out, so the list can be shorter than the
            // node set.
            if (auto node = nodefromLibXMLNode(set->nodeTab[i], nullptr)) nodes->push_back(std::move(node));
        }
    } else if (result->type == XPATH_NODESET) {
        nodes.emplace();  // the empty node set
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return nodes;
}

std::optional<QVXMLReader::Nodes> QVXMLReader::nodesForXPathQueryOnXML(std::string_view xpath, std::string_view reply)
{
    if (!isValidUTF8(reply)) return std::nullopt;
    initialiseParser();
    std::string storage;
    // May be a view into storage, so storage is declared out here to last until the parse is done.
    const std::string_view text = withoutNamespaceDeclaration(reply, backOfficeNamespaceURI(), storage);
    // The parser takes its length as an int; a larger size would not survive the cast below.
    if (text.size() > size_t(std::numeric_limits<int>::max())) return std::nullopt;
    // NONET and never NOENT, DTDLOAD or HUGE: entities stay references, nothing is fetched, and the
    // parser's own limits on depth and size hold.
    const int options = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // With RECOVER a malformed reply can still give a document holding what could be read, so a
    // result does not prove that the reply was well formed.
    xmlDoc* document = xmlReadMemory(text.data(), int(text.size()), "", nullptr, options);
    if (!document) return std::nullopt;
    auto nodes = nodesForXPathQueryOnLibXMLDoc(xpath, document);
    xmlFreeDoc(document);
    return nodes;
}

std::optional<QVXMLReader::Nodes> QVXMLReader::nodesForXPathQueryOnXML(
    std::string_view xpath, const platform::Data& reply)
{
    return nodesForXPathQueryOnXML(xpath, std::string_view(reinterpret_cast<const char*>(reply.data()), reply.size()));
}

// Unlike the XML path, this neither checks for UTF-8 nor cuts a namespace declaration.
std::optional<QVXMLReader::Nodes> QVXMLReader::nodesForXPathQueryOnHTML(
    std::string_view xpath, std::string_view document)
{
    initialiseParser();
    if (document.size() > size_t(std::numeric_limits<int>::max())) return std::nullopt;
    const int options = HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    htmlDocPtr parsed = htmlReadMemory(document.data(), int(document.size()), "", nullptr, options);
    if (!parsed) return std::nullopt;
    auto nodes = nodesForXPathQueryOnLibXMLDoc(xpath, parsed);
    xmlFreeDoc(parsed);
    return nodes;
}
