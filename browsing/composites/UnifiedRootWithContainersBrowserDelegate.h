/*
 * Callback interface through which the unified composite reports its root, its children and
 * errors. Each method is pure virtual, so an implementation has to handle all of them.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Error.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class UnifiedRootWithContainersBrowser;

// Told about the root and its children, naming the child by its index in the root. Called on the
// thread the child reported on.
class UnifiedRootWithContainersBrowserDelegate {
public:
    virtual ~UnifiedRootWithContainersBrowserDelegate() = default;
    virtual void unifiedRootWithContainersBrowserUnifiedRootContainerIsUpdated(
        UnifiedRootWithContainersBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> root)
        = 0;
    // Comes without an index, unlike the child reports below, so the place in the root is not
    // among the arguments.
    virtual void unifiedRootWithContainersBrowserContainerInRootIsUpdated(
        UnifiedRootWithContainersBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    virtual void unifiedRootWithContainersBrowserContainerAtIndexInfoIsUpdated(
        UnifiedRootWithContainersBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
        = 0;
    // Here index is the child's place in the root, and entry belongs to that child.
    virtual void unifiedRootWithContainersBrowserContainerAtIndexEntryInfoIsUpdated(
        UnifiedRootWithContainersBrowser& browser, int32_t index,
        std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    // Only the error is given; the arguments do not tell whether the root or a child failed.
    virtual void unifiedRootWithContainersBrowserRequestPresentError(
        UnifiedRootWithContainersBrowser& browser, const platform::Error& error)
        = 0;
};
