/*
 * Implements the base entry as a front for a shared description: identifiers, tag-path texts and
 * raw data are read from it, and the typed readers are built on the text reader. The filling calls
 * all end in the virtual constructEntryFromElement, so a subclass that overrides it sees each of
 * them. Filling holds the entry lock while the description takes its own; the tag-path readers
 * take only a short lock to fetch the description pointer and then leave the locking to the
 * description.
 */
#include "client/model/QVContentEntry.h"

#include "client/util/QVNumberFormatter.h"
#include "client/xml/QVXMLReader.h"

QVContentEntry::QVContentEntry()
    : entryDescription_(std::make_shared<QVContentDescription>())
{
}

std::shared_ptr<QVContentEntry> QVContentEntry::qvContentEntry(
    std::optional<std::string>, std::optional<std::string>, std::optional<std::string>, std::optional<std::string>)
{
    return nullptr;
}

void QVContentEntry::initWithIdentifiers(std::optional<std::string> browseID, std::optional<std::string> contentID,
    std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    // The description made with the entry is still empty and unshared: it takes the identifiers.
    auto description = entryDescription();
    description->setBrowseID(std::move(browseID));
    description->setContentID(std::move(contentID));
    description->setBrowseURI(std::move(browseURI));
    description->setGetURI(std::move(getURI));
}

void QVContentEntry::constructEntryFrom(const std::shared_ptr<XPathResultNode>& node)
{
    if (!node) return;
    QVXMLElements record;
    QVXMLElements::appendTree(record, *node);
    constructEntryFromElement(record.root());
}

void QVContentEntry::constructEntryFromElement(const QVXMLElement& element)
{
    std::lock_guard guard(entryLock_);
    auto root = xmlRootTagName();
    // Validity is only switched on here. An element of another name still fills the description,
    // and an entry without a root tag name is not made valid by filling.
    if (root && element.isNamed(*root)) isValid_ = true;
    entryDescription()->constructEntryFromElement(element);
}

bool QVContentEntry::constructEntryFromReply(std::string_view rootTag, std::string_view reply)
{
    QVXMLElements record;
    // The reply is read into a record of its own first, so a failed read returns before the entry
    // is touched. True means that the element was read, not that the entry is valid.
    if (!QVXMLReader::rootElementOnXML(rootTag, reply, record) || record.empty()) return false;
    constructEntryFromElement(record.root());
    return true;
}

bool QVContentEntry::constructEntryFromReply(std::string_view rootTag, const platform::Data& reply)
{
    return constructEntryFromReply(
        rootTag, std::string_view(reinterpret_cast<const char*>(reply.data()), reply.size()));
}

std::optional<std::string> QVContentEntry::getURI() const
{
    return entryDescription()->getURI();
}

std::optional<std::string> QVContentEntry::browseURI() const
{
    return entryDescription()->browseURI();
}

std::optional<std::string> QVContentEntry::contentID() const
{
    return entryDescription()->contentID();
}

std::optional<std::string> QVContentEntry::browseID() const
{
    return entryDescription()->browseID();
}

std::optional<std::string> QVContentEntry::title() const
{
    return entryDescription()->title();
}

std::optional<std::string> QVContentEntry::resourceID() const
{
    return entryDescription()->resourceID();
}

std::optional<std::string> QVContentEntry::getValueForTagWithPath(std::string_view path) const
{
    return entryDescription()->valueForTagWithPath(path);
}

int64_t QVContentEntry::getIntegerValueForTagWithPath(std::string_view path) const
{
    auto text = getValueForTagWithPath(path);
    if (!text) return 0;
    return QVNumberFormatter::integerWithString(*text);
}

// Narrows through the formatter's saturatedInt32 and not by a plain cast; a missing tag gives 0
// before that step.
int32_t QVContentEntry::getInt32ValueForTagWithPath(std::string_view path) const
{
    return QVNumberFormatter::saturatedInt32(getIntegerValueForTagWithPath(path));
}

// The match is exact: "TRUE", "1" and a tag met twice, read as "true, true", all give false.
bool QVContentEntry::getBoolValueForTagWithPath(std::string_view path) const
{
    auto text = getValueForTagWithPath(path);
    return text && *text == "true";
}

bool QVContentEntry::isTagWithPathExist(std::string_view path) const
{
    return entryDescription()->tagWithPathExists(path);
}

// Asks for a text, unlike isTagWithPathExist: a tag that holds only child elements exists but has
// no value here.
bool QVContentEntry::isValueDefinedInEntryDescription(std::string_view path) const
{
    return getValueForTagWithPath(path).has_value();
}

// A missing text gives false as well. For example "img/logo.png" gives true and "img/default.png"
// gives false.
bool QVContentEntry::isDefaultValueDefinedInEntryDescription(std::string_view path) const
{
    auto text = getValueForTagWithPath(path);
    return text && text->find("/default") == std::string::npos;
}

std::optional<std::string> QVContentEntry::valueForTagWithPathOr(std::string_view path, std::string_view fallback) const
{
    if (auto text = getValueForTagWithPath(path)) return text;
    return getValueForTagWithPath(fallback);
}

std::optional<platform::Value> QVContentEntry::getRawDataForTag(const std::string& key) const
{
    return entryDescription()->rawDataForContentWithKey(key);
}

void QVContentEntry::setRawData(std::optional<platform::Value> value, const std::string& key)
{
    // The entry lock comes first and the description's second, the same order as in filling;
    // taking them the other way round elsewhere could deadlock.
    std::lock_guard guard(entryLock_);
    entryDescription()->setRawData(std::move(value), key);
}

bool QVContentEntry::isRawDataDefinedForTag(const std::string& key) const
{
    std::lock_guard guard(entryLock_);
    return entryDescription()->isRawDataDefinedForKey(key);
}

bool QVContentEntry::defineNSNullForTag(const std::string& key)
{
    std::lock_guard guard(entryLock_);
    return entryDescription()->defineNullMarkerForKey(key);
}

void QVContentEntry::removeAllRawData()
{
    std::lock_guard guard(entryLock_);
    entryDescription()->removeAllRawData();
}

// The returned copy of the pointer keeps the description alive if another thread replaces it
// meanwhile. A later call may return a different description, so hold on to one pointer for reads
// that belong together.
std::shared_ptr<QVContentDescription> QVContentEntry::entryDescription() const
{
    std::lock_guard guard(fieldsLock_);
    return entryDescription_;
}

void QVContentEntry::setEntryDescription(std::shared_ptr<QVContentDescription> description)
{
    if (!description) description = std::make_shared<QVContentDescription>();  // the readers always have one
    std::lock_guard guard(fieldsLock_);
    entryDescription_ = std::move(description);
}

std::optional<std::string> QVContentEntry::xmlRootTagName() const
{
    std::lock_guard guard(fieldsLock_);
    return xmlRootTagName_;
}

void QVContentEntry::setXmlRootTagName(std::optional<std::string> name)
{
    std::lock_guard guard(fieldsLock_);
    xmlRootTagName_ = std::move(name);
}
