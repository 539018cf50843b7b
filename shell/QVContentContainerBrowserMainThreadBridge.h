#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/browsers/QVContentContainerPurchaseDelegate.h"
#include "shell/MainThreadBridge.h"

// A container browser's reports, moved to the main thread (MainThreadBridge). A bundle browser
// finds the purchase interface on it; the purchase outcome reaches the target when the target has
// that interface too.
class QVContentContainerBrowserMainThreadBridge : public QVContentContainerBrowserDelegate,
                                                  public QVContentContainerPurchaseDelegate,
                                                  public MainThreadBridge<QVContentContainerBrowserDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override;
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;
    void contentContainerNewEntriesAreAdded(
        QVContentContainerBrowser& browser, const std::vector<int32_t>& positions) override;
    void containerPurchaseCompleated(QVContentContainerBrowser& browser,
        std::shared_ptr<ContentContainerBrowserInfo> result, const std::optional<platform::Error>& error) override;
};
