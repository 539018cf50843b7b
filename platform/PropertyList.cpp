/*
 * Converts property lists to and from Value trees through libplist, with limits enforced before
 * parsing. Reading picks binary or XML by the leading bytes, runs the matching check over the raw
 * input, lets libplist build its tree and copies that tree recursively into Values. Writing turns
 * the Value into a libplist tree, serialises it and copies the result into a string. Both
 * conversions stop at the first error. The checks must stay ahead of the parser, since they are
 * what bounds its recursion and expansion.
 */
#include "platform/PropertyList.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <plist/plist.h>

#include "platform/Files.h"

namespace platform {

namespace {

// Dates in libplist count from 2001 and Date counts from 1970, so this is added on reading and
// subtracted on writing.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

Error plistError(int64_t code, const std::string& what)
{
    return Error(kPropertyListErrorDomain, code, { { kLocalizedDescriptionKey, Value(what) } });
}

// Owns a libplist tree.
struct Node {
    plist_t node = nullptr;
    explicit Node(plist_t n = nullptr)
        : node(n)
    {
    }
    ~Node()
    {
        if (node) plist_free(node);
    }
    // A copy would free the same tree twice.
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Gives up ownership: the destructor then finds null and frees nothing, and the caller has to
    // free the tree or attach it to another.
    plist_t release()
    {
        plist_t n = node;
        node = nullptr;
        return n;
    }
};

// --- bounds of a binary plist, checked without recursion ---

uint64_t readBigEndian(const unsigned char* p, size_t size)
{
    // Each byte shifts the earlier ones up by eight bits: 01 02 gives 0x0102, or 258. Callers pass
    // at most 8 bytes, which just fill the result.
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Reads the trailer, then walks the object graph depth first from the top object, keeping the open
// containers in a vector instead of on the call stack. Counts are compared with the space left by
// dividing that space, so a huge count cannot overflow a product. Objects that the top object does
// not reach are not looked at.
Result<void> checkBinary(std::string_view bytes, const PropertyListLimits& limits)
{
    const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    constexpr size_t kHeader = 8;
    constexpr size_t kTrailer = 32;
    auto malformed = [](const char* what) { return plistError(kPropertyListErrorMalformed, what); };
    if (size < kHeader + kTrailer + 1) return malformed("binary property list too short");

    const unsigned char* trailer = base + size - kTrailer;
    const size_t offsetSize = trailer[6];
    const size_t refSize = trailer[7];
    const uint64_t objectCount = readBigEndian(trailer + 8, 8);
    const uint64_t top = readBigEndian(trailer + 16, 8);
    const uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    const size_t objectsEnd = size - kTrailer;
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8)
        return malformed("binary property list with bad integer sizes");
    // An object takes at least a byte, so a count above the input size cannot be true. The bound
    // also caps the two vectors sized by objectCount below and keeps index * offsetSize from
    // overflowing.
    if (objectCount < 1 || objectCount > size || top >= objectCount)
        return malformed("binary property list with bad object count");
    // The order matters: tableOffset must be known to lie at or before objectsEnd, or the
    // subtraction would wrap round.
    if (tableOffset < kHeader || tableOffset > objectsEnd || (objectsEnd - tableOffset) / offsetSize < objectCount)
        return malformed("binary property list with bad offset table");

    // The index has to be below objectCount; the trailer check ensures it for top and the walk at
    // the end for children.
    auto objectOffset = [&](uint64_t index) -> uint64_t {
        return readBigEndian(base + tableOffset + index * offsetSize, offsetSize);
    };

    // An object's marker nibble, its element count (bytes, UTF-16 units or references) and where its
    // payload starts, for the objects whose size is a count.
    struct Header {
        unsigned type = 0;
        uint64_t count = 0;
        uint64_t payload = 0;
    };
    auto headerAt = [&](uint64_t index) -> Result<Header> {
        uint64_t offset = objectOffset(index);
        if (offset < kHeader || offset >= tableOffset)
            return malformed("binary property list object outside the object area");
        const unsigned char marker = base[offset];
        Header header { unsigned(marker >> 4), uint64_t(marker & 0x0F), offset + 1 };
        // For the other types the low nibble is not an element count, so it is passed back as it
        // is and containerAt ignores it.
        const bool counted = header.type >= 0x4 && header.type != 0x8 && header.type != 0x9;
        // A nibble of 15 means that the count follows as an integer object. For 5F 10 20 the
        // length marker 10 announces 2^0 = 1 byte, the count is 0x20 = 32 and the payload starts
        // three bytes after the object's offset.
        if (!counted || header.count != 0x0F) return header;
        if (header.payload >= tableOffset) return malformed("binary property list length outside the object area");
        const unsigned char lengthMarker = base[header.payload];
        if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0x0F) > 3)
            return malformed("binary property list with a bad length");
        const size_t lengthSize = size_t(1) << (lengthMarker & 0x0F);
        ++header.payload;
        if (tableOffset - header.payload < lengthSize)
            return malformed("binary property list length outside the object area");
        header.count = readBigEndian(base + header.payload, lengthSize);
        header.payload += lengthSize;
        return header;
    };

