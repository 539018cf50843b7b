/*
 * Sets up CompositeRootBrowser for a two-level tree in which the root and its children are
 * browsers of the same class. The traits tell the base how to make the browsers and where a
 * child's browser is kept. The public getters forward to the base, and the private overrides carry
 * its reports back to the delegate.
 */
#pragma once

#include <memory>

#include "browsing/browsers/RootUnifiedContainerBrowserWithState.h"
#include "browsing/browsers/UnifiedContainerBrowser.h"
#include "browsing/composites/CompositeRootBrowser.h"
#include "browsing/composites/UnifiedRootWithContainersBrowserDelegate.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class QVContentManager;

// What the unified composite is made of; see CompositeRootBrowser.
struct UnifiedRootWithContainersBrowserTraits {
    using DelegateInterface = UnifiedRootWithContainersBrowserDelegate;
    static constexpr bool keepsEveryDelegate = false;
    // This getter and the setter below must refer to the same slot of the per-child record, or the
    // base would not find the browser it stored.
    static constexpr auto browserOf = &RootUnifiedContainerBrowserWithState::unifiedBrowser;
    static constexpr auto storeBrowser = &RootUnifiedContainerBrowserWithState::setUnifiedBrowser;
    static constexpr auto makeRoot = &UnifiedContainerBrowser::unifiedContainerBrowser;
    // The same factory as makeRoot, since a container below the root is browsed by the same class
    // as the root itself.
    static constexpr auto makeChild = &UnifiedContainerBrowser::unifiedContainerBrowser;
};

// The unified root with one container browser per root entry.
class UnifiedRootWithContainersBrowser
    : public CompositeRootBrowser<UnifiedRootWithContainersBrowser, UnifiedContainerBrowser,
          RootUnifiedContainerBrowserWithState, UnifiedContainerBrowser, UnifiedRootWithContainersBrowserTraits> {
public:
    // The way to create the composite, as the constructor is private; ownership is shared from the
    // start.
    static std::shared_ptr<UnifiedRootWithContainersBrowser> unifiedRootWithContainersBrowser(
        std::shared_ptr<QVContentManager> manager);
    ~UnifiedRootWithContainersBrowser() override;

    std::shared_ptr<ContentContainerBrowserInfo> getUnifiedRootContainerInfo() { return rootContainerInfo(); }
    std::shared_ptr<ContentContainerBrowserEntryInfo> getUnifiedRootEntryAtIndex(int32_t index)
    {
        return rootEntryAtIndex(index);
    }
    // These two give the child its login on first access, which starts its fetch.
    std::shared_ptr<ContentContainerBrowserInfo> getUnifiedContainerInfoForIndex(int32_t index)
    {
        return childInfoForIndex(index);
    }
    // The entry comes first and the child second. Both are int32_t, so swapped arguments compile
    // unnoticed: (3, 0) asks for entry 3 of child 0.
    std::shared_ptr<ContentContainerBrowserEntryInfo> getUnifiedEntryForIndex(int32_t entry, int32_t child)
    {
        return childEntryForIndex(entry, child);
    }
    std::shared_ptr<UnifiedContainerBrowser> unifiedRootBrowser() const { return rootBrowser(); }

private:
    explicit UnifiedRootWithContainersBrowser(std::shared_ptr<QVContentManager> manager);

    // Private although they override base methods: the base reaches them by virtual dispatch, and
    // users of the composite have no reason to call them.
    void passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void passOnChildInfo(QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void passOnChildEntry(
        QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void passOnError(const platform::Error& error) override;
};
