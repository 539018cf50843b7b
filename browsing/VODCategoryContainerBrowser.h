#pragma once

#include "browsing/QVContentContainerBrowser.h"

// One on-demand category: keeps its sub-categories, bundles and assets (exact classes), counts the
// sub-categories, and keeps paging until the first bundle or asset has been seen. Every page
// carries "restricted" "false" unless `collectRestrictedContent` says otherwise.
class VODCategoryContainerBrowser : public QVContentContainerBrowser {
public:
    static std::shared_ptr<VODCategoryContainerBrowser> vodCategoryContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

    // Asks for children up to the position; answers yes.
    bool requestEntryAtIndex(int32_t index);
    std::shared_ptr<ContentContainerBrowserInfo> generateContentContainerInfo() override;

    int32_t countOfSubCategories() const;
    bool haveNonCategoryContent() const;

protected:
    VODCategoryContainerBrowser(std::shared_ptr<QVContentManager> manager, int32_t browserType,
        std::optional<platform::Value::Dictionary> browseFlags);
    std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info) override;
    EntryFactory containerClass() const override;
    int64_t cacheFlagsForGetRequest() const override { return 4099; }
    int64_t cacheFlagsForBrowseRequest() const override { return 4099; }
    std::optional<platform::Value::Dictionary> additionalBrowseParameters() override;
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
    bool mustRequestMoreEntries() override;
    void entireContainerIsCollected() override;
    void contentContainerDidReset() override;

    // Guarded by the browser lock.
    std::optional<platform::Value::Dictionary> browseFlags_;
    int32_t requestedIndex_ = 0;
    bool haveNonCategoryContent_ = false;
    int32_t countOfSubCategories_ = 0;
};