    // Where the references of a container start and how many there are; nothing for a leaf.
    // Strings are checked once each for NUL characters: libplist 2.2 aborts on a string or key whose
    // length disagrees with strlen.
    struct Container {
        uint64_t refsStart = 0;
        uint64_t refCount = 0;
    };
    // A shared string is scanned on its first visit only, so many references to one long string do
    // not cost a scan each.
    std::vector<bool> stringChecked(size_t(objectCount), false);
    // `leafBytes`: what the object's text or data takes once read (UTF-16 at its UTF-8 worst).
    auto containerAt = [&](uint64_t index, bool& isContainer, uint64_t& leafBytes) -> Result<Container> {
        isContainer = false;
        leafBytes = 0;
        auto header = headerAt(index);
        if (!header) return header.error();
        const unsigned type = header->type;
        if (type == 0x4 || type == 0x5 || type == 0x7) leafBytes = header->count;
        // One UTF-16 unit needs at most 3 bytes of UTF-8, and a surrogate pair 4 for its two
        // units. A count too large to triple becomes the maximum instead of wrapping to a small
        // number.
        if (type == 0x6)
            leafBytes = header->count > std::numeric_limits<uint64_t>::max() / 3 ? std::numeric_limits<uint64_t>::max()
                                                                                 : header->count * 3;
        if ((type == 0x5 || type == 0x6 || type == 0x7) && !stringChecked[index]) {
            stringChecked[index] = true;
            const uint64_t unit = type == 0x6 ? 2 : 1;
            if ((tableOffset - header->payload) / unit < header->count)
                return malformed("binary property list string outside the object area");
            const unsigned char* p = base + header->payload;
            for (uint64_t i = 0; i < header->count; ++i) {
                // For UTF-16 both bytes of a unit have to be zero: 00 41 is the letter A, 00 00 is
                // a NUL.
                if (unit == 1 ? p[i] == 0 : (p[2 * i] == 0 && p[2 * i + 1] == 0))
                    return malformed("binary property list string with a NUL character");
            }
        }
        const bool array = type == 0xA || type == 0xB || type == 0xC;
        const bool dict = type == 0xD;
        if (!array && !dict) return Container {};
        isContainer = true;
        uint64_t count = header->count;
        if (dict) {
            // Doubling a count above half the range would wrap to a small number and slip past the
            // room check below.
            if (count > std::numeric_limits<uint64_t>::max() / 2)
                return malformed("binary property list with a bad container length");
            count *= 2;  // keys, then values
        }
        if ((tableOffset - header->payload) / refSize < count)
            return malformed("binary property list references outside the object area");
        return Container { header->payload, count };
    };

