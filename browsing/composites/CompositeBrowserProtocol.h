#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AccessInfo;
class BrowserRawImageSizeCatalog;
class QVContentEntryLogin;

// The operations every composite browser offers its owner, whatever its children. A composite
// sends no request of its own: its children do, through the content manager the composite was
// made with (it holds the manager only to hand it on and never registers with it).
//
// Threads and locks: owners call from the main thread; children report on the content manager's
// workers, or on the calling thread when a child resets inside a call, and the composite passes
// the report on on that same thread. The lock order is composite, child browser, container, child
// entry, description: a composite may call into a child while holding its own (recursive) lock,
// and a child reports only after releasing its own.
class CompositeBrowserProtocol {
public:
    virtual ~CompositeBrowserProtocol() = default;
    virtual void uninitializeBrowser() = 0;
    // Stores the restriction flag; what it changes depends on the composite.
    virtual void collectRestrictedContent(int32_t mustCollect, bool refresh) = 0;
    virtual void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login) = 0;
    virtual void changeBrowsedObjectWithNewAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
        = 0;
    virtual void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog) = 0;
    virtual void didReceiveMemoryWarning() = 0;
};
