#pragma once

#include "browsing/browsers/VODPagedContainerBrowser.h"

// One on-demand category: keeps its sub-categories, bundles and assets (exact classes), counts the
// sub-categories, and keeps paging until the first bundle or asset has been seen. Every page
// carries "restricted" "false" unless `collectRestrictedContent` says otherwise.
class VODCategoryContainerBrowser : public VODPagedContainerBrowser {
public:
    static std::shared_ptr<VODCategoryContainerBrowser> vodCategoryContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

    // Asks for children up to the position; answers yes.
    bool requestEntryAtIndex(int32_t index);

    int32_t countOfSubCategories() const;
    bool haveNonCategoryContent() const;

protected:
    VODCategoryContainerBrowser(std::shared_ptr<QVContentManager> manager, int32_t browserType,
        std::optional<platform::Value::Dictionary> browseFlags);
    int64_t cacheFlagsForGetRequest() const override { return 4099; }
    int64_t cacheFlagsForBrowseRequest() const override { return 4099; }
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
};
