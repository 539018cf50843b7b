#pragma once

#include <memory>

class XPathResultNode;
class QVXMLElement;

// Takes the elements of a reply that a description hands on instead of adding them to its content
// tree (a container turns an element of child entries into child entry objects). Called with the
// entry's and the description's locks held.
class QVContentEntryParseDelegate {
public:
    virtual ~QVContentEntryParseDelegate() = default;
    // Whether the node was consumed; the description ignores the answer.
    virtual bool parseResponseForXPathResultNode(const std::shared_ptr<XPathResultNode>& node) = 0;
    // The same for an element of a record: what the description hands on.
    virtual bool parseResponseForElement(const QVXMLElement& element) = 0;
};
