#pragma once

#include <memory>

#include "browsing/browsers/OnDemandRootContainerBrowser.h"
#include "browsing/browsers/RootVODCategoryContainerBrowserWithState.h"
#include "browsing/browsers/VODCategoryContainerBrowser.h"
#include "browsing/composites/CompositeRootBrowser.h"
#include "browsing/composites/OnDemandRootWithCategoryBrowserDelegate.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class QVContentManager;
class OnDemandRootWithCategoryBrowser;

// What the on-demand composite makes and whom it tells; see CompositeRootBrowser.
struct OnDemandRootWithCategoryBrowserTraits {
    using DelegateInterface = OnDemandRootWithCategoryBrowserDelegate;
    using Browser = OnDemandRootWithCategoryBrowser;
    static constexpr auto browserOf = &RootVODCategoryContainerBrowserWithState::vodCategoryBrowser;
    static constexpr auto storeBrowser = &RootVODCategoryContainerBrowserWithState::setVodCategoryBrowser;

    static std::shared_ptr<OnDemandRootContainerBrowser> makeRoot(std::shared_ptr<QVContentManager> manager)
    {
        return OnDemandRootContainerBrowser::onDemandRootContainerBrowser(std::move(manager));
    }
    static std::shared_ptr<VODCategoryContainerBrowser> makeChild(std::shared_ptr<QVContentManager> manager)
    {
        return VODCategoryContainerBrowser::vodCategoryContainerBrowser(std::move(manager));
    }
    static void rootInfoIsUpdated(
        DelegateInterface& delegate, Browser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
    {
        delegate.onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(browser, std::move(info));
    }
    static void rootEntryIsUpdated(
        DelegateInterface& delegate, Browser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
    {
        delegate.onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(browser, std::move(entry));
    }
    static void childInfoIsUpdated(
        DelegateInterface& delegate, Browser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
    {
        delegate.onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(browser, index, std::move(info));
    }
    static void childEntryIsUpdated(DelegateInterface& delegate, Browser& browser, int32_t index,
        std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
    {
        delegate.onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(browser, index, std::move(entry));
    }
    static void requestPresentError(DelegateInterface& delegate, Browser& browser, const platform::Error& error)
    {
        delegate.onDemandRootWithCategoryBrowserRequestPresentError(browser, error);
    }
};

// The on-demand root with one category browser per root entry.
class OnDemandRootWithCategoryBrowser : public CompositeRootBrowser<OnDemandRootWithCategoryBrowser,
                                            OnDemandRootContainerBrowser, RootVODCategoryContainerBrowserWithState,
                                            VODCategoryContainerBrowser, OnDemandRootWithCategoryBrowserTraits> {
public:
    static std::shared_ptr<OnDemandRootWithCategoryBrowser> onDemandRootWithCategoryBrowser(
        std::shared_ptr<QVContentManager> manager);
    ~OnDemandRootWithCategoryBrowser() override;

    std::shared_ptr<ContentContainerBrowserInfo> getOnDemandRootContainerInfo() { return rootContainerInfo(); }
    std::shared_ptr<ContentContainerBrowserEntryInfo> getOnDemandRootEntryAtIndex(int32_t index)
    {
        return rootEntryAtIndex(index);
    }
    // These two give the child its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> getCategoryInfoForIndex(int32_t index)
    {
        return childInfoForIndex(index);
    }
    std::shared_ptr<ContentContainerBrowserEntryInfo> getEntryForIndex(int32_t entry, int32_t child)
    {
        return childEntryForIndex(entry, child);
    }
    std::shared_ptr<OnDemandRootContainerBrowser> onDemandRootBrowser() const { return rootBrowser(); }

private:
    explicit OnDemandRootWithCategoryBrowser(std::shared_ptr<QVContentManager> manager);
};
