/*
 * Interface through which the on-demand composite announces changes of its root, its categories
 * and their entries, and errors. The composite holds the implementer by weak pointer, so someone
 * else must keep it alive; once it has expired, reports are skipped.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Error.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class OnDemandRootWithCategoryBrowser;

// Told about the root and its children, naming the child by its index in the root. Called on the
// thread the child reported on.
class OnDemandRootWithCategoryBrowserDelegate {
public:
    virtual ~OnDemandRootWithCategoryBrowserDelegate() = default;
    // The root info can be null. For null info or a count of zero, the children have already been
    // dropped when this is called.
    virtual void onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(
        OnDemandRootWithCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> root)
        = 0;
    virtual void onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(
        OnDemandRootWithCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    virtual void onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(
        OnDemandRootWithCategoryBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
        = 0;
    virtual void onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(
        OnDemandRootWithCategoryBrowser& browser, int32_t index,
        std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    // Carries no index, so the root's errors and a child's look alike here.
    virtual void onDemandRootWithCategoryBrowserRequestPresentError(
        OnDemandRootWithCategoryBrowser& browser, const platform::Error& error)
        = 0;
};