    struct Frame {
        uint64_t index;
        Container container;
        uint64_t next = 0;
    };
    std::vector<Frame> path;
    // Marks only the ancestors of the current object. A plain visited set would refuse an object
    // shared by two siblings, which is legal; an index already on the path is what proves a cycle.
    std::vector<bool> onPath(size_t(objectCount), false);
    size_t nodes = 0;
    uint64_t expandedBytes = 0;
    // With a multiple of 4 and 20000 input bytes the total may reach 80000. The largest integer
    // stands for no limit, so the comparison in visit needs no special case.
    const uint64_t maxExpandedBytes = limits.maxExpansion == 0 ? std::numeric_limits<uint64_t>::max()
                                                               : uint64_t(limits.maxExpansion) * uint64_t(size);

    // Visits one object as libplist would: each reference is a node of its own (shared objects are
    // expanded), containers open a level, an object inside itself is a cycle.
    auto visit = [&](uint64_t index) -> Result<void> {
        // Counted on each reference, before any look at the object, so a few arrays that each name
        // the next one twice cannot keep the walk going: forty such levels would mean about 2^40
        // visits.
        if (++nodes > limits.maxNodes)
            return plistError(kPropertyListErrorTooMany, "property list with too many values");
        if (onPath[index]) return malformed("binary property list that contains itself");
        bool isContainer = false;
        uint64_t leafBytes = 0;
        auto container = containerAt(index, isContainer, leafBytes);
        if (!container) return container.error();
        // Every reference is a copy of its own once read: one long string named many times
        // multiplies.
        if (leafBytes > maxExpandedBytes - expandedBytes)
            return plistError(kPropertyListErrorTooLarge, "property list that expands beyond its limit");
        // Stays at or below maxExpandedBytes, which is why the subtraction in the test above
        // cannot wrap.
        expandedBytes += leafBytes;
        if (!isContainer) return {};
        // path holds the open ancestors, so with a limit of 256 the 256th nested container is
        // accepted and the 257th refused. Leaves return earlier and add no level.
        if (path.size() + 1 > limits.maxDepth)
            return plistError(kPropertyListErrorTooDeep, "property list nested too deeply");
        onPath[index] = true;
        path.push_back(Frame { index, *container });
        return {};
    };

    if (auto r = visit(top); !r) return r;
    while (!path.empty()) {
        Frame& frame = path.back();
        // The references are used up. Clearing the mark on leaving lets a later sibling name the
        // same object.
        if (frame.next == frame.container.refCount) {
            onPath[frame.index] = false;
            path.pop_back();
            continue;
        }
        uint64_t child = readBigEndian(base + frame.container.refsStart + frame.next * refSize, refSize);
        ++frame.next;
        if (child >= objectCount) return malformed("binary property list reference to a missing object");
        if (auto r = visit(child); !r)  // may grow `path`: `frame` is not used after this
            return r;
    }
    return {};
}

// --- bounds of an XML plist: element nesting and count, with comments, CDATA and declarations
// skipped ---

