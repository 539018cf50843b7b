#pragma once

#include <memory>

#include "browsing/browsers/VODCategoryContainerBrowser.h"
#include "browsing/browsers/VODCategoryContainerBrowserWithState.h"
#include "browsing/composites/CompositeRootBrowser.h"
#include "browsing/composites/VODCategoryWithSubCategoryBrowserDelegate.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class QVContentManager;

// What the category composite is made of; see CompositeRootBrowser.
struct VODCategoryWithSubCategoryBrowserTraits {
    using DelegateInterface = VODCategoryWithSubCategoryBrowserDelegate;
    static constexpr bool keepsEveryDelegate = false;
    static constexpr auto browserOf = &VODCategoryContainerBrowserWithState::vodCategoryBrowser;
    static constexpr auto storeBrowser = &VODCategoryContainerBrowserWithState::setVodCategoryBrowser;
    static constexpr auto makeRoot = &VODCategoryContainerBrowser::vodCategoryContainerBrowser;
    static constexpr auto makeChild = &VODCategoryContainerBrowser::vodCategoryContainerBrowser;
};

// An on-demand category with one browser per sub-category. The back office lists a category's
// sub-categories before its other entries, so entry i is sub-category i below the count of
// sub-categories. A sub-category's browser is made when its entry arrives and fetches nothing until
// it is first asked for. Category reports are held back while only sub-categories have arrived and
// more may come.
class VODCategoryWithSubCategoryBrowser
    : public CompositeRootBrowser<VODCategoryWithSubCategoryBrowser, VODCategoryContainerBrowser,
          VODCategoryContainerBrowserWithState, VODCategoryContainerBrowser, VODCategoryWithSubCategoryBrowserTraits> {
public:
    static std::shared_ptr<VODCategoryWithSubCategoryBrowser> vodCategoryWithSubCategoryBrowser(
        std::shared_ptr<QVContentManager> manager);
    ~VODCategoryWithSubCategoryBrowser() override;

    std::shared_ptr<ContentContainerBrowserInfo> getVodCategoryContainerInfo() { return rootContainerInfo(); }
    std::shared_ptr<ContentContainerBrowserEntryInfo> getSubCategoryEntryAtIndex(int32_t index);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getNonSubCategoryEntryAtIndex(int32_t index);
    // These two give the sub-category its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> getSubCategoryInfoForIndex(int32_t index)
    {
        return childInfoForIndex(index);
    }
    std::shared_ptr<ContentContainerBrowserEntryInfo> getEntryForIndex(int32_t entry, int32_t subCategory)
    {
        return childEntryForIndex(entry, subCategory);
    }

    std::shared_ptr<VODCategoryContainerBrowser> vodCategoryBrowser() const { return rootBrowser(); }
    int32_t countOfSubCategoryBrowsers() const { return countOfChildBrowsers(); }

private:
    explicit VODCategoryWithSubCategoryBrowser(std::shared_ptr<QVContentManager> manager);

    // Only sub-categories get a browser.
    std::shared_ptr<ContentContainerBrowserEntryInfo> entryOfNewChild(int32_t index) override;
    void passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void passOnChildInfo(QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void passOnChildEntry(
        QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void passOnError(const platform::Error& error) override;
    static bool passesFilter(const std::shared_ptr<ContentContainerBrowserInfo>& info);
};
