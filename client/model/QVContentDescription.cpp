/*
 * Turns the XML element of one object into fields and a content tree, and keeps raw data beside
 * them. Filling walks the element's direct children: seven fixed tags go to their own fields, a
 * delegate's tag goes to the delegate, and the rest go recursively into the tree. Raw data is a
 * separate store in which a null Value marks a key as claimed. Tree and raw data share the
 * recursive entry lock; the fields have their own lock, which may be taken while the entry lock is
 * held but not the other way round.
 */
#include "client/model/QVContentDescription.h"

#include "client/util/QVNumberFormatter.h"

using platform::Value;

namespace {

const std::string kNoName;

std::optional<std::string> firstText(const XPathResultNode& node)
{
    return node.contentString();
}

// Keeps repeated tags in order of arrival. With texts A, B and C under one name the entry is first
// the text A, then the list [A, B], then [A, B, C]. An existing array is taken as such a list, so
// a value handed in should be a text or a dictionary.
void addUnderName(Value& dictionary, const std::string& name, Value value)
{
    auto* entries = dictionary.dictionary();
    if (!entries) return;
    auto found = entries->lower_bound(name);  // one search for both the test and the insertion
    if (found == entries->end() || found->first != name) {
        entries->emplace_hint(found, name, std::move(value));
    } else if (auto* list = found->second.array()) {
        list->push_back(std::move(value));
    } else {
        Value::Array pair;
        pair.reserve(2);
        // The old value is moved into the list before the list takes over its slot.
        pair.push_back(std::move(found->second));
        pair.push_back(std::move(value));
        found->second = Value(std::move(pair));
    }
}

}  // namespace

QVContentDescription::QVContentDescription() = default;

// The members are set without locking because no other thread can reach the new object yet.
std::shared_ptr<QVContentDescription> QVContentDescription::qvContentDescription(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    auto description = std::make_shared<QVContentDescription>();
    description->browseID_ = std::move(browseID);
    description->contentID_ = std::move(contentID);
    description->browseURI_ = std::move(browseURI);
    description->getURI_ = std::move(getURI);
    return description;
}

void QVContentDescription::constructEntryFrom(const std::shared_ptr<XPathResultNode>& node)
{
    if (!node) return;
    QVXMLElements record;
    QVXMLElements::appendTree(record, *node);
    constructEntryFromElement(record.root());
}

void QVContentDescription::constructEntryFromElement(const QVXMLElement& element)
{
    // Held for the whole fill, delegate calls included, so readers on other threads do not see a
    // half-filled tree. The fields can still be seen changing one by one. A delegate may read the
    // description from this same thread because the lock is recursive.
    std::lock_guard guard(entryLock_);
    auto delegate = parseDelegate().lock();
    auto delegateTag = xmlTagForParseDelegate();
    const bool delegating = delegate && delegateTag;
    // When the element itself carries the delegate's tag, the delegate gets all of it and neither
    // fields nor tree are set here.
    if (delegating && element.isNamed(*delegateTag)) {
        delegate->parseResponseForElement(element);
        return;
    }
    auto text = [](const QVXMLElement& c) -> std::optional<std::string> {
        auto first = c.contentString();
        return first ? std::optional<std::string>(std::string(*first)) : std::nullopt;
    };
    bool added = false;
    for (auto child = element.firstChild(); child; child = child->nextSibling()) {
        const QVXMLElement& c = *child;
        const std::string_view name = c.name();
        // The fixed tags are tested first, so they win over a delegate tag of the same name. They
        // go to fields and not into the tree, so the path "title" does not find a top-level title.
        // A fixed tag without text clears its field, even an identifier given to the factory.
        if (name == "uri") {
            setGetURI(text(c));
        } else if (name == "children") {
            setBrowseURI(text(c));
        } else if (name == "contentId") {
            setContentID(text(c));
        } else if (name == "parentId") {
            setBrowseID(text(c));
        } else if (name == "resourceId") {
            setResourceID(text(c));
        } else if (name == "title") {
            setTitle(text(c));
        } else if (name == "version") {
            auto version = text(c);
            setVersion(
                version ? QVNumberFormatter::numberWithString(*version, QVNumberFormatter::Decimal) : std::nullopt);
        } else if (delegating && c.isNamed(*delegateTag)) {
            delegate->parseResponseForElement(c);
        } else {
            populate(QVContentTree::kRoot, c);
            added = true;
        }
    }
    if (added) content_.shrink();
}

// Does not look for fixed or delegate tags, so below the first level a "title" is an ordinary tree
// node. An element with child nodes becomes a dictionary, and its own text is not added.
void QVContentDescription::populate(int32_t dictionary, const QVXMLElement& element)
{
    if (element.hasChildNodes()) {
        const int32_t children = content_.addDictionary(dictionary, element.name());
        for (auto child = element.firstChild(); child; child = child->nextSibling())
            populate(children, *child);
        return;
    }
    if (auto text = element.contentString()) content_.addText(dictionary, element.name(), *text);
    // an empty element adds nothing
}