Result<void> checkXml(std::string_view text, const PropertyListLimits& limits)
{
    // The <plist> element and the leaf element (<string>, <integer>) add two levels to the
    // containers; every key is an element of its own.
    const size_t maxDepth = limits.maxDepth + 2;
    // Two elements for a value, its key and itself, plus the plist element: 2 * 1048576 + 1 =
    // 2097153 at the default limit.
    const size_t maxElements = limits.maxNodes * 2 + 1;
    auto malformed = [] { return plistError(kPropertyListErrorMalformed, "malformed XML property list"); };
    auto skipPast = [&](size_t from, std::string_view end) -> size_t {
        size_t found = text.find(end, from);
        return found == std::string_view::npos ? std::string_view::npos : found + end.size();
    };
    // The '>' that closes the markup scanned from `from`: the first one outside quotes and, with
    // `subsets` (a declaration), outside brackets; text.size() when there is none.
    auto closingAngle = [&](size_t from, bool subsets) -> size_t {
        // Quotes are tested first, so brackets and angles in an attribute value are ignored: with
        // b="x>y" the angle between x and y does not end the tag.
        int brackets = 0;
        char quote = 0;
        for (size_t j = from; j < text.size(); ++j) {
            const char c = text[j];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (subsets && c == '[') {
                ++brackets;
            } else if (subsets && c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                return j;
            }
        }
        return text.size();
    };

    // libplist 2.2 aborts on a string whose length disagrees with strlen: no NUL may get in, raw or
    // as a character reference.
    if (text.find('\0') != std::string_view::npos) return malformed();
    // The scan covers the whole text, comments and CDATA included, so a zero reference is refused
    // there as well. For x00 two digits are read and none differs from 0, which means NUL; for 10
    // the first digit clears it, and a reference without digits passes this test.
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        size_t j = at + 2;
        const bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
        if (hex) ++j;
        bool nonZero = false;
        size_t digits = 0;
        for (; j < text.size(); ++j, ++digits) {
            const auto c = static_cast<unsigned char>(text[j]);
            if (!(hex ? std::isxdigit(c) : std::isdigit(c))) break;
            nonZero = nonZero || c != '0';
        }
        if (digits > 0 && !nonZero) return malformed();
    }

    // depth is the number of open elements, elements the number of start tags so far. Comments,
    // CDATA and declarations are skipped whole because they may hold angle brackets, so a tag
    // written in a comment does not count.
    size_t depth = 0;
    size_t elements = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        std::string_view rest = text.substr(i);
        if (rest.starts_with("<?")) {
            i = skipPast(i + 2, "?>");
        } else if (rest.starts_with("<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (rest.starts_with("<!")) {
            // A declaration, possibly with an internal subset in brackets.
            const size_t j = closingAngle(i + 2, true);
            i = j < text.size() ? j + 1 : std::string_view::npos;
        } else if (rest.starts_with("</")) {
            // depth is unsigned and would wrap below zero. Only the balance is checked, not
            // whether the names match.
            if (depth == 0) return malformed();
            --depth;
            i = skipPast(i + 2, ">");
        } else {
            const size_t j = closingAngle(i + 1, false);
            if (j >= text.size()) return malformed();
            if (++elements > maxElements)
                return plistError(kPropertyListErrorTooMany, "property list with too many values");
            // A self-closing tag counts as an element but opens no level, since the short-circuit
            // skips the increment.
            if (text[j - 1] != '/' && ++depth > maxDepth)
                return plistError(kPropertyListErrorTooDeep, "property list nested too deeply");
            i = j + 1;
        }
        if (i == std::string_view::npos) return malformed();
    }
    return {};
}

// --- libplist tree <-> Value ---

