#include "client/xml/QVXMLReader.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

std::mutex namespaceLock;
std::string namespaceURI;  // guarded by namespaceLock

void ignoreGenericError(void*, const char*, ...) { }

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

bool isValidUTF8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Eight plain ASCII bytes at a time: most replies are nearly all ASCII.
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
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
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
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

std::shared_ptr<XPathResultNode> convert(xmlNode* node, XPathResultNode* parent, int depth)
{
    if (!node || depth > QVXMLReader::kMaximumDepth || isSkipped(node->type)) return nullptr;
    if (parent && node->content && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)) {
        const char* text = reinterpret_cast<const char*>(node->content);
        parent->appendContent(node->type == XML_TEXT_NODE ? trimmed(text) : std::string(text));
        return nullptr;
    }
    auto result = XPathResultNode::node();
    if (node->name) result->setName(std::string(reinterpret_cast<const char*>(node->name)));
    if (parent && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)) return nullptr;
    if (node->type == XML_ELEMENT_NODE) {
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
            xmlNode* first = attribute->children;
            if (attribute->name && first && first->type == XML_TEXT_NODE && first->content)
                result->setAttribute(
                    reinterpret_cast<const char*>(attribute->name), reinterpret_cast<const char*>(first->content));
        }
    }
    if (node->type != XML_ATTRIBUTE_NODE && node->type != XML_NAMESPACE_DECL) {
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

// Whether the expression is "/" followed by one plain element name: the query of the root element,
// which every reply of the content model uses. Those are answered straight from the parser's
// events, without building libxml2's document tree first.
bool isRootElementQuery(std::string_view xpath, std::string_view& name)
{
    if (xpath.size() < 2 || xpath[0] != '/') return false;
    name = xpath.substr(1);
    auto first = static_cast<unsigned char>(name[0]);
    if (!(std::isalpha(first) || first == '_')) return false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || u == '_' || u == '-' || u == '.')) return false;
    }
    return true;
}

// Builds the node tree of the root element from the parser's events exactly as the conversion of
// libxml2's document would: adjacent texts (and adjacent CDATA) are one text, an entity reference
// separates texts and is left out, comments and processing instructions are nodes without content.
// Events of any context but the main one (the parser's own check of an entity's replacement text)
// are ignored, so entity text never enters the tree.
struct RootBuilder {
    enum class Pending { None, Text, CDATA };

    xmlParserCtxt* context = nullptr;
    std::string_view wanted;
    bool rootSeen = false;
    int depth = 0;  // open elements below the document, skipped ones included
    std::shared_ptr<XPathResultNode> root;
    std::vector<XPathResultNode*> open;  // open nodes of the matched root, innermost last
    // The items of each open node, handed to the node whole when it closes (one allocation of the
    // right size instead of a growing array); kept between elements to reuse their room.
    std::vector<XPathResultNode::Content> items;
    Pending pending = Pending::None;
    std::string text;

    static RootBuilder* of(void* context)
    {
        auto* parser = static_cast<xmlParserCtxt*>(context);
        auto* builder = parser ? static_cast<RootBuilder*>(parser->_private) : nullptr;
        if (!builder || builder->context != parser) return nullptr;
        builder->sync(parser->nameNr);
        return builder;
    }

    // The parser may close an element without an end event (a start tag it could not finish): its
    // stack of open names is the truth, as it is for the document tree. Before a start event it holds
    // the parent's depth, before any other event the depth of the current element.
    void sync(int parserDepth)
    {
        if (parserDepth < depth) {
            flush();
            while (int(open.size()) > parserDepth)
                pop();
        }
        depth = parserDepth;
    }

    // Whether the events at this depth belong to the matched root and are within the depth bound.
    bool building() const
    {
        return root && !open.empty() && int(open.size()) == depth && depth <= QVXMLReader::kMaximumDepth + 1;
    }

    void flush()
    {
        if (pending == Pending::None) return;
        if (building()) append(pending == Pending::Text ? trimmed(text.c_str()) : text);
        pending = Pending::None;
        text.clear();
    }

    void addText(Pending kind, const xmlChar* characters, int length)
    {
        if (!building() || depth > QVXMLReader::kMaximumDepth) return;
        if (pending != kind) flush();
        pending = kind;
        text.append(reinterpret_cast<const char*>(characters), size_t(length));
    }

    void addLeaf(const xmlChar* name)
    {
        flush();
        if (!building() || depth + 1 > QVXMLReader::kMaximumDepth + 1) return;
        auto node = XPathResultNode::node();
        if (name) node->setName(std::string(reinterpret_cast<const char*>(name)));
        append(std::move(node));
    }

