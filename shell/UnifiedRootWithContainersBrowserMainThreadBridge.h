/*
 * Stands in as the delegate of a unified root browser and passes its callbacks on to another
 * delegate of the same interface. It inherits that interface to receive the calls, and the bridge
 * template, whose constructors it reuses, to deliver them. It adds no state of its own.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "browsing/composites/UnifiedRootWithContainersBrowserDelegate.h"
#include "shell/MainThreadBridge.h"

// A unified root and its containers, moved to the main thread (MainThreadBridge).
class UnifiedRootWithContainersBrowserMainThreadBridge
    : public UnifiedRootWithContainersBrowserDelegate,
      public MainThreadBridge<UnifiedRootWithContainersBrowserDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    // The overrides take the info objects as shared pointers by value, so an implementation can
    // keep one beyond the call.
    void unifiedRootWithContainersBrowserUnifiedRootContainerIsUpdated(
        UnifiedRootWithContainersBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> root) override;
    void unifiedRootWithContainersBrowserContainerInRootIsUpdated(
        UnifiedRootWithContainersBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void unifiedRootWithContainersBrowserContainerAtIndexInfoIsUpdated(UnifiedRootWithContainersBrowser& browser,
        int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void unifiedRootWithContainersBrowserContainerAtIndexEntryInfoIsUpdated(UnifiedRootWithContainersBrowser& browser,
        int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    // The error is only lent for the call; an implementation that uses it later needs its own
    // copy.
    void unifiedRootWithContainersBrowserRequestPresentError(
        UnifiedRootWithContainersBrowser& browser, const platform::Error& error) override;
};