Result<Value> toValue(plist_t node, size_t depth, const PropertyListLimits& limits)
{
    // Copies the node into a Value and leaves the tree with its owner. depth is the number of
    // containers around the node, so the root has 0. A failure in a child is handed up unchanged
    // and the partly built container is dropped.
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        return Value(int64_t(u));
    }
    case PLIST_UID: {
        uint64_t u = 0;
        plist_get_uid_val(node, &u);
        return Value(int64_t(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char* s = nullptr;
        // Both getters hand back an allocated copy, which is freed once its bytes are in text; a
        // null result reads as an empty string.
        if (plist_get_node_type(node) == PLIST_STRING)
            plist_get_string_val(node, &s);
        else
            plist_get_key_val(node, &s);
        std::string text = s ? s : "";
        std::free(s);
        return Value(std::move(text));
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        // The microseconds are added as a fraction: 788918400 s and 250000 us since 2001 give
        // 1767225600.25 since 1970.
        plist_get_date_val(node, &sec, &usec);
        return Value(Date { double(sec) + double(usec) / 1e6 + kSecondsFrom1970To2001 });
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* p = plist_get_data_ptr(node, &length);
        Data data;
        if (p && length) data.assign(reinterpret_cast<const uint8_t*>(p), reinterpret_cast<const uint8_t*>(p) + length);
        return Value(std::move(data));
    }
    case PLIST_ARRAY: {
        // Needed although the input was checked: the XML check counts elements and allows two
        // levels more, so 257 nested arrays with nothing in the innermost pass there at level 258
        // and are refused here.
        if (depth + 1 > limits.maxDepth)
            return plistError(kPropertyListErrorTooDeep, "property list nested too deeply");
        Value::Array array;
        array.reserve(plist_array_get_size(node));
        // Walked with an iterator: libplist 2.2 finds an item of a binary-read array by counting from
        // the front, which makes indexing quadratic.
        plist_array_iter iter = nullptr;
        // The iterator is allocated by libplist and has to be freed on the error path as well as
        // at the end. The items still belong to the array.
        plist_array_new_iter(node, &iter);
        if (!iter) return Value(std::move(array));
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item) break;
            auto converted = toValue(item, depth + 1, limits);
            if (!converted) {
                std::free(iter);
                return converted;
            }
            array.push_back(std::move(converted.value()));
        }
        std::free(iter);
        return Value(std::move(array));
    }
    case PLIST_DICT: {
        if (depth + 1 > limits.maxDepth)
            return plistError(kPropertyListErrorTooDeep, "property list nested too deeply");
        Value::Dictionary dict;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter) return Value(std::move(dict));
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            std::string name = key ? key : "";
            // The key is a copy that the caller must free, unlike the item, which stays part of
            // the tree.
            std::free(key);
            auto converted = toValue(item, depth + 1, limits);
            if (!converted) {
                std::free(iter);
                return converted;
            }
            // Should a key come up twice, the later value replaces the earlier one.
            dict.insert_or_assign(std::move(name), std::move(converted.value()));
        }
        std::free(iter);
        return Value(std::move(dict));
    }
    default:
        return plistError(kPropertyListErrorMalformed, "property list with an unknown value type");
    }
}

// Builds a new tree that the caller owns. Containers are held in a Node while their children are
// converted, so a failure further down frees what has been built at every level on the way out.
Result<plist_t> toNode(const Value& value, size_t depth, size_t maxDepth)
{
    auto unwritable = [](const std::string& what) { return plistError(kPropertyListErrorUnwritable, what); };
    switch (value.type()) {
    case Value::Type::Null:
        return unwritable("a null value has no property-list form");
    case Value::Type::Object:
        return unwritable("an object reference has no property-list form");
    case Value::Type::Bool:
        return plist_new_bool(*value.asBool() ? 1 : 0);
    case Value::Type::Integer:
        // The cast keeps the bit pattern: -7 goes out as 18446744073709551609, and the cast to
        // int64_t in toValue brings back -7.
        return plist_new_uint(uint64_t(*value.asInteger()));
    case Value::Type::Real:
        return plist_new_real(*value.asReal());
    case Value::Type::String:
        // c_str hands over text up to the first NUL, so the rest would be lost without an error.
        if (value.string()->find('\0') != std::string::npos) return unwritable("a string with a NUL character");
        return plist_new_string(value.string()->c_str());
    case Value::Type::Data: {
        const Data& data = *value.data();
        return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
    }
    case Value::Type::Date: {
        double relative = value.asDate()->secondsSince1970 - kSecondsFrom1970To2001;
        // Tested before the range check, which NaN would pass because its comparisons are false;
        // converting NaN to an integer is undefined.
        if (!std::isfinite(relative)) return unwritable("a date that is not finite");
        // Rounding down keeps the microseconds non-negative for dates before 2001 too: -0.25
        // becomes -1 s and 750000 us.
        double whole = std::floor(relative);
        double usec = std::round((relative - whole) * 1e6);
        // Rounding can reach a full second: a fraction of 0.9999996 gives 1000000 us, which is
        // carried into whole.
        if (usec >= 1e6) {
            whole += 1;
            usec = 0;
        }
        if (whole < double(std::numeric_limits<int32_t>::min()) || whole > double(std::numeric_limits<int32_t>::max()))
            return unwritable("a date outside the property-list range");
        return plist_new_date(int32_t(whole), int32_t(usec));
    }
    case Value::Type::Array: {
        if (depth + 1 > maxDepth) return plistError(kPropertyListErrorTooDeep, "value nested too deeply");
        Node array(plist_new_array());
        for (const auto& item : *value.array()) {
            auto child = toNode(item, depth + 1, maxDepth);
            if (!child) return child;
            // Appending hands the child to the array, so freeing or releasing the array covers it.
            plist_array_append_item(array.node, *child);
        }
        return array.release();
    }
    case Value::Type::Dictionary: {
        if (depth + 1 > maxDepth) return plistError(kPropertyListErrorTooDeep, "value nested too deeply");
        Node dict(plist_new_dict());
        for (const auto& [key, item] : *value.dictionary()) {
            if (key.find('\0') != std::string::npos) return unwritable("a key with a NUL character");
            auto child = toNode(item, depth + 1, maxDepth);
            if (!child) return child;
            plist_dict_set_item(dict.node, key.c_str(), *child);
        }
        return dict.release();
    }
    }
    return unwritable("unknown value type");
}

}  // namespace