    void append(XPathResultNode::Item item) { items[open.size() - 1].push_back(std::move(item)); }

    void push(XPathResultNode* node)
    {
        open.push_back(node);
        if (items.size() < open.size()) items.emplace_back();
        items[open.size() - 1].clear();
    }

    void pop()
    {
        auto& closing = items[open.size() - 1];
        if (!closing.empty()) {
            open.back()->setContent(XPathResultNode::Content(
                std::make_move_iterator(closing.begin()), std::make_move_iterator(closing.end())));
            closing.clear();
        }
        open.pop_back();
    }

    // Elements the reply never closed keep what they received.
    void finish()
    {
        flush();
        while (!open.empty())
            pop();
    }

    // The first text child of an attribute as the document tree would give it, from the value the
    // parser hands on: as it stands when it ends on its quote; otherwise (a copy, ending on a
    // terminator) with character references decoded ("&#38;" is an ampersand) up to the first entity
    // reference. Nothing when a reference comes first or a reference is broken.
    static std::optional<std::string> attributeText(const char* value, const char* end, bool raw)
    {
        if (raw) return std::string(value, end);
        std::string out;
        for (const char* p = value; p < end && *p;) {
            if (*p != '&') {
                out += *p++;
                continue;
            }
            const char* semicolon = static_cast<const char*>(memchr(p, ';', size_t(end - p)));
            if (!semicolon) return std::nullopt;
            std::string_view reference(p + 1, size_t(semicolon - p - 1));
            if (!reference.empty() && reference[0] == '#') {
                bool hex = reference.size() > 1 && reference[1] == 'x';
                std::string digits(reference.substr(hex ? 2 : 1));
                char* digitsEnd = nullptr;
                unsigned long code = std::strtoul(digits.c_str(), &digitsEnd, hex ? 16 : 10);
                if (digits.empty() || *digitsEnd || code == 0 || code > 0x10FFFF) return std::nullopt;
                xmlChar encoded[8] = {};
                int length = xmlCopyCharMultiByte(encoded, int(code));
                if (length <= 0) return std::nullopt;
                out.append(reinterpret_cast<const char*>(encoded), size_t(length));
            } else {
                static const std::pair<std::string_view, char> predefined[]
                    = { { "lt", '<' }, { "gt", '>' }, { "amp", '&' }, { "apos", '\'' }, { "quot", '"' } };
                bool found = false;
                for (const auto& [name, character] : predefined) {
                    if (reference == name) {
                        out += character;
                        found = true;
                    }
                }
                if (!found) {
                    // A general entity: its reference node follows the text, if there is any.
                    if (out.empty()) return std::nullopt;
                    return out;
                }
            }
            p = semicolon + 1;
        }
        return out;
    }

    // A name whose prefix was never declared keeps its prefix, as in the document tree.
    static std::string qualifiedName(const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri)
    {
        std::string name(localname ? reinterpret_cast<const char*>(localname) : "");
        if (prefix && !uri) name = std::string(reinterpret_cast<const char*>(prefix)) + ":" + name;
        return name;
    }

    static void startElement(void* context, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri, int,
        const xmlChar**, int attributeCount, int, const xmlChar** attributes)
    {
        auto* self = of(context);
        if (!self || !localname) return;
        self->flush();
        ++self->depth;
        if (self->depth == 1) {
            if (self->rootSeen) return;
            self->rootSeen = true;
            std::string name = qualifiedName(localname, prefix, uri);
            if (uri || self->wanted != name) return;
            self->root = XPathResultNode::node();
            self->root->setName(std::move(name));
            self->push(self->root.get());
        } else {
            if (!self->root || int(self->open.size()) != self->depth - 1
                || self->depth > QVXMLReader::kMaximumDepth + 1)
                return;
            auto node = XPathResultNode::node();
            node->setName(qualifiedName(localname, prefix, uri));
            XPathResultNode* raw = node.get();
            self->append(std::move(node));
            self->push(raw);
        }
        XPathResultNode* element = self->open.back();
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar* name = attributes[i * 5];
            const xmlChar* attributePrefix = attributes[i * 5 + 1];
            const xmlChar* attributeURI = attributes[i * 5 + 2];
            const char* value = reinterpret_cast<const char*>(attributes[i * 5 + 3]);
            const char* end = reinterpret_cast<const char*>(attributes[i * 5 + 4]);
            if (!name || !value || !end) continue;
            // A value that ends on its quote is the text as written; one the parser copied (ending
            // on a terminator) may hold references.
            auto text = attributeText(value, end, *end != 0);
            if (text) element->setAttribute(qualifiedName(name, attributePrefix, attributeURI), std::move(*text));
        }
    }

    static void endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        auto* self = of(context);
        if (!self) return;
        self->flush();
        if (self->root && int(self->open.size()) == self->depth) self->pop();
        if (self->depth > 0) --self->depth;
    }

    static void characters(void* context, const xmlChar* characters, int length)
    {
        if (auto* self = of(context)) self->addText(Pending::Text, characters, length);
    }

    static void cdata(void* context, const xmlChar* characters, int length)
    {
        if (auto* self = of(context)) self->addText(Pending::CDATA, characters, length);
    }

    static void reference(void* context, const xmlChar*)
    {
        if (auto* self = of(context)) self->flush();  // the reference itself is left out
    }

    static void comment(void* context, const xmlChar*)
    {
        if (auto* self = of(context)) self->addLeaf(reinterpret_cast<const xmlChar*>("comment"));
    }

    static void processingInstruction(void* context, const xmlChar* target, const xmlChar*)
    {
        if (auto* self = of(context)) self->addLeaf(target);
    }
};

