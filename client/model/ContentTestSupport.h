#pragma once

#include <memory>
#include <string>

#include "client/model/QVContentEntry.h"
#include "client/xml/QVXMLReader.h"

// Fills an entry from the first element at "/" + root of the XML, as the content manager does.
// Answers false when the reply holds no such element.
inline bool fillFromXML(QVContentEntry& entry, const std::string& xml, const std::string& root = "content")
{
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/" + root, xml);
    if (!nodes || nodes->empty()) return false;
    std::lock_guard guard(entry.entryLock());
    entry.constructEntryFrom(nodes->front());
    return true;
}

// A plain entry with the root tag "content", filled from the XML.
inline std::shared_ptr<QVContentEntry> plainEntry(const std::string& xml, const std::string& root = "content")
{
    auto entry = std::make_shared<QVContentEntry>();
    entry->setXmlRootTagName("content");
    fillFromXML(*entry, xml, root);
    return entry;
}