Result<Value> PropertyList::read(std::string_view bytes, const PropertyListLimits& limits)
{
    // libplist takes a 32-bit length, so the second bound holds whatever maxBytes allows;
    // otherwise the casts below would drop high bits.
    if (bytes.size() > limits.maxBytes || bytes.size() > std::numeric_limits<uint32_t>::max())
        return plistError(kPropertyListErrorTooLarge, "property list too large");
    if (bytes.empty()) return plistError(kPropertyListErrorMalformed, "empty property list");
    Node root;
    // The same prefix picks both the check and the parser, so the bytes are checked in the form in
    // which they are then parsed. Whatever lacks it is treated as XML.
    if (bytes.starts_with("bplist00")) {
        if (auto checked = checkBinary(bytes, limits); !checked) return checked.error();
        plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root.node);
    } else {
        if (auto checked = checkXml(bytes, limits); !checked) return checked.error();
        plist_from_xml(bytes.data(), uint32_t(bytes.size()), &root.node);
    }
    // The parser's outcome is judged by the tree alone. Text without an angle bracket, such as
    // hello world, passes checkXml and is refused here.
    if (!root.node) return plistError(kPropertyListErrorMalformed, "not a property list");
    return toValue(root.node, 0, limits);
}

Result<std::string> PropertyList::write(const Value& value, PropertyListFormat format)
{
    // The depth limit is the default one for reading, so nesting accepted here is also accepted by
    // a read with default limits.
    auto converted = toNode(value, 0, PropertyListLimits {}.maxDepth);
    if (!converted) return converted.error();
    Node root(*converted);
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PropertyListFormat::Xml)
        plist_to_xml(root.node, &bytes, &length);
    else
        plist_to_bin(root.node, &bytes, &length);
    if (!bytes) return plistError(kPropertyListErrorUnwritable, "libplist could not write the value");
    // Copied before the buffer goes back to libplist, through the free function that matches the
    // format.
    std::string out(bytes, length);
    if (format == PropertyListFormat::Xml)
        plist_to_xml_free(bytes);
    else
        plist_to_bin_free(bytes);
    return out;
}

Result<Value> PropertyList::readFile(const std::filesystem::path& path, const PropertyListLimits& limits)
{
    auto bytes = Files::readFile(path, limits.maxBytes);
    if (!bytes) {
        // A file over the limit gets the same code as an oversized buffer passed to read, so
        // callers test one code. Other file errors pass through as they are.
        if (bytes.error().code == kFileErrorTooLarge)
            return plistError(kPropertyListErrorTooLarge, "property list too large: " + path.string());
        return bytes.error();
    }
    return read(*bytes, limits);
}

Result<void> PropertyList::writeFile(
    const std::filesystem::path& path, const Value& value, PropertyListFormat format, mode_t mode)
{
    // The whole output exists in memory before the path is touched, so a value that cannot be
    // written leaves a file already there as it was.
    auto bytes = write(value, format);
    if (!bytes) return bytes.error();
    return Files::writeFileAtomically(path, *bytes, mode);
}

}  // namespace platform
