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
    static constexpr bool keepsEveryDelegate = false;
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

    void passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info) override
    {
        informDelegates([&](DelegateInterface& delegate) {
            delegate.onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(*this, info);
        });
    }
    void passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        informDelegates([&](DelegateInterface& delegate) {
            delegate.onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(*this, entry);
        });
    }
    void passOnChildInfo(QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info) override
    {
        const auto index = indexOfReportingBrowser(child);
        if (!index) return;
        informDelegates([&](DelegateInterface& delegate) {
            delegate.onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(*this, *index, info);
        });
    }
    void passOnChildEntry(
        QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        const auto index = indexOfReportingBrowser(child);
        if (!index) return;
        informDelegates([&](DelegateInterface& delegate) {
            delegate.onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(*this, *index, entry);
        });
    }
    void passOnError(const platform::Error& error) override
    {
        informDelegates([&](DelegateInterface& delegate) {
            delegate.onDemandRootWithCategoryBrowserRequestPresentError(*this, error);
        });
    }
};
