#include "client/xml/QVXMLReader.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlmemory.h>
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

// libxml2 tears itself down when the process exits (a library destructor that runs its cleanup)
// unless its memory functions are the application's own. Workers may still be parsing a reply then,
// so they are: the same allocator, behind functions of this file.
void freeMemory(void* block)
{
    std::free(block);
}
void* allocateMemory(size_t size)
{
    return std::malloc(size);
}
void* reallocateMemory(void* block, size_t size)
{
    return std::realloc(block, size);
}
char* duplicateText(const char* text)
{
    return strdup(text);
}

void initialiseParser()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlMemSetup(freeMemory, allocateMemory, reallocateMemory, duplicateText);
        xmlInitParser();
    });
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

std::string_view trimmedView(const char* text)
{
    std::string_view view(text);
    const char* blanks = " \t\n\r\v\f";
    auto first = view.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = view.find_last_not_of(blanks);
    return view.substr(first, last - first + 1);
}

std::string trimmed(const char* text)
{
    return std::string(trimmedView(text));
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

// Fills the record of the root element from the parser's events exactly as the conversion of
// libxml2's document would build the node tree: adjacent texts (and adjacent CDATA) are one text, an
// entity reference separates texts and is left out, comments and processing instructions are nodes
// without content. Events of any context but the main one (the parser's own check of an entity's
// replacement text) are ignored, so entity text never enters the record.
struct RootBuilder {
    enum class Pending { None, Text, CDATA };

    xmlParserCtxt* context = nullptr;
    std::string_view wanted;
    QVXMLElements* record = nullptr;
    bool rootSeen = false;
    bool hasRoot = false;
    int depth = 0;  // open elements below the document, skipped ones included
    std::vector<int32_t> open;  // open nodes of the matched root, innermost last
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
                open.pop_back();
        }
        depth = parserDepth;
    }

    // Whether the events at this depth belong to the matched root and are within the depth bound.
    bool building() const
    {
        return hasRoot && !open.empty() && int(open.size()) == depth && depth <= QVXMLReader::kMaximumDepth + 1;
    }

    void flush()
    {
        if (pending == Pending::None) return;
        if (building())
            record->addText(open.back(), pending == Pending::Text ? trimmedView(text.c_str()) : std::string_view(text));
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
        record->addNode(open.back(),
            name ? std::optional<std::string_view>(reinterpret_cast<const char*>(name))
                 : std::optional<std::string_view>());
    }

    // Elements the reply never closed keep what they received.
    void finish()
    {
        flush();
        open.clear();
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
            self->hasRoot = true;
            self->open.push_back(self->record->addNode(QVXMLElements::kNone, name));
        } else {
            if (!self->hasRoot || int(self->open.size()) != self->depth - 1
                || self->depth > QVXMLReader::kMaximumDepth + 1)
                return;
            self->open.push_back(self->record->addNode(self->open.back(), qualifiedName(localname, prefix, uri)));
        }
        const int32_t element = self->open.back();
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
            if (text) self->record->setAttribute(element, qualifiedName(name, attributePrefix, attributeURI), *text);
        }
    }

    static void endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        auto* self = of(context);
        if (!self) return;
        self->flush();
        if (self->hasRoot && int(self->open.size()) == self->depth) self->open.pop_back();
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

// The root element query answered from the parser's events into `record` (left empty when the
// root element is not the one asked for); false when the parser made no document at all.
bool rootElementFromEvents(std::string_view name, std::string_view text, int options, QVXMLElements& record)
{
    record.clear();
    record.reserveForReply(text.size());
    xmlParserCtxt* context = xmlCreateMemoryParserCtxt(text.data(), int(text.size()));
    if (!context) return false;
    xmlCtxtUseOptions(context, options);
    RootBuilder builder;
    builder.context = context;
    builder.wanted = name;
    builder.record = &record;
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
    if (!parsed) record.clear();
    return parsed;
}

// NONET and never NOENT, DTDLOAD or HUGE: entities stay references, nothing is fetched, and the
// parser's own limits on depth and size hold.
constexpr int kReplyOptions = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The reply as the parser reads it: UTF-8 checked, the namespace declarations cut out (into
// `storage` when needed); nothing when it cannot be read.
std::optional<std::string_view> preparedReply(std::string_view reply, std::string& storage)
{
    if (!isValidUTF8(reply)) return std::nullopt;
    initialiseParser();
    const std::string_view text = withoutNamespaceDeclaration(reply, QVXMLReader::backOfficeNamespaceURI(), storage);
    if (text.size() > size_t(std::numeric_limits<int>::max())) return std::nullopt;
    return text;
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
    std::string storage;
    const auto text = preparedReply(reply, storage);
    if (!text) return std::nullopt;
    std::string_view rootName;
    if (useEvents && isRootElementQuery(xpath, rootName)) {
        QVXMLElements record;
        if (!rootElementFromEvents(rootName, *text, kReplyOptions, record)) return std::nullopt;
        Nodes nodes;
        if (!record.empty()) nodes.push_back(record.toNode(0));
        return nodes;
    }
    xmlDoc* document = xmlReadMemory(text->data(), int(text->size()), "", nullptr, kReplyOptions);
    if (!document) return std::nullopt;
    auto nodes = nodesForXPathQueryOnLibXMLDoc(xpath, document);
    xmlFreeDoc(document);
    return nodes;
}

bool QVXMLReader::rootElementOnXML(std::string_view name, std::string_view reply, QVXMLElements& record)
{
    record.clear();
    std::string storage;
    const auto text = preparedReply(reply, storage);
    std::string_view checked;
    if (!text || !isRootElementQuery("/" + std::string(name), checked)) return false;
    return rootElementFromEvents(name, *text, kReplyOptions, record);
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
