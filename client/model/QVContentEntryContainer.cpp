/*
 * Turns the XML of a reply into a list of child entries and gives locked access to that list.
 * Parsed nodes are first copied into a QVXMLElements record, so both parse methods and both
 * createChildEntries overloads end in the one that walks an element's children. That walk asks
 * childTypeOfElement for a type and createQVContentEntryFromType for an object, which a subclass
 * must override to get children at all. The list is guarded by the entry lock, the two tag names
 * by a lock of their own.
 */
#include "client/model/QVContentEntryContainer.h"

std::shared_ptr<QVContentEntry> QVContentEntryContainer::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    // The tags are those of its own element, of the children's root and of a child, in that order.
    // As this class makes no children itself, parsing a "contents" element leaves its list empty.
    return makeContainer<QVContentEntryContainer>(1, "content", "contents", "content", std::move(browseID),
        std::move(contentID), std::move(browseURI), std::move(getURI));
}

bool QVContentEntryContainer::parseResponseForXPathResultNode(const std::shared_ptr<XPathResultNode>& node)
{
    if (!node) return false;
    QVXMLElements record;
    QVXMLElements::appendTree(record, *node);
    return parseResponseForElement(record.root());
}

bool QVContentEntryContainer::parseResponseForElement(const QVXMLElement& element)
{
    // The tag is copied out under tagsLock_, which is released before createChildEntries takes the
    // entry lock, so the two are not held together here.
    auto childsRoot = xmlChildsRootTagName();
    if (!childsRoot || !element.isNamed(*childsRoot)) return false;
    auto childTag = xmlChildEntryTagName();
    createChildEntries(element, childTag.value_or(std::string()));
    // True means that the element was the children's root, even when no child came out of it.
    return true;
}

std::optional<std::string> QVContentEntryContainer::childTypeOfElement(const QVXMLElement& element) const
{
    auto type = element.valueForContentWithName("contentType");
    return type ? std::optional<std::string>(std::string(*type)) : std::nullopt;
}

void QVContentEntryContainer::createChildEntries(
    const std::vector<std::shared_ptr<XPathResultNode>>& nodes, const std::string& tag)
{
    QVXMLElements record;
    const int32_t parent = record.addNode(QVXMLElements::kNone, std::nullopt);
    for (const auto& node : nodes) {
        if (node)
            QVXMLElements::appendTree(record, *node, parent);
        else
            record.addNode(parent, std::nullopt);  // keeps the positions of the others
    }
    createChildEntries(record.root(), tag);
}

void QVContentEntryContainer::createChildEntries(const QVXMLElement& parent, std::string_view tag)
{
    std::lock_guard guard(entryLock());
    // The old list is dropped first, so a parse without a matching node leaves no stale children.
    // The lock is held to the end, which keeps readers from seeing a half-built list.
    childEntries_ = Entries();
    size_t position = 0;
    // Skipped nodes count too: of three matching nodes whose second has an unknown type, the
    // children sit at 0 and 1 in the list but carry the entry indexes 0 and 2.
    for (auto node = parent.firstChild(); node; node = node->nextSibling(), ++position) {
        if (!node->isNamed(tag)) continue;
        // The four identifiers in one pass: for each name, the first child of that name with a text.
        static constexpr std::string_view kNames[] = { "parentId", "contentId", "children", "uri" };
        std::optional<std::string> identifiers[4];
        for (auto field = node->firstChild(); field; field = field->nextSibling()) {
            const std::string_view name = field->name();
            for (size_t i = 0; i < 4; ++i) {
                // A filled slot stays as it is, while a field without text leaves its slot open
                // for a later one of the same name.
                if (identifiers[i] || name != kNames[i]) continue;
                if (auto text = field->contentString()) identifiers[i] = std::string(*text);
            }
        }
        // The order of kNames must match these parameters: parentId becomes browseID, contentId
        // contentID, children browseURI and uri getURI.
        auto child = createQVContentEntryFromType(childTypeOfElement(*node), std::move(identifiers[0]),
            std::move(identifiers[1]), std::move(identifiers[2]), std::move(identifiers[3]));
        if (!child) continue;
        child->constructEntryFromElement(*node);
        child->setEntryIndex(int32_t(std::min<size_t>(position, INT32_MAX)));
        childEntries_.push_back(std::move(child));
    }
}

std::shared_ptr<QVContentEntry> QVContentEntryContainer::createQVContentEntryFromType(const std::optional<std::string>&,
    std::optional<std::string>, std::optional<std::string>, std::optional<std::string>, std::optional<std::string>)
{
    return nullptr;  // a plain container makes no children
}

QVContentEntryContainer::Entries QVContentEntryContainer::childEntries() const
{
    std::lock_guard guard(entryLock());
    return childEntries_;
}

int32_t QVContentEntryContainer::childEntriesCount() const
{
    std::lock_guard guard(entryLock());
    return static_cast<int32_t>(childEntries_.size());
}

// Null comes back both for an index outside the list and for an emptied slot.
std::shared_ptr<QVContentEntry> QVContentEntryContainer::childEntryAtIndex(int32_t index) const
{
    std::lock_guard guard(entryLock());
    if (index < 0 || static_cast<size_t>(index) >= childEntries_.size()) return nullptr;
    return childEntries_[static_cast<size_t>(index)];
}

// Stores the entry as given: its own entry index is not touched, and a null entry takes up a slot
// that counts.
void QVContentEntryContainer::appendChildEntry(std::shared_ptr<QVContentEntry> entry)
{
    std::lock_guard guard(entryLock());
    childEntries_.push_back(std::move(entry));
}

void QVContentEntryContainer::replaceChildEntryAtIndex(int32_t index, std::shared_ptr<QVContentEntry> entry)
{
    std::lock_guard guard(entryLock());
    if (index < 0 || static_cast<size_t>(index) >= childEntries_.size()) return;
    childEntries_[static_cast<size_t>(index)] = std::move(entry);
}

void QVContentEntryContainer::setChildEntries(Entries entries)
{
    std::lock_guard guard(entryLock());
    childEntries_ = std::move(entries);
}

std::optional<std::string> QVContentEntryContainer::xmlChildsRootTagName() const
{
    std::lock_guard guard(tagsLock_);
    return xmlChildsRootTagName_;
}

// Changes what parseResponseForElement compares against. The delegate tag that makeContainer gave
// to the description is set separately and does not follow.
void QVContentEntryContainer::setXmlChildsRootTagName(std::optional<std::string> name)
{
    std::lock_guard guard(tagsLock_);
    xmlChildsRootTagName_ = std::move(name);
}

std::optional<std::string> QVContentEntryContainer::xmlChildEntryTagName() const
{
    std::lock_guard guard(tagsLock_);
    return xmlChildEntryTagName_;
}

void QVContentEntryContainer::setXmlChildEntryTagName(std::optional<std::string> name)
{
    std::lock_guard guard(tagsLock_);
    xmlChildEntryTagName_ = std::move(name);
}
