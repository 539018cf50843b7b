#pragma once

#include <cstdint>
#include <memory>
#include <string>

class AccessInfo;
class ContentContainerBrowserInfo;
class QVContentContainerBrowserMainThreadBridge;
class UnifiedContainerSearchBrowser;

// One searchable source of the search screen: the programme guide or the on-demand catalogue,
// reached through a search access info of the login and searched by a browser of its own, with the
// state of the search under way. Kept and used by the search controller on the main thread only.
class SearchProviderInfo {
public:
    static constexpr int32_t kProgrammeGuide = 20;
    static constexpr int32_t kOnDemandCatalogue = 10;

    // No result, not failed, not executed.
    SearchProviderInfo() = default;

    // The row title.
    const std::string& providerName() const { return providerName_; }
    void setProviderName(std::string name) { providerName_ = std::move(name); }
    const std::shared_ptr<AccessInfo>& providerAccessInfo() const { return providerAccessInfo_; }
    void setProviderAccessInfo(std::shared_ptr<AccessInfo> info) { providerAccessInfo_ = std::move(info); }
    // Absent when there is no back office to search (no content manager).
    const std::shared_ptr<UnifiedContainerSearchBrowser>& providerBrowser() const { return providerBrowser_; }
    void setProviderBrowser(std::shared_ptr<UnifiedContainerSearchBrowser> browser)
    {
        providerBrowser_ = std::move(browser);
    }
    // The browser's reports reach the controller through this; one per search, so that a report
    // of an earlier text still queued for the main thread is dropped with it.
    const std::shared_ptr<QVContentContainerBrowserMainThreadBridge>& providerBridge() const { return providerBridge_; }
    void setProviderBridge(std::shared_ptr<QVContentContainerBrowserMainThreadBridge> bridge)
    {
        providerBridge_ = std::move(bridge);
    }
    // The last result of the current search; absent before the first report and after a failure.
    const std::shared_ptr<ContentContainerBrowserInfo>& searchResultInfo() const { return searchResultInfo_; }
    void setSearchResultInfo(std::shared_ptr<ContentContainerBrowserInfo> info) { searchResultInfo_ = std::move(info); }
    bool searchFailed() const { return searchFailed_; }
    void setSearchFailed(bool failed) { searchFailed_ = failed; }
    bool searchExecuted() const { return searchExecuted_; }
    void setSearchExecuted(bool executed) { searchExecuted_ = executed; }
    // The row index: the row lies at y = 300 x index.
    int32_t providerIndexInUI() const { return providerIndexInUI_; }
    void setProviderIndexInUI(int32_t index) { providerIndexInUI_ = index; }
    // kProgrammeGuide or kOnDemandCatalogue.
    int32_t providerType() const { return providerType_; }
    void setProviderType(int32_t type) { providerType_ = type; }

private:
    std::string providerName_;
    std::shared_ptr<AccessInfo> providerAccessInfo_;
    std::shared_ptr<UnifiedContainerSearchBrowser> providerBrowser_;
    std::shared_ptr<QVContentContainerBrowserMainThreadBridge> providerBridge_;
    std::shared_ptr<ContentContainerBrowserInfo> searchResultInfo_;
    bool searchFailed_ = false;
    bool searchExecuted_ = false;
    int32_t providerIndexInUI_ = 0;
    int32_t providerType_ = kOnDemandCatalogue;
};
