/*
 * Declares the on-demand root's variant of the paging browser, which differs in the container it
 * builds and the children it keeps.
 */
#pragma once

#include "browsing/browsers/QVContentContainerBrowser.h"

// The on-demand root: keeps only its categories (exactly the category class).
class OnDemandRootContainerBrowser : public QVContentContainerBrowser {
public:
    // With a protected constructor, this is how outside code gets an instance already registered
    // with the manager.
    static std::shared_ptr<OnDemandRootContainerBrowser> onDemandRootContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

protected:
    explicit OnDemandRootContainerBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info) override;
    EntryFactory containerClass() const override;
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
};
