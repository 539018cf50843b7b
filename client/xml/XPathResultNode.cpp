/*
 * Builds and reads a tree node whose attribute map and content array come into being on first use,
 * so that absent and empty stay distinguishable. The writers create the container on demand; the
 * readers test for it first and answer nothing, or an empty list, without it.
 */
#include "client/xml/XPathResultNode.h"

void XPathResultNode::appendContent(Item item)
{
    if (!content_) content_.emplace();
    content_->push_back(std::move(item));
}

void XPathResultNode::reserveContent(size_t count)
{
    if (!content_) content_.emplace();
    content_->reserve(count);
}

void XPathResultNode::setAttribute(const std::string& name, std::string value)
{
    // A name set twice keeps the later value.
    if (!attributes_) attributes_ = std::make_unique<Attributes>();
    (*attributes_)[name] = std::move(value);
}

// The pointers are copied, so the caller shares ownership of the children; positions count nodes
// only and differ from positions in the content.
std::vector<std::shared_ptr<XPathResultNode>> XPathResultNode::childNodes() const
{
    std::vector<std::shared_ptr<XPathResultNode>> nodes;
    if (!content_) return nodes;
    for (const auto& item : *content_) {
        if (auto node = std::get_if<std::shared_ptr<XPathResultNode>>(&item)) nodes.push_back(*node);
    }
    return nodes;
}

std::optional<std::string> XPathResultNode::contentString() const
{
    // The array can exist and still be empty, for instance right after reserveContent(), and
    // front() would then be undefined.
    if (!content_ || content_->empty()) return std::nullopt;
    if (auto text = std::get_if<std::string>(&content_->front())) return *text;
    return std::nullopt;
}

namespace {

// Iterative, so that a deep tree cannot exhaust the stack.
bool unifyText(const XPathResultNode& root, std::string& out)
{
    // Kept apart from the output because a text may be empty: it counts as found though nothing is
    // appended.
    bool found = false;
    struct Frame {
        const XPathResultNode* node;
        size_t next;
    };
    std::vector<Frame> stack { { &root, 0 } };
    while (!stack.empty()) {
        auto& frame = stack.back();
        const auto& content = frame.node->content();
        if (!content || frame.next >= content->size()) {
            stack.pop_back();
            continue;
        }
        // The position advances before any push: push_back may reallocate the stack and leave the
        // frame reference dangling, and the parent must resume after this child.
        const auto& item = (*content)[frame.next++];
        if (auto text = std::get_if<std::string>(&item)) {
            out += *text;
            found = true;
        } else if (auto& child = std::get<std::shared_ptr<XPathResultNode>>(item)) {
            stack.push_back({ child.get(), 0 });
        }
    }
    return found;
}

}  // namespace

std::optional<std::string> XPathResultNode::contentStringByUnifyingSubnodes() const
{
    std::string text;
    if (!unifyText(*this, text)) return std::nullopt;
    return text;
}

std::optional<std::string> XPathResultNode::valueForAttributeWithName(const std::string& name) const
{
    if (!attributes_) return std::nullopt;
    if (auto found = attributes_->find(name); found != attributes_->end()) return found->second;
    return std::nullopt;
}

std::optional<std::string> XPathResultNode::valueForContentWithName(std::string_view name) const
{
    if (!content_) return std::nullopt;
    for (const auto& item : *content_) {
        auto node = std::get_if<std::shared_ptr<XPathResultNode>>(&item);
        if (!node || !*node || !(*node)->isNamed(name)) continue;
        // This tests presence, not length: an empty leading text is returned, while a child
        // without leading text is passed over for the next of that name.
        if (auto text = (*node)->contentString()) return text;
    }
    return std::nullopt;
}
