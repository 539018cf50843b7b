/*
 * Keeps the items of the root menu as small text maps and looks up their request paths by title. A
 * "contents" element passes through constructEntryFromElement to createChildEntries, which builds
 * the maps and swaps them in under the entry lock. The three path getters share
 * valueForRootWithTitle and differ in the key they ask for.
 */
#include "client/model/QVContentEntryInfoRoot.h"

std::shared_ptr<QVContentEntryInfoRoot> QVContentEntryInfoRoot::qvContentEntryInfoRoot()
{
    // The root has no tag of its own and no identifiers, hence the five empty arguments.
    return makeEntry<QVContentEntryInfoRoot>(254, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

void QVContentEntryInfoRoot::constructEntryFromElement(const QVXMLElement& element)
{
    // createChildEntries takes this lock again on the same thread, so entryLock() has to be
    // re-entrant. Holding it here makes the valid flag and the new objects change together.
    std::lock_guard guard(entryLock());
    if (!element.isNamed("contents")) return;
    setIsValid(true);
    createChildEntries(element, "content");
}

void QVContentEntryInfoRoot::createChildEntries(
    const std::vector<std::shared_ptr<XPathResultNode>>& nodes, const std::string& tag)
{
    QVXMLElements record;
    const int32_t parent = record.addNode(QVXMLElements::kNone, std::nullopt);
    for (const auto& node : nodes) {
        // Null nodes are simply dropped: root objects are found by title, so no position has to be
        // kept, unlike in the container.
        if (node) QVXMLElements::appendTree(record, *node, parent);
    }
    createChildEntries(record.root(), tag);
}

void QVContentEntryInfoRoot::createChildEntries(const QVXMLElement& parent, std::string_view tag)
{
    std::vector<RootObject> objects;
    for (auto node = parent.firstChild(); node; node = node->nextSibling()) {
        if (!node->isNamed(tag)) continue;
        RootObject object;
        for (const char* key : { "title", "children", "uri", "search" }) {
            // A missing text leaves its key out of the map, so a lookup can tell it from an empty
            // one. A node with none of the four still adds an empty object.
            if (auto text = node->valueForContentWithName(key)) object[key] = std::string(*text);
        }
        objects.push_back(std::move(object));
    }
    std::lock_guard guard(entryLock());
    rootObjects_ = std::move(objects);
}

std::optional<std::string> QVContentEntryInfoRoot::valueForRootWithTitle(
    const std::optional<std::string>& title, const std::string& key) const
{
    if (!title) return std::nullopt;
    std::lock_guard guard(entryLock());
    for (const auto& object : rootObjects_) {
        auto found = object.find("title");
        if (found == object.end() || found->second != *title) continue;
        auto value = object.find(key);
        // The first object with the title decides. If two are titled "VOD" and the first has no
        // "search", the result is nothing, even when the second has one.
        if (value == object.end()) return std::nullopt;
        return value->second;
    }
    return std::nullopt;
}

std::optional<std::string> QVContentEntryInfoRoot::getURIForRootWithTitle(const std::optional<std::string>& title) const
{
    return valueForRootWithTitle(title, "uri");
}

std::optional<std::string> QVContentEntryInfoRoot::browseURIForRootWithTitle(
    const std::optional<std::string>& title) const
{
    return valueForRootWithTitle(title, "children");
}

std::optional<std::string> QVContentEntryInfoRoot::searchURIForRootWithTitle(
    const std::optional<std::string>& title) const
{
    return valueForRootWithTitle(title, "search");
}

std::vector<QVContentEntryInfoRoot::RootObject> QVContentEntryInfoRoot::rootObjects() const
{
    std::lock_guard guard(entryLock());
    return rootObjects_;
}

void QVContentEntryInfoRoot::setRootObjects(std::vector<RootObject> objects)
{
    std::lock_guard guard(entryLock());
    rootObjects_ = std::move(objects);
}
