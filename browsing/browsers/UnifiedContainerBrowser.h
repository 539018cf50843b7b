#pragma once

#include "browsing/browsers/QVContentContainerBrowser.h"

class UnifiedContainerBrowserInfo;

// Pages through a unified container (search results, recommendation trees, pushed content) and
// turns a unified child, or the container itself, into the snapshot of its real kind.
class UnifiedContainerBrowser : public QVContentContainerBrowser {
public:
    static std::shared_ptr<UnifiedContainerBrowser> unifiedContainerBrowser(std::shared_ptr<QVContentManager> manager);

    // The snapshot of the child's real kind, or none (the child moved, changed kind, or its kind
    // has no child snapshot). The browser's own container is not changed.
    std::shared_ptr<ContentContainerBrowserEntryInfo> getClassSpecificContainerBrowserEntryInfo(
        const std::shared_ptr<ContentContainerBrowserEntryInfo>& unifiedEntry);
    std::shared_ptr<ContentContainerBrowserInfo> getClassSpecificContainerBrowserInfo(
        const std::shared_ptr<ContentContainerBrowserInfo>& unifiedContainer);

protected:
    UnifiedContainerBrowser(std::shared_ptr<QVContentManager> manager, int32_t browserType, int32_t pageSize);
    std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info) override;
    EntryFactory containerClass() const override;
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
};
