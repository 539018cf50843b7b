#include "client/model/QVContentDescription.h"

#include "client/util/QVNumberFormatter.h"

using platform::Value;

namespace {

const std::string kNoName;

std::optional<std::string> firstText(const XPathResultNode& node)
{
    return node.contentString();
}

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
        pair.push_back(std::move(found->second));
        pair.push_back(std::move(value));
        found->second = Value(std::move(pair));
    }
}

// Applies one key to every element of a list; nested lists are mapped in turn. False when an
// element is a text or a null item.
bool mapList(const Value::Array& list, const std::string& key, Value::Array& out)
{
    out.reserve(list.size());
    for (const auto& element : list) {
        if (const auto* entries = element.dictionary()) {
            auto found = entries->find(key);
            out.push_back(found == entries->end() ? Value() : found->second);
        } else if (const auto* inner = element.array()) {
            Value::Array mapped;
            if (!mapList(*inner, key, mapped)) return false;
            out.push_back(Value(std::move(mapped)));
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

QVContentDescription::QVContentDescription()
    : content_(Value::Dictionary {})
{
}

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
    std::lock_guard guard(entryLock_);
    auto delegate = parseDelegate().lock();
    auto delegateTag = xmlTagForParseDelegate();
    const bool delegating = delegate && delegateTag;
    if (delegating && node->isNamed(*delegateTag)) {
        delegate->parseResponseForXPathResultNode(node);
        return;
    }
    if (!node->content()) return;
    for (const auto& item : *node->content()) {
        auto* child = std::get_if<std::shared_ptr<XPathResultNode>>(&item);
        if (!child || !*child) continue;
        const XPathResultNode& c = **child;
        const std::string& name = c.name() ? *c.name() : kNoName;
        if (name == "uri") {
            setGetURI(firstText(c));
        } else if (name == "children") {
            setBrowseURI(firstText(c));
        } else if (name == "contentId") {
            setContentID(firstText(c));
        } else if (name == "parentId") {
            setBrowseID(firstText(c));
        } else if (name == "resourceId") {
            setResourceID(firstText(c));
        } else if (name == "title") {
            setTitle(firstText(c));
        } else if (name == "version") {
            auto text = firstText(c);
            setVersion(text ? QVNumberFormatter::numberWithString(*text, QVNumberFormatter::Decimal) : std::nullopt);
        } else if (delegating && name == *delegateTag) {
            delegate->parseResponseForXPathResultNode(*child);
        } else {
            populateContent(content_, c);
        }
    }
}

void QVContentDescription::populateContent(Value& dictionary, const XPathResultNode& node)
{
    std::lock_guard guard(entryLock_);
    const std::string& name = node.name() ? *node.name() : kNoName;
    bool hasChildNodes = false;
    if (node.content()) {
        for (const auto& item : *node.content()) {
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

bool QVContentDescription::evaluatePath(std::string_view path, Value& holder, const Value*& found) const
{
    static const Value nothing;
    const Value* current = &content_;
    size_t from = 0;
    while (true) {
        size_t dot = path.find('.', from);
        std::string key(path.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (current == &nothing) {
            // nothing yields nothing, whatever follows
        } else if (const auto* entries = current->dictionary()) {
            auto at = entries->find(key);
            current = at == entries->end() ? &nothing : &at->second;
        } else if (const auto* list = current->array()) {
            Value::Array mapped;
            if (!mapList(*list, key, mapped)) return false;
            holder = Value(std::move(mapped));
            current = &holder;
        } else {
            return false;  // a key applied to a text or a null item
        }
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    found = current;
    return true;
}

std::optional<std::string> QVContentDescription::valueForTagWithPath(std::string_view path) const
{
    std::lock_guard guard(entryLock_);
    Value holder;
    const Value* found = nullptr;
    if (!evaluatePath(path, holder, found)) return std::nullopt;
    if (const auto* text = found->string()) return *text;
    if (const auto* list = found->array()) {
        std::optional<std::string> joined;
        for (const auto& item : *list) {
            const auto* text = item.string();
            if (!text) continue;
            if (joined)
                *joined += ", ";
            else
                joined.emplace();
            *joined += *text;
        }
        return joined;
    }
    return std::nullopt;
}

bool QVContentDescription::tagWithPathExists(std::string_view path) const
{
    std::lock_guard guard(entryLock_);
    Value holder;
    const Value* found = nullptr;
    if (!evaluatePath(path, holder, found)) return false;
    return found->isString() || found->isDictionary() || found->isArray();
}

Value QVContentDescription::contentValueForKey(const std::string& key) const
{
    std::lock_guard guard(entryLock_);
    return content_[key];
}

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

bool QVContentDescription::defineNullMarkerForKey(const std::string& key)
{
    std::lock_guard guard(entryLock_);
    return rawData_.emplace(key, Value()).second;
}

Value QVContentDescription::content() const
{
    std::lock_guard guard(entryLock_);
    return content_;
}

void QVContentDescription::setContent(Value::Dictionary content)
{
    std::lock_guard guard(entryLock_);
    content_ = Value(std::move(content));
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
