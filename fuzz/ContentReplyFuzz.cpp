// Back-office replies from the network: the reply reader and the content model built from it must
// answer nothing or a model for any bytes, never crash, hang or blow up memory. The model filled
// straight from the reader's event record must equal the model filled from the document path's
// node tree, and the compact content tree must read as the Value tree of the same elements.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "client/model/QVContentContainerOnDemandRoot.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerTVChannelLineup.h"
#include "client/model/QVContentContainerUnified.h"
#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoRoot.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/model/QVContentEntryInfoTrailer.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVCustomerEntryInfo.h"
#include "client/model/QVFollowTask.h"
#include "client/xml/QVXMLReader.h"
#include "client/xml/XPathResultNodeCompare.h"

namespace {

using platform::Value;

// The content tree's readers as they were on a Value dictionary: the reference for QVContentTree.
bool mapList(const Value::Array& list, const std::string& key, Value::Array& out)
{
    // Each dictionary element fills one slot, an empty Value where the key is absent, so the
    // result keeps the list's length and order: for key "a", [{a: x}, {b: y}] becomes [x, empty].
    for (const auto& element : list) {
        if (const auto* entries = element.dictionary()) {
            auto found = entries->find(key);
            out.push_back(found == entries->end() ? Value() : found->second);
        } else if (const auto* inner = element.array()) {
            // A list inside the list becomes a list in the same slot and is not flattened.
            Value::Array mapped;
            if (!mapList(*inner, key, mapped)) return false;
            out.push_back(Value(std::move(mapped)));
        } else {
            // A string or an empty Value among the elements fails the whole lookup. So "a.b" over
            // [{a: {b: x}}, {}] fails at the second key, because the first step left an empty
            // slot.
            return false;
        }
    }
    return true;
}

// Walks the dot-separated keys down from the content. False means a step met a value that has no
// keys; a missing key still returns true, with found on an empty value. On success found points
// into content, into holder or at the shared empty value, so the caller must keep content and
// holder alive while it uses the result.
bool evaluatePath(const Value& content, std::string_view path, Value& holder, const Value*& found)
{
    // Static so that the pointer stays valid after the return. Its address also marks "key
    // missing", which the loop tests for.
    static const Value nothing;
    const Value* current = &content;
    size_t from = 0;
    while (true) {
        size_t dot = path.find('.', from);
        // "a.b" gives "a" and then "b". An empty path still makes one step, with an empty key, and
        // a trailing dot adds such a step at the end.
        std::string key(path.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        // After a missing key the remaining keys are consumed without effect. Without this branch
        // "x.y" with no "x" would end in the failure branch instead of as missing.
        if (current == &nothing) {
        } else if (const auto* entries = current->dictionary()) {
            auto at = entries->find(key);
            current = at == entries->end() ? &nothing : &at->second;
        } else if (const auto* list = current->array()) {
            Value::Array mapped;
            if (!mapList(*list, key, mapped)) return false;
            // From the second list step on, the list being read lives inside holder, so the mapped
            // copy has to be complete before holder is overwritten.
            holder = Value(std::move(mapped));
            current = &holder;
        } else {
            return false;
        }
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    found = current;
    return true;
}

// A string is answered as it is, and a list as its direct strings joined with ", ": ["a", {...},
// "b"] reads as "a, b". Inner lists and dictionaries are passed over, and a list with no direct
// string answers nothing rather than an empty text.
std::optional<std::string> referenceValue(const Value& content, std::string_view path)
{
    Value holder;
    const Value* found = nullptr;
    if (!evaluatePath(content, path, holder, found)) return std::nullopt;
    if (const auto* text = found->string()) return *text;
    if (const auto* list = found->array()) {
        std::optional<std::string> joined;
        for (const auto& item : *list) {
            if (const auto* text = item.string()) {
                // Tests whether a string was already taken, not whether the text is empty, so ["",
                // "b"] gives ", b".
                if (joined)
                    *joined += ", ";
                else
                    joined.emplace();
                *joined += *text;
            }
        }
        return joined;
    }
    return std::nullopt;
}

// A missing key ends on the empty value and does not count as existing. A list counts whatever it
// holds, so a path can exist here while referenceValue answers nothing for it.
bool referenceExists(const Value& content, std::string_view path)
{
    Value holder;
    const Value* found = nullptr;
    return evaluatePath(content, path, holder, found)
        && (found->isString() || found->isDictionary() || found->isArray());
}

// Dotted paths of the keys in the tree (through lists too), a bounded number of them.
void collectPaths(const Value& value, const std::string& prefix, int depth, std::vector<std::string>& paths)
{
    // Both limits are tested on entry only: a dictionary already begun adds all its keys, so the
    // total can pass 200.
    if (depth > 4 || paths.size() > 200) return;
    if (const auto* entries = value.dictionary()) {
        for (const auto& [key, inner] : *entries) {
            std::string path = prefix.empty() ? key : prefix + "." + key;
            paths.push_back(path);
            // Also probes one step below each key, which covers a path that continues past a plain
            // string.
            paths.push_back(path + ".value");
            collectPaths(inner, path, depth + 1, paths);
        }
    } else if (const auto* items = value.array()) {
        // Paths carry no index, so list elements keep the prefix of the list: {a: [{b: x}]} yields
        // "a" and "a.b", each also with ".value".
        for (const auto& item : *items)
            collectPaths(item, prefix, depth + 1, paths);
    }
}

// The description's readers against the reference on its own content as a Value.
void checkReaders(const QVContentEntry& entry)
{
    const Value content = entry.entryDescription()->content();
    // These fixed paths are probed even when the content is empty: the empty path, an absent key
    // and nested tags.
    std::vector<std::string> paths { "", "missing", "parentalLevel.rating", "category.value", "images.poster" };
    collectPaths(content, "", 0, paths);
    for (const auto& path : paths) {
        // The trap ends the process, which is how the fuzzer learns of a mismatch; unlike an
        // assert it also works in builds that define NDEBUG.
        if (entry.getValueForTagWithPath(path) != referenceValue(content, path)) __builtin_trap();
        if (entry.isTagWithPathExist(path) != referenceExists(content, path)) __builtin_trap();
    }
    // The tree made from its own Value reads the same.
    auto copy = QVContentDescription::qvContentDescription({}, {}, {}, {});
    // Content that is not a dictionary is not set, and the comparison below then requires the
    // fresh description to have equal content already.
    if (const auto* dictionary = content.dictionary()) copy->setContent(*dictionary);
    if (!(copy->content() == content)) __builtin_trap();
}

// NaN is unequal to itself, so plain optional equality would report two NaN versions as a
// difference between fillings that agree. Two absent numbers are equal; one absent and one present
// are not.
bool sameNumber(std::optional<double> a, std::optional<double> b)
{
    if (a && b && *a != *a && *b != *b) return true;  // both not a number
    return a == b;
}

// Deep equality: the dynamic type, the entry's own state and description, then the children
// recursively, and the root objects where the entry is a root.
bool sameEntry(const QVContentEntry& a, const QVContentEntry& b)
{
    if (typeid(a) != typeid(b) || a.isValid() != b.isValid() || a.entryIndex() != b.entryIndex()) return false;
    auto da = a.entryDescription();
    auto db = b.entryDescription();
    if (da->contentID() != db->contentID() || da->browseID() != db->browseID() || da->title() != db->title()
        || !sameNumber(da->version(), db->version()) || da->resourceID() != db->resourceID()
        || da->getURI() != db->getURI() || da->browseURI() != db->browseURI() || !(da->content() == db->content()))
        return false;
    // The types were found equal above, so the two casts succeed or fail together, and entries
    // without children simply skip the block.
    const auto* ca = dynamic_cast<const QVContentEntryContainer*>(&a);
    const auto* cb = dynamic_cast<const QVContentEntryContainer*>(&b);
    if (ca && cb) {
        auto xa = ca->childEntries();
        auto xb = cb->childEntries();
        if (xa.size() != xb.size()) return false;
        // Children are matched by position, so the same children in another order count as a
        // difference. The size check before the loop keeps both indexes in range.
        for (size_t i = 0; i < xa.size(); ++i) {
            if (!sameEntry(*xa[i], *xb[i])) return false;
        }
    }
    const auto* ra = dynamic_cast<const QVContentEntryInfoRoot*>(&a);
    const auto* rb = dynamic_cast<const QVContentEntryInfoRoot*>(&b);
    if (ra && rb && ra->rootObjects() != rb->rootObjects()) return false;
    return true;
}

// One entry filled straight from the reply, one from the document path's node of the same element:
// they must be equal, and the readers must answer as on the Value tree.
template <class E>
void compareFillings(std::shared_ptr<E> (*make)(), std::string_view tag, std::string_view reply, int times = 1)
{
    // Both entries come from the same factory with the same arguments, so a later difference stems
    // from the way they were filled.
    auto direct = make();
    auto viaDocument = make();
    bool filled = false;
    {
        // The entry's lock is held for the filling alone; the block closes before the comparisons
        // call the entry's readers.
        std::lock_guard guard(direct->entryLock());
        for (int i = 0; i < times; ++i)
            filled = direct->constructEntryFromReply(tag, reply);  // a second filling merges into lists
    }
    auto nodes = QVXMLReader::nodesForXPathQueryOnXMLDocument("/" + std::string(tag), reply);
    // A failed query and an empty result are treated alike: the reply has no such root element.
    const bool hasNode = nodes && !nodes->empty();
    // The direct filling must report success exactly when the document path finds the root
    // element, so a reply refused by one and accepted by the other is a mismatch too.
    if (filled != hasNode) __builtin_trap();
    if (!hasNode) return;
    {
        std::lock_guard guard(viaDocument->entryLock());
        // Repeats the filling as often as on the direct side, so that lists merged by a second
        // pass can be compared as well.
        for (int i = 0; i < times; ++i)
            viaDocument->constructEntryFrom(nodes->front());
    }
    // Equality comes first, so checking the readers on the direct entry and its children alone is
    // enough for both.
    if (!sameEntry(*direct, *viaDocument)) __builtin_trap();
    checkReaders(*direct);
    if (auto container = std::dynamic_pointer_cast<QVContentEntryContainer>(direct)) {
        for (const auto& child : container->childEntries())
            checkReaders(*child);
    }
}

// The factories are plain functions without parameters because compareFillings takes a function
// pointer; each one fixes the arguments of its model.
std::shared_ptr<QVContentContainerVODCategory> makeCategory()
{
    return QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, "/b", {});
}
std::shared_ptr<QVContentContainerTVChannel> makeChannel()
{
    return QVContentContainerTVChannel::qvContentContainerTVChannel({}, "c", "/b", {});
}
std::shared_ptr<QVContentContainerUnified> makeUnified()
{
    return QVContentContainerUnified::qvContentContainerUnified({}, {}, "/b", {});
}
std::shared_ptr<QVContentContainerVODBundle> makeBundle()
{
    return QVContentContainerVODBundle::qvContentContainerVODBundle("p", "c", "/b", "/g");
}
std::shared_ptr<QVContentEntryInfoVODAsset> makeAsset()
{
    return QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset("p", "c", "/b", "/g");
}

// Null stands for both a failed query and no match, so callers need a single test before they fill
// a model.
std::shared_ptr<XPathResultNode> first(std::string_view xpath, std::string_view reply)
{
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML(xpath, reply);
    if (!nodes || nodes->empty()) return nullptr;
    return nodes->front();
}

// The results are thrown away: these calls only have to return for whatever text the children
// hold. The typed getters depend on the child's class, while the two path lookups at the end run
// on every child.
void readChildren(const QVContentEntryContainer& container)
{
    for (const auto& child : container.childEntries()) {
        if (auto asset = std::dynamic_pointer_cast<QVContentEntryInfoVODAsset>(child)) {
            (void)asset->getCast();
            (void)asset->getHLSMedia();
            (void)asset->getBookmarkPosition();
            (void)asset->getRecommendedRating();
            (void)asset->getRatingId();
        } else if (auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(child)) {
            (void)programme->getEndDate();
            (void)programme->getGenre();
        } else if (auto bundle = std::dynamic_pointer_cast<QVContentContainerVODBundle>(child)) {
            (void)bundle->getDetailInfo();
            (void)bundle->isPurchased();
        }
        (void)child->getValueForTagWithPath("parentalLevel.rating");
        (void)child->isTagWithPathExist("images.poster");
    }
}

// Here the lock stays held while the children are read, unlike in compareFillings, where it covers
// the filling only.
template <class C> void fillContainer(std::shared_ptr<C> container, const std::shared_ptr<XPathResultNode>& node)
{
    std::lock_guard guard(container->entryLock());
    container->constructEntryFrom(node);
    readChildren(*container);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fuzzer calls this function many times in one process; the static initializer sets the
    // namespace once, before the first reply is parsed.
    static bool configured = [] {
        QVXMLReader::setBackOfficeNamespaceURI("http://backoffice.example/orb/xml");
        return true;
    }();
    (void)configured;
    // A view of the fuzzer's buffer, not a copy: it has no terminating zero and is valid only
    // during this call.
    std::string_view reply(reinterpret_cast<const char*>(data), size);

    // Root-element queries are answered from the parser's events; they must give exactly the tree of
    // the document path.
    for (const char* xpath : { "/content", "/contents" }) {
        if (describeNodes(QVXMLReader::nodesForXPathQueryOnXML(xpath, reply))
            != describeNodes(QVXMLReader::nodesForXPathQueryOnXMLDocument(xpath, reply)))
            __builtin_trap();
    }

    compareFillings(&makeCategory, "contents", reply);
    compareFillings(&makeChannel, "contents", reply);
    compareFillings(&makeUnified, "contents", reply);
    compareFillings(&QVContentEntryInfoRoot::qvContentEntryInfoRoot, "contents", reply);
    compareFillings(&makeBundle, "content", reply);
    // Filled twice, so that the merging of lists is compared between the two paths too.
    compareFillings(&makeAsset, "content", reply, 2);

    // Selects every element of the reply, including those that no model below asks for.
    if (auto all = QVXMLReader::nodesForXPathQueryOnXML("//*", reply)) {
        for (const auto& node : *all) {
            (void)node->contentStringByUnifyingSubnodes();
            (void)node->valueForContentWithName("title");
            (void)node->valueForAttributeWithName("id");
        }
    }

    if (auto page = first("/contents", reply)) {
        fillContainer(QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, "/b", {}), page);
        fillContainer(QVContentContainerTVChannel::qvContentContainerTVChannel({}, "c", "/b", {}), page);
        fillContainer(QVContentContainerTVChannelLineup::qvContentContainerTVChannelLineup({}, {}, "/b", {}), page);
        fillContainer(QVContentContainerUnified::qvContentContainerUnified({}, {}, "/b", {}), page);
        fillContainer(QVContentContainerOnDemandRoot::qvContentContainerOnDemandRoot({}, {}, "/b", {}), page);
        auto root = QVContentEntryInfoRoot::qvContentEntryInfoRoot();
        root->constructEntryFrom(page);
        (void)root->getURIForRootWithTitle("VOD");
    }
    if (auto element = first("/content", reply)) {
        auto asset = QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset("p", "c", "/b", "/g");
        asset->constructEntryFrom(element);
        asset->constructEntryFrom(element);  // a second filling merges into lists
        (void)asset->getDirector();
        (void)asset->getHLSMedia();
        (void)asset->getIntegerValueForTagWithPath("parentalLevel.ratingId");
        (void)asset->isDefaultValueDefinedInEntryDescription("images.poster");
        // The same element is also read as a programme, a trailer and a bundle, whatever it
        // describes, since a reply may not be of the kind the caller expects.
        auto programme = QVContentEntryInfoTVChannelShedule::qvContentEntryInfoTVChannelShedule("p", "c", "/b", "/g");
        programme->constructEntryFrom(element);
        (void)programme->getEndDate();
        (void)programme->getDuration();
        auto trailer = QVContentEntryInfoTrailer::qvContentEntryInfoTrailer("p", "c", "/b", "/g");
        trailer->constructEntryFrom(element);
        (void)trailer->isHLSContent();
        fillContainer(QVContentContainerVODBundle::qvContentContainerVODBundle("p", "c", "/b", "/g"), element);
    }
    if (auto element = first("/purchaseResult", reply))
        fillContainer(QVContentContainerPurchaseResult::qvContentContainerPurchaseResult({}, "/g"), element);
    if (auto element = first("/customerInfo", reply)) {
        auto customer = QVCustomerEntryInfo::qvCustomerEntryInfo();
        customer->constructEntryFrom(element);
        (void)QVCustomerEntryInfo::getPrimaryAccountPassFromAccountsList(customer->getAccountsList());
    }
    if (auto element = first("/followUp", reply)) {
        auto follow = QVFollowTask::qvFollowTaskWithUUID("u", "1");
        follow->followEntry()->constructEntryFrom(element);
        (void)follow->getServicePackage();
        (void)follow->getServerVersion();
        (void)follow->getPlaybackCounter();
        (void)follow->getDeviceReportTimeInterval();
        (void)follow->getMovieRatingId();
    }
    // Zero lets the fuzzer keep the input for its corpus; failures are signalled by traps or
    // crashes, not by this value.
    return 0;
}
