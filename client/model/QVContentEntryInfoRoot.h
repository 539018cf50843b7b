#pragma once

#include <map>
#include <vector>

#include "client/model/QVContentEntryInfo.h"

// The root menu of the back office: one item per top-level tree ("LIVE_TV", "VOD", ...) with its
// request paths. Filled from the "contents" reply; its description stays empty.
class QVContentEntryInfoRoot : public QVContentEntryInfo {
public:
    // Up to four texts under "title", "children" (browse URI), "uri" (get URI) and "search".
    using RootObject = std::map<std::string, std::string>;

    static std::shared_ptr<QVContentEntryInfoRoot> qvContentEntryInfoRoot();

    // Valid and rebuilt from an element named "contents"; any other element changes nothing.
    void constructEntryFromElement(const QVXMLElement& element) override;
    // Replaces the root objects by one per node named `tag`.
    void createChildEntries(const std::vector<std::shared_ptr<XPathResultNode>>& nodes, const std::string& tag);
    // The same from the child nodes of an element.
    void createChildEntries(const QVXMLElement& parent, std::string_view tag);

    // The paths of the first root object whose title is exactly `title`.
    std::optional<std::string> getURIForRootWithTitle(const std::optional<std::string>& title) const;
    std::optional<std::string> browseURIForRootWithTitle(const std::optional<std::string>& title) const;
    std::optional<std::string> searchURIForRootWithTitle(const std::optional<std::string>& title) const;

    std::vector<RootObject> rootObjects() const;
    void setRootObjects(std::vector<RootObject> objects);

private:
    std::optional<std::string> valueForRootWithTitle(
        const std::optional<std::string>& title, const std::string& key) const;

    std::vector<RootObject> rootObjects_;  // guarded by entryLock()
};