// Each level of the recursion takes the entry lock again, which works only because that lock is
// recursive.
void QVContentDescription::populateContent(Value& dictionary, const XPathResultNode& node)
{
    std::lock_guard guard(entryLock_);
    const std::string& name = node.name() ? *node.name() : kNoName;
    bool hasChildNodes = false;
    if (node.content()) {
        for (const auto& item : *node.content()) {
            // A null child pointer counts here but is skipped below, so a node with only such
            // items gives an empty dictionary.
            if (std::holds_alternative<std::shared_ptr<XPathResultNode>>(item)) {
                hasChildNodes = true;
                break;
            }
        }
    }
    if (hasChildNodes) {
        Value children(Value::Dictionary {});
        for (const auto& item : *node.content()) {
            if (auto* child = std::get_if<std::shared_ptr<XPathResultNode>>(&item); child && *child)
                populateContent(children, **child);
        }
        addUnderName(dictionary, name, std::move(children));
        return;
    }
    auto text = firstText(node);
    if (!text) return;  // an empty element adds nothing
    addUnderName(dictionary, name, Value(std::move(*text)));
}

std::optional<std::string> QVContentDescription::valueForTagWithPath(std::string_view path) const
{
    std::lock_guard guard(entryLock_);
    return content_.valueForTagWithPath(path);
}

bool QVContentDescription::tagWithPathExists(std::string_view path) const
{
    std::lock_guard guard(entryLock_);
    return content_.tagWithPathExists(path);
}

Value QVContentDescription::contentValueForKey(const std::string& key) const
{
    std::lock_guard guard(entryLock_);
    return content_.valueForKey(key);
}

// A missing key and a null marker both answer nothing; isRawDataDefinedForKey tells them apart.
std::optional<Value> QVContentDescription::rawDataForContentWithKey(const std::string& key) const
{
    std::lock_guard guard(entryLock_);
    auto found = rawData_.find(key);
    if (found == rawData_.end() || found->second.isNull()) return std::nullopt;
    return found->second;
}

void QVContentDescription::setRawData(std::optional<Value> value, const std::string& key)
{
    std::lock_guard guard(entryLock_);
    if (!value)
        rawData_.erase(key);
    else
        rawData_[key] = std::move(*value);
}

// Null markers go too, so a key whose request is still running can be claimed again.
void QVContentDescription::removeAllRawData()
{
    std::lock_guard guard(entryLock_);
    rawData_ = {};
}

bool QVContentDescription::isRawDataDefinedForKey(const std::string& key) const
{
    std::lock_guard guard(entryLock_);
    return rawData_.count(key) != 0;
}

// Test and store are one step under the lock, so when two threads ask for the same unused key only
// one gets true. A value or marker already stored stays as it is.
bool QVContentDescription::defineNullMarkerForKey(const std::string& key)
{
    std::lock_guard guard(entryLock_);
    return rawData_.emplace(key, Value()).second;
}

Value QVContentDescription::content() const
{
    std::lock_guard guard(entryLock_);
    return content_.toValue();
}

// The tree is built before the lock is taken, which keeps readers waiting only for the move. It
// replaces the former tree and is not merged into it.
void QVContentDescription::setContent(Value::Dictionary content)
{
    auto tree = QVContentTree::fromDictionary(content);
    std::lock_guard guard(entryLock_);
    content_ = std::move(tree);
}

Value::Dictionary QVContentDescription::rawDataForContent() const
{
    std::lock_guard guard(entryLock_);
    return Value::Dictionary(rawData_.begin(), rawData_.end());
}

void QVContentDescription::setRawDataForContent(Value::Dictionary rawData)
{
    std::lock_guard guard(entryLock_);
    rawData_ = std::map<std::string, Value>(rawData.begin(), rawData.end());
}

// Defines a getter that copies the field and a setter that replaces it, each under the fields
// lock. Two calls lock separately, so values read one after the other can come from different
// moments.
#define QV_DESCRIPTION_FIELD(Type, getter, setter, member)                                                             \
    Type QVContentDescription::getter() const                                                                          \
    {                                                                                                                  \
        std::lock_guard guard(fieldsLock_);                                                                            \
        return member;                                                                                                 \
    }                                                                                                                  \
    void QVContentDescription::setter(Type value)                                                                      \
    {                                                                                                                  \
        std::lock_guard guard(fieldsLock_);                                                                            \
        member = std::move(value);                                                                                     \
    }

QV_DESCRIPTION_FIELD(std::optional<std::string>, contentID, setContentID, contentID_)
QV_DESCRIPTION_FIELD(std::optional<std::string>, browseID, setBrowseID, browseID_)
QV_DESCRIPTION_FIELD(std::optional<std::string>, title, setTitle, title_)
QV_DESCRIPTION_FIELD(std::optional<double>, version, setVersion, version_)
QV_DESCRIPTION_FIELD(std::optional<std::string>, resourceID, setResourceID, resourceID_)
QV_DESCRIPTION_FIELD(std::optional<std::string>, getURI, setGetURI, getURI_)
QV_DESCRIPTION_FIELD(std::optional<std::string>, browseURI, setBrowseURI, browseURI_)
QV_DESCRIPTION_FIELD(std::weak_ptr<QVContentEntryParseDelegate>, parseDelegate, setParseDelegate, parseDelegate_)
QV_DESCRIPTION_FIELD(
    std::optional<std::string>, xmlTagForParseDelegate, setXmlTagForParseDelegate, xmlTagForParseDelegate_)

#undef QV_DESCRIPTION_FIELD