// The root element query answered from the parser's events; nothing when the parser made no
// document at all.
std::optional<QVXMLReader::Nodes> rootElementFromEvents(std::string_view name, std::string_view text, int options)
{
    xmlParserCtxt* context = xmlCreateMemoryParserCtxt(text.data(), int(text.size()));
    if (!context) return std::nullopt;
    xmlCtxtUseOptions(context, options);
    RootBuilder builder;
    builder.context = context;
    builder.wanted = name;
    context->_private = &builder;
    xmlSAXHandler* sax = context->sax;
    sax->startElementNs = RootBuilder::startElement;
    sax->endElementNs = RootBuilder::endElement;
    sax->characters = RootBuilder::characters;
    sax->ignorableWhitespace = RootBuilder::characters;
    sax->cdataBlock = RootBuilder::cdata;
    sax->reference = RootBuilder::reference;
    sax->comment = RootBuilder::comment;
    sax->processingInstruction = RootBuilder::processingInstruction;
    xmlParseDocument(context);
    builder.finish();
    const bool parsed = context->myDoc != nullptr;
    if (context->myDoc) xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    context->_private = nullptr;
    xmlFreeParserCtxt(context);
    if (!parsed) return std::nullopt;
    QVXMLReader::Nodes nodes;
    if (builder.root) nodes.push_back(std::move(builder.root));
    return nodes;
}

}  // namespace

void QVXMLReader::setBackOfficeNamespaceURI(std::string uri)
{
    std::lock_guard guard(namespaceLock);
    namespaceURI = std::move(uri);
}

std::string QVXMLReader::backOfficeNamespaceURI()
{
    std::lock_guard guard(namespaceLock);
    return namespaceURI;
}

std::shared_ptr<XPathResultNode> QVXMLReader::nodefromLibXMLNode(xmlNode* node, XPathResultNode* parentNode)
{
    return convert(node, parentNode, 0);
}

std::optional<QVXMLReader::Nodes> QVXMLReader::nodesForXPathQueryOnLibXMLDoc(std::string_view xpath, xmlDoc* document)
{
    if (!document) return std::nullopt;
    xmlXPathContext* context = xmlXPathNewContext(document);
    if (!context) return std::nullopt;
    context->error = [](void*, xmlError*) {};  // a bad expression is answered with nothing, not logged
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
    return parseXML(xpath, reply, true);
}

std::optional<QVXMLReader::Nodes> QVXMLReader::nodesForXPathQueryOnXMLDocument(
    std::string_view xpath, std::string_view reply)
{
    return parseXML(xpath, reply, false);
}

std::optional<QVXMLReader::Nodes> QVXMLReader::parseXML(std::string_view xpath, std::string_view reply, bool useEvents)
{
    if (!isValidUTF8(reply)) return std::nullopt;
    initialiseParser();
    std::string storage;
    const std::string_view text = withoutNamespaceDeclaration(reply, backOfficeNamespaceURI(), storage);
    if (text.size() > size_t(std::numeric_limits<int>::max())) return std::nullopt;
    // NONET and never NOENT, DTDLOAD or HUGE: entities stay references, nothing is fetched, and the
    // parser's own limits on depth and size hold.
    const int options = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::string_view rootName;
    if (useEvents && isRootElementQuery(xpath, rootName)) return rootElementFromEvents(rootName, text, options);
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
