/*
 * Combines an on-demand root browser with one category browser per root entry, and reads either
 * through a single object. The traits tell CompositeRootBrowser which classes and factories to
 * use; the base does the locking, child creation and login hand-over. The getters forward to its
 * guarded reads, and the private overrides carry reports out to the delegate. A caller makes the
 * object with the factory, then calls initializeBrowser to give it a delegate and a target.
 */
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

// What the on-demand composite is made of; see CompositeRootBrowser.
struct OnDemandRootWithCategoryBrowserTraits {
    using DelegateInterface = OnDemandRootWithCategoryBrowserDelegate;
    // With false, initializeBrowser and registerAsDelegate replace the current delegate, and
    // uninitializeBrowser clears it.
    static constexpr bool keepsEveryDelegate = false;
    // These two are template arguments of CompositeChildBrowsers, so their signatures must match:
    // a const getter returning a shared_ptr to the child, and a void setter taking one.
    static constexpr auto browserOf = &RootVODCategoryContainerBrowserWithState::vodCategoryBrowser;
    static constexpr auto storeBrowser = &RootVODCategoryContainerBrowserWithState::setVodCategoryBrowser;
    static constexpr auto makeRoot = &OnDemandRootContainerBrowser::onDemandRootContainerBrowser;
    static constexpr auto makeChild = &VODCategoryContainerBrowser::vodCategoryContainerBrowser;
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
        // A negative index gives null without asking the root.
        return rootEntryAtIndex(index);
    }
    // These two give the child its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> getCategoryInfoForIndex(int32_t index)
    {
        // The index must be below the number of children held: with 5 children, 4 can be read and
        // 5 gives null.
        return childInfoForIndex(index);
    }
    std::shared_ptr<ContentContainerBrowserEntryInfo> getEntryForIndex(int32_t entry, int32_t child)
    {
        // The entry comes first and the child second: (2, 0) reads entry 2 of child 0.
        return childEntryForIndex(entry, child);
    }
    // Needs no lock, as the root pointer is const and set at construction.
    std::shared_ptr<OnDemandRootContainerBrowser> onDemandRootBrowser() const { return rootBrowser(); }

private:
    explicit OnDemandRootWithCategoryBrowser(std::shared_ptr<QVContentManager> manager);

    void passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void passOnChildInfo(QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void passOnChildEntry(
        QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void passOnError(const platform::Error& error) override;
};
