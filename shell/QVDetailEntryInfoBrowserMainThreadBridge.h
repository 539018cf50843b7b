#pragma once

#include <memory>
#include <optional>

#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "browsing/browsers/QVDetailEntryPurchaseDelegate.h"
#include "shell/MainThreadBridge.h"

// A detail browser's reports, moved to the main thread (MainThreadBridge). An asset detail browser
// finds the purchase interface on it; the purchase outcome reaches the target when the target has
// that interface too.
class QVDetailEntryInfoBrowserMainThreadBridge : public QVDetailEntryInfoBrowserDelegate,
                                                 public QVDetailEntryPurchaseDelegate,
                                                 public MainThreadBridge<QVDetailEntryInfoBrowserDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    void detailEntryBrowserEntryInfoIsUpdated(
        QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info) override;
    void detailEntryBrowserRequestPresentError(
        QVDetailEntryInfoBrowser& browser, const platform::Error& error) override;
    void detailEntryBrowserPurchaseResult(QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> result,
        const std::optional<platform::Error>& error) override;
};
