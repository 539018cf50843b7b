#include "client/model/QVContentEntryContainer.h"

std::shared_ptr<QVContentEntry> QVContentEntryContainer::qvContentEntry(std::optional<std::string> browseID,
    std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI)
{
    return makeContainer<QVContentEntryContainer>(1, "content", "contents", "content", std::move(browseID),
        std::move(contentID), std::move(browseURI), std::move(getURI));
}

bool QVContentEntryContainer::parseResponseForXPathResultNode(const std::shared_ptr<XPathResultNode>& node)
{
    auto childsRoot = xmlChildsRootTagName();
    if (!node || !childsRoot || !node->isNamed(*childsRoot)) return false;
    auto childTag = xmlChildEntryTagName();
    createChildEntries(node->childNodes(), childTag.value_or(std::string()));
    return true;
}

std::optional<std::string> QVContentEntryContainer::childTypeOfNode(const XPathResultNode& node) const
{
    return node.valueForContentWithName("contentType");
}

void QVContentEntryContainer::createChildEntries(
    const std::vector<std::shared_ptr<XPathResultNode>>& nodes, const std::string& tag)
{
    std::lock_guard guard(entryLock());
    childEntries_ = Entries();
    for (size_t position = 0; position < nodes.size(); ++position) {
        const auto& node = nodes[position];
        if (!node || !node->isNamed(tag)) continue;
        auto child = createQVContentEntryFromType(childTypeOfNode(*node), node->valueForContentWithName("parentId"),
            node->valueForContentWithName("contentId"), node->valueForContentWithName("children"),
            node->valueForContentWithName("uri"));
        if (!child) continue;
        child->constructEntryFrom(node);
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

std::shared_ptr<QVContentEntry> QVContentEntryContainer::childEntryAtIndex(int32_t index) const
{
    std::lock_guard guard(entryLock());
    if (index < 0 || static_cast<size_t>(index) >= childEntries_.size()) return nullptr;
    return childEntries_[static_cast<size_t>(index)];
}

void QVContentEntryContainer::appendChildEntry(std::shared_ptr<QVContentEntry> entry)
{
    std::lock_guard guard(entryLock());
    childEntries_.push_back(std::move(entry));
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
