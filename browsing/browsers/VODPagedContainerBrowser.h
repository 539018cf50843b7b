#pragma once

#include "browsing/browsers/QVContentContainerBrowser.h"

// What the on-demand category-like containers share: their containers are categories, every page
// carries the browse flags given at construction, paging goes on until the first non-category child
// has been seen (`mustAddChildEntry` of the subclass says which) or up to a requested position, and
// the snapshot counts the sub-categories apart from the rest.
class VODPagedContainerBrowser : public QVContentContainerBrowser {
public:
    std::shared_ptr<ContentContainerBrowserInfo> generateContentContainerInfo() override;

protected:
    VODPagedContainerBrowser(std::shared_ptr<QVContentManager> manager, int32_t browserType,
        std::optional<platform::Value::Dictionary> browseFlags);
    std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info) override;
    EntryFactory containerClass() const override;
    std::optional<platform::Value::Dictionary> additionalBrowseParameters() override;
    bool mustRequestMoreEntries() override;
    void entireContainerIsCollected() override;
    void contentContainerDidReset() override;

    // Guarded by the browser lock.
    std::optional<platform::Value::Dictionary> browseFlags_;
    int32_t requestedIndex_ = 0;
    bool haveNonCategoryContent_ = false;
    int32_t countOfSubCategories_ = 0;
};
