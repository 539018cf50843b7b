#pragma once

#include "browsing/QVContentContainerBrowser.h"

// The recommendations container: keeps only assets (exact class) and keeps paging until the first
// one has been seen; not cached.
class VODRecommendationsContainerBrowser : public QVContentContainerBrowser {
public:
    static std::shared_ptr<VODRecommendationsContainerBrowser> vodRecommendationsContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

    std::shared_ptr<ContentContainerBrowserInfo> generateContentContainerInfo() override;

protected:
    explicit VODRecommendationsContainerBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info) override;
    EntryFactory containerClass() const override;
    std::optional<platform::Value::Dictionary> additionalBrowseParameters() override;
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
    bool mustRequestMoreEntries() override;
    void entireContainerIsCollected() override;
    void contentContainerDidReset() override;

private:
    // Guarded by the browser lock.
    std::optional<platform::Value::Dictionary> browseFlags_;
    int32_t requestedIndex_ = 0;
    bool haveNonCategoryContent_ = false;
    int32_t countOfSubCategories_ = 0;
};
